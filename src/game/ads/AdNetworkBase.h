#pragma once
// AdNetworkBase: what the advertisement facade asks of one advertising network. Both adapters
// (FirstNetworkAdapter, MediationNetworkAdapter) are backed by a SimulatedAdNetwork, so all the
// request, show and banner logic is here once; the adapters add what differs between networks.
//
// Virtual operations in slot order: Initialize(), HasInterstitial(doRequest), HasRewarded(doRequest);
// doRequest asks the network to load one when none is ready. Before Initialize every answer is false
// and every request does nothing.
//
// Full-screen shows return false when nothing was shown (none loaded, or the show failed); then
// the callback never runs. Otherwise the callback runs exactly once when the advertisement closes:
// for an interstitial with true, for a rewarded one with whether the reward was earned. After a
// close the adapter asks for the next advertisement of that format.
//
// Banner: CreateBanner() makes the view and loads it; ShowBanner()/HideBanner() say whether it is
// wanted; it is on screen while wanted and loaded. OnBannerLoaded / OnBannerFailed report each load.
#include <functional>
#include <memory>
#include <string>

#include "game/ads/SimulatedAdNetwork.h"

namespace game {

class AdNetworkBase {
 public:
  AdNetworkBase(AdNetworkKind kind, const AdsDeployment& deployment, SimulatedAdNetwork::Clock clock,
                SimulatedAdNetwork::Random random);
  virtual ~AdNetworkBase() = default;
  AdNetworkBase(const AdNetworkBase&) = delete;
  AdNetworkBase& operator=(const AdNetworkBase&) = delete;

  virtual void Initialize();
  virtual bool HasInterstitial(bool doRequest);
  virtual bool HasRewarded(bool doRequest);

  bool ShowInterstitial(std::function<void(bool)> closed);
  bool ShowRewarded(std::function<void(bool earned)> closed);

  void CreateBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  bool BannerCreated() const { return bannerCreated_; }
  bool BannerLoaded() const { return network_.IsLoaded(AdFormat::Banner); }
  bool BannerShown() const { return network_.ViewShown(AdFormat::Banner); }
  bool IsInitialized() const { return network_.IsInitialized(); }

  std::function<void()> OnBannerLoaded;
  std::function<void()> OnBannerFailed;

  // Uses the test units (the remote configuration's test-ads switch) from the next Initialize.
  void SetTestUnits(bool test) { testUnits_ = test; }
  // Personalised requests or not, and the under-age tag, for every request from now on.
  void SetConsent(bool personalised, bool tagForUnderAge);

  // Answers due load requests; the facade calls it every frame.
  void Tick() { network_.Tick(); }

  SimulatedAdNetwork& network() { return network_; }
  const SimulatedAdNetwork& network() const { return network_; }
  AdNetworkKind kind() const { return kind_; }
  // The label of this network in analytics ("first" / "mediation").
  const char* Label() const;

 protected:
  // Full-screen advertisement of any format with the placement report of this network.
  bool ShowFullScreen(AdFormat format, std::function<void(bool)> closed);
  // When this network reports a shown advertisement's placement: at its impression or at its close.
  virtual bool ReportsPlacementAtClose() const = 0;
  static void ReportPlacement(const char* label, AdFormat format);

  AdNetworkKind kind_;
  const AdsDeployment& deployment_;
  SimulatedAdNetwork network_;
  bool testUnits_ = false;
  bool bannerCreated_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // cards that outlive us call nothing
};

}  // namespace game
