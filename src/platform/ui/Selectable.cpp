/*
 * Tracks the pressed state and shows it as a tint on the target graphic.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace bw {

bool Selectable::IsInteractable() const {
  return interactable && gameObject() && CanvasGroup::InteractableAbove(gameObject());
}

Graphic* Selectable::StateGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::RefreshLook() {
  Graphic* g = StateGraphic();
  if (!g) return;
  // Disabled wins over pressed.
  g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::SetPressed(bool pressed) {
  // Repeated calls must not fire OnPressedChanged again.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  OnPressedChanged(pressed);
  RefreshLook();
}

void Selectable::OnDisable() {
  // Releasing comes first, because its RefreshLook would overwrite the white tint.
  SetPressed(false);
  if (Graphic* g = StateGraphic()) g->stateTint = Color::White();
}

}  // namespace bw
