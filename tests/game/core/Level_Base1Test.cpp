// The level run: the road from the hub's start-up to the first task, NextTask and PriviousTask
// over one- and five-task levels, the heart count of the day, and the dressing of Level_Type_02.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/core/LevelHeartCount_Info.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_Base1.h"
#include "game/core/Level_Type_02.h"
#include "game/painting/OutLineManager_Local.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_GamePlay.h"
#include "game/tasks/Task_Base.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

// Builds a hub, a gameplay screen, a character and a level of recording tasks, then drives them
// through the same calls as the game's buttons. Showing the scene starts the hub, opening the
// screen shows the level, and one second after its start hook the level begins task 0; from there
// Next and Previous move CurrentTask_Count. Each task writes "init:n" or "finish:n" to a journal
// shared by the whole process, and the tests compare it with the expected order. Tests that need
// other parts, such as heart counts, outlines or primer spots, add them between Build and
// RunToFirstTask, so they are in place when the level starts.
std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// The overrides do not call Task_Base, so a task leaves nothing but its journal lines.
class RecordingTask : public Task_Base {
 public:
  int index = 0;
  void Initializetask() override { Journal().push_back("init:" + std::to_string(index)); }
  void TaskFinished() override { Journal().push_back("finish:" + std::to_string(index)); }
};

class LevelRunTest : public GameSceneTest {
 protected:
  // The journal is static and outlives each test, so lines left by an earlier one are dropped
  // here.
  LevelRunTest() { Journal().clear(); }

  // Service locator, character, hub with the gameplay screen and its Next button, and a level
  // manager holding a hidden level of `taskCount` recording tasks. Nothing is shown yet.
  template <class LevelType = Level_Base1>
  void Build(int taskCount) {
    refsObj = Make("Refs");
    refs = refsObj->AddComponent<ReferenceManager>();
    charObj = Make("Character");
    character = charObj->AddComponent<Character>();
    refs->_Character = character;
    hubObj = Make("Hub");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    // The screen is active itself but sits under the hidden hub, so it is not active in the
    // hierarchy until the hub is shown.
    screenObj = MakeShown("GamePlay", hubObj);
    screen = screenObj->AddComponent<UI_GamePlay>();
    hub->_UI_GamePlay = screen;
    nextObj = MakeShown("NextButton", screenObj);
    screen->NextButton = nextObj->AddComponent<bw::Button>();
    managerObj = Make("LevelManager");
    manager = managerObj->AddComponent<LevelManager>();
    levelObj = Make("Level", managerObj);
    level = levelObj->AddComponent<LevelType>();
    for (int i = 0; i < taskCount; ++i) {
      auto* task = MakeShown("Task" + std::to_string(i), levelObj)->AddComponent<RecordingTask>();
      task->index = i;
      // The order of Alltasks is the order of play, and index matches the position, so "init:2"
      // means Alltasks[2].
      level->Alltasks.emplace_back(task);
    }
    // No loader runs in these tests, so the level manager is handed its level directly.
    manager->CurrentLevelObj = levelObj;
  }
  void ShowScene() {
    Show(refsObj);
    Show(charObj);
    Show(managerObj);
    // The hub comes last because enabling it hides the gameplay screen and the character; showing
    // the character after it would undo that.
    Show(hubObj);
  }
  // After the hub's five start-up steps (0.5 s) the gameplay screen opens, as a finished load
  // opens it from the main menu, and shows the level; the level starts its first task 1 s after
  // its start hook.
  void OpenLevel() {
    // The extra 0.1 s leaves room for the fifth step to finish.
    Advance(0.6f);
    screen->ActivatemainMenu();
    Frames(1);  // the level's start hook runs in the next frame
  }
  void RunToFirstTask() {
    ShowScene();
    OpenLevel();
    Advance(1.1f);
    // A failed ASSERT leaves only this helper, so the calling test carries on with the journal
    // uncleared. It also requires the function to return void.
    ASSERT_EQ(Journal(), std::vector<std::string>{"init:0"});
    Journal().clear();
  }
  void PressNext() { screen->ForcepressNextButton(); }
  // Returns the lines and empties the journal, so each expectation covers only what happened since
  // the last call.
  std::vector<std::string> Take() {
    auto out = Journal();
    Journal().clear();
    return out;
  }

