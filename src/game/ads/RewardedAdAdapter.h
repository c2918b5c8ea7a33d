#pragma once
// RewardedAdAdapter: a scene object's rewarded advertisement. CallRewardedAd() asks the facade for
// a rewarded advertisement of PlacementName; when the reward is earned, OnRewardComplete fires
// (scene-file listeners, then code listeners). A refused or unfinished advertisement fires nothing.
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/ui/UiEvent.h"

namespace game {

class RewardedAdAdapter : public bw::Component {
  BW_COMPONENT(RewardedAdAdapter, bw::Component)
 public:
  std::string PlacementName;
  bw::UiEvent<> OnRewardComplete;
  BW_FIELDS(PlacementName, OnRewardComplete)

  void CallRewardedAd();
  BW_METHODS(CallRewardedAd)
};

}  // namespace game
