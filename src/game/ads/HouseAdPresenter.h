#pragma once
// HouseAdPresenter: where the simulated advertising networks draw their house advertisements.
// The game's house-ad canvas (UI_HouseAds) is the one presenter of a running game; it publishes
// itself in Current while it lives. Tests may install their own.
#include <functional>
#include <string>

#include "game/ads/AdsDeployment.h"

namespace game {

// One advertisement a network serves: which network and unit, and how it was requested.
struct HouseAd {
  AdNetworkKind network = AdNetworkKind::First;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  bool personalised = false;
};

class HouseAdPresenter {
 public:
  static inline HouseAdPresenter* Current = nullptr;
  virtual ~HouseAdPresenter() = default;

  // Shows a full-screen card (Interstitial, AppOpen or Rewarded). A rewarded card calls onEarned
  // when the player has watched it through; every card calls onClosed exactly once when it goes
  // away (after onEarned, for a rewarded one that paid). False when it cannot show one now (then
  // neither is called).
  virtual bool ShowFullScreen(const HouseAd& ad, std::function<void()> onEarned, std::function<void()> onClosed) = 0;
  // Shows or hides a view advertisement (Banner, MREC).
  virtual void SetViewVisible(const HouseAd& ad, bool visible) = 0;
  // A full-screen card is showing.
  virtual bool FullScreenShown() const = 0;
  // Where the banners sit: "Top" or "Bottom" (anything else is taken as the bottom).
  virtual void SetBannerPosition(const std::string& position) {}
};

}  // namespace game
