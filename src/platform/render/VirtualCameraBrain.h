#pragma once
// VirtualCameraBrain: makes the Camera on its object show the live virtual camera.
//
// The live virtual camera is, with a stateDriver, the one its animator's current state names
// (VirtualCameraStateDriver.h); without one (or when the state names none), the enabled and
// shown VirtualCamera of highest priority, ties going to the one enabled last. When no camera is
// live the brain leaves its camera where it is.
//
// Every frame (LateUpdate, after animators and routines have moved things) the camera takes the
// live pose: its object's world position and its orthographicSize. When the live camera changes
// the brain blends from what the camera showed to the new camera's pose over a blend time, eased
// in and out; the new camera keeps moving during the blend (its follow target may be animated),
// and a change during a blend starts from the pose shown at that moment. The first live camera
// is taken at once. Blend times in seconds: customBlends by the virtual cameras' object names
// ("" matches any camera; an exact pair wins over "any to this", which wins over "this to
// any"), else defaultBlend; 0 cuts. Blends run in game time unless ignoreTimeScale.
//
// Code that must read the camera's values of this frame before the brain's LateUpdate (an
// outline camera copying the size) calls UpdateNow(); it applies once per frame.
#include <string>
#include <vector>

#include "platform/render/VirtualCamera.h"
#include "platform/scene/Reflection.h"

namespace bw {

class Camera;
class VirtualCameraStateDriver;

struct VirtualCameraBlend {
  std::string from;  // object name of the outgoing virtual camera; "" = any
  std::string to;    // object name of the incoming one; "" = any
  float seconds = 1;
  BW_RECORD_FIELDS(from, to, seconds)
};

class VirtualCameraBrain : public Component {
  BW_COMPONENT(VirtualCameraBrain, Component)
 public:
  Ref<VirtualCameraStateDriver> stateDriver;
  float defaultBlend = 1;
  std::vector<VirtualCameraBlend> customBlends;
  bool ignoreTimeScale = false;
  BW_FIELDS(stateDriver, defaultBlend, customBlends, ignoreTimeScale)
  Status ValidateFields() const override;

  // Picks the live camera, advances a blend by this frame's time and moves the camera. Once per
  // frame; later calls in the same frame do nothing.
  void UpdateNow();

  VirtualCamera* LiveCamera() const { return live_.get(); }
  bool IsBlending() const { return blendSeconds_ > 0 && blendTime_ < blendSeconds_; }
  // 0..1 through the current blend; 1 when none runs.
  float BlendProgress() const;
  // The blend time from one virtual camera to another, as above (from may be null).
  float BlendTimeFor(const VirtualCamera* from, const VirtualCamera& to) const;
  // The live camera the brain would pick now.
  VirtualCamera* ChooseLive() const;

 protected:
  void LateUpdate() override { UpdateNow(); }

 private:
  Ref<VirtualCamera> live_;
  CameraPose blendFrom_;
  float blendSeconds_ = 0;
  float blendTime_ = 0;
  uint64_t appliedFrame_ = ~uint64_t{0};
  bool warnedNoCamera_ = false;
};

}  // namespace bw
