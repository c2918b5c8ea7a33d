// The rest of the gameplay screen: Skip through the rewarded gate and its A/B wish, Previous, the
// exit confirmation's wiring, and going home, which reloads the game scene from a scene file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameSceneFixture.h"
#include "game/core/Level_Base1.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/persistence/AB_TestingManager.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_GameplayExit.h"
#include "game/settings/WarningPanel.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

// Drives the gameplay screen's controls and compares what they change with the analytics events
// they send. A Skip press opens the rewarded gate, whose answer decides whether the stored action
// runs. Previous goes to the current level, and Exit opens a panel whose Yes leads home through
// the hub's screen. The early tests build the screen in code and show it only once its buttons are
// assigned; the going-home tests load a real scene list, because there the scene itself is
// replaced.
int CountOf(const std::vector<std::string>& events, const std::string& event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// A screen built in code (hidden until Show, so its buttons are in place when it wakes), with a
// Skip button and the warning panel's in-game substitute as the rewarded gate.
class GamePlayControlsTest : public GameSceneTest {
 protected:
  GamePlayControlsTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    screenObj = Make("GamePlay");
    screen = screenObj->AddComponent<UI_GamePlay>();
    skip = AddButton("SkipButton");
    screen->SkipButton = skip;
  }

  // Without a parent the button goes under the gameplay screen; the exit panel passes itself to
  // hold its own two buttons.
  bw::Button* AddButton(const std::string& name, bw::GameObject* parent = nullptr) {
    return MakeShown(name, parent ? parent : screenObj)->AddComponent<bw::Button>();
  }
  WarningPanel* AddGate() {
    bw::GameObject* o = Make("WarningPanel");
    auto* gate = o->AddComponent<WarningPanel>();
    bw::GameObject* substitute = MakeShown("DummyRewarded", o);
    substitute->SetActive(false);
    // The substitute is assigned while the gate's object is still hidden, so it is in place when
    // Show wakes the gate. It starts closed, so a later SubstituteShown can only come from a
    // request.
    gate->DummyRewardedPanel = substitute;
    Show(o);
    return gate;
  }
  void StoreAbValue(const std::string& value) {
    // Writes the preference directly, so the tests need no manager object to assign a group.
    world->preferences()->SetString(AB_TestingManager::configPref, value);
  }

  // The world owns these objects. The pointers must not be used once their object has been
  // destroyed.
  ReferenceManager* refs{};
  bw::GameObject* screenObj{};
  UI_GamePlay* screen{};
  bw::Button* skip{};
};

// One answer of the gate: granted and withAction are the inputs, and the remaining fields are the
// state expected afterwards.
struct SkipCase {
  const char* name;
  bool granted;
  bool withAction;
  int runs;
  bool skipShownAfter;
  // True only for a refusal with an action set, so that the player can ask again.
  bool actionKept;
  std::vector<std::string> events;
};

class SkipGateTest : public GamePlayControlsTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipGateTest, TheGateDecidesWhetherTheEyeIsMadeUp) {
  const SkipCase& c = GetParam();
  WarningPanel* gate = AddGate();
  Show(screenObj);
  // The level number goes into the event text: 7 gives "GameDataV3:Level_7:...". A test that
  // stores no level gets Level_1.
  world->preferences()->SetInt("LevelPref", 7);
  int runs = 0;
  if (c.withAction) screen->SetSkipButtonAction([&] { ++runs; });
  // The call is stored as a method name, so the press also proves that the screen can be reached
  // under that name.
  skip->onClick.persistentCalls.push_back({screen, "ForcepressSkipButton"});  // as a scene file wires it

  ASSERT_TRUE(skip->ScriptPress());
  EXPECT_TRUE(gate->SubstituteShown());
  // The same placement name comes back in the event of a grant, followed by "_rwd".
  EXPECT_EQ(gate->PendingPlacement(), "LeftEyeAutoCompleteMakeup");
  EXPECT_EQ(runs, 0) << "nothing happens before the answer";
  if (c.granted)
    gate->WatchedCompleteAd();
  else
    gate->CancleAd();

