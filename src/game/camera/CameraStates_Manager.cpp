/*
 * Switches the camera between framings and keeps the outline camera's size equal to the main
 * camera's. A request may start a zoom on a rig, then plays an animator state or just records the
 * new one, and starts a follow that copies the size for a while. CurrentCamState is the shared
 * record that tells a change from a repeat. The work is spread over frames by routines, so those
 * that touch the manager or a rig after a wait test their Refs first.
 */
#include "game/camera/CameraStates_Manager.h"

#include <algorithm>
#include <memory>

#include "game/camera/CameraScreen.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/render/VirtualCameraBrain.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::CameraStates_Manager)

namespace game {

CameraStates_Manager::CameraStates_Manager() {
  // PlayState finds animator states through this list alone, and camSetting is not among
  // BW_FIELDS, so a new CamStates value needs an entry here.
  camSetting = {
      {CamStates::FullFace, "FullFace"}, {CamStates::RightEye, "RightEye"},
      {CamStates::LeftEye, "LeftEye"},   {CamStates::Lips, "Lips"},
      {CamStates::BlushOn, "BlushOn"},   {CamStates::SS, "SS"},
      {CamStates::EarRings, "EarRings"}, {CamStates::Lips_Wide, "Lips_Wide"},
      {CamStates::FullBody, "FullBody"}, {CamStates::GoingToDate, "GoingToDate"},
      {CamStates::Dating, "Dating"},     {CamStates::MainMenu, "MainMenu"},
  };
}

bw::Status CameraStates_Manager::ValidateFields() const {
  // Equal key times pass; a step back is refused because Evaluate searches the keys in order.
  if (!animationCurve.Ordered()) return bw::MakeError("animationCurve: key times must not go back");
  return bw::Ok();
}

void CameraStates_Manager::Awake() { Instance = this; }

void CameraStates_Manager::OnDestroy() {
  // If another manager has woken since, Instance already points to that one and has to stay.
  if (Instance == this) Instance = nullptr;
}

bw::Camera* CameraStates_Manager::MainCamera() const { return bw::Camera::Main(world()); }

void CameraStates_Manager::CopyOutlineSize(bool syncBrain) {
  bw::Camera* outline = OutLineCamera.get();
  bw::Camera* main = MainCamera();
  if (!outline || !main || outline == main) return;
  // The brain may come later in this frame's LateUpdate order; take this frame's size, not the last.
  if (syncBrain)
    if (auto* brain = main->gameObject()->GetComponent<bw::VirtualCameraBrain>()) brain->UpdateNow();
  outline->orthographicSize = main->orthographicSize;
}

void CameraStates_Manager::LateUpdate() { CopyOutlineSize(true); }

void CameraStates_Manager::SetOutlineEnabled(bool on) {
  if (bw::Camera* outline = OutLineCamera.get()) outline->SetEnabled(on);
}

bw::VirtualCamera* CameraStates_Manager::RigFor(CamStates state) const {
  switch (state) {
    case CamStates::RightEye:
      return CM_REye.get();
    case CamStates::LeftEye:
      return CM_LEye.get();
    case CamStates::Lips:
      return CM_Lips.get();
    case CamStates::Lips_Wide:
      return CM_REye.get();
    default:
      return nullptr;
  }
}

float CameraStates_Manager::ZoomSizeFor(float spriteWidth, bw::Vec2 screen) const {
  // With Control at 1 on a 720 x 1280 screen, a sprite 8 units wide gives 9 * 1280 / 720 * 0.5 =
  // 8; one 3 units wide gives about 3.56 and is raised to 4.
  return std::clamp(SizeToFitWidth(spriteWidth, Control, screen), kMinZoomSize, kMaxZoomSize);
}

bool CameraStates_Manager::UpdateO_Size(CamStates state, bw::SpriteRenderer* SR) {
  // Stored ahead of the checks, so a null SR replaces the last sprite too, and test() then has
  // nothing to zoom onto.
  SR_s = SR;
  bool zoomable = state == CamStates::RightEye || state == CamStates::LeftEye || state == CamStates::Lips ||
                  state == CamStates::Lips_Wide;
  if (!zoomable) return false;
  bw::VirtualCamera* rig = RigFor(state);
  if (!rig) {
    bw::Log::Warn("camera states: no rig set for state ", bw::EnumName(state), "; nothing zoomed");
    // True means that the state is a zoomable one, not that a zoom began; UpdateCamState still
    // records the state after this warning.
    return true;
  }
  if (!SR) {
    bw::Log::Warn("camera states: zoom for ", bw::EnumName(state), " without a sprite; nothing zoomed");
    return true;
  }
  std::optional<float> width = SpriteWorldWidth(*SR);
  if (!width) {
    bw::Log::Warn("camera states: sprite on \"", SR->gameObject()->Path(),
                  "\" has nothing to measure; nothing zoomed");
    return true;
  }
  float size = ZoomSizeFor(*width, CameraScreenSize(world()));
  // Size and position are taken once, here; a sprite that moves during the zoom is not tracked.
  StartRoutine(CustomSizeAdjustMentFollowSettings(rig, size, SR->gameObject()->position()));
  return true;
}

void CameraStates_Manager::test() { UpdateO_Size(CurrentCamState, SR_s.get()); }

bool CameraStates_Manager::PlayState(CamStates state) {
  bool found = false;
  for (const CamSetting& s : camSetting) {
    if (s.camStates != state) continue;
    found = true;
    if (bw::Animator* animator = CamStateAnimator.get())
      animator->Play(s.StateString);
    else
      bw::Log::Warn("camera states: no CamStateAnimator to play \"", s.StateString, "\"");
    // Set on a match even without an animator. A state with no entry leaves the old value, so
    // asking for it again still counts as a change.
    CurrentCamState = state;
  }
  return found;
}

void CameraStates_Manager::UpdateCamState(CamStates state, bw::SpriteRenderer* SR) {
  bool zoomable = UpdateO_Size(state, SR);
  if (state == CurrentCamState) return;
  if (zoomable)
    CurrentCamState = state;
  else
    PlayState(state);
  StartRoutine(FollowSettings());
}

bw::Routine CameraStates_Manager::UpdateCamState_Routine(CamStates state) {
  // The routine runs on the caller's object and may outlive this manager.
  bw::Ref<CameraStates_Manager> self(this);
  if (state == CurrentCamState) {
    SetOutlineEnabled(true);
    co_await bw::NextFrame();
    co_return;
  }
  SetOutlineEnabled(false);
  PlayState(state);
  // The follow runs on the manager while this routine waits on the caller's object. Shared
  // ownership keeps the flag valid whichever of the two ends first.
  auto done = std::make_shared<bool>(false);
  StartRoutine(FollowThenMark(done));
  // A named predicate: g++ 12 mishandles lambda temporaries inside a co_await expression.
  std::function<bool()> followEnded = [self, done] {
    // A destroyed or hidden manager may not finish the follow, so waiting for the flag alone could
    // hold the caller forever.
    return *done || !self || !self->gameObject()->activeInHierarchy();
  };
  co_await bw::Until(followEnded);
  if (!self) co_return;
  SetOutlineEnabled(true);
}

bw::Routine CameraStates_Manager::FollowThenMark(std::shared_ptr<bool> done) {
  co_await FollowSettings_02();
  *done = true;
}

void CameraStates_Manager::UpdateCamState_Routine(CamStates state, Callback callback) {
  StartRoutine(RoutineThenCallback(state, std::move(callback)));
}

bw::Routine CameraStates_Manager::RoutineThenCallback(CamStates state, Callback callback) {
  // The callback waits for the whole change: about a second for a new state, one frame for the
  // current one.
  co_await UpdateCamState_Routine(state);
  if (callback) callback();
}

bw::Routine CameraStates_Manager::CustomSizeAdjustMentFollowSettings(bw::VirtualCamera* rig, float size,
                                                                     bw::Vec3 FinalPos) {
  bw::Ref<bw::VirtualCamera> target(rig);
  bw::Ref<CameraStates_Manager> self(this);
  if (!target) co_return;
  float t = 0;
  bw::Camera* main = MainCamera();
  // Without a main camera, start and end are the same, so the follow target takes FinalPos.x on
  // the first step.
  const float initialX = main ? main->gameObject()->position().x : FinalPos.x;
  const float initialSize = target->orthographicSize;
  // The art the new size shows is rasterised ahead, while the size moves.
  if (main && size > 0) world().Service<bw::SpriteLibrary>().PrepareZoom(main->orthographicSize / size);
  // The last pass enters with t at most 1 and leaves it above 1. At 0.1 s a frame, t runs 0.4,
  // 0.8, 1.2, and the limits below turn 1.2 into 1, so the lens lands exactly on size.
  while (t <= 1) {
    if (!self || !target) co_return;
    t += world().clock().deltaTime * 4;
    // The clamp cuts off an authored curve that overshoots, keeping x between its start and
    // FinalPos.x.
    float e = std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f);
    target->orthographicSize = initialSize + (size - initialSize) * std::min(t, 1.0f);
    if (bw::GameObject* follow = target->follow.get()) {
      // Read afresh each frame so that y and z keep whatever other code has set.
      bw::Vec3 p = follow->position();
      p.x = initialX + (FinalPos.x - initialX) * e;
      follow->SetPosition(p);
    }
    co_await bw::NextFrame();
  }
}

bw::Routine CameraStates_Manager::FollowFor(float rate) {
  float t = 0;
  while (t <= 1) {
    // The rate is one over the duration in seconds: at 2, t passes 1 after about half a second.
    t += rate * world().clock().deltaTime;
    CopyOutlineSize(false);
    co_await bw::NextFrame();
  }
}

bw::Routine CameraStates_Manager::FollowSettings() { return FollowFor(2); }

bw::Routine CameraStates_Manager::FollowSettings_02() { return FollowFor(1); }

void CameraStates_Manager::EnableDisable(const std::string& name) {
  bw::Camera* camera = nullptr;
  if (name == "FaceCam")
    camera = MainFaceCamera.get();
  else if (name == "OutLineCam")
    camera = OutLineCamera.get();
  else if (name == "UICam")
    camera = UI_Cam.get();
  else if (name == "ThumbnailCam")
    camera = Thumbnail_Camera.get();
  else if (name == "ToolsCam")
    camera = ToolsCamera.get();
  if (!camera) return;
  // An enabled camera on a hidden object is not live, so this call enables it rather than
  // switching it off.
  camera->SetEnabled(!camera->isActiveAndEnabled());
}

}  // namespace game
