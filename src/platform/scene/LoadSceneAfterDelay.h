#pragma once
// Loads a scene of the build list a while after this object wakes (a boot scene that hands over
// to the first playable scene). Real seconds, so a paused game still moves on.
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace bw {

class LoadSceneAfterDelay : public Component {
  BW_COMPONENT(LoadSceneAfterDelay, Component)
 public:
  int buildIndex = 1;
  float delaySeconds = 0.5f;
  BW_FIELDS(buildIndex, delaySeconds)

 protected:
  void Start() override;
  void Update() override;

 private:
  double startedAt_ = 0;
  bool done_ = false;
};

}  // namespace bw
