/*
 * Puts one simulated advertising network behind a common set of load, show and banner operations.
 * Full-screen requests of either kind run through one show path, which reports the placement,
 * passes on the reward and loads the next advertisement after the close. Load answers come back
 * through callbacks set in the constructor, and only those for banners are passed on to the owner.
 * Initialize has to come before requests, and the consent and test-unit settings are held here or
 * in the network's request configuration.
 */
#include "game/ads/AdNetworkBase.h"

#include "game/economy/AnalyticsManager.h"
#include "game/economy/ThreadDispatcher.h"
#include "platform/base/Log.h"

namespace game {

AdNetworkBase::AdNetworkBase(AdNetworkKind kind, const AdsDeployment& deployment, SimulatedAdNetwork::Clock clock,
                             SimulatedAdNetwork::Random random)
    : kind_(kind),
      deployment_(deployment),
      network_(kind, deployment.Behaviour(kind), std::move(clock), std::move(random)) {
  network_.onLoaded = [this](AdFormat format) {
    if (format == AdFormat::Banner && OnBannerLoaded) OnBannerLoaded();
  };
  network_.onLoadFailed = [this](AdFormat format, const std::string&) {
    if (format == AdFormat::Banner && OnBannerFailed) OnBannerFailed();
  };
}

const char* AdNetworkBase::Label() const { return kind_ == AdNetworkKind::First ? "first" : "mediation"; }

void AdNetworkBase::Initialize() {
  // A repeated call stops here, so a change of testUnits_ after the first successful set-up does
  // not replace the units in use.
  if (network_.IsInitialized()) return;
  std::array<std::string, 7> units;
  for (int f = 0; f < 7; ++f) units[f] = deployment_.Unit(kind_, static_cast<AdFormat>(f), testUnits_);
  network_.Initialize(std::move(units));
  bw::Log::Info("ads: ", Label(), " network initialised", testUnits_ ? " with test units" : "");
  // Ready before the first request, as the networks preload after their set-up.
  network_.Load(AdFormat::Interstitial);
  network_.Load(AdFormat::Rewarded);
}

void AdNetworkBase::SetConsent(bool personalised, bool tagForUnderAge) {
  // The current configuration is read, changed and written back, so its other settings survive.
  SimulatedAdNetwork::RequestConfiguration c = network_.requestConfiguration();
  c.personalised = personalised;
  c.tagForUnderAgeOfConsent = tagForUnderAge;
  network_.SetRequestConfiguration(c);
}

bool AdNetworkBase::HasInterstitial(bool doRequest) {
  if (!network_.IsInitialized()) return false;
  if (network_.IsLoaded(AdFormat::Interstitial)) return true;
  // The call still answers false after asking for a load; the caller has to ask again later to see
  // the result.
  if (doRequest) network_.Load(AdFormat::Interstitial);
  return false;
}

bool AdNetworkBase::HasRewarded(bool doRequest) {
  if (!network_.IsInitialized()) return false;
  if (network_.IsLoaded(AdFormat::Rewarded)) return true;
  if (doRequest) network_.Load(AdFormat::Rewarded);
  return false;
}

void AdNetworkBase::ReportPlacement(const char* label, AdFormat format) {
  std::string network = label;
  ThreadDispatcher::Enqueue([network, format] { AnalyticsManager::ReportPlacementEvent(network, format); });
}

bool AdNetworkBase::ShowFullScreen(AdFormat format, std::function<void(bool)> closed) {
  // The flag is shared by the reward and close callbacks, because the reward arrives first and its
  // result is needed only at the close.
  auto earned = std::make_shared<bool>(false);
  // Both values are read before the show, so the close callback needs nothing from this object
  // until it has checked alive_.
  const bool atClose = ReportsPlacementAtClose();
  const char* label = Label();
  auto result = network_.ShowFullScreen(
      format, [earned] { *earned = true; },
      [this, alive = std::weak_ptr<bool>(alive_), earned, closed = std::move(closed), format, atClose, label] {
        if (alive.expired()) return;  // the adapter is gone: nobody waits for this answer
        if (atClose) ReportPlacement(label, format);
        // The next one is asked for at once, as the adapters of real networks do.
        network_.Load(format);
        if (closed) closed(format == AdFormat::Rewarded ? *earned : true);
      });
  if (result != SimulatedAdNetwork::ShowResult::Shown) {
    // Only a failed show asks for a replacement here; the other refusals just return false.
    if (result == SimulatedAdNetwork::ShowResult::Failed) network_.Load(format);
    return false;
  }
  if (!atClose) ReportPlacement(label, format);
  return true;
}

bool AdNetworkBase::ShowInterstitial(std::function<void(bool)> closed) {
  return ShowFullScreen(AdFormat::Interstitial, std::move(closed));
}

bool AdNetworkBase::ShowRewarded(std::function<void(bool)> closed) {
  return ShowFullScreen(AdFormat::Rewarded, std::move(closed));
}

void AdNetworkBase::CreateBanner() {
  // Before Initialize the flag stays false, so a later ShowBanner can still create the view.
  if (!network_.IsInitialized() || bannerCreated_) return;
  bannerCreated_ = true;
  network_.Load(AdFormat::Banner);
}

void AdNetworkBase::ShowBanner() {
  if (!bannerCreated_) CreateBanner();
  network_.SetViewWanted(AdFormat::Banner, true);
}

void AdNetworkBase::HideBanner() { network_.SetViewWanted(AdFormat::Banner, false); }

void AdNetworkBase::DestroyBanner() {
  network_.DestroyView(AdFormat::Banner);
  // Clearing the flag makes the next ShowBanner create and load a new view.
  bannerCreated_ = false;
}

}  // namespace game
