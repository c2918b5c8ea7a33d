// The start-up scenes' components in small scenes built in code: the privacy prompt (shown once,
// its accept button late, the pages it opens), the age slider's table, the splash pop-up (its
// policy panel once, the loading bar, the consent) and the loading screen's first-launch mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/screens/PrivacyPolicyController.h"
#include "game/screens/SceneSwitching.h"
#include "game/screens/SplashBase.h"
#include "game/screens/SplashPopup.h"
#include "game/screens/UI_AgePanel.h"
#include "game/settings/ServiceSeams.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Counts the advertisement facade's calls the start-up makes.
struct StartUpFacadeCalls {
  // Each member counts calls instead of noting that one came, so a test can tell a single consent
  // start from a repeated one.
  int consent = 0, visit = 0, appOpen = 0;
  StartUpFacadeCalls() {
    seams::AdsFacade facade;
    // The three callbacks capture this object's address, so it has to stay in place for as long as
    // the facade is installed.
    facade.initializeConsent = [this] { ++consent; };
    facade.visitWebsite = [this] { ++visit; };
    facade.markReadyForAppOpen = [this] { ++appOpen; };
    seams::SetAdsFacade(facade);
  }
  // An empty facade takes over here, so no callback is left pointing at counters that have gone
  // out of scope.
  ~StartUpFacadeCalls() { seams::SetAdsFacade({}); }
};

class StartUpTest : public GameSceneTest {
 protected:
  StartUpTest() {
    std::filesystem::create_directories(assets.path() / "scenes");
    for (const char* name : {"first", "second", "third"})
      bw::test::WriteText(assets.path() / "scenes" / (std::string(name) + ".json"),
                          std::string(R"({"name": ")") + name + R"(", "objects": []})");
    // The order gives the build positions the tests compare with: first is 0, second is 1 and
    // third is 2.
    world->scenes().SetBuildList({"scenes/first.json", "scenes/second.json", "scenes/third.json"});
  }
  // The fallback of -1 keeps a missing key apart from a stored 0 or 1, so a check for 0 fails if
  // nothing was written.
  int Pref(const char* key, int fallback = -1) { return world->preferences()->GetInt(key, fallback); }

  // The age panel with its slider and labels.
  UI_AgePanel* MakeAgePanel(bw::GameObject* parent) {
    bw::GameObject* o = MakeShown("AgePanel", parent);
    auto* panel = o->AddComponent<UI_AgePanel>();
    auto* slider = MakeShown("Slider", o)->AddComponent<bw::Slider>();
    // The limits hold the starting age of 18 and the tested ages 12 to 18, so no tested value
    // falls outside the slider.
    slider->minValue = 6;
    slider->maxValue = 60;
    slider->wholeNumbers = true;
    panel->slider = slider;
    panel->ageText = MakeShown("Age", o)->AddComponent<bw::Text>();
    panel->ageRangeText = MakeShown("Range", o)->AddComponent<bw::Text>();
    return panel;
  }

  // The prompt comes back still hidden. Its references are wired first, and the test then calls
  // Show() on promptObj, so the start-up code finds them in place.
  PrivacyPolicyController* MakePrompt() {
    promptObj = Make("Prompt");
    auto* prompt = promptObj->AddComponent<PrivacyPolicyController>();
    // The two addresses differ, so the list of opened pages shows which button opened which.
    prompt->WL_Privacy = "https://pages.example/privacy";
    prompt->KV_Privacy = "https://pages.example/terms";
    prompt->PrivacyPanel = Make("Panel", promptObj);
    bw::GameObject* accept = MakeShown("Accept", prompt->PrivacyPanel.get());
    accept->AddComponent<bw::Button>();
    // This field takes the whole object, because the late reveal is checked through its active
    // state; the other two buttons are held as components.
    prompt->Accept_Btn = accept;
    prompt->Privacy_Btn = MakeShown("Privacy", prompt->PrivacyPanel.get())->AddComponent<bw::Button>();
    prompt->TermsOfUse_Btn = MakeShown("Terms", prompt->PrivacyPanel.get())->AddComponent<bw::Button>();
    prompt->uI_AgePanel = MakeAgePanel(prompt->PrivacyPanel.get());
    return prompt;
  }

  bw::GameObject* promptObj{};
};

// One row: the age put on the slider, the range label expected for it and the number expected in
// UserAgePref.
struct AgeCase {
  int age;
  const char* range;
  int pref;
};

class AgeSliderTest : public StartUpTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(AgeSliderTest, TheSliderShowsTheRangeAndStoresTheAgePreference) {
  UI_AgePanel* panel = MakeAgePanel(nullptr);
  // No prompt exists in this test, so it sets the panel up itself.
  panel->Initialize();
  EXPECT_EQ(panel->ageText->text, "18") << "the slider starts at 18";
  // In the row for 18 the slider is given the value it already holds, and the label and the
  // preference must still come out right.
  panel->slider->SetValue(static_cast<float>(GetParam().age));
  EXPECT_EQ(panel->ageText->text, std::to_string(GetParam().age));
  EXPECT_EQ(panel->ageRangeText->text, GetParam().range);
  EXPECT_EQ(Pref("UserAgePref"), GetParam().pref);
}

// The rows sit on both sides of each label change, 12 to 13 and 17 to 18. The preference changes
// at the first of these alone: 12 stores 0, while 13, 17 and 18 store 1.
INSTANTIATE_TEST_SUITE_P(Ages, AgeSliderTest,
                         ::testing::Values(AgeCase{12, "Below 13", 0}, AgeCase{13, "Under 13-17", 1},
                                           AgeCase{17, "Under 13-17", 1}, AgeCase{18, "Above 17", 1}),
                         [](const auto& info) { return "age_" + std::to_string(info.param.age); });

TEST_F(StartUpTest, AFirstStartShowsThePromptAndTheAcceptButtonOneAndAHalfSecondsLater) {
  MakePrompt();
  Show(promptObj);
  auto* prompt = promptObj->GetComponent<PrivacyPolicyController>();
  Frames(1);
  EXPECT_TRUE(prompt->PrivacyPanel->activeSelf());
  EXPECT_FALSE(prompt->Accept_Btn->activeSelf());
  // The two steps bracket the delay: 1.4 s is still short of 1.5 s, and a further 0.15 s makes
  // 1.55 s, which is past it.
  Advance(1.4f);
  EXPECT_FALSE(prompt->Accept_Btn->activeSelf());
  Advance(0.15f);
  EXPECT_TRUE(prompt->Accept_Btn->activeSelf());
  // The label follows from the starting age of 18. The test never calls Initialize(), so the
  // prompt must have done so.
  EXPECT_EQ(prompt->uI_AgePanel->ageRangeText->text, "Above 17") << "the age panel was set up";

  prompt->Accept_Btn->GetComponent<bw::Button>()->ScriptPress();
  EXPECT_EQ(Pref("PolicyAgreed"), 1);
  EXPECT_FALSE(prompt->PrivacyPanel->activeSelf());
  // The press stores the choice and hides the panel at once; the scene index is read after one
  // more frame.
  Frames(1);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1) << "build position 1 loads";
}

