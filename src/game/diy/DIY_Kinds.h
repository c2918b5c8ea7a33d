#pragma once
// The kinds of the DIY products: what a zone offers (DIY_MaskType) and which group of outlines a
// picked DIY shape belongs to (DIY_ShapeType). Authored data stores these values: never renumber.
#include "platform/scene/Reflection.h"

namespace game {

enum class DIY_MaskType : int { None = 0, CustomColor = 1, CustomTexture = 2, CustomGradient = 3 };

enum class DIY_ShapeType : int {
  None = 0,
  Eye_Liner_L = 1,
  Eye_Liner_R = 2,
  Eye_HighLighter_L = 3,
  Eye_HighLighter_R = 4,
  BlushOn = 5,
};

}  // namespace game

BW_ENUM(game::DIY_MaskType, None, CustomColor, CustomTexture, CustomGradient)
BW_ENUM(game::DIY_ShapeType, None, Eye_Liner_L, Eye_Liner_R, Eye_HighLighter_L, Eye_HighLighter_R, BlushOn)
