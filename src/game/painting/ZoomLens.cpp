/*
 * Decides in each late update whether the magnifier shows, and places it. It needs a current or
 * recent touch, the preference, a fine tool in use and both cameras; the tip's screen position
 * then sets both the point the lens camera looks at and the lens' place on the interface. Show
 * switches the frame and the camera together. The settings switch works only through the stored
 * preference.
 */
#include "game/painting/ZoomLens.h"

#include <algorithm>

#include "game/common/ReferenceManager.h"
#include "game/painting/InputController.h"
#include "game/painting/PaintFromScript.h"
#include "game/painting/PaintingScreen.h"
#include "game/persistence/GamePrefs.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(game::ZoomLens)
BW_REGISTER_COMPONENT(game::ZoomLensSwitch)

namespace game {

namespace {
constexpr float kZoomLensDesignWidth = 720;
constexpr float kZoomLensDesignHeight = 1280;
}  // namespace

bool ZoomLens::Enabled() { return prefs::GetInt(kPref, 0) == 1; }
void ZoomLens::SetEnabled(bool on) { prefs::SetInt(kPref, on ? 1 : 0); }

bool ZoomLens::SmallZoneTool(Tools tool) {
  return tool == Tools::EyeLiner || tool == Tools::EyeLiner_Long || tool == Tools::EyeBrows_ColorBrush;
}

bw::Camera* ZoomLens::LensCamera() const {
  bw::GameObject* o = cameraObject_.get();
  return o ? o->GetComponent<bw::Camera>() : nullptr;
}

bool ZoomLens::EnsureCamera() {
  if (LensCamera()) return true;
  const int side = std::clamp(PictureSize, 16, 1024);
  auto made = bw::Texture::Create(side, side);
  if (!made) {
    bw::Log::Warn("zoom lens: ", made.message());
    return false;
  }
  picture_ = std::move(made).value();
  // A root of the game scene: a reload takes it away and the next use makes a new one.
  bw::GameObject* o = world().CreateObject("ZoomLensCamera");
  auto* camera = o->AddComponent<bw::Camera>();
  camera->SetTargetTexture(picture_);
  cameraObject_.Reset(o);
  if (bw::RawImage* view = View.get()) view->texture = picture_;
  o->SetActive(false);
  return true;
}

void ZoomLens::Show(bool on) {
  showing_ = on;
  if (bw::GameObject* frame = Frame.get(); frame && frame->activeSelf() != on) frame->SetActive(on);
  if (bw::GameObject* cam = cameraObject_.get(); cam && cam->activeSelf() != on) cam->SetActive(on);
}

// The camera is a separate root object and LateUpdate does not run while this is disabled, so it
// has to be switched off here.
void ZoomLens::OnDisable() { Show(false); }

void ZoomLens::LateUpdate() {
  using PersonalInputController::InputController;
  // Cheap checks first: with the setting off nothing else is read.
  const bool touching = InputController::TouchDown || InputController::TouchnHold;
  const double now = world().clock().realTime;
  if (touching) lastTouch_ = now;
  // After the finger lifts the lens stays a moment, so the player sees the stroke's end.
  const bool painting = touching || (showing_ && now - lastTouch_ < double(LingerSeconds));
  if (!painting || !Enabled()) {
    // The frame is checked too, because it can be active in the scene while showing_ is still
    // false.
    if (showing_ || (Frame && Frame->activeSelf())) Show(false);
    return;
  }
  ReferenceManager* refs = ReferenceManager::Instance;
  PaintFromScript* driver = refs ? refs->_PaintFromScript.get() : nullptr;
  ToolsBase* tool = driver ? driver->toolsBase.get() : nullptr;
  bw::Camera* tools = painting::ToolsCamera(world());
  bw::Camera* main = painting::MainCamera(world());
  if (!tool || !SmallZoneTool(tool->ToolType) || !tools || !main || !tool->gameObject()->activeInHierarchy()) {
    if (showing_) Show(false);
    return;
  }
  if (!EnsureCamera()) return;
  bw::Camera* lens = LensCamera();
  // What the tip is over, in the main camera's world.
  const bw::Vec2 tipScreen = painting::WorldToScreen(*tools, tool->Tip()->position());
  const bw::Vec3 under = painting::ScreenToWorld(*main, tipScreen);
  lookAt_ = under.xy();
  bw::GameObject* camObject = cameraObject_.get();
  // Only x and y follow the tip; z is the main camera's, so the lens views the scene from the same
  // depth.
  camObject->SetPosition({under.x, under.y, main->gameObject()->position().z});
  // A smaller orthographic size sees less and so magnifies: 5 at 2.5 times gives 2. The max stops
  // a Magnification below 1 from zooming out or dividing by zero.
  lens->orthographicSize = main->orthographicSize / std::max(1.0f, Magnification);
  lens->cullingMask = main->cullingMask;
  lens->backgroundColor = main->backgroundColor;
  lens->depth = main->depth - 1;

  // The lens above the finger, or below it near the top; always whole on screen.
  if (auto* rt = gameObject()->GetComponent<bw::RectTransform>()) {
    const bw::Vec2 screen = painting::ScreenSize(world());
    bw::Vec2 design{tipScreen.x * kZoomLensDesignWidth / std::max(1.0f, screen.x),
                    tipScreen.y * kZoomLensDesignHeight / std::max(1.0f, screen.y)};
    const bw::Vec2 half = rt->sizeDelta * 0.5f;
    bw::Vec2 at = design + Offset;
    // For a lens 240 high and the default Offset, a tip at y 1100 would put the top edge at 1450,
    // above 1280, so the lens goes to 870 instead.
    if (at.y + half.y > kZoomLensDesignHeight) at = design - Offset;
    // The position is treated as the lens' centre, so a lens 240 wide is held between x 120 and
    // 600. std::clamp needs its low bound no higher than its high one, so the lens must not be
    // larger than the design screen.
    at.x = std::clamp(at.x, half.x, kZoomLensDesignWidth - half.x);
    at.y = std::clamp(at.y, half.y, kZoomLensDesignHeight - half.y);
    if (!(rt->anchoredPosition == at)) rt->anchoredPosition = at;
  }
  // Shown last, so the camera and frame appear already placed for this touch.
  if (!showing_) Show(true);
}

// The preference may have changed while the panel was hidden, so the pictures are set on every
// enable.
void ZoomLensSwitch::OnEnable() { Refresh(); }

void ZoomLensSwitch::Refresh() {
  const bool on = ZoomLens::Enabled();
  if (bw::GameObject* o = On.get()) o->SetActive(on);
  if (bw::GameObject* o = Off.get()) o->SetActive(!on);
}

void ZoomLensSwitch::Flip() {
  ZoomLens::SetEnabled(!ZoomLens::Enabled());
  Refresh();
}

}  // namespace game
