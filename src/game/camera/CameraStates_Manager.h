#pragma once
// CameraStates_Manager: decides which part of the character is framed. One per game scene
// (Instance, set when it wakes, cleared when it is destroyed); nothing is saved, so every load of
// the scene starts at FullFace.
//
// The framing itself comes from virtual cameras (platform/render/VirtualCamera*.h): the main
// camera's VirtualCameraBrain shows the virtual camera that CamStateAnimator's current state
// names, blending over the authored time. The manager plays the animator state named after a
// camera state ("FullFace", "RightEye", ...), and for the four zoomable states moves a rig's lens
// and follow target onto the sprite being painted:
//   RightEye -> CM_REye, LeftEye -> CM_LEye, Lips -> CM_Lips, Lips_Wide -> CM_REye.
//
// Zoom size of a sprite: (bounds width + Control) * screen height / screen width * 0.5, clamped
// to [4, 20] world units. The zoom runs on the manager for about 0.25 s (t grows by 4 per game
// second): the lens size moves linearly in t, the follow target's x from the main camera's x to
// the sprite's x along animationCurve; y and z stay. Zooms are never cancelled; one requested
// during another runs beside it and, finishing later, leaves its own values.
//
// The outline camera's orthographic size equals the main camera's every frame (LateUpdate, after
// the brain has moved the main camera), so outlines stay on the face. The main camera is the
// live camera of lowest depth that draws to the frame.
//
// Misuse (a null sprite, a state without an animator state, a rig or camera not set) is skipped
// with a log line; the state bookkeeping goes on as described on each operation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/camera/AnimationCurve.h"
#include "game/camera/CamStates.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Animator;
class Camera;
class SpriteRenderer;
class VirtualCamera;
}  // namespace bw

namespace game {

class CameraStates_Manager : public bw::Component {
  BW_COMPONENT(CameraStates_Manager, bw::Component)
 public:
  using CamStates = game::CamStates;
  using Callback = std::function<void()>;

  static constexpr float kMinZoomSize = 4;
  static constexpr float kMaxZoomSize = 20;

  static inline CameraStates_Manager* Instance = nullptr;

  bw::Ref<bw::Camera> OutLineCamera;  // follows the main camera's size
  bw::Ref<bw::Camera> ToolsCamera;    // the next four are only toggled by EnableDisable
  bw::Ref<bw::Camera> Thumbnail_Camera;
  bw::Ref<bw::Camera> MainFaceCamera;
  bw::Ref<bw::Camera> UI_Cam;
  bw::Ref<bw::VirtualCamera> CM_REye;
  bw::Ref<bw::VirtualCamera> CM_LEye;
  bw::Ref<bw::VirtualCamera> CM_Lips;
  bw::Ref<bw::SpriteRenderer> SR_s;                             // the sprite of the last zoom request
  AnimationCurve animationCurve = AnimationCurve::EaseInOut();  // ease of the zoom's x move, t in 0..1
  bw::Ref<bw::Animator> CamStateAnimator;
  std::vector<CamSetting> camSetting;  // one per state, in value order; filled by the constructor
  CamStates CurrentCamState = CamStates::FullFace;
  float Control = 1;  // world units added to a sprite's width for its zoom size
  BW_FIELDS(OutLineCamera, ToolsCamera, Thumbnail_Camera, MainFaceCamera, UI_Cam, CM_REye, CM_LEye, CM_Lips,
            SR_s, animationCurve, CamStateAnimator, CurrentCamState, Control)
  bw::Status ValidateFields() const override;

  CameraStates_Manager();

  // Immediate change, used when a painting surface is prepared: re-zooms the rig of `state` onto
  // SR (even when the state does not change); then, when the state changes, records it (a
  // zoomable state plays no animator state here: its task's routine form does) or plays its
  // animator state, and starts the short outline follow (about 0.5 s).
  void UpdateCamState(CamStates state, bw::SpriteRenderer* SR);
  // The same change as a routine for the caller to start on its own object. For the current
  // state: enables the outline camera and ends after one frame. Otherwise: disables the outline
  // camera, plays the state's animator state, records it, runs the long outline follow (about
  // 1 s, on the manager) to its end and enables the outline camera again. If the caller's object
  // is hidden meanwhile, the routine stops and the outline camera stays off until the next
  // routine request.
  bw::Routine UpdateCamState_Routine(CamStates state);
  // Runs the routine above on the manager, then calls `callback` when there is one.
  void UpdateCamState_Routine(CamStates state, Callback callback);
  // Zooms the rig of `state` onto SR; true when the state has a rig (RightEye, LeftEye, Lips,
  // Lips_Wide), false otherwise. SR_s takes SR in either case.
  bool UpdateO_Size(CamStates state, bw::SpriteRenderer* SR);
  // UpdateO_Size(CurrentCamState, SR_s), for a developer control.
  void test();
  // Toggles one camera: "FaceCam", "OutLineCam", "UICam", "ThumbnailCam", "ToolsCam". A camera
  // that is live (enabled and shown) is disabled, otherwise enabled. Other names do nothing.
  void EnableDisable(const std::string& name);
  BW_METHODS(test)

  // The zoom size for a sprite of this world width on this screen, clamped to [4, 20].
  float ZoomSizeFor(float spriteWidth, bw::Vec2 screen) const;
  // The rig of a zoomable state, or null.
  bw::VirtualCamera* RigFor(CamStates state) const;
  // The main camera (see above), or null.
  bw::Camera* MainCamera() const;

  // The zoom routine (started on the manager by UpdateO_Size).
  bw::Routine CustomSizeAdjustMentFollowSettings(bw::VirtualCamera* rig, float size, bw::Vec3 FinalPos);
  // Outline follows: copy the main camera's size every frame for about 0.5 s / 1 s.
  bw::Routine FollowSettings();
  bw::Routine FollowSettings_02();

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Plays the animator state of `state`; false when camSetting has no entry for it.
  bool PlayState(CamStates state);
  // syncBrain: let the main camera's brain apply this frame's framing first (LateUpdate only, so
  // routines that run after this call in the frame still reach the camera in the same frame).
  void CopyOutlineSize(bool syncBrain);
  bw::Routine FollowFor(float rate);
  bw::Routine RoutineThenCallback(CamStates state, Callback callback);
  bw::Routine FollowThenMark(std::shared_ptr<bool> done);
  void SetOutlineEnabled(bool on);
};

}  // namespace game
