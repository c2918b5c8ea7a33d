#pragma once
// The main task kinds of a level, as the step bar's icon slots and a level's main-task flow name
// them. 32-bit values, by name or number in scene files.
#include <cstdint>

#include "platform/scene/Reflection.h"

namespace game {

enum class UI_Progress_IconType : int32_t {
  Foundation = 0,
  EyeMakeUp = 1,
  BlushOn = 2,
  Lips = 3,
  Hairs = 4,
  Jwellery = 5,
  Shirts = 6,
  Pants = 7,
  HairsNew = 8,
  Shoes = 9,
};

}  // namespace game

BW_ENUM(game::UI_Progress_IconType, Foundation, EyeMakeUp, BlushOn, Lips, Hairs, Jwellery, Shirts, Pants,
        HairsNew, Shoes)
