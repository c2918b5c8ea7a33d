#include "game/ads/Ads_withDelay.h"

#include "game/ads/AdsManager.h"
#include "game/persistence/KV_ConfigManager.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Ads_withDelay)

namespace game {

// The first one stays: a copy that comes with a second facade (which removes itself) must not take over.
void Ads_withDelay::Awake() {
  if (!Instance) Instance = this;
}

void Ads_withDelay::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Ads_withDelay::RefereshBannerWithDelay() {
  KV::KV_ConfigManager* config = KV::KV_ConfigManager::Instance;
  if (!config || !config->kv_ConfigData.refreshBannerByKV) return;
  StopBannerRefresh();
  refresh_ = StartRoutine(Refresh(std::max(1, config->kv_ConfigData.bannerRefreshTime)));
}

void Ads_withDelay::StopBannerRefresh() {
  if (refresh_) StopRoutine(refresh_);
  refresh_ = {};
}

bw::Routine Ads_withDelay::Refresh(int seconds) {
  for (;;) {
    for (t = seconds; t > 0; --t) co_await bw::RealSeconds(1);
    if (AdsManager* ads = AdsManager::Instance; ads && !ads->BannerStatus) ads->ShowBanner();
  }
}

}  // namespace game
