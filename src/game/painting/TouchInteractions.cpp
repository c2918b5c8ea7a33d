/*
 * Turns a new press into at most one Action() call: presses taken by a widget are discarded, then
 * a ray from the main camera through the touched point finds the collider whose object is asked
 * for an Interaction_Base.
 */
#include "game/painting/TouchInteractions.h"

#include "game/common/Interaction_Base.h"
#include "game/painting/InputController.h"
#include "game/painting/PaintingScreen.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"
#include "platform/ui/EventSystem.h"

BW_REGISTER_COMPONENT(game::TouchInteractions)

namespace game {

void TouchInteractions::Awake() {
  if (!Instance) Instance = this;
}

void TouchInteractions::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TouchInteractions::Update() {
  bw::Input* input = bw::Input::Of(world());
  if (!input || !input->GetMouseButtonDown(0)) return;
  if (bw::EventSystem* events = bw::EventSystem::Of(world()); events && events->touchTaken()) {
    // A taken touch still passes when the pressed object is the painting element or lies below it;
    // with no pressed object it is dropped.
    bw::GameObject* pressed = events->pressedObject();
    if (!pressed || !pressed->GetComponentInParent<PersonalInputController::InputController>()) return;
  }
  bw::Camera* camera = painting::MainCamera(world());
  if (!camera) return;
  bw::Vec3 origin = painting::ScreenToWorld(*camera, input->mousePosition());
  // The ray runs along +z from the camera's own depth, so objects behind the camera are not
  // reached.
  origin.z = camera->gameObject()->position().z;
  bw::RaycastHit2D hit = bw::Physics2D::GetRayIntersection(world(), origin, {0, 0, 1}, kRayDistance);
  if (!hit) return;
  if (Interaction_Base* target = hit.collider->GetComponent<Interaction_Base>()) target->Action();
}

}  // namespace game
