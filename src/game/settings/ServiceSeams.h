#pragma once
// Where the side panels and the step reward meet services that other parts of the game provide:
// the advertisement facade, the button sound and the remote configuration. Each is one handler
// that the providing module installs when it starts (and tests replace); without one, the
// behaviour described on each applies. Main thread only.
#include <functional>
#include <string>

namespace game::seams {

// Shows a rewarded advertisement for a placement and calls `granted(true)` when the reward is
// earned (false when it is not). Returns false when it cannot show one; the warning panel then
// opens its in-game substitute. Not installed: the substitute is always used.
using RewardedHandler = std::function<bool(const std::string& placement, std::function<void(bool)> granted)>;
void SetRewardedHandler(RewardedHandler handler);
bool ShowRewarded(const std::string& placement, std::function<void(bool)> granted);

// Shows an interstitial advertisement for a placement, when the facade decides one is due.
// Not installed: the request is logged only.
using InterstitialHandler = std::function<void(const std::string& placement)>;
void SetInterstitialHandler(InterstitialHandler handler);
void ShowInterstitial(const std::string& placement);

// Plays the button-click sound effect. Not installed: silent.
void SetButtonSoundHandler(std::function<void()> handler);
void PlayButtonClicked();

// The advertisement facade's calls that the start-up screens and the main menu make: start the
// consent once the privacy policy is accepted, show or hide the banner, start the delayed banner
// refresh, allow app-open advertisements (once the main menu has first appeared) and open the
// privacy page; and, for a screen that covers the banner's place while it shows, hide every banner
// and bring back those that were wanted. Not installed: each call is logged only.
struct AdsFacade {
  std::function<void()> initializeConsent;
  std::function<void()> showBanner;
  std::function<void()> hideBanner;
  std::function<void()> startBannerRefresh;
  std::function<void()> markReadyForAppOpen;
  std::function<void()> visitWebsite;
  std::function<void()> hideAllBanners;
  std::function<void()> resumeAllBanners;
};
void SetAdsFacade(AdsFacade facade);
void InitializeConsent();
void ShowBanner();
void HideBanner();
void StartBannerRefresh();
void MarkReadyForAppOpen();
void VisitWebsite();
void HideAllBanners();
void ResumeAllBanners();

// The remote configuration's "disableAds": read from KV::KV_ConfigManager's settled record; false
// while there is no configuration manager.
bool AdsDisabledByConfig();

}  // namespace game::seams
