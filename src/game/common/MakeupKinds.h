#pragma once
// The painting vocabulary that items, tasks and the painting code all name: tool kinds, the
// particles at a tool's tip and how a scratch surface is painted. Values are stored in authored
// data: never renumber them.
#include "platform/scene/Reflection.h"

namespace game {

// Tool kinds; authored data stores these values.
enum class Tools : int {
  None = -1,
  Fingure = 0,
  BaseSpunh = 1,
  EyeBrows_Trimer = 2,
  Lipstick = 3,
  EyeBrows_ColorBrush = 4,
  EyeShade_BaseColorBrush = 5,
  EyeShader_HighlightBrush = 6,
  EyeLiner = 7,
  BlushOn_Brush = 8,
  SingleTap = 9,
  Facepaint_Brush = 10,
  EyeLiner_Long = 11,
};

// Particle kinds shown at the tool's tip.
enum class ParticelsType : int { None = 0, Powder = 1, Hairs = 2, Glitter = 3 };

// Erase: the surface starts empty and the brush adds coverage (painting makes the sprite appear).
// Restore: the surface starts full and the brush removes coverage (painting wipes it away).
enum class ScratchMode : int { Erase = 0, Restore = 1 };
// Surface material variant: plain, with a gradient, or with an extra pattern texture.
enum class ExtraScratchMode : int { None = 0, RestoreWith_Gradient = 1, RestoreWith_ExtraTexture = 2 };

}  // namespace game

BW_ENUM(game::Tools, None, Fingure, BaseSpunh, EyeBrows_Trimer, Lipstick, EyeBrows_ColorBrush,
        EyeShade_BaseColorBrush, EyeShader_HighlightBrush, EyeLiner, BlushOn_Brush, SingleTap,
        Facepaint_Brush, EyeLiner_Long)
BW_ENUM(game::ParticelsType, None, Powder, Hairs, Glitter)
BW_ENUM(game::ScratchMode, Erase, Restore)
BW_ENUM(game::ExtraScratchMode, None, RestoreWith_Gradient, RestoreWith_ExtraTexture)
