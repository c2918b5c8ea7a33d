/*
 * Shows a full-screen card that its button can close only after the countdown. Show stores the
 * callback and starts the time, Update drives ShowTime, and Close, OnDisable or a new Show all end
 * in Finish.
 */
#include "game/ads/UI_HouseAdCard.h"

#include <cmath>
#include <string>

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_HouseAdCard)

namespace game {

namespace {
void SetShown(const bw::Ref<bw::GameObject>& object, bool shown) {
  if (bw::GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void UI_HouseAdCard::Show(std::function<void()> onClosed) {
  Finish();
  onClosed_ = std::move(onClosed);
  remaining_ = Seconds;
  ShowTime();
  Activate();
}

void UI_HouseAdCard::Update() {
  // At 0 the counting stops but onClosed_ stays stored, since the card still waits for its button.
  if (!onClosed_ || remaining_ <= 0) return;
  remaining_ -= world().clock().unscaledDeltaTime;
  ShowTime();
}

void UI_HouseAdCard::ShowTime() {
  const bool counting = remaining_ > 0;
  if (bw::Text* text = CountDownText.get())
    text->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
  SetShown(CountDownBadge, counting);
  SetShown(CloseButton, !counting);
}

void UI_HouseAdCard::Close() {
  if (!CanClose()) return;
  Finish();
}

void UI_HouseAdCard::OnDisable() { Finish(); }

void UI_HouseAdCard::Finish() {
  // Cleared before hiding, so the OnDisable this causes finds no callback and onClosed runs once.
  std::function<void()> onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  if (!onClosed) return;
  if (gameObject()->activeSelf()) Deactivate();
  onClosed();
}

}  // namespace game
