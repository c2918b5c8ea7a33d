/*
 * Extends the shared adapter with MREC and app-open advertisements, both driven through network_;
 * an app-open one is requested at the first start and afterwards on demand.
 */
#include "game/ads/FirstNetworkAdapter.h"

namespace game {

void FirstNetworkAdapter::Initialize() {
  const bool first = !network_.IsInitialized();
  AdNetworkBase::Initialize();
  if (first) network_.Load(AdFormat::AppOpen);
}

void FirstNetworkAdapter::ShowMREC() {
  if (!network_.IsInitialized()) return;
  network_.Load(AdFormat::MREC);
  network_.SetViewWanted(AdFormat::MREC, true);
}

void FirstNetworkAdapter::HideMREC() { network_.SetViewWanted(AdFormat::MREC, false); }

void FirstNetworkAdapter::DestroyMREC() { network_.DestroyView(AdFormat::MREC); }

bool FirstNetworkAdapter::HasAppOpen(bool doRequest) {
  if (!network_.IsInitialized()) return false;
  if (network_.IsLoaded(AdFormat::AppOpen)) return true;
  // Load only starts a request that a later Tick answers, so this call still reports false.
  if (doRequest) network_.Load(AdFormat::AppOpen);
  return false;
}

bool FirstNetworkAdapter::ShowAppOpen(std::function<void(bool)> closed) {
  if (!HasAppOpen(true)) return false;
  return ShowFullScreen(AdFormat::AppOpen, std::move(closed));
}

}  // namespace game
