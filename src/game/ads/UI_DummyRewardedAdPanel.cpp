/*
 * Runs a rewarded card: ShowR_Ad stores the callback, Update counts down in unscaled time, and
 * Finish delivers the outcome. A stored callback is what marks a running countdown.
 */
#include "game/ads/UI_DummyRewardedAdPanel.h"

#include <cmath>
#include <string>

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_DummyRewardedAdPanel)

namespace game {

void UI_DummyRewardedAdPanel::ShowR_Ad(std::function<void(bool)> callback) {
  Finish(false);  // a card still counting for someone else closes first
  R_ad_CallBack = std::move(callback);
  remaining_ = Seconds;
  ShowTime();
  Activate();
}

void UI_DummyRewardedAdPanel::Update() {
  if (!R_ad_CallBack) return;
  remaining_ -= world().clock().unscaledDeltaTime;
  if (remaining_ <= 0) {
    remaining_ = 0;
    Finish(true);
    return;
  }
  ShowTime();
}

void UI_DummyRewardedAdPanel::ShowTime() {
  // Of 10 seconds, 7.5 left show "8" and a fill of 0.25; Seconds of 0 counts as full, which avoids
  // a division by zero.
  if (bw::Text* text = CountDownText.get())
    text->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
  if (bw::UiImage* fill = ProgressFill.get()) fill->fillAmount = Seconds > 0 ? 1 - remaining_ / Seconds : 1;
}

void UI_DummyRewardedAdPanel::CloseAd() { Finish(false); }

void UI_DummyRewardedAdPanel::OnDisable() { Finish(false); }

void UI_DummyRewardedAdPanel::Finish(bool watched) {
  // Clearing the callback first keeps the answer single: hiding the panel triggers OnDisable,
  // whose Finish(false) then finds nothing and cannot follow a true.
  std::function<void(bool)> callback = std::move(R_ad_CallBack);
  R_ad_CallBack = nullptr;
  if (!callback) return;
  if (gameObject()->activeSelf()) Deactivate();
  callback(watched);
}

}  // namespace game
