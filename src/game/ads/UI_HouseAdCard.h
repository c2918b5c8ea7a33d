#pragma once
// UI_HouseAdCard: the full-screen house advertisement shown for an interstitial or an app-open
// advertisement. Show(onClosed) shows the card with its close button hidden and a countdown of
// Seconds (real time) in CountDownText; when it reaches 0 the countdown badge hides and the close
// button shows. Close() (that button) hides the card and runs onClosed, once; before the countdown
// ends it does nothing. Hiding or removing the card otherwise counts as closing it.
#include <functional>

#include "game/settings/UI_PanelBase.h"

namespace bw {
class Text;
}

namespace game {

class UI_HouseAdCard : public UI_PanelBase {
  BW_COMPONENT(UI_HouseAdCard, UI_PanelBase)
 public:
  bw::Ref<bw::Text> CountDownText;
  bw::Ref<bw::GameObject> CountDownBadge;
  bw::Ref<bw::GameObject> CloseButton;
  float Seconds = 5;
  BW_FIELDS(CountDownText, CountDownBadge, CloseButton, Seconds)

  void Show(std::function<void()> onClosed);
  void Close();
  BW_METHODS(Close)

  bool CanClose() const { return remaining_ <= 0; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ShowTime();
  void Finish();
  std::function<void()> onClosed_;
  float remaining_ = 0;
};

}  // namespace game
