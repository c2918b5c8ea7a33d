// The main menu on a hub built in code: the welcome panel on a first run and the name reaching the
// save, the hint hand, the banner routine, app-open readiness, the start button and the loading
// panel's success and failure paths, and the locked feature buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/InternetConnectivity_Check.h"
#include "game/screens/LevelContentLoader.h"
#include "game/screens/PrivacyPolicyBtn.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_LoadingPanel.h"
#include "game/screens/UI_WelcomePanel.h"
#include "game/screens/UI_WelcomePanel_Help.h"
#include "game/screens/UI_mainMenu.h"
#include "game/screens/Unlockable_Button_Base.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/WarningPanel.h"
#include "platform/storage/FileIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Builds a hub with its menu, welcome panel, loading panel and gameplay screen, then moves the
// clock with Advance to check what appears and when. A start goes from the menu to the loading
// panel, on to the content loader, back through EndLoading, and then to the gameplay screen or the
// menu. FacadeCalls and FakeLoader take the place of the advertising and content services through
// static hooks, which their destructors release. Tests that count advertising calls create
// FacadeCalls before showing the hub, since the first calls come as soon as the menu opens.
struct FacadeCalls {
  int hide = 0, show = 0, refresh = 0, appOpen = 0, visit = 0;
  // The callbacks capture this, so the object has to live for as long as its facade is installed;
  // the destructor puts an empty one in its place.
  FacadeCalls() {
    seams::AdsFacade facade;
    facade.visitWebsite = [this] { ++visit; };
    facade.hideBanner = [this] { ++hide; };
    facade.showBanner = [this] { ++show; };
    facade.startBannerRefresh = [this] { ++refresh; };
    facade.markReadyForAppOpen = [this] { ++appOpen; };
    seams::SetAdsFacade(facade);
  }
  ~FacadeCalls() { seams::SetAdsFacade({}); }
};

// A content loader that answers as it is told: at once, later (by the test) or never.
class FakeLoader : public LevelContentLoader {
 public:
  enum class Answer { Success, Failure, Later };
  // Holds a reference to the fixture's pointer, so the panel is looked up when the answer is
  // given, not when the loader is made.
  explicit FakeLoader(UI_LoadingPanel*& panel) : panel_(panel) { Current = this; }
  ~FakeLoader() override {
    // Clears the hook only if it still points here, so a loader installed later keeps its place.
    if (Current == this) Current = nullptr;
  }
  void LoadCustomLevel() override {
    ++custom;
    // EndLoading runs before LoadCustomLevel has returned, so the panel must accept an answer from
    // inside its own request.
    if (answer != Answer::Later) panel_->EndLoading(answer == Answer::Success);
  }
  // Counts without answering: a start that took the by-day route would leave the panel waiting.
  void LoadContent(int) override { ++byDay; }
  Answer answer = Answer::Success;
  int custom = 0, byDay = 0;

 private:
  UI_LoadingPanel*& panel_;
};

