/*
 * Leaves the mediation network uninitialised, with a warning in the log, when the settings hold no
 * SDK key.
 */
#include "game/ads/MediationNetworkAdapter.h"

#include "platform/base/Log.h"

namespace game {

void MediationNetworkAdapter::Initialize() {
  if (deployment_.mediationSdkKey.empty()) {
    bw::Log::Warn("ads: no mediation SDK key in the settings; the mediation network stays off");
    return;
  }
  AdNetworkBase::Initialize();
}

}  // namespace game
