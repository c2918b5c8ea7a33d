// The advertisement facade over the simulated networks: interstitial pacing in game time, the
// rewarded flow and each way it ends without a reward (answered false exactly once), the
// interstitial fall-back inside the pause, the mediation network's memory rule, the banner routine
// and its hand-over between the networks, the under-age rule and app-open readiness.
#include "AdsFixture.h"
#include "game/ads/RewardedAdAdapter.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/economy/AnalyticsManager.h"
#include "game/persistence/GamePrefs.h"
#include "game/settings/WarningPanel.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"
#include "platform/scene/AppPause.h"
#include "platform/services/SystemBrowser.h"

namespace game::test {
namespace {

// Sends requests to the facade in a simulated world and checks which cards come up and how each
// request is answered. A test calls Build, then StartNetworks or a consent gathering, then asks
// for an advertisement; Advance moves time on through the prompt, the loads and the pauses. Cards
// that reach the screen are collected in presenter.shows, and the test ends them with WatchThrough
// or CloseEarly, while Rewarded collects the facade's replies in answers. Settings that are read
// while the facade or the networks start must be set before that step, whereas switches such as
// disableAds are changed afterwards to show that they act on the next request.
TEST_F(AdsTest, TwoInterstitialRequestsFiveSecondsApartShowOneAndTheNextComesAfterTheDelay) {
  Build();
  StartNetworks();
  ads_->ShowInterstitial("step_Eyes");
  Advance(2.1f);  // the "advertisement coming" pause
  ASSERT_EQ(presenter.shows.size(), 1u);
  EXPECT_EQ(presenter.shows[0].ad.unit, "m-inter") << "the mediation network is preferred";
  EXPECT_EQ(AnalyticsManager::PlacementName, "step_Eyes");
  presenter.WatchThrough();
  Advance(2.9f);  // 5 s after the first request
  ads_->ShowInterstitial("level_complete_lose_it");
  Advance(2.1f);
  EXPECT_EQ(presenter.shows.size(), 1u) << "inside the 10 s pause nothing more shows";
  // Counted from the first request: 2.1 + 2.9 gives 5.0, then 2.1 + 3.0 gives 10.1, just past the
  // 10 s pause. The margin is 0.1 s, so shortening an earlier step would put the third request
  // back inside the pause.
  Advance(3.0f);  // 10.1 s after the first
  ads_->ShowInterstitial("level_complete_lose_it");
  Advance(2.1f);
  EXPECT_EQ(presenter.shows.size(), 2u);
}

TEST_F(AdsTest, ThePauseRunsInGameTimeSoAPausedGameHoldsIt) {
  Build();
  StartNetworks();
  ads_->ShowInterstitial("step_Eyes");
  Advance(2.1f);
  presenter.WatchThrough();
  world->clock().timeScale = 0;  // the step reward card holds game time
  // Twelve real seconds exceed the 10 s pause, but with a time scale of 0 the game clock gains
  // nothing from them. A pause measured in real time would let the next request through and fail
  // the check below.
  Advance(12.0f);
  ads_->ShowInterstitial("step_Lips");
  Advance(2.1f);
  EXPECT_EQ(presenter.shows.size(), 1u);
  world->clock().timeScale = 1;
  // The 10 s are waited out again in game time, on top of the 2.1 s that passed before the clock
  // was held.
  Advance(10.0f);
  ads_->ShowInterstitial("step_Lips");
  Advance(2.1f);
  EXPECT_EQ(presenter.shows.size(), 2u);
}

TEST_F(AdsTest, RewardedWatchedThroughPaysOnceAndClosingEarlyAnswersFalseOnce) {
  Build();
  StartNetworks();
  Rewarded("Get3X_Cash");
  EXPECT_TRUE(answers.empty()) << "nothing is answered before the advertisement";
  Advance(2.1f);
  // Checks the unit as well as the count: both networks can serve a rewarded card, and the
  // mediation one must be chosen.
  ASSERT_EQ(presenter.Units(), std::vector<std::string>{"m-rewarded"});
  presenter.WatchThrough();
  EXPECT_EQ(answers, std::vector<bool>{true});
  ads_->InvokeReward();  // a late second report pays nothing more
  EXPECT_EQ(answers, std::vector<bool>{true});

  Advance(1.5f);  // the network loads its next one
  Rewarded("DailyReward");
  Advance(2.1f);
  presenter.CloseEarly();
  // The extra second lets a delayed answer arrive and would also expose a second one for the same
  // request.
  Advance(1.0f);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, RewardedWithAdvertisementsDisabledPaysAtOnceWithoutShowingAnything) {
  Build();
  StartNetworks();
  // Switched on after the networks have started, so the facade has to look at the configuration
  // when a request comes in, not just at start.
  config->kv_ConfigData.disableAds = true;
  Rewarded("LeftEyeAutoCompleteMakeup");
  // Checked before time moves: the reward is paid within the request itself, without the prompt.
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Longer than the roughly 2 s prompt, so a card that was merely queued would have appeared by
  // now.
  Advance(3.0f);
  EXPECT_TRUE(presenter.shows.empty());
  ads_->ShowInterstitial("step_Eyes");
  Advance(3.0f);
  EXPECT_TRUE(presenter.shows.empty());
}

TEST_F(AdsTest, WithNoRewardedLoadedAnInterstitialCountsAsTheRewardEvenInsideThePause) {
  bw::Json settings = DefaultAdsSettings();
  // The object form of fill changes the formats it names and leaves the others at their share, so
  // interstitials still load while no rewarded advertisement does.
  settings["simulated"]["first"]["fill"] = bw::Json::parse(R"({"Rewarded": 0})");
  settings["simulated"]["mediation"]["fill"] = bw::Json::parse(R"({"Rewarded": 0})");
  Build(settings);
  StartNetworks();
  ads_->ShowInterstitial("step_Eyes");  // starts the interstitial pause
  Advance(2.1f);
  presenter.WatchThrough();
  Advance(1.5f);  // the next interstitial loads; the pause still has 7 s to go
  // Guards the meaning of the test: 2.1 + 1.5 = 3.6 s of the 10 s pause have passed. If the pause
  // were already over, the fall-back would prove nothing about ignoring it.
  ASSERT_FALSE(ads_->ReadyForNextInterstitial());
  Rewarded("itemSelectType3");
  Advance(2.1f);
  ASSERT_EQ(presenter.shows.size(), 2u);
  EXPECT_EQ(presenter.shows[1].ad.format, AdFormat::Interstitial);
  presenter.WatchThrough();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// One way for a rewarded request to end without a reward, with the conditions that lead to it and
// whether the player is told by a toast.
struct RefusedCase {
  const char* name;
  bool internet;
  double fill;         // both networks, every format
  const char* failure;  // both networks
  // Closes the card before its end; it needs a row in which a card really comes up.
  bool closeEarly;
  // Whether the connection message is expected. Only the row without internet sets it; the other
  // refusals must leave the prompt hidden.
  bool toast;
};

class RefusedRewardedTest : public AdsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRewardedTest, AnswersFalseExactlyOnce) {
  const RefusedCase& c = GetParam();
  bw::Json settings = DefaultAdsSettings();
  for (const char* n : {"first", "mediation"}) {
    // A plain number sets the share for all formats. With 0 the interstitial fall-back is cut off
    // too; otherwise it would count as the reward and the answer would be true.
    settings["simulated"][n]["fill"] = c.fill;
    settings["simulated"][n]["failure"] = c.failure;
  }
  Build(settings);
  // A warning panel for the toast.
  bw::GameObject* panelObject = Make("WarningPanel");
  auto* panel = panelObject->AddComponent<WarningPanel>();
  bw::GameObject* prompt = MakeShown("Prompt", panelObject);
  // The panel's references are filled in before Show(panelObject) brings it up, so the panel never
  // runs half wired.
  panel->Prompt = prompt;
  panel->PromptMessage = MakeShown("Message", prompt)->AddComponent<bw::Text>();
  // Hidden at first, so that finding it active at the end can only come from a toast.
  prompt->SetActive(false);
  Show(panelObject);