  // The world owns all of these; the pointers must not be used after their object has been
  // destroyed.
  bw::GameObject *refsObj{}, *charObj{}, *hubObj{}, *screenObj{}, *nextObj{}, *managerObj{}, *levelObj{};
  ReferenceManager* refs{};
  Character* character{};
  UI_Handler* hub{};
  UI_GamePlay* screen{};
  LevelManager* manager{};
  // Held by its base type so that Build can also store a Level_Type_02 here.
  Level_Base1* level{};
};

TEST_F(LevelRunTest, TheOpenedScreenShowsTheLevelWhichStartsItsFirstTaskOneSecondLater) {
  Build(3);
  ShowScene();
  EXPECT_FALSE(screenObj->activeSelf()) << "the hub hides the gameplay screen when it is enabled";
  EXPECT_FALSE(charObj->activeSelf()) << "and the character with it";
  OpenLevel();
  EXPECT_TRUE(screenObj->activeInHierarchy());
  EXPECT_TRUE(levelObj->activeInHierarchy());
  EXPECT_TRUE(charObj->activeSelf());
  EXPECT_EQ(refs->CurrentLevel.get(), level);
  // -1 means that no task has started; the first one moves the count to 0.
  EXPECT_EQ(level->CurrentTask_Count, -1);
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Open);
  EXPECT_EQ(UI_Handler::CurrentDayID_String, "DAY 01");
  // About 0.82 s have passed since the level was shown, counting the frame in OpenLevel; the next
  // 0.3 s cross the one-second mark.
  Advance(0.8f);
  EXPECT_TRUE(Journal().empty()) << "no task before the 1 s delay";
  Advance(0.3f);
  EXPECT_EQ(Take(), std::vector<std::string>{"init:0"});
  EXPECT_EQ(level->CurrentTask_Count, 0);
  EXPECT_EQ(refs->CurrTask.get(), level->Alltasks[0].get());
  EXPECT_EQ(level->CurrentTask.get(), level->Alltasks[0].get());
  EXPECT_TRUE(level->CanMoveToNextTask);
}

// On the last task Next has nowhere to go: the first press finishes task 0 and leaves the index
// there, and the second press adds no line.
TEST_F(LevelRunTest, OneTaskLevelNextFinishesItAndStartsNothing) {
  Build(1);
  RunToFirstTask();
  PressNext();
  EXPECT_EQ(Take(), std::vector<std::string>{"finish:0"});
  EXPECT_EQ(level->CurrentTask_Count, 0) << "the index stays on the last task";
  PressNext();
  EXPECT_TRUE(Take().empty()) << "a second Next does not finish the last task again (one complete per run)";
  EXPECT_EQ(level->CurrentTask_Count, 0);
}

TEST_F(LevelRunTest, NextWalksAFiveTaskLevelInOrder) {
  Build(5);
  RunToFirstTask();
  // Press i finishes task i - 1 before it starts task i. The press after the loop finds no sixth
  // task, so it only finishes task 4.
  for (int i = 1; i < 5; ++i) {
    PressNext();
    EXPECT_EQ(Take(), (std::vector<std::string>{"finish:" + std::to_string(i - 1), "init:" + std::to_string(i)}));
    EXPECT_EQ(level->CurrentTask_Count, i);
    EXPECT_EQ(refs->CurrTask.get(), level->Alltasks[i].get());
  }
  PressNext();
  EXPECT_EQ(Take(), std::vector<std::string>{"finish:4"});
}

