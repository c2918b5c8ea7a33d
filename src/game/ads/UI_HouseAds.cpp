/*
 * Draws the house advertisements that networks hand to the presenter, with full-screen cards and
 * banner or MREC views taking separate paths. ShowFullScreen picks a card by format and freezes
 * game time until the card's callback runs, which restores the time and passes the close on to the
 * caller. Views are only switched on or off and leave time alone.
 */
#include "game/ads/UI_HouseAds.h"

#include "game/ads/UI_DummyRewardedAdPanel.h"
#include "game/ads/UI_HouseAdCard.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(game::UI_HouseAds)

namespace game {

namespace {
bool Shown(const bw::Component* c) { return c && c->gameObject()->activeSelf(); }

// A full-screen card stands in front of the game as an advertisement's own screen would: game time
// holds until it closes, so no timer, routine or painting of the level runs unseen behind it.
std::function<void()> HoldGameTime(bw::World& world, std::function<void()> onClosed) {
  const float held = world.clock().timeScale;
  world.clock().timeScale = 0;
  return [&world, held, onClosed = std::move(onClosed)] {
    // The scale found at the start returns, not a fixed 1: a game already paused at 0 stays
    // paused. It returns before onClosed, so a scale the handler sets is kept.
    world.clock().timeScale = held;
    if (onClosed) onClosed();
  };
}
}  // namespace

// The first one stays: a copy that comes with a second facade (which removes itself) must not take over.
void UI_HouseAds::Awake() {
  if (!HouseAdPresenter::Current) HouseAdPresenter::Current = this;
}

void UI_HouseAds::OnDestroy() {
  if (HouseAdPresenter::Current == this) HouseAdPresenter::Current = nullptr;
}

bool UI_HouseAds::FullScreenShown() const { return Shown(InterstitialCard.get()) || Shown(RewardedCard.get()); }

void UI_HouseAds::SetCountdowns(float interstitialSeconds, float rewardedSeconds) {
  if (UI_HouseAdCard* card = InterstitialCard.get()) card->Seconds = interstitialSeconds;
  if (UI_DummyRewardedAdPanel* card = RewardedCard.get()) card->Seconds = rewardedSeconds;
}

bool UI_HouseAds::ShowFullScreen(const HouseAd& ad, std::function<void()> onEarned, std::function<void()> onClosed) {
  // Refusing here also keeps holds from nesting; a second one would record 0 as the scale to
  // restore.
  if (FullScreenShown()) {
    bw::Log::Warn("house ads: a card is already showing; ", ad.unit, " is not shown");
    return false;
  }
  bw::Log::Info("house ads: showing ", ad.unit, ad.personalised ? " (personalised)" : " (not personalised)");
  if (ad.format == AdFormat::Rewarded) {
    UI_DummyRewardedAdPanel* card = RewardedCard.get();
    // Checked before HoldGameTime, which stops the clock at once; a return after it would leave
    // time at 0 with no card to restart it.
    if (!card) return false;
    card->ShowR_Ad([onEarned = std::move(onEarned), onClosed = HoldGameTime(world(), std::move(onClosed))](bool watched) {
      // The reward is granted while time still stands; the wrapped onClosed restores it.
      if (watched && onEarned) onEarned();
      if (onClosed) onClosed();
    });
    return true;
  }
  if (ad.format != AdFormat::Interstitial && ad.format != AdFormat::AppOpen) return false;
  UI_HouseAdCard* card = InterstitialCard.get();
  if (!card) return false;
  card->Show(HoldGameTime(world(), std::move(onClosed)));
  return true;
}

void UI_HouseAds::SetBannerPosition(const std::string& position) {
  // Anchors and pivot share one edge, y 1 for "Top" and 0 otherwise, and x from 0 to 1 stretches
  // the strip across the width.
  const bool top = position == "Top";
  for (bw::GameObject* banner : {FirstBanner.get(), MediationBanner.get()}) {
    if (!banner) continue;
    if (auto* rect = banner->GetComponent<bw::RectTransform>()) {
      rect->anchorMin = {0, top ? 1.0f : 0.0f};
      rect->anchorMax = {1, top ? 1.0f : 0.0f};
      rect->pivot = {0.5f, top ? 1.0f : 0.0f};
      rect->anchoredPosition = {0, 0};
    }
  }
}

void UI_HouseAds::SetViewVisible(const HouseAd& ad, bool visible) {
  bw::GameObject* view = nullptr;
  if (ad.format == AdFormat::Banner)
    view = (ad.network == AdNetworkKind::First ? FirstBanner : MediationBanner).get();
  else if (ad.format == AdFormat::MREC)
    view = Mrec.get();
  if (view) view->SetActive(visible);
}

}  // namespace game