  StartNetworks();
  // The connection is set after the networks have started, so the no_internet row tests the check
  // made for the request and not a failed start.
  bw::DeviceInfo::Of(*world).SetInternetReachable(c.internet);
  Rewarded("DailyReward");
  // Past the 2 s prompt, so that a card which is going to appear is up before the early close.
  Advance(2.5f);
  if (c.closeEarly) presenter.CloseEarly();
  // A long wait, so that a late timeout or a second answer would still land in the list and break
  // the comparison with a single false.
  Advance(15.0f);
  EXPECT_EQ(answers, std::vector<bool>{false}) << c.name;
  EXPECT_EQ(prompt->activeSelf(), c.toast) << c.name;
  if (c.toast) {
    EXPECT_EQ(panel->PromptMessage->text, "Sorry, No Internet Connection!");
  }
  // Every refusal must also release the facade; one left busy would go on refusing later requests.
  EXPECT_FALSE(ads_->Busy()) << c.name;
}

// The two network failures keep fill at 1, so the failure word alone causes them: "load" stops the
// advertisement from arriving, "show" lets it load and fails when it is shown. The lambda turns
// the row name into the test name, which is why names hold only letters, digits and underscores
// and must differ.
INSTANTIATE_TEST_SUITE_P(Ads, RefusedRewardedTest,
                         ::testing::Values(RefusedCase{"no_internet", false, 1, "none", false, true},
                                           RefusedCase{"no_advertisement_at_all", true, 0, "none", false, false},
                                           RefusedCase{"networks_fail_to_load", true, 1, "load", false, false},
                                           RefusedCase{"show_fails", true, 1, "show", false, false},
                                           RefusedCase{"closed_early", true, 1, "none", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ARequestWhileACardIsShowingIsRefusedAndTheFirstStillPays) {
  Build();
  StartNetworks();
  Rewarded("DailyReward");
  Advance(2.1f);
  Rewarded("Get3X_Cash");
  // The second request is refused inside its own call, before the first is settled. That is why
  // the final list starts with false although the paid request came first.
  EXPECT_EQ(answers, std::vector<bool>{false});
  presenter.WatchThrough();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(AdsTest, APendingRewardIsAnsweredFalseWhenTheFacadeGoes) {
  Build();
  StartNetworks();
  Rewarded("DailyReward");
  // Destroyed with no time advanced, so the request is still waiting behind the prompt and no card
  // has come up.
  world->Destroy(managerObject);
  // Destruction is carried out with the frame; the pending callback is answered as part of it.
  Frames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The return value tells a caller whether a facade took the request; with none left it is false.
  EXPECT_FALSE(seams::ShowRewarded("x", [](bool) {})) << "the seams are removed with the facade";
}

// One device and remote switch, with the expected decision about the mediation network.
struct MemoryCase {
  double gigabytes;
  // Remote setting that lowers the memory limit. It does not remove it: 0.9 GB is still refused
  // with the switch on.
  bool showMediationOn2GB;
  // Expected result: whether the mediation network is initialised after start.
  bool mediation;
};

class MediationMemoryTest : public AdsTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MediationMemoryTest, TheMediationNetworkStartsOnlyWithEnoughMemory) {
  const MemoryCase& c = GetParam();
  Build(DefaultAdsSettings(), c.gigabytes,
        std::string(R"({"ShowInternetPopup": true, "NextInterstitialDelay": 10, "ShowMediationOn2GB": )") +
            (c.showMediationOn2GB ? "true" : "false") + "}");
  StartNetworks();
  // Memory decides only about the mediation network; the first one starts in all rows, even at 0.9
  // GB.
  EXPECT_TRUE(ads_->FirstNetwork()->IsInitialized());
  EXPECT_EQ(ads_->MediationNetwork()->IsInitialized(), c.mediation) << c.gigabytes << " GB";
  // Repeats the rounding expected of the analytics event: up to whole gigabytes, then limited to
  // 0..8. So 1.5 is reported as 2GB and 2.01 as 3GB, although the start rule works on the exact
  // figure.
  const int n = std::clamp(static_cast<int>(std::ceil(c.gigabytes)), 0, 8);
  auto events = DesignEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "Extras:Ram:" + std::to_string(n) + "GB"), events.end());
}

// The rows sit around the limits. With the switch off exactly 2.0 GB is too little and 2.01 is
// enough, so the comparison is strict. With it on 1.5 GB passes and 0.9 GB does not.
INSTANTIATE_TEST_SUITE_P(Ads, MediationMemoryTest,
                         ::testing::Values(MemoryCase{1.5, false, false}, MemoryCase{2.0, false, false},
                                           MemoryCase{2.01, false, true}, MemoryCase{6.0, false, true},
                                           MemoryCase{1.5, true, true}, MemoryCase{0.9, true, false}));

TEST_F(AdsTest, BannerShowsHidesAndHandsOverToTheMediationBanner) {
  bw::Json settings = DefaultAdsSettings();
  // Makes the mediation banner slower than the first network's, which opens a gap in which the
  // first banner has to stand in.
  settings["simulated"]["mediation"]["loadSeconds"] = 3;
  Build(settings);
  StartNetworks();
  ads_->ShowBanner();
  // BannerStatus holds the wish for a banner. It is true at once, before either network has one to
  // draw.
  EXPECT_TRUE(ads_->BannerStatus);
  Advance(1.1f);
  EXPECT_TRUE(ads_->FirstNetwork()->BannerShown());
  EXPECT_FALSE(ads_->MediationNetwork()->BannerShown()) << "still loading";
  // 1.1 + 2.0 = 3.1 s after the request, just past the 3 s load time of the mediation network.
  Advance(2.0f);
  EXPECT_FALSE(ads_->FirstNetwork()->BannerShown()) << "handed over once the mediation banner loaded";
  EXPECT_TRUE(ads_->MediationNetwork()->BannerShown());
  ads_->HideBanner();
  EXPECT_FALSE(ads_->FirstNetwork()->BannerShown());
  EXPECT_FALSE(ads_->MediationNetwork()->BannerShown());
  ads_->ShowBanner();
  // No time is advanced after ShowBanner, so the banner loaded earlier must have survived
  // HideBanner.
  EXPECT_TRUE(ads_->MediationNetwork()->BannerShown()) << "a loaded mediation banner is shown at once";
  EXPECT_FALSE(ads_->FirstNetwork()->BannerShown());

  ads_->HideAllBanners();
  EXPECT_FALSE(ads_->MediationNetwork()->BannerShown());
  // HideAllBanners remembers that a banner was up, and ResumeAllBanners relies on this flag to
  // bring it back.
  EXPECT_TRUE(ads_->BannerWasActive);
  ads_->ResumeAllBanners();
  EXPECT_TRUE(ads_->MediationNetwork()->BannerShown());
}

TEST_F(AdsTest, AFailingMediationBannerHandsBackToTheFirstNetwork) {
  bw::Json settings = DefaultAdsSettings();
  // Only the mediation banner goes without fill; the first network keeps its own and has to stay
  // on screen.
  settings["simulated"]["mediation"]["fill"] = bw::Json::parse(R"({"Banner": 0})");
  Build(settings);
  StartNetworks();
  ads_->ShowBanner();
  Advance(1.5f);
  EXPECT_TRUE(ads_->FirstNetwork()->BannerShown());
  EXPECT_FALSE(ads_->MediationNetwork()->BannerShown());
  config->kv_ConfigData.disableBanner = true;
  // The banner is hidden first because BannerStatus is still true from the earlier show; only then
  // does a false afterwards prove that ShowBanner was refused.
  ads_->HideBanner();
  ads_->ShowBanner();
  EXPECT_FALSE(ads_->BannerStatus) << "the configuration switches the banner off";
}

TEST_F(AdsTest, TheBannerRefreshShowsTheBannerWhenTheGameDoesNotWantIt) {
  Build();
  StartNetworks();
  config->kv_ConfigData.refreshBannerByKV = true;
  config->kv_ConfigData.bannerRefreshTime = 3;
  // Starts the 3 s wait. Nothing here calls ShowBanner, so the status turning true between 2.9 s
  // and 3.1 s is the work of the refresh alone.
  refresh->RefereshBannerWithDelay();
  Advance(2.9f);
  EXPECT_FALSE(ads_->BannerStatus);
  Advance(0.2f);
  EXPECT_TRUE(ads_->BannerStatus);
  // Stops the running refresh before the switch is turned off, so that the last check speaks only
  // about the new call.
  refresh->StopBannerRefresh();
  EXPECT_FALSE(refresh->Refreshing());
  config->kv_ConfigData.refreshBannerByKV = false;
  refresh->RefereshBannerWithDelay();
  EXPECT_FALSE(refresh->Refreshing()) << "only with the configuration's switch";
}

TEST_F(AdsTest, AnUnderAgePlayerGetsNonPersonalisedAdvertisementsAndTheUnderAgeTag) {
  // 0 stands for a player under the age of consent and 1 for one old enough, as the expectations
  // below show.
  for (int age : {0, 1}) {
    SCOPED_TRACE(age);
    // The old world goes first, while the statics its components may use are still in place; then
    // the statics are cleared and a new world is made on the same folders.
    world.reset();
    ResetGameStatics();
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    world = std::make_unique<bw::World>(options);
    // Stored before consent starts, because the age decides whether the form is shown at all.
    prefs::SetInt("UserAgePref", age);
    bw::Json settings = DefaultAdsSettings();
    settings["consentRequired"] = true;
    Build(settings);
    ads_->Initialize_Consent();
    if (age == 1) {
      ASSERT_TRUE(consent->FormShown());
      consent->ConsentAccepted();
    } else {
      EXPECT_FALSE(consent->FormShown()) << "no form for a player under the age of consent";
    }
    // Time for both networks to start and load in small steps; the tags are read from what they
    // served, so a network that has not asked yet would have nothing to compare.
    Advance(7.0f, 0.05f);
    // The casts give both pointers one type, which the braced list needs to be iterated.
    for (AdNetworkBase* network : {static_cast<AdNetworkBase*>(ads_->FirstNetwork()),
                                   static_cast<AdNetworkBase*>(ads_->MediationNetwork())}) {
      const auto& served = network->network().servedWith(AdFormat::Rewarded);
      EXPECT_EQ(served.personalised, age == 1);
      EXPECT_EQ(served.tagForUnderAgeOfConsent, age == 0);
    }
    EXPECT_EQ(ads_->PersonalizedAds, age == 1);
    Rewarded("DailyReward");
    Advance(2.1f);
    ASSERT_FALSE(presenter.shows.empty());
    EXPECT_EQ(presenter.shows.back().ad.personalised, age == 1);
    presenter.WatchThrough();
    // The presenter outlives the world that is replaced in each pass. Without clearing, the check
    // for a non-empty list in the second pass could be met by the first pass's card.
    presenter.shows.clear();
  }
}

TEST_F(AdsTest, ConsentFormOnTheFirstRunPausesTheGameAndALaterRunSkipsIt) {
  bw::Json settings = DefaultAdsSettings();
  settings["consentRequired"] = true;
  Build(settings);
  ads_->Initialize_Consent();
  EXPECT_TRUE(consent->FormShown());
  EXPECT_TRUE(form->activeSelf());
  EXPECT_TRUE(ConsentManager::IsFetching);
  // Game time stands still while the form is open, and either answer has to set it going again.
  EXPECT_EQ(world->clock().timeScale, 0);
  ads_->MarkReadyForAppOpen();
  EXPECT_FALSE(ads_->ReadyForAppOpen) << "never ready while consent is being gathered";
  Advance(10.0f);
  EXPECT_FALSE(ads_->FirstNetwork()->IsInitialized()) << "no network before consent";
  consent->ConsentDeclined();
  EXPECT_EQ(world->clock().timeScale, 1);
  EXPECT_FALSE(form->activeSelf());
  // Obtained means that the player has answered, not that they agreed. The refusal itself shows in
  // PersonalizedAds further down.
  EXPECT_EQ(consent->LastStatus(), ConsentStatus::Obtained);
  Advance(7.0f, 0.05f);
  EXPECT_TRUE(ads_->FirstNetwork()->IsInitialized());
  EXPECT_FALSE(ads_->PersonalizedAds) << "declined";

  // The next run: the answer is kept, no form.
  world.reset();
  // Statics would survive into the second run within this process; clearing them leaves the data
  // folder as the only source of the kept answer.
  ResetGameStatics();
  bw::WorldOptions options;
  options.dataDir = data.path();
  options.assetsDir = assets.path();
  world = std::make_unique<bw::World>(options);
  Build(settings);
  std::vector<std::string> messages;
  consent->GatherConsent(false, false, [&](ConsentStatus status, const std::string& message) {
    messages.push_back(std::string(bw::EnumName(status)) + ": " + message);
  });
  // The first gathering has already ended inside its call, so this one is not ignored as it would
  // be while another is running. Both answers arrive without any time being advanced.
  consent->GatherConsent(false, false, [&](ConsentStatus, const std::string&) { messages.push_back("again"); });
  EXPECT_FALSE(consent->FormShown());
  EXPECT_EQ(messages, (std::vector<std::string>{"Obtained: Consent has already been gathered or not required.",
                                                "again"}))
      << "each gathering that ends is answered; a second one after it runs again";
}

TEST_F(AdsTest, AConsentGatheringWhileOneRunsIsIgnored) {
  bw::Json settings = DefaultAdsSettings();
  settings["consentRequired"] = true;
  Build(settings);
  int calls = 0;
  consent->GatherConsent(true, false, [&](ConsentStatus, const std::string&) { ++calls; });
  // Adding 100 tells the callbacks apart: 1 means only the first ran, 100 only the second and 101
  // both.
  consent->GatherConsent(true, false, [&](ConsentStatus, const std::string&) { calls += 100; });
  consent->ConsentAccepted();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(consent->PersonalisedConsent());
}

// The least a level needs to be created: the tasks do nothing and there are no hearts. An active
// object carrying it as CurrentLevel is what makes the facade see a level in progress.
class RunningLevel : public LevelRun {
  BW_COMPONENT(RunningLevel, LevelRun)
 public:
  void NextTask() override {}
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
};

TEST_F(AdsTest, AppOpenShowsAfterAPauseOnlyWhenReadyAndNeverDuringALevel) {
  Build();
  StartNetworks();
  // A pause followed by its end stands for the player leaving the application and coming back; the
  // advertisement belongs to the return.
  ads_->OnApplicationPause(true);
  ads_->OnApplicationPause(false);
  EXPECT_TRUE(presenter.shows.empty()) << "not ready yet";

  // A level runs: not ready, and a readiness set before does not show one.
  auto* refs = MakeShown("ReferenceManager")->AddComponent<ReferenceManager>();
  bw::GameObject* levelObject = MakeShown("Level");
  refs->CurrentLevel = levelObject->AddComponent<RunningLevel>();
  seams::MarkReadyForAppOpen();
  EXPECT_FALSE(ads_->ReadyForAppOpen);
  // CurrentLevel still points to the level. Its inactive object is what makes the level count as
  // over, so clearing the reference is not required.
  levelObject->SetActive(false);  // back at the main menu
  seams::MarkReadyForAppOpen();
  EXPECT_TRUE(ads_->ReadyForAppOpen);
  levelObject->SetActive(true);
  ads_->OnApplicationPause(true);
  ads_->OnApplicationPause(false);
  EXPECT_TRUE(presenter.shows.empty());
  // The return during a level leaves the readiness unspent, so the next return at the main menu
  // can still use it.
  EXPECT_TRUE(ads_->ReadyForAppOpen);

  levelObject->SetActive(false);
  ads_->OnApplicationPause(true);
  ads_->OnApplicationPause(false);
  ASSERT_EQ(presenter.Units(), std::vector<std::string>{"f-appopen"});
  // Showing the advertisement uses the readiness up; it has to be marked again before another can
  // come.
  EXPECT_FALSE(ads_->ReadyForAppOpen);
  presenter.WatchThrough();

  // Opening the privacy page pushes the next app-open back.
  ads_->VisitWebsite();
  EXPECT_EQ(bw::SystemBrowser::Of(*world).opened(), std::vector<std::string>{"https://wl.invalid/privacy"});
  // AppOpenTimer is a point on the game clock, not a remaining time. It must lie more than 29 s
  // ahead of now.
  EXPECT_GT(ads_->AppOpenTimer, world->clock().time + 29);
}

// The application's own pause report (the window minimised and restored) is what the facade hears;
// a repeated report changes nothing, and a facade that is gone hears nothing.
TEST_F(AdsTest, TheApplicationsPauseReportBringsTheAppOpenAdvertisement) {
  Build();
  StartNetworks();
  seams::MarkReadyForAppOpen();
  ASSERT_TRUE(ads_->ReadyForAppOpen);
  bw::AppPause& pause = bw::AppPause::Of(*world);
  pause.Report(false);
  EXPECT_TRUE(presenter.shows.empty()) << "not paused before: nothing comes back";
  pause.Report(true);
  pause.Report(true);
  EXPECT_TRUE(presenter.shows.empty());
  // Only the change from paused to running brings the card, and the doubled report before it must
  // not bring two.
  pause.Report(false);
  ASSERT_EQ(presenter.Units(), std::vector<std::string>{"f-appopen"});
  presenter.WatchThrough();

  world->Destroy(ads_->gameObject());
  Frames(1);
  pause.Report(true);
  pause.Report(false);  // no listener left to reach a destroyed facade
  EXPECT_EQ(presenter.Units(), std::vector<std::string>{"f-appopen"});
}

TEST_F(AdsTest, AFamilyAudienceGetsNoAppOpenAdvertisement) {
  Build();
  // Set before the networks start. The same steps of marking ready, pausing and returning show a
  // card for a general audience, so the empty list is due to this flag.
  ads_->IsForFamily = true;
  StartNetworks();
  ads_->MarkReadyForAppOpen();
  ads_->OnApplicationPause(true);
  ads_->OnApplicationPause(false);
  EXPECT_TRUE(presenter.shows.empty());
  // The family flag alone makes the player count as under age; no age was stored here.
  EXPECT_TRUE(ads_->UnderAge());
}

TEST_F(AdsTest, TheFacadesCallsReachItThroughTheSeams) {
  Build();
  seams::InitializeConsent();
  Advance(7.0f, 0.05f);
  EXPECT_TRUE(ads_->NetworksReady());
  seams::ShowBanner();
  EXPECT_TRUE(ads_->BannerStatus);
  seams::HideBanner();
  EXPECT_FALSE(ads_->BannerStatus);
  std::vector<bool> got;
  // True says that a facade took the request, not that the reward was earned; that comes later
  // through the callback.
  EXPECT_TRUE(seams::ShowRewarded("DailyReward", [&](bool g) { got.push_back(g); }));
  Advance(2.1f);
  presenter.WatchThrough();
  EXPECT_EQ(got, std::vector<bool>{true});
  // Asked right after the rewarded card closed. The 2.1 s cover the prompt, so a card allowed by
  // the pacing rule would be open by the check.
  seams::ShowInterstitial("step_Eyes");
  Advance(2.1f);
  EXPECT_FALSE(presenter.open) << "a rewarded advertisement starts the interstitial pause too";
  EXPECT_EQ(ads_->RateUsLink(), "");
  EXPECT_FALSE(AdsManager::GetAdvertisingID().has_value());
}

TEST_F(AdsTest, NoUnitNameMeansNoAdvertisementAndTestUnitsAreUsedInTestMode) {
  Build();
  // Set before StartNetworks, since a network receives its unit names when it is initialised.
  config->kv_ConfigData.IsTestAds = true;
  StartNetworks();
  ads_->ShowInterstitial_Static("step_Eyes");
  Advance(2.1f);
  // The mediation network is usually preferred, but in test mode the interstitial comes from the
  // first network's test unit.
  ASSERT_EQ(presenter.Units(), std::vector<std::string>{"t-f-inter"});
  presenter.WatchThrough();
  Rewarded("DailyReward");  // no test unit for rewarded, nor an interstitial inside the pause now
  Advance(3.0f);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdsTest, ARewardedAdapterFiresItsEventOnlyWhenTheRewardIsEarned) {
  Build();
  StartNetworks();
  auto* adapter = MakeShown("Unlock")->AddComponent<RewardedAdAdapter>();
  adapter->PlacementName = "itemSelectType5";
  int fired = 0;
  adapter->OnRewardComplete.AddListener([&] { ++fired; });
  adapter->CallRewardedAd();
  Advance(2.1f);
  EXPECT_EQ(AnalyticsManager::PlacementName, "itemSelectType5");
  presenter.CloseEarly();
  EXPECT_EQ(fired, 0);
  // Gives the network time to load the next rewarded advertisement, as the closed one was used up.
  Advance(1.5f);
  adapter->CallRewardedAd();
  Advance(2.1f);
  presenter.WatchThrough();
  // The count covers both rounds: nothing from the card closed early and one from the card watched
  // to its end.
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace game::test

// Placed outside the namespaces with the full name. The class sits in an unnamed namespace, which
// this file can still reach through game::test.
BW_REGISTER_COMPONENT(game::test::RunningLevel)
