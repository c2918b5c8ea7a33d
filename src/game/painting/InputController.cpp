#include "game/painting/InputController.h"

#include <algorithm>
#include <cmath>

#include "game/painting/MaskingExtention.h"
#include "game/painting/PaintingScreen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::PersonalInputController::InputController)

namespace game::PersonalInputController {

namespace {

// Seconds after a touch begins on the painting area until the painting step's delayed Next.
constexpr float kTouchEnableDelay = 5.0f;
// Components of the drag vector below this are dropped.
constexpr float kDeadZone = 0.01f;

bw::Vec3 TouchWorld(bw::World& world, bw::Vec2 screen) {
  bw::Camera* camera = painting::ToolsCamera(world);
  return camera ? painting::ScreenToWorld(*camera, screen) : bw::Vec3(screen.x, screen.y, 0);
}

}  // namespace

void InputController::ResetStatics() { TouchDown = TouchnHold = TouchUp = false; }

// The engine reads the first touch only, which is the single-touch behaviour painting wants.
void InputController::Awake() {}

void InputController::OnEnable() {
  Dir = {0, 0};
  H_Res = painting::ScreenSize(world()).x;
  TouchnHold = TouchUp = false;
  IsInside = false;
}

void InputController::OnDisable() {
  Dir = {0, 0};
  WriteAxes();
}

void InputController::EnableInput() { Enable_Input = true; }
void InputController::DisableInput() { Enable_Input = false; }

void InputController::OnPointerDown(const bw::PointerEventData&) { IsInside = true; }
void InputController::OnPointerUp(const bw::PointerEventData&) { IsInside = false; }

void InputController::ReleaseDecay(float dt) {
  float k = std::clamp(dt * DeScenctivity, 0.0f, 1.0f);
  Dir = bw::Lerp(Dir, bw::Vec2{0, 0}, k);
  IsSoundPlaying = false;
}

void InputController::WriteAxes() {
  if (bw::Input* input = bw::Input::Of(world())) {
    input->axes().Set(Horizonal_Input, Dir.x);
    input->axes().Set(Verticle_Input, Dir.y);
  }
}

void InputController::Update() {
  if (!Enable_Input) {
    TouchDown = TouchnHold = TouchUp = false;
    return;
  }
  const float dt = world().clock().deltaTime;
  bw::Input* input = bw::Input::Of(world());
  if (IsInside) {
    if (input && input->touchCount() > 0) {
      m_Touch = input->GetTouch(0);
      switch (m_Touch.phase) {
        case bw::TouchPhase::Began:
          TouchDown = true;
          TouchnHold = TouchUp = false;
          Ini_Pos = TouchWorld(world(), m_Touch.position);
          if (MaskingExtention* step = MaskingExtention::Instance)
            step->Invoke("DelayEnable", kTouchEnableDelay);
          // A first touch is where a skin-tone button would be hidden, once a skin-tone panel exists.
          break;
        case bw::TouchPhase::Moved:
        case bw::TouchPhase::Stationary: {
          TouchnHold = true;
          TouchDown = TouchUp = false;
          bw::Vec3 w = TouchWorld(world(), m_Touch.position);
          // Scenctivity: how far the tool goes for the finger's movement (1: as far).
          Dir = DeltaPos = bw::Vec2{w.x - Ini_Pos.x, w.y - Ini_Pos.y} * Scenctivity;
          Ini_Pos = w;
          break;
        }
        case bw::TouchPhase::Ended:
        case bw::TouchPhase::Canceled:
          ReleaseDecay(dt);
          break;
      }
    } else {
      TouchUp = true;
      TouchDown = TouchnHold = false;
      ReleaseDecay(dt);
    }
  } else {
    // TouchDown is cleared too: a tap released before a held frame would otherwise leave it set,
    // and the driver would stamp at the tip every frame until the next touch.
    TouchUp = true;
    TouchDown = TouchnHold = false;
    ReleaseDecay(dt);
  }
  if (std::fabs(Dir.x) < kDeadZone) Dir.x = 0;
  if (std::fabs(Dir.y) < kDeadZone) Dir.y = 0;
  m_Dir = Dir;
  Delta_X = Dir.x;
  Delta_Y = Dir.y;
  WriteAxes();
}

}  // namespace game::PersonalInputController
