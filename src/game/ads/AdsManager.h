#pragma once
// AdsManager: the one advertisement facade of the game. One persistent instance (Instance; a second
// copy destroys itself when it wakes). While it lives it serves the service seams that lower
// folders call (game/settings/ServiceSeams.h: the rewarded and interstitial handlers and the
// AdsFacade calls); they are removed when it goes.
//
// Start-up: Initialize_Consent() (the splash pop-up, once the privacy policy is accepted) runs the
// start once (TestAds from the remote configuration, the dispatcher, the cached advertising
// settings, the device memory), then gathers consent with the under-age tag (IsForFamily, or the
// player chose an age below 13: "UserAgePref" 0). After consent the network routine waits for the
// internet (checking every "internetCheckSeconds"), gathers consent again if it is still required,
// fetches the advertising settings, starts the first network, the app-services analytics client
// and, with more than 2 GB of memory (or at least 1 GB and ShowMediationOn2GB), the mediation
// network, "networkStepSeconds" apart; then reports the memory ("Ram", "<n>GB").
// An under-age player gets non-personalised advertisements only, whatever the consent says.
//
// Interstitials (ShowInterstitial(placement)): shown only when the configuration allows
// advertisements, a network has one and game time has passed InterstitialTimer; each one pushes
// InterstitialTimer NextInterstitialDelay seconds on. The mediation network is preferred. The
// "advertisement coming" panel shows "adPromptSeconds" (real time) before the card.
//
// Rewarded (ShowRewarded(UserReward, placement)): every request is answered exactly once:
//   true   the advertisement was watched through (or its interstitial fall-back was shown), or the
//          configuration switches advertisements off (at once);
//   false  no internet (with the toast "Sorry, No Internet Connection!" when ShowInternetPopup),
//          no rewarded advertisement and no interstitial to fall back on, the show failed, the card
//          was closed early, another advertisement was already on screen, or a newer request
//          replaced this one before it was shown.
// With no rewarded advertisement loaded, an interstitial counts as the reward and shows even
// inside the interstitial pause.
//
// Banners: ShowBanner()/HideBanner() with the hand-over between the networks (the mediation banner
// replaces the first network's once it has loaded; when it fails the first network's comes back).
// App-open: after the application comes back from a pause, when ReadyForAppOpen is set and not
// IsForFamily, at most once per NextAppOpenDelay game seconds. ReadyForAppOpen is never set, and
// no app-open advertisement shows, while consent is being gathered or a level is running.
//
// Times are game seconds since start (the world's clock); the prompt and the network routine wait
// in real seconds. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "game/ads/AdsDeployment.h"
#include "game/ads/AdsRemoteSettings.h"
#include "platform/scene/Reflection.h"
#include "platform/time/Routine.h"

namespace game {

class AdNetworkBase;
class Ads_withDelay;
class ConsentManager;
class FirstNetworkAdapter;
class MediationNetworkAdapter;
class UI_HouseAds;
enum class ConsentStatus;

class AdsManager : public bw::Component {
  BW_COMPONENT(AdsManager, bw::Component)
 public:
  static inline AdsManager* Instance = nullptr;
  static constexpr const char* Version = "2.3.0";
  static constexpr const char* kNoInternetToast = "Sorry, No Internet Connection!";

  bool PersonalizedAds = false;
  bool IsForFamily = false;
  bool TestAds = false;
  std::string PrivacyPolicy;
  std::string MoreGames;
  bool BannerStatus = false;
  bool MrecStatus = false;
  bool BannerWasActive = false;
  bool MrecWasActive = false;
  std::function<void(bool)> OnRewardComplete;
  std::function<void()> OnMaxBannerLoaded;
  std::function<void()> OnMaxBannerFailed;
  double InterstitialTimer = 0;
  bool ReadyForAppOpen = false;
  double AppOpenTimer = 0;
  float NextAppOpenDelay = 30;  // from the settings' "nextAppOpenDelaySeconds"
  float RamSize = -1;           // GB, rounded up to a tenth; -1 until measured
  AdsRemoteSettings RemoteSettings;
  bw::Ref<ConsentManager> _ConsentManager;
  bw::Ref<Ads_withDelay> _Ads_withDelay;
  bw::Ref<UI_HouseAds> _UI_HouseAds;
  BW_FIELDS(IsForFamily, _ConsentManager, _Ads_withDelay, _UI_HouseAds)