TEST_F(StartUpTest, ASecondStartLoadsBuildPositionOneWithoutThePrompt) {
  // The preference has to be stored before Show(), since the prompt decides while it is being
  // shown.
  world->preferences()->SetInt("PolicyAgreed", 1);
  MakePrompt();
  bw::Ref<bw::GameObject> panel(promptObj->GetComponent<PrivacyPolicyController>()->PrivacyPanel.get());
  Show(promptObj);
  // Checked before any frame runs, so a panel that came up at first and was hidden a frame later
  // would fail here.
  EXPECT_FALSE(panel->activeSelf()) << "the panel never shows";
  Frames(1);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
}

TEST_F(StartUpTest, ThePrivacyButtonOpensThePolicyAndTheTermsButtonTheTerms) {
  auto* prompt = MakePrompt();
  Show(promptObj);
  Frames(1);
  prompt->Privacy_Btn->ScriptPress();
  prompt->TermsOfUse_Btn->ScriptPress();
  // The list keeps the order of the presses, so swapped links would fail as well as missing ones.
  EXPECT_EQ(bw::SystemBrowser::Of(*world).opened(),
            (std::vector<std::string>{"https://pages.example/privacy", "https://pages.example/terms"}));
}

TEST_F(StartUpTest, PageAddressesComeFromTheSettingsAndOnlyWebAddressesOpen) {
  std::filesystem::create_directories(assets.path() / "config");
  // The file has to exist before the prompt is shown. It pairs a web address with a file address,
  // so one test covers both the accepted and the refused kind.
  bw::test::WriteText(
      assets.path() / "config/settings.json",
      R"({"policyPages": {"privacy": "https://set.example/p", "terms": "file:///etc/passwd"}})");
  // No addresses, panel or buttons are wired here, so the link can't come from the component's
  // fields, and the click handlers are called directly.
  promptObj = Make("Prompt");
  auto* prompt = promptObj->AddComponent<PrivacyPolicyController>();
  Show(promptObj);
  Frames(1);
  EXPECT_EQ(prompt->PrivacyPolicyLink, "https://set.example/p") << "WL selects the privacy page";
  // The refused page is asked for first. A list holding just the privacy page then shows that the
  // refusal added nothing and did not block the next request.
  prompt->OnClickTermsOfUseButton();
  prompt->OnClickPrivayButton();
  EXPECT_EQ(bw::SystemBrowser::Of(*world).opened(), std::vector<std::string>{"https://set.example/p"})
      << "a file address is refused";
}

class SplashTest : public StartUpTest {
 protected:
  SplashPopup* MakeSplash() {
    splashObj = Make("Splash");
    splash = splashObj->AddComponent<SplashPopup>();
    // The loading part sits on the same object as the pop-up, which reaches the loading panel and
    // the bar through m_SplashBase.
    dummy = splashObj->AddComponent<SplashLoadingDummy>();
    dummy->LoadingPanel = Make("Loading", splashObj);
    dummy->LoadingSlider = MakeShown("Bar", dummy->LoadingPanel.get())->AddComponent<bw::UiImage>();
    splash->m_SplashBase = dummy;
    splash->PolicyPanel = Make("Policy", splashObj);
    // Position 2 differs from the position 1 that the privacy prompt loads. With a duration of one
    // second, elapsed seconds equal the bar's fill.
    splash->LevelToLoadIndex = 2;
    splash->LoadingDuration = 1.0f;
    Show(splashObj);
    return splash;
  }
  bw::GameObject* splashObj{};
  SplashPopup* splash{};
  SplashLoadingDummy* dummy{};
};

TEST_F(SplashTest, TheFirstStartWaitsForThePolicyThenLoadsBehindTheBarAndStartsTheConsent) {
  // The counting facade is installed before the splash exists, so no call made during its set-up
  // is missed.
  StartUpFacadeCalls calls;
  MakeSplash();
  splash->_Start();  // what the configuration service does once settled
  EXPECT_TRUE(splash->PolicyPanel->activeSelf());
  EXPECT_FALSE(dummy->LoadingPanel->activeSelf());
  // Two seconds is twice LoadingDuration, so a load that had not waited for the policy would have
  // finished by now.
  Advance(2.0f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), -1) << "nothing loads while the policy waits";
  EXPECT_EQ(calls.consent, 0);

  splash->Accept();
  // The second call comes in the same frame, with the panel already accepted, and must not start
  // the consent again.
  splash->Accept();  // a double tap
  EXPECT_EQ(Pref("PrivacyPolicy"), 1);
  EXPECT_FALSE(splash->PolicyPanel->activeSelf());
  EXPECT_TRUE(dummy->LoadingPanel->activeSelf());
  EXPECT_EQ(calls.consent, 1) << "the consent starts once";
  Advance(0.5f);
  // After 0.5 s of 1.0 s the fill should be 0.5; the tolerance leaves room for time moving in
  // whole frames.
  EXPECT_NEAR(dummy->LoadingSlider->fillAmount, 0.5f, 0.03f) << "the bar fills over LoadingDuration";
  EXPECT_EQ(world->scenes().activeSceneIndex(), -1) << "the scene waits for the bar";
  // This brings the time since acceptance to 1.1 s, just past the full bar.
  Advance(0.6f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 2);
  EXPECT_EQ(calls.appOpen, 0) << "app-open advertisements wait for the main menu";
}