  EXPECT_EQ(runs, c.runs);
  // A grant hides Skip only if there was an action to run. With none set the button stays,
  // although the grant is still reported.
  EXPECT_EQ(screen->SkipShown(), c.skipShownAfter);
  EXPECT_EQ(static_cast<bool>(screen->skipAction), c.actionKept);
  EXPECT_EQ(DesignEvents(), c.events);
}

// The four cases cover both answers, each with and without an action. A refusal sends no event in
// either case.
INSTANTIATE_TEST_SUITE_P(
    Answers, SkipGateTest,
    ::testing::Values(
        SkipCase{"granted", true, true, 1, false, false, {"GameDataV3:Level_7:LeftEyeAutoCompleteMakeup_rwd"}},
        SkipCase{"refused", false, true, 0, true, true, {}},
        SkipCase{"granted_without_action", true, false, 0, true, false,
                 {"GameDataV3:Level_7:LeftEyeAutoCompleteMakeup_rwd"}},
        SkipCase{"refused_without_action", false, false, 0, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal leaves the action in place, so the second request can still run it. The first grant
// uses it up, which is why the two further calls cannot raise runs above 1.
TEST_F(GamePlayControlsTest, ARefusedSkipCanBeTriedAgainAndAGrantedOneRunsOnce) {
  WarningPanel* gate = AddGate();
  Show(screenObj);
  int runs = 0;
  screen->SetSkipButtonAction([&] { ++runs; });
  screen->ForcepressSkipButton();
  gate->CancleAd();
  screen->ForcepressSkipButton();
  gate->WatchedCompleteAd();
  gate->WatchedCompleteAd();
  screen->SkipLeftEyeMakeup(true);  // a late second grant finds no action left
  EXPECT_EQ(runs, 1);
  // Three grant calls follow the retry, yet two events are expected and one run. Reporting does
  // not depend on an action being left.
  EXPECT_EQ(CountOf(DesignEvents(), "GameDataV3:Level_1:LeftEyeAutoCompleteMakeup_rwd"), 2)
      << "every grant is reported, the action runs once";
}

TEST_F(GamePlayControlsTest, SkipWithoutAGateOpensNothingAndAGateAnsweringAGoneScreenIsHarmless) {
  Show(screenObj);
  int runs = 0;
  screen->SetSkipButtonAction([&] { ++runs; });
  // With no gate to ask, the press must not give the reward away: the action neither runs nor is
  // lost.
  screen->ForcepressSkipButton();  // no warning panel in this scene
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(screen->skipAction);

  WarningPanel* gate = AddGate();
  screen->ForcepressSkipButton();
  // The gate outlives the screen that asked. Its answer must then neither run the action nor send
  // an event.
  world->Destroy(screenObj);
  Frames(1);
  gate->WatchedCompleteAd();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(DesignEvents().empty());
}

// A stored group value and whether the Skip button should be allowed for it.
struct AbCase {
  const char* name;
  const char* stored;  // nullptr: nothing stored
  bool wantsSkip;
};

class SkipAbTest : public GamePlayControlsTest, public ::testing::WithParamInterface<AbCase> {};

TEST_P(SkipAbTest, OnlyTheEnableSkipGroupSeesTheButton) {
  if (GetParam().stored) StoreAbValue(GetParam().stored);
  // Starting from the opposite value makes each case prove that the preference was read. For
  // "control" the flag is set to true and must come back false.
  screen->wantToEnableSkip = !GetParam().wantsSkip;  // whatever the scene said is replaced on start
  // Hidden first, so that SkipShown can turn true only through EnableSkipButton.
  skip->gameObject()->SetActive(false);
  Show(screenObj);
  Frames(1);
  EXPECT_EQ(screen->wantToEnableSkip, GetParam().wantsSkip) << "read when the screen first starts";
  // Enabling obeys the group's wish and does nothing outside it, whereas disabling hides the
  // button in every case.
  screen->EnableSkipButton();
  EXPECT_EQ(screen->SkipShown(), GetParam().wantsSkip);
  screen->DisEnableSkipButton();
  EXPECT_FALSE(screen->SkipShown());
}

// Of the values tried, only "1" allows the button. A missing, empty or unknown value counts as the
// control group, so a player with no group sees no Skip.
INSTANTIATE_TEST_SUITE_P(Groups, SkipAbTest,
                         ::testing::Values(AbCase{"enable_skip_btn", "1", true}, AbCase{"control", "0", false},
                                           AbCase{"nothing_stored", nullptr, false},
                                           AbCase{"empty", "", false}, AbCase{"unknown", "2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayControlsTest, AGroupAssignedDuringTheSessionCountsFromTheNextLevel) {
  Show(screenObj);
  Frames(1);
  EXPECT_FALSE(screen->wantToEnableSkip);
  // The screen has already started, so the new value goes unnoticed until ActivatemainMenu reads
  // the preference again.
  StoreAbValue("1");
  screen->ActivatemainMenu();
  EXPECT_TRUE(screen->wantToEnableSkip);
}

// A level that counts the steps back it is asked for.
class CountingLevel : public Level_Base1 {
  BW_COMPONENT(CountingLevel, Level_Base1)
 public:
  // Does not call the base version, so a press changes nothing except this counter.
  void PriviousTask() override { ++backs; }
  // Always agrees, so the level never gives the screen a reason to ignore Previous.
  bool CanStepBack() const override { return true; }
  int backs = 0;
};

// The screen is shown four times, three in the loop and once after it. If each showing added a
// listener, the first press would count 4 steps instead of 1.
TEST_F(GamePlayControlsTest, EachPressOfPreviousStepsBackOnceHoweverOftenTheScreenWasShown) {
  bw::Button* previous = AddButton("Previous");
  screen->PreviousTaskButton = previous;
  auto* level = Make("Level")->AddComponent<CountingLevel>();
  // The screen reaches the level through the reference manager, so no direct link between the two
  // is set.
  refs->CurrentLevel = level;
  for (int i = 0; i < 3; ++i) {
    Show(screenObj);
    screenObj->SetActive(false);
  }
  Show(screenObj);
  previous->ScriptPress();
  EXPECT_EQ(level->backs, 1);
  previous->ScriptPress();
  EXPECT_EQ(level->backs, 2);
}

// The confirmation on a hub's screen (no scene list here, so going home reloads nothing).
class ExitPanelTest : public GamePlayControlsTest {
 protected:
  ExitPanelTest() {
    hub = Make("Hub")->AddComponent<UI_Handler>();
    // Keeps the hub an ordinary object of the scene; this has to be set before Show wakes it.
    hub->isPersistant = false;
    hub->_UI_GamePlay = screen;
    panelObj = Make("ExitPanel");
    panel = panelObj->AddComponent<UI_GameplayExit>();
    yes = AddButton("Yes", panelObj);
    no = AddButton("No", panelObj);
    panel->YesButton = yes;
    panel->NoButton = no;
    exitButton = AddButton("ExitButton");
    screen->ExitGamePlay_Button = exitButton;
    // The panel is linked while the screen is still hidden, because the exit button is wired when
    // the screen starts.
    screen->uI_GameplayExit = panel;
    Show(hub->gameObject());  // before the screen: enabling the hub hides its screen
    Show(panelObj);
    Show(screenObj);
    Frames(1);  // the screen starts: the exit button is wired
  }

  UI_Handler* hub{};
  bw::GameObject* panelObj{};
  UI_GameplayExit* panel{};
  bw::Button* yes{};
  bw::Button* no{};
  bw::Button* exitButton{};
};

TEST_F(ExitPanelTest, InitializeReplacesTheListenersAndHidesThePanel) {
  int foreign = 0;
  // Stands for any listener added before the panel is set up. Initialize must remove it, not
  // merely add its own beside it.
  yes->onClick.AddListener([&] { ++foreign; });
  screen->InitializeLevel_UIInfo();
  screen->InitializeLevel_UIInfo();  // every level start sets the panel up again
  // The fixture left the panel shown, so it can only have been hidden by the set-up.
  EXPECT_FALSE(panelObj->activeSelf());
  EXPECT_EQ(yes->onClick.listenerCount(), 1u);
  EXPECT_EQ(no->onClick.listenerCount(), 1u);

  exitButton->ScriptPress();
  EXPECT_TRUE(panelObj->activeSelf()) << "the exit button opens the confirmation";
  no->ScriptPress();
  EXPECT_FALSE(panelObj->activeSelf());
  EXPECT_TRUE(screenObj->activeSelf()) << "No stays in the level";
  EXPECT_TRUE(DesignEvents().empty());

  exitButton->ScriptPress();
  yes->ScriptPress();
  EXPECT_EQ(foreign, 0) << "listeners from before Initialize are gone";
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:exit"}) << "Yes goes home once";
  // The screen closes even though there is no scene to reload here.
  EXPECT_FALSE(screenObj->activeSelf());
}

// Together with the fixture's own showing, the screen is shown four times. The frame in each round
// gives a repeated start the chance to add a second listener.
TEST_F(ExitPanelTest, TheExitButtonIsWiredOnceHoweverOftenTheScreenIsShown) {
  for (int i = 0; i < 3; ++i) {
    screenObj->SetActive(false);
    Show(screenObj);
    Frames(1);
  }
  EXPECT_EQ(exitButton->onClick.listenerCount(), 1u);
}

TEST_F(ExitPanelTest, YesGoesHomeThroughTheHubsScreenAndWithoutOneDoesNothing) {
  // Called directly because this test never starts a level, and Yes has no listener until
  // Initialize has run.
  panel->Initialize();
  // The panel looks the screen up through the hub when Yes is pressed. Clearing that link is
  // enough to stop it, even though the screen still exists.
  hub->_UI_GamePlay = nullptr;
  yes->ScriptPress();
  EXPECT_TRUE(screenObj->activeSelf());
  EXPECT_TRUE(DesignEvents().empty());
}

// A small game scene in a scene file, loaded through the scene list as the game loads it: a hub
// (kept across loads or not) with the main menu, the gameplay screen and its exit confirmation,
// the character, and the tools.
constexpr const char* kHomeScene = R"({ "name": "Game", "objects": [
  { "name": "Refs", "components": [ { "type": "ReferenceManager", "_Character": {"ref": "Character"} } ] },
  { "name": "Character", "components": [ { "type": "Character" } ] },
  { "name": "Tools", "components": [ { "type": "ToolsInfo_Holder",
      "collection": [ { "ToolType": "BaseSpunh", "_Toolbase": {"ref": "Tools/Sponge"} } ] } ],
    "children": [ { "name": "Sponge", "components": [ { "type": "Tool_Info", "ToolType": "BaseSpunh" } ] } ] },
  { "name": "Hub", "components": [ { "type": "UI_Handler", "isPersistant": PERSISTENT,
      "_UI_GamePlay": {"ref": "Hub/GamePlay"}, "_UI_mainMenu": {"ref": "Hub/MainMenu"} } ],
    "children": [
      { "name": "MainMenu", "active": false, "components": [ { "type": "UI_mainMenu" } ] },
      { "name": "GamePlay", "components": [ { "type": "UI_GamePlay",
          "uI_GameplayExit": {"ref": "Hub/GamePlay/ExitPanel"}, "ExitGamePlay_Button": {"ref": "Hub/GamePlay/Exit"},
          "SkipButton": {"ref": "Hub/GamePlay/Skip"} } ],
        "children": [
          { "name": "Exit", "components": [ { "type": "Button" } ] },
          { "name": "Skip", "components": [ { "type": "Button",
              "onClick": [ { "target": {"ref": "Hub/GamePlay", "type": "UI_GamePlay"}, "method": "ForcepressSkipButton" } ] } ] },
          { "name": "ExitPanel", "active": false, "components": [ { "type": "UI_GameplayExit",
              "YesButton": {"ref": "Hub/GamePlay/ExitPanel/Yes"}, "NoButton": {"ref": "Hub/GamePlay/ExitPanel/No"} } ],
            "children": [ { "name": "Yes", "components": [ { "type": "Button" } ] },
                          { "name": "No", "components": [ { "type": "Button" } ] } ] } ] } ] }
] })";

// The parameter tells whether the hub is kept across loads, so the same steps run once for each
// kind of hub.
class GoHomeTest : public GameSceneTest, public ::testing::WithParamInterface<bool> {
 protected:
  GoHomeTest() {
    std::string text = kHomeScene;
    const std::string mark = "PERSISTENT";
    // The scene text is not valid JSON until this word has become true or false, so the
    // replacement must come before the file is written.
    text.replace(text.find(mark), mark.size(), GetParam() ? "true" : "false");
    std::filesystem::create_directories(assets.path() / "scenes");
    bw::test::WriteText(assets.path() / "scenes" / "boot.json", R"({ "name": "Boot", "objects": [] })");
    bw::test::WriteText(assets.path() / "scenes" / "game.json", text);
    // A scene's index is its place in this list: boot is 0 and game is 1. With game away from 0, a
    // reload that always took the first scene would be noticed.
    world->scenes().SetBuildList({"scenes/boot.json", "scenes/game.json"});
  }
  // Gives null both for an unknown path and for a missing component, so a test can check several
  // results in one assertion.
  template <class T>
  T* Get(const std::string& path) {
    bw::GameObject* o = world->Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

TEST_P(GoHomeTest, YesPressedTwiceReportsOneExitAndReloadsTheGameSceneOnce) {
  ASSERT_TRUE(world->scenes().LoadNow(1).ok());
  Advance(0.6f);  // the hub's start-up opens the main menu
  ASSERT_TRUE(world->Find("Hub/MainMenu")->activeSelf());
  auto* screen = Get<UI_GamePlay>("Hub/GamePlay");
  screen->ActivatemainMenu();  // as a finished load opens the level
  // Closed by hand, so that finding it open later proves that going home opened it.
  world->Find("Hub/MainMenu")->SetActive(false);
  Frames(1);
  auto* yes = Get<bw::Button>("Hub/GamePlay/ExitPanel/Yes");
  auto* exit = Get<bw::Button>("Hub/GamePlay/Exit");
  ASSERT_TRUE(screen && yes && exit);
  ASSERT_TRUE(screen->gameObject()->activeSelf());
  UI_Handler* hub = UI_Handler::Instance;
  // These references turn false once their object is destroyed, so they can be tested after the
  // reload, when a plain pointer could dangle.
  bw::Ref<UI_GamePlay> screenRef(screen);
  bw::Ref<ReferenceManager> oldRefs(ReferenceManager::Instance);
  bw::GameObject* character = world->Find("Character");
  bw::GameObject* sponge = world->Find("Tools/Sponge");
  // Switched on to make sure that going home has a tool to put away.
  sponge->SetActive(true);
  // Later checks compare with this count, so loads made during set-up do not matter.
  const int loadsBefore = world->scenes().scenesLoaded();

  exit->ScriptPress();
  ASSERT_TRUE(world->Find("Hub/GamePlay/ExitPanel")->activeSelf());
  yes->ScriptPress();
  yes->ScriptPress();  // two taps reach the button before the reload
  // The second tap finds the exit already under way and adds no event.
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:exit"});
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  EXPECT_TRUE(world->Find("Hub/MainMenu")->activeSelf()) << "home opens the main menu";
  EXPECT_FALSE(screen->SkipShown());
  EXPECT_FALSE(character->activeSelf());
  EXPECT_FALSE(sponge->activeSelf()) << "every tool is put away";
  EXPECT_FALSE(hub->Is20_SecCompleted) << "the 10 s wait before the next home starts";
  // The reload is only requested at this point. The old objects still exist, so the checks above
  // may go on using their pointers.
  EXPECT_TRUE(screen->ReloadPending());
  EXPECT_EQ(world->scenes().scenesLoaded(), loadsBefore) << "the scene swaps between frames, not in the press";

  // From here on, character and sponge belong to the scene that was unloaded and must not be used
  // again.
  Frames(3);
  EXPECT_EQ(world->scenes().scenesLoaded(), loadsBefore + 1) << "one reload";
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  EXPECT_FALSE(oldRefs) << "the old scene's objects are gone";
  ASSERT_NE(ReferenceManager::Instance, nullptr);
  // A persistent hub meets the copy that the reloaded scene brings along; a count of 2 would mean
  // that the copy had stayed.
  EXPECT_EQ(world->FindObjectsOfType<UI_Handler>(true).size(), 1u);
  // A persistent hub's screen is inactive at this point, so the true argument has to take in
  // inactive objects for the count to reach 1.
  EXPECT_EQ(world->FindObjectsOfType<UI_GamePlay>(true).size(), 1u);
  EXPECT_FALSE(world->fatalError()) << "the reload itself succeeded";
  // More frames go by to catch a second reload that the extra tap might have queued.
  Frames(3);
  EXPECT_EQ(world->scenes().scenesLoaded(), loadsBefore + 1) << "and only one";
  EXPECT_EQ(CountOf(DesignEvents(), "GameDataV3:exit"), 1);

  if (GetParam()) {
    // The hub, its menu and its screen outlived the reload; home is the main menu, and the level
    // waits for the start button. A later visit home is a new exit.
    ASSERT_TRUE(screenRef);
    EXPECT_EQ(UI_Handler::Instance, hub);
    // The screen survived, so its pending mark must be cleared, or the later visit home would be
    // taken for a repeat of this one.
    EXPECT_FALSE(screen->ReloadPending());
    EXPECT_FALSE(screen->gameObject()->activeSelf()) << "nothing reopens the level";
    EXPECT_TRUE(world->Find("Hub/MainMenu")->activeSelf()) << "the main menu is home";
    // Goes 0.1 s beyond the 10 s wait that began with the first exit.
    Advance(10.1f, 0.05f);
    EXPECT_TRUE(hub->Is20_SecCompleted);
    screen->ActivatemainMenu();
    screen->GotoHome();
    Frames(3);
    EXPECT_EQ(CountOf(DesignEvents(), "GameDataV3:exit"), 2);
    // Two visits home give two reloads in all, one for each exit event.
    EXPECT_EQ(world->scenes().scenesLoaded(), loadsBefore + 2);
  } else {
    EXPECT_FALSE(screenRef) << "the screen that asked went with its scene";
    EXPECT_NE(UI_Handler::Instance, nullptr) << "the reloaded scene brought its own hub";
  }
}

// Bool supplies false and true, which the last argument turns into the readable names InTheScene
// and Persistent.
INSTANTIATE_TEST_SUITE_P(Hub, GoHomeTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Persistent" : "InTheScene"); });

// This world has neither a scene list nor a hub. Going home still reports the exit, must not leave
// a reload pending, and must not count as a fatal error.
TEST_F(GamePlayControlsTest, GoingHomeOutsideTheSceneListReportsTheExitAndReloadsNothing) {
  Show(screenObj);
  screen->GotoHome();
  Frames(2);
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:exit"});
  EXPECT_FALSE(screen->ReloadPending());
  EXPECT_EQ(world->scenes().scenesLoaded(), 0);
  EXPECT_FALSE(world->fatalError());
}

}  // namespace
}  // namespace game::test
