#pragma once
// UI_AdPromptPanel: the "advertisement coming" panel shown for a moment before an interstitial or
// a rewarded advertisement. Held by the persistent canvas (KV_PresistanceCanvas.uI_AdPromptPanel).
//
// Initialize() hides it. SetForInterstitial(callback) shows it and runs `callback` DelaySeconds of
// real time later (the game may be paused meanwhile); the advertisement's close hides it again.
// One callback waits at a time: a second SetForInterstitial runs the first one at once. If the panel
// is hidden or removed before the time is up, the waiting callback runs then, so a request never
// waits for ever.
#include <functional>

#include "game/settings/UI_PanelBase.h"

namespace game {

class UI_AdPromptPanel : public UI_PanelBase {
  BW_COMPONENT(UI_AdPromptPanel, UI_PanelBase)
 public:
  float DelaySeconds = 2;  // set from the advertising settings by the facade
  BW_FIELDS(DelaySeconds)

  void Initialize() override;
  void SetForInterstitial(std::function<void()> callback);
  bool Waiting() const { return static_cast<bool>(callback_); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void RunCallback();
  std::function<void()> callback_;
  double remaining_ = 0;
};

}  // namespace game
