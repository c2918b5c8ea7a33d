#pragma once
// Frame time. Game time is scaled by timeScale (0 holds it); real time is not.
#include <cstdint>

namespace bw {

struct Clock {
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // scaled seconds since the world began
  double realTime = 0;          // real seconds since the world began
  float timeScale = 1;
  uint64_t frameCount = 0;

  void Advance(float realDt) {
    unscaledDeltaTime = realDt;
    deltaTime = realDt * timeScale;
    time += deltaTime;
    realTime += realDt;
    ++frameCount;
  }
};

}  // namespace bw
