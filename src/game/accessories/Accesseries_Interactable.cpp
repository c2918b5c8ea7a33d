/*
 * Runs one accessory spot from being offered to being filled. A tap stores the parent's task, and
 * that same reference is told again when placement ends, so Action has to come before the picture
 * arrives for the task to move on. Both picture overloads feed one Placement routine, which starts
 * a separate Slide routine for each piece, so slides can overlap.
 */
#include "game/accessories/Accesseries_Interactable.h"

#include <algorithm>

#include "game/painting/PaintingScreen.h"
#include "game/tasks/Task_Base.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Accesseries_Interactable)

namespace game {

void Accesseries_Interactable::ActiavteInteractable() {
  for (const auto& piece : AllObjs) {
    if (!piece) continue;
    if (auto* renderer = piece->GetComponent<bw::SpriteRenderer>()) renderer->ClearSprite();
  }
  if (SpotMarker) SpotMarker->SetActive(true);
  gameObject()->SetActive(true);
}

void Accesseries_Interactable::Action() {
  // A spot takes one accessory: it cannot be tapped again.
  for (bw::Collider2D* collider : gameObject()->GetComponentsInChildren<bw::Collider2D>(true)) collider->SetEnabled(false);
  bw::GameObject* parent = gameObject()->parent();
  task = parent ? parent->GetComponent<Task_Base>() : nullptr;
  if (task) task->UpdateTaskProgress(*this);
}

void Accesseries_Interactable::ReceiveInteraction_Responce(const bw::Sprite& sprite) {
  StartPlacement({{}, sprite, false});
}

void Accesseries_Interactable::ReceiveInteraction_Responce(const bw::SpriteAsset& sprite) {
  StartPlacement({sprite, {}, true});
}

void Accesseries_Interactable::StartPlacement(Picture picture) { StartRoutine(Placement(std::move(picture))); }

bw::Vec3 Accesseries_Interactable::SlideStart() {
  bw::Camera* camera = painting::MainCamera(world());
  if (!camera) return gameObject()->position();
  bw::Vec2 screen = painting::ScreenSize(world());
  bw::Vec3 start = painting::ScreenToWorld(*camera, {screen.x, screen.y / 2});
  start.z = gameObject()->position().z;
  return start;
}

bw::Routine Accesseries_Interactable::Placement(Picture picture) {
  const bw::Vec3 start = SlideStart();
  for (size_t i = 0; i < AllObjs.size(); ++i) {
    bw::Ref<bw::GameObject> piece = AllObjs[i];
    if (!piece) continue;
    if (auto* renderer = piece->GetComponent<bw::SpriteRenderer>()) {
      if (picture.isAsset)
        renderer->SetSpriteAsset(picture.asset);
      else
        renderer->SetSprite(picture.sprite);
    }
    // The resting place is read before the piece is moved to the start; read later, the slide
    // would end where it began.
    bw::Vec3 end = piece->position();
    piece->SetPosition({start.x, start.y, end.z});
    piece->SetActive(true);
    StartRoutine(Slide(piece, {start.x, start.y, end.z}, end));
    // With the defaults, three pieces start at about 0, 0.2 and 0.4 s. The marker hides at 0.6 s,
    // just before the last slide ends at 0.65 s, and the task is told at 1.1 s.
    co_await bw::Seconds(Delay);
  }
  if (SpotMarker) SpotMarker->SetActive(false);
  co_await bw::Seconds(kNextSpotDelay);
  if (task) task->UpdateTaskProgress();
}

bw::Routine Accesseries_Interactable::Slide(bw::Ref<bw::GameObject> piece, bw::Vec3 start, bw::Vec3 end) {
  float t = 0;
  while (t <= 1 && piece) {
    t += world().clock().deltaTime / std::max(MoveTime, 1e-4f);
    // Clamping lands the piece on its end point when a frame overshoots: with MoveTime 0.25 and
    // 0.1 s frames, t runs 0.4, 0.8, 1.2 and k ends at 1.
    float k = std::clamp(t, 0.0f, 1.0f);
    piece->SetPosition(start + (end - start) * k);
    co_await bw::NextFrame();
  }
}

}  // namespace game
