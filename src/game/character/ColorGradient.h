#pragma once
// ColorGradient: a colour gradient as keys, the form the item menus hand to the character's
// gradient targets. Colour keys and alpha keys are separate lists, each in the gradient's order;
// times are 0..1 along the gradient.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace game {

struct GradientColorKey {
  bw::Color color;
  float time = 0;
  BW_RECORD_FIELDS(color, time)
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  BW_RECORD_FIELDS(alpha, time)
};

struct ColorGradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  BW_RECORD_FIELDS(colorKeys, alphaKeys)
};

}  // namespace game
