#pragma once
// AnimationCurve: an authored curve, for easing. Keys are (time, value) with tangents (slope of
// the value per unit of time) on either side; between two keys the value follows the cubic
// Hermite segment those give, so keys with flat tangents ease in and out. Before the first key
// and after the last the end value holds.
//
//   "animationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
//
// An empty curve is the straight line value = t, so a curve left unauthored still moves things
// (evenly) instead of freezing them at 0. Keys must be in ascending time (checked on load).
#include <vector>

#include "platform/scene/Reflection.h"

namespace game {

struct CurveKeyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  BW_RECORD_FIELDS(time, value, inTangent, outTangent)
};

struct AnimationCurve {
  std::vector<CurveKeyframe> keys;
  BW_RECORD_FIELDS(keys)

  float Evaluate(float t) const;
  // An ease from (0, 0) to (1, 1) with flat ends: the default framing move.
  static AnimationCurve EaseInOut();
  // False when a key's time goes back.
  bool Ordered() const;
};

}  // namespace game
