/*
 * Gives a button its press feedback. The animator drives it at rest; a pointer press switches the
 * animator off and holds a fixed scale until release. OnClickDown and OnClickUp play animations
 * instead, the latter with an optional click sound.
 */
#include "game/settings/UI_ButtonsAnimationHandler.h"

#include "game/settings/ServiceSeams.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_ButtonsAnimationHandler)

namespace game {

bw::GameObject* UI_ButtonsAnimationHandler::AnimatedObject() const { return gameObject(); }

void UI_ButtonsAnimationHandler::OnEnable() {
  if (!animator)
    if (bw::GameObject* target = AnimatedObject()) animator = target->GetComponent<bw::Animator>();
  // Covers a press that ended without a release, which would otherwise leave the animator off.
  if (bw::Animator* a = animator.get()) a->SetEnabled(true);
}

void UI_ButtonsAnimationHandler::OnPointerDown(const bw::PointerEventData&) {
  // Switched off before the scale is set, since a running animator could overwrite it.
  if (bw::Animator* a = animator.get()) a->SetEnabled(false);
  if (bw::GameObject* target = AnimatedObject())
    target->SetLocalScale({kPressedScale, kPressedScale, kPressedScale});
}

void UI_ButtonsAnimationHandler::OnPointerUp(const bw::PointerEventData&) {
  if (bw::Animator* a = animator.get()) a->SetEnabled(true);
  if (bw::GameObject* target = AnimatedObject()) target->SetLocalScale({1, 1, 1});
}

void UI_ButtonsAnimationHandler::OnClickDown() {
  if (bw::Animator* a = animator.get()) a->Play("OnClickDown");
}

void UI_ButtonsAnimationHandler::OnClickUp() {
  if (bw::Animator* a = animator.get()) a->Play("OnClickUp");
  if (playButtonSound) seams::PlayButtonClicked();
}

}  // namespace game
