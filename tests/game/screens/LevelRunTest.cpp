// The running level as the screens and tasks reach it: through LevelRun (the locator's
// CurrentLevel), never through the level's own class. A fake level counts the calls, so each case
// fails when its call is not made.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/common/LevelRun.h"
#include "game/core/LevelManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_GameplayExit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "game/tasks/Tast_Activeitems_Locally.h"

namespace game::test {
namespace {

// Puts the real screens, a task and the save's hub in front of a running level and checks which
// calls and answers pass between them. The level is reached once a test stores it in
// refs->CurrentLevel, so the same objects can be tried before and after that. The last two tests
// cover the way in: the gameplay screen calls LevelStarter::Current, which LevelManager sets when
// it wakes and clears when it is destroyed. That static pointer outlives a single test, so each of
// them ends with it null.
class FakeLevel : public LevelRun {
  BW_COMPONENT(FakeLevel, LevelRun)
 public:
  // The first two fields count calls; the other three are answers that a test changes between
  // calls.
  int next = 0;
  int previous = 0;
  int hearts = 0;
  bool canStepBack = true;
  bool finished = false;
  void NextTask() override { ++next; }
  void PriviousTask() override { ++previous; }
  int LevelHeartCount() const override { return hearts; }
  bool CanStepBack() const override { return canStepBack; }
  bool LookFinished() const override { return finished; }
};

class LevelRunTest : public GameSceneTest {
 protected:
  // CurrentLevel is left unset here, so each test decides when the level becomes known.
  LevelRunTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    level = MakeShown("Level")->AddComponent<FakeLevel>();
  }
  ReferenceManager* refs{};
  FakeLevel* level{};
};

TEST_F(LevelRunTest, PreviousOnTheScreenStepsTheRunningLevelBack) {
  auto* screen = MakeShown("GamePlay")->AddComponent<UI_GamePlay>();
  screen->PreviousPressed();
  EXPECT_EQ(level->previous, 0) << "no level has published itself yet";
  refs->CurrentLevel = level;
  screen->PreviousPressed();
  EXPECT_EQ(level->previous, 1);
  // The forward counter is checked as well, to catch a press wired to the wrong direction.
  EXPECT_EQ(level->next, 0);
}

// Where the level cannot step back, Previous is dimmed (not interactable, its disabled tint) and a
// press changes nothing; where it can, it is plain and works.
TEST_F(LevelRunTest, PreviousIsDimmedAndInertWhereTheLevelCannotStepBack) {
  bw::GameObject* screenObj = Make("GamePlay");
  auto* screen = screenObj->AddComponent<UI_GamePlay>();
  bw::GameObject* previousObj = Make("PreviousButton", screenObj);
  auto* image = previousObj->AddComponent<bw::UiImage>();
  auto* button = previousObj->AddComponent<bw::Button>();
  // Bound before the screen is shown, so the button is there from its first active frame.
  screen->PreviousTaskButton.Reset(button);
  Show(screenObj);
  refs->CurrentLevel = level;
  struct Case {
    bool can;
    int presses;  // PriviousTask calls a press makes
  };
  // Going false, true, false checks both changes, including that the button dims again after it
  // has worked.
  for (Case c : {Case{false, 0}, Case{true, 1}, Case{false, 0}}) {
    level->canStepBack = c.can;
    level->previous = 0;
    // The button takes its state from the level during a frame, not at the moment the answer
    // changes.
    Frames(1);
    EXPECT_EQ(button->interactable, c.can);
    EXPECT_EQ(image->EffectiveColor().a < 0.99f, !c.can) << "dimmed only where it cannot go back";
    // This call goes past the button, so the screen itself has to refuse when the level cannot
    // step back.
    screen->PreviousPressed();
    EXPECT_EQ(level->previous, c.presses);
    EXPECT_EQ(button->ScriptPress(), c.can) << "a scripted press fails on the dimmed button";
  }
  refs->CurrentLevel = nullptr;
  Frames(1);
  EXPECT_FALSE(button->interactable) << "no level: nothing to go back to";
}

// The exit confirmation says what leaving does to the look as it stands.
TEST_F(LevelRunTest, TheExitPanelSaysWhetherTheLookIsFinished) {
  bw::GameObject* screenObj = Make("GamePlay");
  auto* screen = screenObj->AddComponent<UI_GamePlay>();
  bw::GameObject* panelObj = Make("ExitPanel", screenObj);
  auto* panel = panelObj->AddComponent<UI_GameplayExit>();
  panel->BodyText.Reset(Make("Body", panelObj)->AddComponent<bw::Text>());
  screen->uI_GameplayExit.Reset(panel);
  Show(screenObj);
  refs->CurrentLevel = level;
  for (bool finished : {false, true, false}) {
    level->finished = finished;
    // Closed before each round, so ExitGamePlay has to open the panel and choose the text afresh.
    panelObj->SetActive(false);
    screen->ExitGamePlay();
    EXPECT_TRUE(panelObj->activeSelf());
    EXPECT_EQ(panel->BodyText->text, finished ? panel->FinishedText : panel->UnfinishedText);
  }
  // The loop compares the panel with its own fields and would pass with the two wordings
  // exchanged. "isn't finished" also contains "finished", hence the second check.
  EXPECT_NE(panel->FinishedText.find("finished"), std::string::npos);
  EXPECT_EQ(panel->FinishedText.find("isn't"), std::string::npos);
}

TEST_F(LevelRunTest, TheHubAnswersTheSaveWithTheHeartsOfTheRunningLevel) {
  bw::GameObject* hubObj = Make("Hub");
  hubObj->AddComponent<UI_Handler>()->isPersistant = false;
  auto* save = hubObj->AddComponent<GameInfo_jsonData>();
  Show(hubObj);
  // Hub and save sit on one object; the save must have found the hub before it can be asked for
  // hearts.
  ASSERT_NE(save->Hub(), nullptr);
  level->hearts = 7;
  // The fake already holds 7 hearts, so 0 shows that an unpublished level is not consulted.
  EXPECT_EQ(save->Hub()->CurrentLevelHeartCount(), 0) << "no running level";
  refs->CurrentLevel = level;
  EXPECT_EQ(save->Hub()->CurrentLevelHeartCount(), 7);
  level->hearts = 3;
  EXPECT_EQ(save->Hub()->CurrentLevelHeartCount(), 3) << "read when asked, not kept";
}

TEST_F(LevelRunTest, APassOnTaskGoesOnWithTheRunningLevel) {
  refs->CurrentLevel = level;
  auto* task = Make("PassOn")->AddComponent<Tast_Activeitems_Locally>();
  // With no items assigned, the task moves on inside this call, without waiting for a frame.
  task->Initializetask();
  EXPECT_EQ(level->next, 1);
  EXPECT_EQ(level->previous, 0);
}

struct FakeStarter : LevelStarter {
  int starts = 0;
  void StartLevel() override { ++starts; }
};

TEST_F(LevelRunTest, ShowingTheGameplayScreenStartsTheLevelThroughTheStarter) {
  auto* screen = Make("GamePlay")->AddComponent<UI_GamePlay>();
  FakeStarter starter;
  LevelStarter::Current = &starter;
  screen->ActivatemainMenu();
  // Cleared because the starter lives on this test's stack, and because the second showing needs
  // the case without one.
  LevelStarter::Current = nullptr;
  EXPECT_EQ(starter.starts, 1);
  screen->ActivatemainMenu();  // no starter: the screen shows and nothing starts
  EXPECT_EQ(starter.starts, 1);
}

TEST_F(LevelRunTest, TheLevelManagerIsTheStarterWhileItLives) {
  // A pointer left behind by an earlier test would make the checks below meaningless.
  ASSERT_EQ(LevelStarter::Current, nullptr);
  bw::GameObject* managerObj = Make("LevelManager");
  auto* manager = managerObj->AddComponent<LevelManager>();
  EXPECT_EQ(LevelStarter::Current, nullptr) << "set when it wakes";
  // Made hidden, so its being active later comes from StartLevel.
  bw::GameObject* levelObj = Make("Day1", managerObj);
  manager->CurrentLevelObj = levelObj;
  Show(managerObj);
  ASSERT_EQ(LevelStarter::Current, manager);
  LevelStarter::Current->StartLevel();
  EXPECT_TRUE(levelObj->activeSelf()) << "the manager shows the level about to run";
  world->Destroy(managerObj);
  // The destruction is carried out with the frame; only then is the pointer expected to be gone.
  Frames(1);
  EXPECT_EQ(LevelStarter::Current, nullptr);
}

}  // namespace
}  // namespace game::test