TEST_F(SplashTest, ALaterStartSkipsThePolicyPanel) {
  StartUpFacadeCalls calls;
  // The splash keeps its own key, PrivacyPolicy, apart from the prompt's PolicyAgreed; setting one
  // does not stand in for the other.
  world->preferences()->SetInt("PrivacyPolicy", 1);
  MakeSplash();
  splash->_Start();
  EXPECT_FALSE(splash->PolicyPanel->activeSelf());
  EXPECT_TRUE(dummy->LoadingPanel->activeSelf());
  EXPECT_EQ(calls.consent, 1);
  Advance(1.2f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 2);
}

TEST_F(SplashTest, ThePolicyLinkOpensTheAdvertisingLayersPage) {
  StartUpFacadeCalls calls;
  MakeSplash();
  // The method is called by its name as text, so the name itself must resolve for the result to be
  // true.
  EXPECT_TRUE(splash->InvokeMethod("VisitWebsite"));
  EXPECT_EQ(calls.visit, 1);
}

TEST_F(StartUpTest, TheFirstLaunchReadsTrueUntilTheLoadingScreenHasLoadedTheNextScene) {
  // With position 0 active, the next build position is 1, which the last check expects.
  ASSERT_TRUE(world->scenes().LoadNow(0).ok());
  EXPECT_EQ(KV::SceneSwitching::getIsFirstLaunch_pref(), "TRUE");
  bw::GameObject* o = Make("Loading");
  auto* loading = o->AddComponent<KV::SceneSwitching>();
  loading->LoadingBar = MakeShown("Bar", o)->AddComponent<bw::UiImage>();
  loading->LoadingFinishTime = 1.0f;
  Show(o);
  Advance(0.5f);
  EXPECT_EQ(KV::SceneSwitching::getIsFirstLaunch_pref(), "TRUE");
  EXPECT_NEAR(loading->LoadingBar->fillAmount, 0.5f, 0.03f);
  // The total is now 1.1 s, past LoadingFinishTime. The mark changes with the finished load, not
  // when the loading screen appears.
  Advance(0.6f);
  EXPECT_EQ(KV::SceneSwitching::getIsFirstLaunch_pref(), "FALSE");
  // The mark is stored as the text TRUE or FALSE, not as a number, so it is read with GetString.
  EXPECT_EQ(world->preferences()->GetString("IsFirstLaunch_pref"), "FALSE");
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1) << "the next build position";
}

}  // namespace
}  // namespace game::test
