#pragma once
// MediationNetworkAdapter: the mediation network (banner, interstitial and rewarded only). It
// starts only with an SDK key from the settings, and reports a shown advertisement's placement
// when it closes.
#include "game/ads/AdNetworkBase.h"

namespace game {

class MediationNetworkAdapter : public AdNetworkBase {
 public:
  MediationNetworkAdapter(const AdsDeployment& deployment, SimulatedAdNetwork::Clock clock,
                          SimulatedAdNetwork::Random random)
      : AdNetworkBase(AdNetworkKind::Mediation, deployment, std::move(clock), std::move(random)) {}

  void Initialize() override;

 protected:
  bool ReportsPlacementAtClose() const override { return true; }
};

}  // namespace game
