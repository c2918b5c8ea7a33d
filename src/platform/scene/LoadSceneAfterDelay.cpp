/*
 * Requests one scene load once enough real time has passed since Start.
 */
#include "platform/scene/LoadSceneAfterDelay.h"

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace bw {

BW_REGISTER_COMPONENT(LoadSceneAfterDelay)

void LoadSceneAfterDelay::Start() { startedAt_ = world().clock().realTime; }

void LoadSceneAfterDelay::Update() {
  // The small tolerance keeps rounding from delaying the load by a frame.
  if (done_ || world().clock().realTime - startedAt_ + 1e-6 < delaySeconds) return;
  done_ = true;
  world().scenes().LoadScene(buildIndex);
}

}  // namespace bw
