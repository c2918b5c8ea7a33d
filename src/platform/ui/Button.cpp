/*
 * Turns pointer events and scripted presses into onClick, and shows the pressed state through the
 * object's scale.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(bw::Button)

namespace bw {

bool Button::ScriptPress() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

// No interactable check, so a button disabled during a press is still released.
void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPressedChanged(bool pressed) {
  GameObject* o = gameObject();
  if (!o) return;
  if (pressed) {
    // Captured at each press: a scale of 2 shrinks to 1.8 at 0.9, then returns to 2.
    restScale_ = o->localScale();
    o->SetLocalScale(restScale_ * pressedScale);
  } else {
    o->SetLocalScale(restScale_);
  }
}

}  // namespace bw