// The five tasks have indices 0 to 4. A step back from 2 is taken and starts task 1 without
// finishing task 2; steps back from 1 and from 4 are refused and leave both the index and the
// journal alone.
TEST_F(LevelRunTest, PreviousStepsBackOnlyBetweenTheThirdAndTheLastButOneTask) {
  Build(5);
  RunToFirstTask();
  PressNext();
  PressNext();
  Take();
  ASSERT_EQ(level->CurrentTask_Count, 2);

  screen->PreviousPressed();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:1"}) << "the task left is not finished";
  EXPECT_EQ(level->CurrentTask_Count, 1);
  EXPECT_EQ(refs->CurrTask.get(), level->Alltasks[1].get());

  screen->PreviousPressed();
  EXPECT_TRUE(Take().empty()) << "index 1 cannot step back to the first task";
  EXPECT_EQ(level->CurrentTask_Count, 1);

  PressNext();
  EXPECT_EQ(Take(), (std::vector<std::string>{"finish:1", "init:2"})) << "Next finishes the second task again";
  PressNext();
  PressNext();
  Take();
  ASSERT_EQ(level->CurrentTask_Count, 4);
  screen->PreviousPressed();
  EXPECT_TRUE(Take().empty()) << "the last task cannot be left backwards";
  EXPECT_EQ(level->CurrentTask_Count, 4);
}

TEST_F(LevelRunTest, PreviousButtonIsWiredWhenTheScreenIsFirstEnabled) {
  Build(5);
  auto* previous = MakeShown("Previous", screenObj)->AddComponent<bw::Button>();
  // The button has to be assigned before the screen is first enabled, since that is when it gets
  // its listener.
  screen->PreviousTaskButton = previous;
  RunToFirstTask();
  PressNext();
  PressNext();
  Take();
  EXPECT_TRUE(previous->ScriptPress());
  EXPECT_EQ(Take(), std::vector<std::string>{"init:1"});
  screenObj->SetActive(false);
  screenObj->SetActive(true);
  // The earlier press left the level at index 1, where Previous is refused, so Next brings it back
  // to 2 first.
  PressNext();
  Take();
  previous->ScriptPress();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:1"}) << "wired once: one press steps back once";
}

TEST_F(LevelRunTest, NextHidesTheNextButton) {
  Build(3);
  RunToFirstTask();
  screen->EnableNextButton();
  // The button does not count as shown straight after the call, so the test lets 0.6 s pass.
  Advance(0.6f);
  ASSERT_TRUE(screen->NextShown());
  PressNext();
  EXPECT_FALSE(screen->NextShown());
  EXPECT_EQ(level->CurrentTask_Count, 1);
}

