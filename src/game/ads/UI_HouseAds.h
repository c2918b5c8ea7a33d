#pragma once
// UI_HouseAds: the canvas on which the simulated networks draw their house advertisements, and
// the game's HouseAdPresenter (Current while it lives). It lives under the persistent advertisement
// facade, above every screen.
//
//   InterstitialCard   interstitial and app-open advertisements (a countdown, then a close button)
//   RewardedCard       rewarded advertisements (a countdown that pays at 0, a close button that does not)
//   FirstBanner, MediationBanner   each network's banner strip along the bottom (or top) edge
//   Mrec               the MREC card
// One full-screen card shows at a time; a second request while one shows is refused.
#include "game/ads/HouseAdPresenter.h"
#include "platform/scene/Reflection.h"

namespace game {

class UI_HouseAdCard;
class UI_DummyRewardedAdPanel;

class UI_HouseAds : public bw::Component, public HouseAdPresenter {
  BW_COMPONENT(UI_HouseAds, bw::Component)
 public:
  bw::Ref<UI_HouseAdCard> InterstitialCard;
  bw::Ref<UI_DummyRewardedAdPanel> RewardedCard;
  bw::Ref<bw::GameObject> FirstBanner;
  bw::Ref<bw::GameObject> MediationBanner;
  bw::Ref<bw::GameObject> Mrec;
  BW_FIELDS(InterstitialCard, RewardedCard, FirstBanner, MediationBanner, Mrec)

  bool ShowFullScreen(const HouseAd& ad, std::function<void()> onEarned, std::function<void()> onClosed) override;
  void SetViewVisible(const HouseAd& ad, bool visible) override;
  bool FullScreenShown() const override;
  void SetBannerPosition(const std::string& position) override;

  // Seconds of the two countdowns (from the advertising settings).
  void SetCountdowns(float interstitialSeconds, float rewardedSeconds);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
