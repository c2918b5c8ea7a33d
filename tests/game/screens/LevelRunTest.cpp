// The running level as the screens and tasks reach it: through LevelRun (the locator's
// CurrentLevel), never through the level's own class. A fake level counts the calls, so each case
// fails when its call is not made.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/common/LevelRun.h"
#include "game/core/LevelManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_GamePlay.h"
#include "game/tasks/Tast_Activeitems_Locally.h"

namespace game::test {
namespace {

class FakeLevel : public LevelRun {
  BW_COMPONENT(FakeLevel, LevelRun)
 public:
  int next = 0;
  int previous = 0;
  int hearts = 0;
  void NextTask() override { ++next; }
  void PriviousTask() override { ++previous; }
  int LevelHeartCount() const override { return hearts; }
};

class LevelRunTest : public GameSceneTest {
 protected:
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
  EXPECT_EQ(level->next, 0);
}

TEST_F(LevelRunTest, TheHubAnswersTheSaveWithTheHeartsOfTheRunningLevel) {
  bw::GameObject* hubObj = Make("Hub");
  hubObj->AddComponent<UI_Handler>()->isPersistant = false;
  auto* save = hubObj->AddComponent<GameInfo_jsonData>();
  Show(hubObj);
  ASSERT_NE(save->Hub(), nullptr);
  level->hearts = 7;
  EXPECT_EQ(save->Hub()->CurrentLevelHeartCount(), 0) << "no running level";
  refs->CurrentLevel = level;
  EXPECT_EQ(save->Hub()->CurrentLevelHeartCount(), 7);
  level->hearts = 3;
  EXPECT_EQ(save->Hub()->CurrentLevelHeartCount(), 3) << "read when asked, not kept";
}

TEST_F(LevelRunTest, APassOnTaskGoesOnWithTheRunningLevel) {
  refs->CurrentLevel = level;
  auto* task = Make("PassOn")->AddComponent<Tast_Activeitems_Locally>();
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
  LevelStarter::Current = nullptr;
  EXPECT_EQ(starter.starts, 1);
  screen->ActivatemainMenu();  // no starter: the screen shows and nothing starts
  EXPECT_EQ(starter.starts, 1);
}

TEST_F(LevelRunTest, TheLevelManagerIsTheStarterWhileItLives) {
  ASSERT_EQ(LevelStarter::Current, nullptr);
  bw::GameObject* managerObj = Make("LevelManager");
  auto* manager = managerObj->AddComponent<LevelManager>();
  EXPECT_EQ(LevelStarter::Current, nullptr) << "set when it wakes";
  bw::GameObject* levelObj = Make("Day1", managerObj);
  manager->CurrentLevelObj = levelObj;
  Show(managerObj);
  ASSERT_EQ(LevelStarter::Current, manager);
  LevelStarter::Current->StartLevel();
  EXPECT_TRUE(levelObj->activeSelf()) << "the manager shows the level about to run";
  world->Destroy(managerObj);
  Frames(1);
  EXPECT_EQ(LevelStarter::Current, nullptr);
}

}  // namespace
}  // namespace game::test
