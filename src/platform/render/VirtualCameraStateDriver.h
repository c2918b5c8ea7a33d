#pragma once
// VirtualCameraStateDriver: lets an Animator's current state choose the live virtual camera.
// Each instruction names an animator state and the virtual camera that is live while the
// animator is in it. Playing a state on the animator (Animator::Play) is therefore the way to
// switch framings; the brain blends to the new one over the blend time it has for that pair.
//
//   { "type": "VirtualCameraStateDriver", "animator": {"ref": "Rig", "type": "Animator"},
//     "instructions": [ {"state": "FullFace", "camera": {"ref": "Rig/CM_Face"}},
//                       {"state": "RightEye", "camera": {"ref": "Rig/CM_REye"}} ] }
//
// The animator defaults to the one on the driver's own object. A state without an instruction,
// or whose camera is gone, chooses nothing (the brain keeps what it shows). The same state name
// twice is a content error. A camera named by an instruction is used whether or not its object
// is shown.
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"

namespace bw {

class Animator;
class VirtualCamera;

struct VirtualCameraInstruction {
  std::string state;
  Ref<VirtualCamera> camera;
  BW_RECORD_FIELDS(state, camera)
};

class VirtualCameraStateDriver : public Component {
  BW_COMPONENT(VirtualCameraStateDriver, Component)
 public:
  Ref<Animator> animator;
  std::vector<VirtualCameraInstruction> instructions;
  BW_FIELDS(animator, instructions)
  Status ValidateFields() const override;

  // The animator in use (the authored one, else the one on this object), or null.
  Animator* ResolvedAnimator() const;
  // The animator's current state name; empty without an animator.
  std::string CurrentState() const;
  // The camera of the animator's current state, or null.
  VirtualCamera* LiveCamera() const;
  VirtualCamera* CameraFor(const std::string& state) const;
};

}  // namespace bw
