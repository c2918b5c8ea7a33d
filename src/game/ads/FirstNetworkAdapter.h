#pragma once
// FirstNetworkAdapter: the first advertising network. Besides the banner, interstitial and
// rewarded advertisements of every network it serves MREC and app-open advertisements, and it
// reports a shown advertisement's placement at its impression.
#include "game/ads/AdNetworkBase.h"

namespace game {

class FirstNetworkAdapter : public AdNetworkBase {
 public:
  FirstNetworkAdapter(const AdsDeployment& deployment, SimulatedAdNetwork::Clock clock,
                      SimulatedAdNetwork::Random random)
      : AdNetworkBase(AdNetworkKind::First, deployment, std::move(clock), std::move(random)) {}

  void Initialize() override;

  // MREC: a view like the banner, at the MREC place.
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  bool MrecShown() const { return network_.ViewShown(AdFormat::MREC); }

  bool HasAppOpen(bool doRequest);
  // False when none is loaded (one is asked for) or it failed to show.
  bool ShowAppOpen(std::function<void(bool)> closed);

 protected:
  bool ReportsPlacementAtClose() const override { return false; }
};

}  // namespace game