TEST_F(LevelRunTest, TheLevelsNextActionDoesNothingOnceTheLevelIsGone) {
  Build(3);
  RunToFirstTask();
  world->Destroy(levelObj);
  Frames(1);
  // The action is still set after the level's destruction, so the press below really calls it, and
  // it has to notice by itself that its level is gone.
  ASSERT_TRUE(screen->nextAction) << "the screen outlives the level";
  PressNext();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LevelRunTest, StartingAnotherLevelHidesTheOneInitialisedLast) {
  Build(2);
  RunToFirstTask();
  // Made hidden, so that StartLevel is what shows it.
  bw::GameObject* second = Make("Level2", managerObj);
  second->AddComponent<Level_Base1>();
  manager->CurrentLevelObj = second;
  manager->StartLevel();
  EXPECT_FALSE(levelObj->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  // No frame has run since the first StartLevel, so the start hook of the second level has not run
  // either and levelObj is still the level initialised last. With no current level, StartLevel
  // hides that one again and shows nothing new.
  manager->CurrentLevelObj.Reset();
  manager->StartLevel();
  EXPECT_TRUE(second->activeSelf()) << "the level initialised last is still the first one";
  EXPECT_FALSE(levelObj->activeSelf());
}

TEST_F(LevelRunTest, ASavedSkinToneReplacesTheAuthoredOneAndMinusOneKeepsIt) {
  // A stored -1 means that no skin tone was chosen. The file is in place before the hub's save
  // component wakes.
  bw::test::WriteText(data / "TestingFile.txt", R"({"PlayerSkinToneType":-1})");
  Build(1);
  hubObj->AddComponent<GameInfo_jsonData>();
  level->BaseCharacter_Index = 3;
  RunToFirstTask();
  EXPECT_EQ(level->BaseCharacter_Index, 3);
  auto* save = hub->_GameInfo_JsonData.get();
  ASSERT_NE(save, nullptr);
  save->Set_SkinToneColor(2);
  // The level has already started, so the character set-up is called again by hand to pick up the
  // tone just saved.
  level->InitilizeCharacter();
  EXPECT_EQ(level->BaseCharacter_Index, 2);
}

// Days count from 1 into {10, 20, 30}: day 1 gives 10 and day 3 gives 30. Days 0, 4 and -2 have no
// entry, so the authored count stays.
struct HeartCase {
  int day;
  int authored;
  int expected;
};

class LevelHeartCountTest : public LevelRunTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(LevelHeartCountTest, HeartCountComesFromTheDayOrStaysAsAuthored) {
  Build(1);
  auto* hearts = MakeShown("Hearts")->AddComponent<LevelHeartCount_Info>();
  hearts->AllheartCount_Info = {10, 20, 30};
  refs->_LevelHeartCount_Info = hearts;
  // Set while the level is still hidden, because the count is looked up during its start.
  level->ActualLevelID = GetParam().day;
  level->HeartCount = GetParam().authored;
  RunToFirstTask();
  EXPECT_EQ(level->HeartCount, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Days, LevelHeartCountTest,
                         ::testing::Values(HeartCase{1, 7, 10}, HeartCase{3, 7, 30}, HeartCase{0, 7, 7},
                                           HeartCase{4, 7, 7}, HeartCase{-2, 5, 5}));

TEST_F(LevelRunTest, LevelType02DressesTheCharacterForAMakeupLook) {
  Build<Level_Type_02>(1);
  // Builds a holder under the character with hidden items whose IDs run from 0. Each item goes
  // into both the list and the ID map, and the holder is registered in AllItems under its slot, so
  // it can be reached by slot and then by ID.
  auto holderWithItems = [&](const char* name, CharacterItems slot, int count) {
    bw::GameObject* o = MakeShown(name, charObj);
    auto* holder = o->AddComponent<CharacterItems_InfoHolder>();
    holder->characterItems = slot;
    for (int i = 0; i < count; ++i) {
      auto* item = MakeShown(std::string(name) + std::to_string(i), o)->AddComponent<CharItem_Replaceable>();
      item->ID = i;
      item->gameObject()->SetActive(false);
      holder->collection.emplace_back(item);
      holder->Dic_Collection[i] = item;
    }
    character->AllItems.push_back({slot, holder});
    return holder;
  };
  auto* shirts = holderWithItems("Shirts", CharacterItems::Shirts, 2);
  auto* pants = holderWithItems("Pants", CharacterItems::Pants, 1);
  auto* hairs = holderWithItems("Hairs", CharacterItems::Hairs, 1);
  // The hair starts hidden, the full body shown and the face spots hidden, each the opposite of
  // what the level must leave, so the checks below see a real change.
  hairs->gameObject()->SetActive(false);
  bw::GameObject* fullBody = MakeShown("FullBody", charObj);
  bw::GameObject* spots = Make("FaceSpots", charObj);
  character->FullBodyCharacter = fullBody;
  character->FaceSpots = spots;

  RunToFirstTask();
  EXPECT_TRUE(shirts->collection[0]->gameObject()->activeSelf()) << "shirt 0 on";
  EXPECT_EQ(shirts->LastSelected.get(), shirts->collection[0].get());
  EXPECT_FALSE(shirts->collection[1]->gameObject()->activeSelf());
  // The holder does have an item 0, so the empty LastSelected shows that nothing was chosen, not
  // that nothing was available.
  EXPECT_EQ(pants->LastSelected.get(), nullptr) << "-1 puts nothing on";
  EXPECT_TRUE(hairs->gameObject()->activeSelf());
  EXPECT_FALSE(fullBody->activeSelf());
  EXPECT_TRUE(spots->activeSelf());
}

TEST_F(LevelRunTest, TheLevelFindsItsOutlinesAndTheMakeupLayersAskForThemThere) {
  Build(1);
  // The outline manager sits two levels below the level object, so a search of the direct children
  // alone would not find it.
  bw::GameObject* holder = MakeShown("Zones", levelObj);
  auto* outlines = MakeShown("OutLines", holder)->AddComponent<OutLineManager_Local>();
  for (int i = 0; i < 3; ++i)
    outlines->LR_Collection.emplace_back(MakeShown("Outline" + std::to_string(i), outlines->gameObject()));
  auto* lidObj = Make("Lid", charObj);
  auto* lid = lidObj->AddComponent<CharItem_EyeMakeUp_MaskNoColor>();
  // Different indices for the two sides let the test tell which one a request used: 2 for right, 1
  // for left.
  lid->R_OutLineIndex = 2;
  lid->L_OutLineIndex = 1;
  RunToFirstTask();
  EXPECT_EQ(level->_OutLineManager_Local.get(), outlines);
  EXPECT_EQ(OutLineManager_Local::OfCurrentLevel(), outlines);
  EXPECT_EQ(outlines->ShownOutline(), -1);
  lid->Initilaize();
  // The outline is checked 0.3 s after Initilaize, not straight after the call.
  Advance(0.3f);
  EXPECT_EQ(outlines->ShownOutline(), 2);
  lid->Is_Mirrored = true;
  lid->Initilaize();
  Advance(0.3f);
  EXPECT_EQ(outlines->ShownOutline(), 1) << "the mirrored layer asks for the left outline";
  // The outline shown before, 1, stays because no new request replaces it.
  lid->L_OutLineIndex = -10;
  lid->Initilaize();
  Advance(0.3f);
  EXPECT_EQ(outlines->ShownOutline(), 1) << "no outline index: the request is not sent";
  // This static callback outlives the test and ResetGameStatics does not clear it, so it is
  // emptied by hand.
  MaskItemOutlines::Actiavte = nullptr;
}

TEST_F(LevelRunTest, ALevelWithoutOutlinesHasNone) {
  Build(1);
  RunToFirstTask();
  EXPECT_EQ(level->_OutLineManager_Local.get(), nullptr);
  EXPECT_EQ(OutLineManager_Local::OfCurrentLevel(), nullptr);
  // The callback is set even when the level has no outline manager, so calling it must be
  // harmless.
  ASSERT_TRUE(MaskItemOutlines::Actiavte);
  MaskItemOutlines::Actiavte(0);  // answered by nobody, quietly
  MaskItemOutlines::Actiavte = nullptr;
}

TEST_F(LevelRunTest, LevelType02ResetsThePrimerSpotsWhenItStarts) {
  Build<Level_Type_02>(1);
  bw::GameObject* spotsObj = MakeShown("PrimerSpots", charObj);
  auto* spots = spotsObj->AddComponent<PrimerSpots_ActivationManager>();
  bw::GameObject* spot = MakeShown("Spot", spotsObj);
  spots->ActiveSpots.emplace_back(spot);
  // A non-zero task and a visible spot give the level's start something to reset: 3 goes back to 0
  // and the spot is hidden.
  spots->Currenttask = 3;
  character->_PrimerApplymanager = spots;
  RunToFirstTask();
  EXPECT_EQ(spots->Currenttask, 0);
  EXPECT_FALSE(spot->activeSelf());
}

}  // namespace
}  // namespace game::test
