/*
 * Finds the segment that holds t by scanning the keys in order, then blends its two ends with
 * Hermite weights. Ordered checks the ascending key times that this scan relies on.
 */
#include "game/camera/AnimationCurve.h"

namespace game {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKeyframe& a = keys[i - 1];
    const CurveKeyframe& b = keys[i];
    // With keys at times 0, 1, 1, 2, t = 1 stops in the first segment and gives the second key's
    // value.
    if (t > b.time) continue;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Hermite basis; tangents are per unit of time, so they scale with the segment's span.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
  }
  return keys.back().value;
}

AnimationCurve AnimationCurve::EaseInOut() {
  AnimationCurve c;
  // Flat tangents leave 3s² - 2s³, so t = 0.25 gives 0.15625.
  c.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}};
  return c;
}

bool AnimationCurve::Ordered() const {
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time) return false;
  return true;
}

}  // namespace game