class MainMenuTest : public GameSceneTest {
 protected:
  MainMenuTest() {
    // What the menu remembers for a whole run is shared between tests; left alone, its
    // once-per-run step could already be spent.
    UI_mainMenu::ResetRunForTests();
    // Stays hidden until StartUp, so every reference below is wired before anything wakes.
    hubObj = Make("Hub");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    save = hubObj->AddComponent<GameInfo_jsonData>();

    // Created active, while the failed-load test expects it inactive, so start-up has to hide it.
    bw::GameObject* screenObj = MakeShown("GamePlay", hubObj);
    hub->_UI_GamePlay = screenObj->AddComponent<UI_GamePlay>();

    menuObj = Make("MainMenu", hubObj);
    menu = menuObj->AddComponent<UI_mainMenu>();
    hub->_UI_mainMenu = menu;
    menu->StartButton = MakeShown("Start", menuObj)->AddComponent<bw::Button>();
    menu->levelTxt = MakeShown("Level", menuObj)->AddComponent<bw::Text>();
    menu->DayNumber_text = MakeShown("Day", menuObj)->AddComponent<bw::Text>();
    menu->CashText = MakeShown("Cash", menuObj)->AddComponent<bw::Text>();

    welcomeObj = Make("Welcome", menuObj);
    welcome = welcomeObj->AddComponent<UI_WelcomePanel>();
    help = welcomeObj->AddComponent<UI_WelcomePanel_Help>();
    welcome->InputField = MakeShown("Name", welcomeObj)->AddComponent<bw::InputField>();
    welcome->ok_Button_Active = MakeShown("Ok", welcomeObj);
    welcome->ok_Button_InActive = MakeShown("OkGrey", welcomeObj);
    // The hint watches the same field the name is typed in, so typing holds the hand back.
    help->inputField = welcome->InputField;
    help->Hand_Animation = Make("Hand", welcomeObj);
    menu->_UI_WelcomePanel = welcome;

    bw::GameObject* loadingObj = Make("Loading", hubObj);
    loading = loadingObj->AddComponent<UI_LoadingPanel>();
    loading->LipStickImage = MakeShown("Lipstick", loadingObj)->AddComponent<bw::RectTransform>();
    loading->LoadingBar = MakeShown("Bar", loadingObj)->AddComponent<bw::UiImage>();
    // With these values one second of waiting is T = 1 / 2 = 0.5: the bar stands at 0.5 and the
    // lipstick at -200 + 0.5 * 400 = 0.
    loading->StartPos = {-200, 0};
    loading->EndPos = {200, 0};
    loading->MaxFillLimit = 0.9f;
    loading->LoadingFinishTime = 2.0f;
    hub->_UI_LoadingPanel = loading;
  }

  // The hub's start-up (0.5 s) opens the menu; the start button comes 0.1 s later.
  void StartUp() {
    // 0.55 s passes the menu's opening at 0.5 s but not the start button at 0.6 s, so callers can
    // still look at the moment between. A failed ASSERT leaves only this helper, not the test that
    // called it.
    Show(hubObj);
    Advance(0.55f);
    ASSERT_TRUE(menuObj->activeSelf());
  }
  // The fallback of -1 tells a key that was never written from one stored as 0.
  int Pref(const char* key, int fallback = -1) { return world->preferences()->GetInt(key, fallback); }
  void Type(const std::string& name) {
    welcome->InputField->SetText(name);
    // The confirm buttons follow the text on a frame, not inside SetText.
    Frames(1);
  }

  bw::GameObject *hubObj{}, *menuObj{}, *welcomeObj{};
  UI_Handler* hub{};
  GameInfo_jsonData* save{};
  UI_mainMenu* menu{};
  UI_WelcomePanel* welcome{};
  UI_WelcomePanel_Help* help{};
  UI_LoadingPanel* loading{};
};

TEST_F(MainMenuTest, AFirstRunAsksTheNameWhichReachesTheSave) {
  StartUp();
  EXPECT_FALSE(welcomeObj->activeSelf());
  EXPECT_FALSE(menu->StartButton->gameObject()->activeSelf()) << "the start button waits 0.1 s";
  Advance(0.12f);
  EXPECT_TRUE(menu->StartButton->gameObject()->activeSelf());
  ASSERT_TRUE(welcomeObj->activeSelf()) << "no name yet";
  EXPECT_EQ(Pref("IsPlayerNameSaved_pref"), 0) << "created as 0 when first read";
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:eyeStyleSelect:WelcomePanel"});
  EXPECT_EQ(menu->levelTxt->text, "Level 1");
  EXPECT_EQ(menu->DayNumber_text->text, "DAY 01");
  EXPECT_EQ(menu->CashText->text, "300");

  Frames(1);
  EXPECT_FALSE(welcome->ok_Button_Active->activeSelf()) << "an empty name cannot be confirmed";
  EXPECT_TRUE(welcome->ok_Button_InActive->activeSelf());
  Type("   ");
  EXPECT_FALSE(welcome->ok_Button_Active->activeSelf()) << "nor spaces only";
  // Called directly, past the greyed button, so EnterInput itself has to turn a name of spaces
  // away.
  welcome->EnterInput();
  EXPECT_TRUE(welcomeObj->activeSelf()) << "nothing is stored for spaces";
  EXPECT_EQ(Pref("IsPlayerNameSaved_pref"), 0);

  Type("Mia");
  EXPECT_TRUE(welcome->ok_Button_Active->activeSelf());
  EXPECT_FALSE(welcome->ok_Button_InActive->activeSelf());
  welcome->EnterInput();
  EXPECT_FALSE(welcomeObj->activeSelf());
  EXPECT_EQ(Pref("IsPlayerNameSaved_pref"), 1);
  EXPECT_EQ(UI_Handler::PlayerName, "Mia");
  // Read from the disk with no frame in between, so the name must have been written by the time
  // EnterInput returned.
  auto saved = bw::ReadFileText((data.path() / "TestingFile.txt").string());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(bw::Json::parse(saved.value()).value("PlayerName", ""), "Mia");
  EXPECT_EQ(DesignEvents().back(), "GameDataV3:newUser");

  menu->ActivatemainMenu();  // home again
  // Longer than the 0.1 s after which the panel opened the first time.
  Advance(0.2f);
  EXPECT_FALSE(welcomeObj->activeSelf()) << "the name is known now";
}

