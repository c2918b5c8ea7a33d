/*
 * Decides when advertisements may appear and which of two networks serves them, and answers
 * callers that wait for a reward. Start-up runs in a fixed order: consent is gathered, then a
 * routine waits for the internet, fetches remote settings and brings up the networks one after the
 * other. Full-screen shows share one busy flag, held from the prompt until the close, and reward
 * requests share one pending callback guarded by a serial number. Banners prefer the mediation
 * network and fall back to the first. Other game code gets here through seams that look up the
 * single instance at each call.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "game/ads/Ads_withDelay.h"
#include "game/ads/ConsentManager.h"
#include "game/ads/FirstNetworkAdapter.h"
#include "game/ads/KV_PresistanceCanvas.h"
#include "game/ads/MediationNetworkAdapter.h"
#include "game/ads/UI_AdPromptPanel.h"
#include "game/ads/UI_HouseAds.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/common/SingleInstance.h"
#include "game/economy/AnalyticsClients.h"
#include "game/economy/AnalyticsManager.h"
#include "game/economy/ThreadDispatcher.h"
#include "game/persistence/GamePrefs.h"
#include "game/persistence/KV_ConfigManager.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/services/DeviceInfo.h"
#include "platform/scene/AppPause.h"
#include "platform/services/SystemBrowser.h"

BW_REGISTER_COMPONENT(game::AdsManager)

namespace game {

namespace {

constexpr const char* kUserAgePref = "UserAgePref";

// Gives null when there is no configuration manager, so callers have to test the result before
// reading a switch.
const KV::KV_ConfigData* Config() {
  KV::KV_ConfigManager* config = KV::KV_ConfigManager::Instance;
  return config ? &config->kv_ConfigData : nullptr;
}

}  // namespace

// ---- Life --------------------------------------------------------------------------------------

void AdsManager::Awake() {
  // A duplicate stops before the networks are built, so first_ and mediation_ stay null in it.
  // Start, Update and OnDestroy test duplicate_ for that reason.
  if (!KeepSingleInstance(Instance, *this)) {
    duplicate_ = true;
    return;
  }

  // The settings must be loaded before the adapters are made: AdNetworkBase keeps a reference to
  // the deployment and copies the network's behaviour from it during construction.
  deployment_ = AdsDeployment::Read(world());
  NextAppOpenDelay = static_cast<float>(deployment_.nextAppOpenDelaySeconds);
  bannerPosition_ = deployment_.bannerPosition;
  bannerWidth_ = deployment_.bannerWidth;
  mrecPosition_ = deployment_.mrecPosition;
  PrivacyPolicy = deployment_.privacyLink == "KV" ? deployment_.privacyPageKV : deployment_.privacyPageWL;
  MoreGames = deployment_.moreGames;

  bw::World* w = &world();
  // The networks measure load times on the world's real time, while the interstitial and app-open
  // timers use Now(), which reads the world's ordinary time.
  auto clock = [w] { return w->clock().realTime; };
  // Our own generator, seeded like the world's: the networks' draws leave the game's sequence alone.
  random_.seed(w->options().seed);
  auto random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); };
  first_ = std::make_unique<FirstNetworkAdapter>(deployment_, clock, random);
  mediation_ = std::make_unique<MediationNetworkAdapter>(deployment_, clock, random);
  RemoteSettings = AdsRemoteSettings::LoadCached();
  // The seams are installed after both adapters exist, because a call through them may reach a
  // network at once.
  InstallSeams();
  pauseListener_ = bw::AppPause::Of(world()).Listen([this](bool paused) { OnApplicationPause(paused); });
}

void AdsManager::Start() {
  if (duplicate_) return;
  if (UI_HouseAds* houseAds = _UI_HouseAds.get())
    houseAds->SetCountdowns(static_cast<float>(deployment_.interstitialCloseSeconds),
                            static_cast<float>(deployment_.rewardedSeconds));
  if (HouseAdPresenter* presenter = HouseAdPresenter::Current) presenter->SetBannerPosition(bannerPosition_);
}

void AdsManager::Update() {
  if (duplicate_) return;
  first_->Tick();
  mediation_->Tick();
}

void AdsManager::OnDestroy() {
  if (pauseListener_) bw::AppPause::Of(world()).Forget(pauseListener_);
  // A duplicate must not go past this point, or it would remove the seams and clear the Instance
  // that belong to the surviving object.
  if (duplicate_ || Instance != this) return;
  UninstallSeams();
  Instance = nullptr;
  // Nobody may wait for ever on an answer that can no longer come.
  if (OnRewardComplete) {
    // The callback is moved out and the member cleared before the call, so code run by the
    // callback finds no pending request and cannot answer this one again.
    std::function<void(bool)> pending = std::move(OnRewardComplete);
    OnRewardComplete = nullptr;
    pending(false);
  }
}

// The handlers capture nothing and look up Instance when they are called, so they do nothing once
// the manager is gone.
void AdsManager::InstallSeams() {
  seams::AdsFacade facade;
  facade.initializeConsent = [] {
    if (Instance) Instance->Initialize_Consent();
  };
  facade.showBanner = [] {
    if (Instance) Instance->ShowBanner();
  };
  facade.hideBanner = [] {
    if (Instance) Instance->HideBanner();
  };
  facade.startBannerRefresh = [] {
    if (Instance)
      if (Ads_withDelay* refresh = Instance->_Ads_withDelay.get()) refresh->RefereshBannerWithDelay();
  };
  facade.markReadyForAppOpen = [] {
    if (Instance) Instance->MarkReadyForAppOpen();
  };
  facade.visitWebsite = [] {
    if (Instance) Instance->VisitWebsite();
  };
  facade.hideAllBanners = [] {
    if (Instance) Instance->HideAllBanners();
  };
  facade.resumeAllBanners = [] {
    if (Instance) Instance->ResumeAllBanners();
  };
  seams::SetAdsFacade(std::move(facade));
  seams::SetRewardedHandler([](const std::string& placement, std::function<void(bool)> granted) {
    // False tells the caller that nobody took the request, so the callback was not stored and will
    // not be run from here.
    if (!Instance) return false;
    Instance->ShowRewarded(std::move(granted), placement);
    return true;  // the facade answers every request itself, exactly once
  });
  seams::SetInterstitialHandler([](const std::string& placement) {
    if (Instance) Instance->ShowInterstitial(placement);
  });
}

void AdsManager::UninstallSeams() {
  seams::SetAdsFacade({});
  seams::SetRewardedHandler(nullptr);
  seams::SetInterstitialHandler(nullptr);
}

double AdsManager::Now() const { return world().clock().time; }

// ---- Start-up ----------------------------------------------------------------------------------

void AdsManager::_Start() {
  // Start-up work is done once, however often consent is asked for.
  if (started_) return;
  started_ = true;
  const KV::KV_ConfigData* config = Config();
  TestAds = config && config->IsTestAds;
  bw::Log::Info("ads: facade ", Version, " starting", TestAds ? " with test advertisements" : "",
                "; the screen stays awake while the game runs");
  ThreadDispatcher::Initialize();
  RemoteSettings = AdsRemoteSettings::LoadCached();
  const double memory = bw::DeviceInfo::Of(world()).MemoryGB();
  // Rounds up to one decimal: 1.91 GB gives 19.1, then 20, then 2.0. The small subtraction keeps
  // an exact value such as 2.0 from being pushed to 2.1 by floating-point error.
  RamSize = static_cast<float>(std::ceil(memory * 10 - 1e-9) / 10);
}

// A player counts as under age only when the family switch is on or a stored preference equals 0;
// with no stored answer the result follows the switch alone.
bool AdsManager::UnderAge() const {
  return IsForFamily || (prefs::HasKey(kUserAgePref) && prefs::GetInt(kUserAgePref, 1) == 0);
}

void AdsManager::Initialize_Consent() {
  _Start();
  // A second call ends here, so it cannot start a second consent request or network routine.
  if (consentAsked_) return;
  consentAsked_ = true;
  ConsentManager* consent = _ConsentManager.get();
  if (!consent) {
    bw::Log::Warn("ads: no consent manager; advertisements go on without a consent form");
    InitRequest(ConsentStatus::NotRequired, "no consent manager");
    return;
  }
  // The callback may come after this object is destroyed, so it holds a Ref and checks it before
  // use.
  bw::Ref<AdsManager> self(this);
  consent->GatherConsent(TestAds, UnderAge(), [self](ConsentStatus status, const std::string& message) {
    if (AdsManager* ads = self.get()) ads->InitRequest(status, message);
  });
}

void AdsManager::InitRequest(ConsentStatus status, const std::string& message) {
  bw::Log::Info("ads: consent ", bw::EnumName(status), ": ", message);
  // Consent is applied before the routine starts, so both networks have their request
  // configuration before they load anything.
  ApplyConsent();
  StartRoutine(NetworkRoutine());
}

void AdsManager::ApplyConsent() {
  const ConsentManager* consent = _ConsentManager.get();
  const ConsentStatus status = consent ? consent->LastStatus() : ConsentStatus::NotRequired;
  // Obtained alone is not enough, because the form may have been answered without agreeing to
  // personalised advertisements. Any status other than these two gives requests that are not
  // personalised.
  const bool consented =
      status == ConsentStatus::NotRequired || (status == ConsentStatus::Obtained && consent->PersonalisedConsent());
  // An under-age player never gets personalised advertisements, whatever the form said.
  PersonalizedAds = !UnderAge() && consented;
  first_->SetConsent(PersonalizedAds, UnderAge());
  mediation_->SetConsent(PersonalizedAds, UnderAge());
}

// Brings the services up one at a time with a pause between them. The order matters: consent is
// settled before any network starts, and the remote settings are requested before the memory test
// reads one of them.
bw::Routine AdsManager::NetworkRoutine() {
  const float step = static_cast<float>(deployment_.networkStepSeconds);
  // The wait between checks is at least 0.1 seconds, so a setting of 0 does not make this loop
  // test the connection without a pause.
  while (!bw::DeviceInfo::Of(world()).InternetReachable())
    co_await bw::RealSeconds(static_cast<float>(std::max(0.1, deployment_.internetCheckSeconds)));
  if (ConsentManager* consent = _ConsentManager.get(); consent && consent->ConsentStillRequired()) {
    // If a fetch is already running, the routine just waits for it. The null callback matters:
    // passing InitRequest here would start this routine a second time.
    if (!ConsentManager::IsFetching) consent->GatherConsent(TestAds, UnderAge(), nullptr);
    co_await bw::Until([] { return !ConsentManager::IsFetching; });
    ApplyConsent();
  }
  co_await bw::RealSeconds(step);
  RemoteSettings.Fetch(world());
  co_await bw::RealSeconds(step);
  // The test switch must be set first, since Initialize picks the unit names and later calls of it
  // return early.
  first_->SetTestUnits(TestAds);
  first_->Initialize();
  // A banner may have been asked for before the network was ready; BannerStatus remembers that
  // wish, and this call carries it out.
  if (BannerStatus) ShowBanner();
  co_await bw::RealSeconds(step);
  AppServicesClient::Start();
  co_await bw::RealSeconds(step);
  // More than 2 GB always qualifies, and 1 to 2 GB inclusive only with the remote switch. So 2.1
  // passes, 2.0 and 1.5 depend on the switch, and 0.9 is refused.
  if (RamSize > 2 || (RamSize >= 1 && RemoteSettings.ShowMediationOn2GB)) {
    mediation_->SetTestUnits(TestAds);
    mediation_->Initialize();
  } else {
    bw::Log::Info("ads: ", RamSize, " GB of memory; the mediation network stays off");
  }
  SetBannerHandOver();
  // The report uses whole gigabytes, rounded up and limited to 8: 2.3 is sent as 3GB and 12 as
  // 8GB.
  const int gigabytes = std::clamp(static_cast<int>(std::ceil(RamSize)), 0, 8);
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Ram", std::to_string(gigabytes) + "GB"});
  networksReady_ = true;
}

void AdsManager::SetBannerHandOver() {
  // When the mediation banner arrives, the first network's banner is hidden before the new one is
  // shown, so the two do not overlap. If the banner was hidden while the load was under way,
  // BannerStatus is false and the new one stays hidden too.
  mediation_->OnBannerLoaded = [this] {
    first_->HideBanner();
    if (BannerStatus)
      mediation_->ShowBanner();
    else
      mediation_->HideBanner();
    if (OnMaxBannerLoaded) OnMaxBannerLoaded();
  };
  // A failed mediation load hands the place back to the first network, but only while a banner is
  // still wanted.
  mediation_->OnBannerFailed = [this] {
    mediation_->HideBanner();
    if (BannerStatus) first_->ShowBanner();
    if (OnMaxBannerFailed) OnMaxBannerFailed();
  };
}

// ---- Full-screen advertisements -------------------------------------------------------------------

void AdsManager::ExtendInterstitialTime() { InterstitialTimer = Now() + RemoteSettings.NextInterstitialDelay; }

bool AdsManager::HasInterstitial() {
  // Both are asked, so each one that has none starts loading one.
  const bool mediation = mediation_->HasInterstitial(true);
  const bool first = first_->HasInterstitial(true);
  // A loaded advertisement is not enough: the pause must be over as well. With a timer of 100, a
  // time of 100 is still too early and anything later passes.
  return (mediation || first) && Now() > InterstitialTimer;
}

bool AdsManager::HasRewarded() { return mediation_->HasRewarded(false) || first_->HasRewarded(false); }

// Interstitials count here because ShowRewarded falls back to them. The pause is left out of the
// test since that fallback resets the timer.
bool AdsManager::HasAnyRewarded() {
  return HasRewarded() || mediation_->HasInterstitial(false) || first_->HasInterstitial(false);
}

// Mediation has priority. The first network is asked, and so made to load, only when mediation has
// nothing ready.
AdNetworkBase* AdsManager::PreferredInterstitial() {
  if (mediation_->HasInterstitial(true)) return mediation_.get();
  if (first_->HasInterstitial(true)) return first_.get();
  return nullptr;
}

void AdsManager::AfterPrompt(std::function<void()> show) {
  // The flag goes up before the prompt, not at the show, so a second request during the wait is
  // turned away. Whatever show does must end in EndFullScreen, or every later full-screen request
  // would be refused.
  busy_ = true;
  KV_PresistanceCanvas* canvas = KV_PresistanceCanvas::Instance;
  UI_AdPromptPanel* prompt = canvas ? canvas->uI_AdPromptPanel.get() : nullptr;
  bw::Ref<AdsManager> self(this);
  // The wait can outlast this object, so the wrapped callback checks the Ref before running code
  // that uses it.
  auto run = [self, show = std::move(show)] {
    if (self.get()) show();
  };
  if (prompt) {
    prompt->DelaySeconds = static_cast<float>(deployment_.adPromptSeconds);
    prompt->SetForInterstitial(std::move(run));
  } else {
    // No prompt panel in this scene: the same pause, without the panel.
    StartRoutine(PromptWait(std::move(run), static_cast<float>(deployment_.adPromptSeconds)));
  }
}

bw::Routine AdsManager::PromptWait(std::function<void()> run, float seconds) {
  co_await bw::RealSeconds(seconds);
  run();
}

// Frees the full-screen slot and closes a prompt that is still open. It runs before the caller's
// callback, so that callback may already ask for another advertisement.
void AdsManager::EndFullScreen() {
  busy_ = false;
  KV_PresistanceCanvas* canvas = KV_PresistanceCanvas::Instance;
  if (UI_AdPromptPanel* prompt = canvas ? canvas->uI_AdPromptPanel.get() : nullptr)
    if (prompt->gameObject()->activeSelf()) prompt->Deactivate();
}

bool AdsManager::StartInterstitial(AdNetworkBase* network, std::function<void(bool)> closed) {
  // A given network is the only candidate, with no fallback to the other one. Null means either
  // may serve. The pause is not tested here; callers that respect it check it first.
  AdNetworkBase* chosen = network ? (network->HasInterstitial(true) ? network : nullptr) : PreferredInterstitial();
  if (!chosen) return false;
  // The pause counts from the moment a show is accepted, not from its close, and it is not taken
  // back if the show fails after the prompt.
  ExtendInterstitialTime();
  const AdNetworkKind kind = chosen->kind();
  AfterPrompt([this, kind, closed] {
    AdNetworkBase* net = kind == AdNetworkKind::First ? static_cast<AdNetworkBase*>(first_.get()) : mediation_.get();
    // The callback is copied into the close handler, and the original stays for the failure
    // branch. ShowInterstitial drops its handler when it returns false, so only one of the two
    // answers.
    const bool shown = net->ShowInterstitial([this, closed](bool) {
      EndFullScreen();
      if (closed) closed(true);
    });
    if (!shown) {
      EndFullScreen();
      if (closed) closed(false);
    }
  });
  // True means that the prompt has started, not that an advertisement was shown; closed delivers
  // that result later.
  return true;
}

void AdsManager::ShowInterstitial(const std::string& placementName) {
  AnalyticsManager::PlacementName = placementName;
  if (busy_) {
    bw::Log::Info("ads: interstitial \"", placementName, "\" skipped; an advertisement is already on screen");
    return;
  }
  // The disabled switch is tested first, so a game without advertisements does not even ask the
  // networks to load one.
  if (seams::AdsDisabledByConfig() || !HasInterstitial()) return;
  StartInterstitial(nullptr, nullptr);
}

// The new request becomes the pending reward; the one it replaces is answered false, once.
std::uint64_t AdsManager::TakeRewardRequest(std::function<void(bool)> onReward, const std::string& placementName) {
  // The new callback and its serial are in place before the old one is answered, so a late close
  // that carries the old serial no longer matches.
  std::function<void(bool)> replaced = std::move(OnRewardComplete);
  OnRewardComplete = std::move(onReward);
  const std::uint64_t serial = ++rewardSerial_;
  if (replaced) replaced(false);
  AnalyticsManager::PlacementName = placementName;
  return serial;
}

void AdsManager::ShowInterstitial(std::function<void(bool)> onReward, const std::string& placementName) {
  // An interstitial that was asked for with a reward ignores the pause, so the timer is cleared
  // before HasInterstitial tests it.
  InterstitialTimer = 0;
  if (!onReward) onReward = [](bool) {};
  // The refusal goes straight to the new caller. Taking the request first would replace the
  // pending callback and answer false to the player whose advertisement is still on screen.
  if (busy_) {
    onReward(false);
    return;
  }
  const std::uint64_t serial = TakeRewardRequest(std::move(onReward), placementName);
  // With advertisements switched off the reward is granted at once, without a show.
  if (seams::AdsDisabledByConfig()) {
    Settle(serial, true);
    return;
  }
  // Once StartInterstitial returns true, its callback settles the request; the line below covers
  // only the cases where nothing was started.
  if (!HasInterstitial() || !StartInterstitial(nullptr, [this, serial](bool shown) { Settle(serial, shown); }))
    Settle(serial, false);
}

void AdsManager::ShowInterstitial_Static(const std::string& placementName) {
  AnalyticsManager::PlacementName = placementName;
  if (busy_ || Now() <= InterstitialTimer) return;
  // Passing the first network limits the choice to it, so mediation is not tried even if it has
  // one loaded.
  StartInterstitial(first_.get(), nullptr);
}

void AdsManager::ShowInterstitial_Static(std::function<void(bool)> onReward, const std::string& placementName) {
  if (!onReward) onReward = [](bool) {};
  if (busy_) {
    onReward(false);
    return;
  }
  const std::uint64_t serial = TakeRewardRequest(std::move(onReward), placementName);
  // This variant does not test the pause, since the caller waits for an answer; a refusal to start
  // is settled as false at once.
  if (!StartInterstitial(first_.get(), [this, serial](bool shown) { Settle(serial, shown); })) Settle(serial, false);
}

void AdsManager::ShowRewarded(std::function<void(bool)> UserReward, const std::string& placementName) {
  // Settle takes an empty OnRewardComplete to mean that nothing is pending, so a missing callback
  // is replaced by one that does nothing.
  if (!UserReward) UserReward = [](bool) {};
  // The connection is tested before the disabled switch, so a player who is offline gets false
  // even when advertisements are switched off.
  if (!bw::DeviceInfo::Of(world()).InternetReachable()) {
    if (RemoteSettings.ShowInternetPopup) Toast(kNoInternetToast);
    UserReward(false);
    return;
  }
  if (busy_) {
    bw::Log::Info("ads: rewarded \"", placementName, "\" refused; an advertisement is already on screen");
    UserReward(false);
    return;
  }
  const std::uint64_t serial = TakeRewardRequest(std::move(UserReward), placementName);
  if (seams::AdsDisabledByConfig()) {
    Settle(serial, true);
    return;
  }
  AdNetworkBase* chosen = nullptr;
  // The first network is asked, with a load request, only when mediation has no rewarded
  // advertisement ready.
  if (mediation_->HasRewarded(true))
    chosen = mediation_.get();
  else if (first_->HasRewarded(true))
    chosen = first_.get();
  if (!chosen) {
    // An interstitial counts as the reward, even inside the interstitial pause.
    InterstitialTimer = 0;
    // Here the reward depends on the interstitial having been shown, since that format has no
    // earned signal of its own.
    if (!HasInterstitial() || !StartInterstitial(nullptr, [this, serial](bool shown) { Settle(serial, shown); }))
      Settle(serial, false);
    return;
  }
  // A rewarded show also restarts the interstitial pause, so an interstitial does not follow right
  // behind it.
  ExtendInterstitialTime();
  const AdNetworkKind kind = chosen->kind();
  AfterPrompt([this, kind, serial] {
    // The network is chosen by the kind noted before the prompt, and a show that fails after the
    // wait is answered false rather than tried on the other network.
    AdNetworkBase* net = kind == AdNetworkKind::First ? static_cast<AdNetworkBase*>(first_.get()) : mediation_.get();
    const bool shown = net->ShowRewarded([this, serial](bool earned) {
      EndFullScreen();
      Settle(serial, earned);
    });
    if (!shown) {
      EndFullScreen();
      Settle(serial, false);
    }
  });
}

void AdsManager::Settle(std::uint64_t serial, bool granted) {
  // Only the latest request can be settled. If request 4 was replaced by 5, a close that carries 4
  // is ignored, as is a second answer to 5 after its callback has been cleared.
  if (serial != rewardSerial_ || !OnRewardComplete) return;
  std::function<void(bool)> reward = std::move(OnRewardComplete);
  // Cleared before the call, so the callback may start a new request without having it wiped
  // afterwards.
  OnRewardComplete = nullptr;
  reward(granted);
}

// Uses the current serial, so it grants whichever request is pending and does nothing when there
// is none.
void AdsManager::InvokeReward() { Settle(rewardSerial_, true); }

void AdsManager::Toast(const std::string& message) {
  if (WarningPanel* panel = WarningPanel::Instance)
    panel->ShowPrompt(message);
  else
    bw::Log::Info("toast: ", message);
}

// ---- Banners and MREC ------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
  const KV::KV_ConfigData* config = Config();
  if (seams::AdsDisabledByConfig() || (config && config->disableBanner)) return;
  // The wish is recorded before any network is asked, so start-up and the load callbacks can still
  // act on it when nothing can be shown yet.
  BannerStatus = true;
  if (mediation_->BannerCreated() && mediation_->BannerLoaded()) {
    mediation_->ShowBanner();
    return;
  }
  // Mediation starts loading while the first network fills the place; the callbacks from
  // SetBannerHandOver swap them when the load succeeds.
  if (!mediation_->BannerCreated() && mediation_->IsInitialized()) mediation_->CreateBanner();
  first_->ShowBanner();
}

void AdsManager::HideBanner() {
  BannerStatus = false;
  first_->HideBanner();
  mediation_->HideBanner();
}

void AdsManager::HideAllBanners() {
  // Both states are saved before hiding, because HideBanner and HideMREC reset them to false.
  BannerWasActive = BannerStatus;
  MrecWasActive = MrecStatus;
  HideBanner();
  HideMREC();
}

void AdsManager::ResumeAllBanners() {
  // Going through the normal show calls means the configuration switches are tested again on
  // resume.
  if (BannerWasActive) ShowBanner();
  if (MrecWasActive) ShowMREC();
}

void AdsManager::DestroyBanner() {
  first_->DestroyBanner();
  mediation_->DestroyBanner();
}

void AdsManager::ShowMREC() {
  if (seams::AdsDisabledByConfig()) return;
  MrecStatus = true;
  first_->ShowMREC();
}

void AdsManager::HideMREC() {
  MrecStatus = false;
  first_->HideMREC();
}

void AdsManager::DestroyMREC() { first_->DestroyMREC(); }

void AdsManager::RepositionBanner(const std::string& position, const std::string& width) {
  // Asking for the same place and width does nothing, which avoids dropping a loaded banner and
  // loading it anew.
  if (position == bannerPosition_ && width == bannerWidth_) return;
  bannerPosition_ = position;
  bannerWidth_ = width;
  DestroyBanner();
  if (HouseAdPresenter* presenter = HouseAdPresenter::Current) presenter->SetBannerPosition(bannerPosition_);
  // BannerStatus is untouched by DestroyBanner, so it still tells whether the rebuilt banner
  // should appear.
  if (BannerStatus) ShowBanner();
}

void AdsManager::RepositionMREC(const std::string& position) {
  if (position == mrecPosition_) return;
  mrecPosition_ = position;
  DestroyMREC();
  if (MrecStatus) ShowMREC();
}

// ---- App-open ----------------------------------------------------------------------------------------

bool AdsManager::AppOpenBlocked(const char** why) const {
  // The reason is written only when the answer is true, so callers must set it to a valid text
  // beforehand.
  const ConsentManager* consent = _ConsentManager.get();
  if (ConsentManager::IsFetching || (consent && consent->FormShown())) {
    *why = "consent is being gathered";
    return true;
  }
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (LevelRun* level = refs->CurrentLevel.get(); level && level->gameObject()->activeInHierarchy()) {
      *why = "a level is running";
      return true;
    }
  return false;
}

void AdsManager::SetAppOpenAutoShow(bool value) {
  const char* why = "";
  // Only switching on can be refused; false is accepted even during a level or the consent form.
  if (value && AppOpenBlocked(&why)) {
    bw::Log::Info("ads: not ready for app-open advertisements: ", why);
    return;
  }
  ReadyForAppOpen = value;
}

void AdsManager::ExtendAppOpenTime() { AppOpenTimer = Now() + NextAppOpenDelay; }

void AdsManager::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) {
    paused_ = true;
    return;
  }
  // A resume counts only after a recorded pause, so a repeated resume signal does not show a
  // second advertisement.
  if (!paused_) return;
  paused_ = false;
  const char* why = "";
  if (!ReadyForAppOpen || AppOpenBlocked(&why)) return;
  // Readiness is used up by one return to the game, even if ShowAppOpen then declines, and has to
  // be set again for the next.
  ReadyForAppOpen = false;
  ShowAppOpen();
}

void AdsManager::ShowAppOpen() {
  if (IsForFamily || busy_ || Now() <= AppOpenTimer) return;
  // This also asks for a load when none is ready, so a later return may find one.
  if (!first_->HasAppOpen(true)) return;
  ExtendAppOpenTime();
  busy_ = true;
  // The slot is freed by the close callback after a show and directly when the show is refused, so
  // busy_ does not stay set.
  if (!first_->ShowAppOpen([this](bool) { EndFullScreen(); })) EndFullScreen();
}

// ---- Pages ----------------------------------------------------------------------------------------

void AdsManager::VisitWebsite() {
  // Opening the browser can pause the game, and coming back would count as a return. Moving the
  // timer first blocks app-open advertisements for that long: with a delay of 30, a return 20
  // seconds later shows none.
  ExtendAppOpenTime();
  if (PrivacyPolicy.empty()) {
    bw::Log::Warn("ads: no privacy page address in the settings");
    return;
  }
  (void)bw::SystemBrowser::Of(world()).Open(PrivacyPolicy);  // a refused address is logged by the browser
}

std::string AdsManager::RateUsLink() const {
  std::string link = deployment_.storePageFormat;
  // Only the first "{id}" is replaced, on a copy, so the stored format stays reusable. A format
  // without the marker is returned unchanged.
  const auto at = link.find("{id}");
  if (at != std::string::npos) link.replace(at, 4, deployment_.applicationIdentifier);
  return link;
}

std::optional<std::string> AdsManager::GetAdvertisingID() {
  // The advertising identifier comes from a phone's native plug-in
  // ("com.plumtree.device.PTMonetization", "getAdvertisingId"). This build runs on a desktop with
  // our own simulated networks and has no such plug-in, and inventing an identifier would track
  // the player under a made-up name, so there is none.
  return std::nullopt;
}

}  // namespace game
