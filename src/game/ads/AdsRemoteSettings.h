#pragma once
// AdsRemoteSettings: the advertising settings that the remote settings service delivers, kept as
// JSON in the preference "AdsSettings_Key" so a start without the service uses the last values:
//   {"ShowInternetPopup":true,"ShowMediationOn2GB":false,"NextInterstitialDelay":10}
//
// We have no remote settings service of anyone else's: the "adsRemoteSettings" object of
// assets/config/settings.json stands in for its answer (keys as above; missing keys keep their
// values). Fetch() takes it when present and stores the result; without it the fetch fails and
// the cached values stay. A cached text that does not parse is logged and replaced by the
// defaults. Main thread only.
#include "platform/scene/Reflection.h"

namespace bw {
class World;
}

namespace game {

struct AdsRemoteSettings {
  static constexpr const char* kPrefKey = "AdsSettings_Key";

  bool ShowInternetPopup = true;
  bool ShowMediationOn2GB = false;
  int NextInterstitialDelay = 10;  // seconds between two interstitials at the least
  BW_RECORD_FIELDS(ShowInternetPopup, ShowMediationOn2GB, NextInterstitialDelay)

  // The cached values, or the defaults when none are cached.
  static AdsRemoteSettings LoadCached();
  // Takes the service's answer and caches it; false (nothing changed) when there is none.
  bool Fetch(bw::World& world);
  void Save() const;
};

}  // namespace game
