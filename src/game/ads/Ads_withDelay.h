#pragma once
// Ads_withDelay: the banner refresh of the remote configuration. RefereshBannerWithDelay() does
// nothing unless the configuration's refreshBannerByKV is on; then it stops a running refresh and
// starts a new one: it counts the configuration's bannerRefreshTime down one second of real time at
// a time (t), and at 0 shows the banner if the game does not want it shown at that moment
// (AdsManager.BannerStatus false), then starts the next round. StopBannerRefresh() ends it.
#include "platform/scene/Reflection.h"
#include "platform/time/Routine.h"

namespace game {

class Ads_withDelay : public bw::Component {
  BW_COMPONENT(Ads_withDelay, bw::Component)
 public:
  static inline Ads_withDelay* Instance = nullptr;

  float Ads_Timer = 6;  // kept for the scene data; the configuration's time is used
  int t = 0;            // seconds left in this round
  BW_FIELDS(Ads_Timer)

  void RefereshBannerWithDelay();
  void StopBannerRefresh();
  bool Refreshing() const { return static_cast<bool>(refresh_); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bw::Routine Refresh(int seconds);
  bw::RoutineHandle refresh_;
};

}  // namespace game
