/*
 * Delays an advertisement by holding its callback until the countdown, a new request or a hide
 * releases it.
 */
#include "game/ads/UI_AdPromptPanel.h"

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::UI_AdPromptPanel)

namespace game {

void UI_AdPromptPanel::Initialize() { Deactivate(); }

void UI_AdPromptPanel::SetForInterstitial(std::function<void()> callback) {
  RunCallback();
  callback_ = std::move(callback);
  remaining_ = DelaySeconds;
  Activate();
}

void UI_AdPromptPanel::Update() {
  if (!callback_) return;
  remaining_ -= world().clock().unscaledDeltaTime;
  if (remaining_ <= 0) RunCallback();
}

void UI_AdPromptPanel::OnDisable() { RunCallback(); }

void UI_AdPromptPanel::RunCallback() {
  // Taken out before it runs, so a callback that hides the panel or queues another finds nothing
  // waiting and cannot run twice.
  std::function<void()> callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
}

}  // namespace game