TEST_F(MainMenuTest, TheHintHandAppearsAfterTwoSecondsOfAnEmptyField) {
  StartUp();
  Advance(0.12f);
  ASSERT_TRUE(welcomeObj->activeSelf());
  // 1.8 s is short of the two seconds; the next 0.3 s makes 2.1 s.
  Advance(1.8f);
  EXPECT_FALSE(help->Hand_Animation->activeSelf());
  Advance(0.3f);
  EXPECT_TRUE(help->Hand_Animation->activeSelf());
  help->HideHint();
  EXPECT_FALSE(help->Hand_Animation->activeSelf());
  // Had the wait not started again, more than two seconds of empty field would already have passed
  // and the hand would be back.
  Advance(1.0f);
  EXPECT_FALSE(help->Hand_Animation->activeSelf()) << "a tap starts the wait again";
  Type("M");
  Advance(3.0f);
  EXPECT_FALSE(help->Hand_Animation->activeSelf()) << "never while the field has text";
}

TEST_F(MainMenuTest, TheBannerIsHiddenEveryThreeSecondsWhileTheMenuIsActive) {
  FacadeCalls calls;
  StartUp();
  // The menu opened at 0.5 s, so 0.05 s of the first interval is used. The next steps reach 2.95
  // s, 3.15 s and 6.15 s after opening, which gives one, two and three calls.
  EXPECT_EQ(calls.hide, 1) << "at once when the menu is enabled";
  Advance(2.9f);
  EXPECT_EQ(calls.hide, 1);
  Advance(0.2f);
  EXPECT_EQ(calls.hide, 2);
  Advance(3.0f);
  EXPECT_EQ(calls.hide, 3);
  menu->DeactivatemainMenu();
  // Nine seconds would hold three more calls if the routine outlived the menu.
  Advance(9.0f);
  EXPECT_EQ(calls.hide, 3) << "the routine ends with the menu";
}

TEST_F(MainMenuTest, AppOpenAdvertisementsAreAllowedOnceTheMenuFirstAppears) {
  FacadeCalls calls;
  Show(hubObj);
  // 0.45 s falls just before the menu's opening at 0.5 s and the next step, 0.55 s, just after it.
  Advance(0.45f);
  EXPECT_EQ(calls.appOpen, 0) << "not before the menu";
  Advance(0.1f);
  EXPECT_EQ(calls.appOpen, 1);
  menu->ActivatemainMenu();
  EXPECT_EQ(calls.appOpen, 1) << "once per run";
}

