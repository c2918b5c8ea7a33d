/*
 * Passes the placement to the facade and turns a granted reward into OnRewardComplete.
 */
#include "game/ads/RewardedAdAdapter.h"

#include "game/ads/AdsManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::RewardedAdAdapter)

namespace game {

void RewardedAdAdapter::CallRewardedAd() {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) {
    bw::Log::Warn("RewardedAdAdapter: no advertisement facade for \"", PlacementName, "\"");
    return;
  }
  // The advertisement can outlast this component, so the callback holds a Ref and checks it
  // instead of using this.
  bw::Ref<RewardedAdAdapter> self(this);
  ads->ShowRewarded(
      [self](bool granted) {
        if (RewardedAdAdapter* adapter = self.get(); adapter && granted) adapter->OnRewardComplete.Invoke();
      },
      PlacementName);
}

}  // namespace game
