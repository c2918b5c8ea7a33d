/*
 * Lets game code ask for advertisements and the click sound without knowing who provides them.
 * Setters replace a stored handler; request functions copy it out and call it, and an empty one
 * leads to a log line, a false result or silence. Showing or refreshing the banner, rewarded and
 * interstitial requests are refused first while the studio is active; the other facade calls go
 * straight through.
 */
#include "game/settings/ServiceSeams.h"

#include "game/common/StudioSession.h"
#include "game/persistence/KV_ConfigManager.h"
#include "platform/base/Log.h"

namespace game::seams {

namespace {
// Created on first use, so a handler can be installed at any point of start-up, whatever order the
// files' statics are initialised in.
RewardedHandler& Rewarded() {
  static RewardedHandler handler;
  return handler;
}
InterstitialHandler& Interstitial() {
  static InterstitialHandler handler;
  return handler;
}
std::function<void()>& ButtonSound() {
  static std::function<void()> handler;
  return handler;
}
AdsFacade& Ads() {
  static AdsFacade facade;
  return facade;
}

void CallAds(std::function<void()> AdsFacade::*call, const char* what) {
  // Runs a copy, so a handler that installs another facade while it runs does not destroy the
  // function being executed.
  std::function<void()> handler = Ads().*call;
  if (handler)
    handler();
  else
    bw::Log::Info(what, " requested; no advertisement facade to serve it");
}
}  // namespace

void SetAdsFacade(AdsFacade facade) { Ads() = std::move(facade); }
void InitializeConsent() { CallAds(&AdsFacade::initializeConsent, "advertising consent"); }
namespace {
// The studio shows no advertisement of any kind (hiding one is always allowed).
bool RefusedInStudio(const char* what) {
  if (!studio::Active()) return false;
  bw::Log::Info(what, " requested in the studio; none is shown there");
  return true;
}
}  // namespace

void ShowBanner() {
  if (!RefusedInStudio("banner")) CallAds(&AdsFacade::showBanner, "banner");
}
void HideBanner() { CallAds(&AdsFacade::hideBanner, "banner hide"); }
void StartBannerRefresh() {
  if (!RefusedInStudio("banner refresh")) CallAds(&AdsFacade::startBannerRefresh, "banner refresh");
}
void MarkReadyForAppOpen() { CallAds(&AdsFacade::markReadyForAppOpen, "app-open readiness"); }
void VisitWebsite() { CallAds(&AdsFacade::visitWebsite, "privacy page"); }
void HideAllBanners() { CallAds(&AdsFacade::hideAllBanners, "hiding every banner"); }
void ResumeAllBanners() { CallAds(&AdsFacade::resumeAllBanners, "bringing the banners back"); }

void SetRewardedHandler(RewardedHandler handler) { Rewarded() = std::move(handler); }

// In the studio or without a handler, `granted` is dropped uncalled and false is returned, so a
// caller must act on the result and not wait for the callback.
bool ShowRewarded(const std::string& placement, std::function<void(bool)> granted) {
  // A copy: the handler may install another while it runs.
  if (RefusedInStudio("rewarded advertisement")) return false;
  RewardedHandler handler = Rewarded();
  return handler && handler(placement, std::move(granted));
}

void SetInterstitialHandler(InterstitialHandler handler) { Interstitial() = std::move(handler); }

void ShowInterstitial(const std::string& placement) {
  if (RefusedInStudio("interstitial")) return;
  InterstitialHandler handler = Interstitial();
  if (handler)
    handler(placement);
  else
    bw::Log::Info("interstitial \"", placement, "\" requested; no advertisement facade to show it");
}

void SetButtonSoundHandler(std::function<void()> handler) { ButtonSound() = std::move(handler); }

void PlayButtonClicked() {
  std::function<void()> handler = ButtonSound();
  if (handler) handler();
}

bool AdsDisabledByConfig() {
  KV::KV_ConfigManager* config = KV::KV_ConfigManager::Instance;
  return config && config->kv_ConfigData.disableAds;
}

}  // namespace game::seams