TEST_F(MainMenuTest, StartLoadsTheLevelBehindThePanelAndOpensTheGameplayScreen) {
  FacadeCalls calls;
  FakeLoader loader(loading);
  // With the name marked as saved, the welcome panel stays out of the way and adds no event of its
  // own.
  world->preferences()->SetInt("IsPlayerNameSaved_pref", 1);
  StartUp();
  Advance(0.12f);
  // Start-up may have logged events; cleared, the list below holds only what the press logs.
  AnalyticsLog::Clear();
  menu->StartButton_Pressed_FromButton();
  EXPECT_TRUE(ReferenceManager::IsDIYLevel);
  EXPECT_FALSE(ReferenceManager::SixtySec_IdleTimer) << "the idle timer rests while loading";
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:StartButtonPressed"});
  EXPECT_EQ(calls.show, 1);
  EXPECT_EQ(calls.refresh, 1);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  Advance(0.2f);
  EXPECT_EQ(loader.custom, 0) << "the loader is asked 0.25 s after the panel opens";
  Advance(0.1f);
  EXPECT_EQ(loader.custom, 1);
  EXPECT_EQ(loader.byDay, 0);
  EXPECT_TRUE(ReferenceManager::SixtySec_IdleTimer);
  EXPECT_FLOAT_EQ(loading->LipStickImage->anchoredPosition.x, 200) << "the lipstick jumps to its end";
  EXPECT_FLOAT_EQ(loading->LoadingBar->fillAmount, 1);
  // The loader answered at 0.25 s after the panel opened. This step ends at 1.2 s, 0.95 s after
  // the answer, and the next at 1.35 s, 1.1 s after it, on either side of the one-second wait.
  Advance(0.9f);
  EXPECT_TRUE(menuObj->activeSelf()) << "the level starts 1 s after the load";
  Advance(0.15f);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  EXPECT_FALSE(menuObj->activeSelf());
  EXPECT_TRUE(hub->_UI_GamePlay->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, AFailedLoadClosesThePanelAtOnceAndShowsTheMenuAgain) {
  FakeLoader loader(loading);
  loader.answer = FakeLoader::Answer::Failure;
  StartUp();
  // Goes straight to the load, without the button's analytics and banner steps.
  menu->Load_DIYLevel();
  Advance(0.3f);
  EXPECT_EQ(loader.custom, 1);
  // Only about 0.05 s has passed since the answer, so a failure does not get the one-second wait
  // of a success.
  EXPECT_FALSE(loading->gameObject()->activeSelf()) << "closed at once";
  EXPECT_TRUE(menuObj->activeSelf());
  EXPECT_FALSE(hub->_UI_GamePlay->gameObject()->activeSelf()) << "no level starts";
}

TEST_F(MainMenuTest, WhileTheLoadWaitsTheBarCreepsUpToItsLimitAndTheLipstickTravelsWithIt) {
  FakeLoader loader(loading);
  loader.answer = FakeLoader::Answer::Later;
  StartUp();
  menu->Load_DIYLevel();
  // The loader is asked after the first 0.25 s, and the wait is counted from there.
  Advance(1.25f);  // 1 s of waiting: T = 0.5
  EXPECT_NEAR(loading->LoadingBar->fillAmount, 0.5f, 0.02f);
  // The tolerance matches the bar's: 0.02 of the 400 units of travel is 8.
  EXPECT_NEAR(loading->LipStickImage->anchoredPosition.x, 0, 8);
  Advance(5.0f);
  // After some six seconds a bar without a limit would be full, since LoadingFinishTime is 2 s;
  // 0.91 leaves a little room above 0.9.
  EXPECT_LE(loading->LoadingBar->fillAmount, 0.91f) << "it stops at MaxFillLimit";
  EXPECT_TRUE(loading->gameObject()->activeSelf()) << "still waiting";
  // A late answer takes the same path as an immediate one, including the second before the level
  // starts.
  loading->EndLoading(true);
  Advance(1.1f);
  EXPECT_TRUE(hub->_UI_GamePlay->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, WithoutAContentLoaderTheLoadFails) {
  StartUp();
  menu->Load_DIYLevel();
  // No loader is installed, so past the 0.25 s mark the panel must treat the request as failed
  // instead of waiting for an answer that cannot come.
  Advance(0.3f);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  EXPECT_TRUE(menuObj->activeSelf());
}

TEST_F(MainMenuTest, ALockedFeatureButtonShowsItsMessageWithAnOkButton) {
  bw::GameObject* warningObj = Make("Warnings");
  auto* warnings = warningObj->AddComponent<WarningPanel>();
  warnings->Warningpanel_WithOk_button = Make("OkPanel", warningObj);
  warnings->WarningMessage_WithOK =
      MakeShown("Message", warnings->Warningpanel_WithOk_button.get())->AddComponent<bw::Text>();
  Show(warningObj);
  StartUp();
  bw::GameObject* buttonObj = Make("Gallery", menuObj);
  auto* button = buttonObj->AddComponent<UI_MainMenuFeature_Button>();
  button->unlockFlag = MainMenuUnlock::ArtGallery;
  button->WarningMsg = "Unlocks on day 2";
  button->Locked_Image = MakeShown("Locked", buttonObj);
  button->UnLocked_Image = MakeShown("Unlocked", buttonObj);
  Show(buttonObj);
  EXPECT_FALSE(button->Is_Unlocked);
  EXPECT_TRUE(button->Locked_Image->activeSelf());
  EXPECT_FALSE(button->UnLocked_Image->activeSelf());
  // Pressed by name, as a scene's event would do it; true means the method was found under that
  // name.
  EXPECT_TRUE(button->InvokeMethod("Press"));
  EXPECT_TRUE(warnings->Warningpanel_WithOk_button->activeSelf());
  EXPECT_EQ(warnings->WarningMessage_WithOK->text, "Unlocks on day 2");

  warnings->Ok_button();
  save->Unlock_ArtGallery_button();
  // The button reads the save's flag when it is enabled, so it is switched off and on to see the
  // change.
  buttonObj->SetActive(false);
  buttonObj->SetActive(true);
  EXPECT_TRUE(button->Is_Unlocked) << "the save's flag unlocks it";
  EXPECT_TRUE(button->UnLocked_Image->activeSelf());
  button->Press();
  // Unlocked, the button shows a different message, so the lock text must not be left over from
  // the first press.
  EXPECT_EQ(warnings->WarningMessage_WithOK->text, "Coming Soon...");
}

TEST_F(MainMenuTest, AnUnreachableNetworkShowsTheOkWarningWithNoMessageAndAReachableOneNothing) {
  bw::GameObject* warningObj = Make("Warnings");
  auto* warnings = warningObj->AddComponent<WarningPanel>();
  warnings->Warningpanel_WithOk_button = Make("OkPanel", warningObj);
  warnings->WarningMessage_WithOK =
      MakeShown("Message", warnings->Warningpanel_WithOk_button.get())->AddComponent<bw::Text>();
  // A known old text, so the empty string expected at the end proves that the message was
  // overwritten.
  warnings->WarningMessage_WithOK->text = "old";
  Show(warningObj);
  bw::GameObject* checkObj = Make("Check");
  auto* check = checkObj->AddComponent<InternetConnectivity_Check>();
  Show(checkObj);
  Frames(1);
  EXPECT_FALSE(warnings->Warningpanel_WithOk_button->activeSelf()) << "reachable: nothing shows";
  InternetConnectivity_Check::IsReachable = [] { return false; };
  check->Check();
  // The hook is static, so it is removed as soon as the check has run and cannot reach other
  // tests.
  InternetConnectivity_Check::IsReachable = nullptr;
  EXPECT_TRUE(warnings->Warningpanel_WithOk_button->activeSelf());
  EXPECT_EQ(warnings->WarningMessage_WithOK->text, "");
}

TEST_F(MainMenuTest, ThePrivacyPolicyLinkOpensTheAdvertisingLayersPage) {
  FacadeCalls calls;
  auto* link = MakeShown("Link")->AddComponent<PrivacyPolicyBtn>();
  // Invoked by name, which also checks that the method is registered for a button to call.
  EXPECT_TRUE(link->InvokeMethod("VisitWebsite"));
  EXPECT_EQ(calls.visit, 1);
}

}  // namespace
}  // namespace game::test
