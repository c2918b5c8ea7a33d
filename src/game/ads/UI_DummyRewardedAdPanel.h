#pragma once
// UI_DummyRewardedAdPanel: the rewarded house advertisement, a full-screen card that counts down
// and pays when it reaches 0.
//
// ShowR_Ad(callback) shows the panel and counts down from Seconds (10 unless the settings say
// otherwise) in real time: CountDownText shows the whole seconds left (10, 9, ... 1) and
// ProgressFill, when set, fills up as the time runs. At 0 the panel hides and callback(true) runs.
// CloseAd() (the close button) hides it and calls callback(false). Each show answers exactly
// once: hiding or removing the panel before the end counts as closing it.
#include <functional>

#include "game/settings/UI_PanelBase.h"

namespace bw {
class Text;
class UiImage;
}  // namespace bw

namespace game {

class UI_DummyRewardedAdPanel : public UI_PanelBase {
  BW_COMPONENT(UI_DummyRewardedAdPanel, UI_PanelBase)
 public:
  bw::Ref<bw::Text> CountDownText;
  bw::Ref<bw::UiImage> ProgressFill;
  float Seconds = 10;
  std::function<void(bool)> R_ad_CallBack;
  BW_FIELDS(CountDownText, ProgressFill, Seconds)

  void ShowR_Ad(std::function<void(bool)> callback);
  void CloseAd();
  BW_METHODS(CloseAd)

  float Remaining() const { return remaining_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ShowTime();
  void Finish(bool watched);
  float remaining_ = 0;
};

}  // namespace game