  void Initialize_Consent();

  void ShowRewarded(std::function<void(bool)> UserReward, const std::string& placementName);
  void ShowInterstitial(const std::string& placementName);
  // An interstitial that counts as the reward: clears InterstitialTimer first.
  void ShowInterstitial(std::function<void(bool)> onReward, const std::string& placementName);
  // The first network's interstitial directly; the first form respects InterstitialTimer.
  void ShowInterstitial_Static(const std::string& placementName);
  void ShowInterstitial_Static(std::function<void(bool)> onReward, const std::string& placementName);
  void ExtendInterstitialTime();
  void ResetInterstitialTime() { InterstitialTimer = 0; }
  // Runs and clears the pending reward with true.
  void InvokeReward();

  void ShowBanner();
  void HideBanner();
  void HideAllBanners();
  void ResumeAllBanners();
  void DestroyBanner();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void RepositionBanner(const std::string& position, const std::string& width);
  void RepositionMREC(const std::string& position);
  const std::string& BannerPosition() const { return bannerPosition_; }
  const std::string& MrecPosition() const { return mrecPosition_; }

  void SetAppOpenAutoShow(bool value);
  void MarkReadyForAppOpen() { SetAppOpenAutoShow(true); }
  void ExtendAppOpenTime();
  void ShowAppOpen();
  // The application goes to the background (true) or comes back (false).
  void OnApplicationPause(bool pauseStatus);

  void VisitWebsite();

  bool HasInterstitial();
  bool ReadyForNextInterstitial() const { return Now() > InterstitialTimer; }
  bool HasRewarded();
  bool HasAnyRewarded();
  std::string RateUsLink() const;
  // We have no native advertising-identifier plug-in (see the .cpp): always none.
  static std::optional<std::string> GetAdvertisingID();

  // Tests and tools.
  FirstNetworkAdapter* FirstNetwork() { return first_.get(); }
  MediationNetworkAdapter* MediationNetwork() { return mediation_.get(); }
  const AdsDeployment& Deployment() const { return deployment_; }
  bool NetworksReady() const { return networksReady_; }
  // The player is tagged under the age of consent (IsForFamily, or "UserAgePref" 0).
  bool UnderAge() const;
  // A full-screen advertisement (or its prompt) is in progress.
  bool Busy() const { return busy_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  double Now() const;
  void _Start();
  void InitRequest(ConsentStatus status, const std::string& message);
  void ApplyConsent();
  bw::Routine NetworkRoutine();
  void SetBannerHandOver();
  void InstallSeams();
  void UninstallSeams();
  bool AppOpenBlocked(const char** why) const;
  // Answers the rewarded request `serial` (ignored when it is no longer the pending one).
  void Settle(std::uint64_t serial, bool granted);
  std::uint64_t TakeRewardRequest(std::function<void(bool)> onReward, const std::string& placementName);
  // Shows the prompt, then `show` after the prompt's time; `show` runs once even if the prompt goes.
  void AfterPrompt(std::function<void()> show);
  bw::Routine PromptWait(std::function<void()> run, float seconds);
  void EndFullScreen();
  // Shows an interstitial from `network` (null: the preferred one); `closed` (may be empty) hears
  // whether it was shown. False when none could be started (then `closed` is not called).
  bool StartInterstitial(AdNetworkBase* network, std::function<void(bool)> closed);
  AdNetworkBase* PreferredInterstitial();
  void Toast(const std::string& message);

  AdsDeployment deployment_;
  std::mt19937 random_;
  std::unique_ptr<FirstNetworkAdapter> first_;
  std::unique_ptr<MediationNetworkAdapter> mediation_;
  std::string bannerPosition_;
  std::string bannerWidth_;
  std::string mrecPosition_;
  std::uint64_t rewardSerial_ = 0;
  int pauseListener_ = 0;  // the application's pause reports (AppPause)
  bool duplicate_ = false;
  bool started_ = false;
  bool consentAsked_ = false;
  bool networksReady_ = false;
  bool busy_ = false;
  bool paused_ = false;
};

}  // namespace game
