/*
 * Maps the animator's current state name to a virtual camera through the instruction list.
 * LiveCamera, which the brain asks, reads the state afresh on each call and looks it up, so
 * nothing is stored here between frames.
 */
#include "platform/render/VirtualCameraStateDriver.h"

#include <set>

#include "platform/render/Animator.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace bw {

BW_REGISTER_COMPONENT(VirtualCameraStateDriver)

Status VirtualCameraStateDriver::ValidateFields() const {
  std::set<std::string> seen;
  for (const auto& i : instructions) {
    // LiveCamera takes an empty name as no state, so such an instruction could never be chosen
    // through it.
    if (i.state.empty()) return MakeError("an instruction without a state name");
    if (!seen.insert(i.state).second) return MakeError("state \"" + i.state + "\" has two instructions");
  }
  return Ok();
}

Animator* VirtualCameraStateDriver::ResolvedAnimator() const {
  if (Animator* a = animator.get()) return a;
  return gameObject() ? gameObject()->GetComponent<Animator>() : nullptr;
}

std::string VirtualCameraStateDriver::CurrentState() const {
  Animator* a = ResolvedAnimator();
  return a ? a->currentState() : std::string();
}

VirtualCamera* VirtualCameraStateDriver::CameraFor(const std::string& state) const {
  // The first match decides, which is unambiguous because ValidateFields refuses repeated states.
  for (const auto& i : instructions)
    if (i.state == state) return i.camera.get();
  return nullptr;
}

VirtualCamera* VirtualCameraStateDriver::LiveCamera() const {
  std::string state = CurrentState();
  return state.empty() ? nullptr : CameraFor(state);
}

}  // namespace bw
