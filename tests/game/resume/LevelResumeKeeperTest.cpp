// The keeper in the level flow: it installs itself in the level's hooks and leaves them when it goes,
// keeps the newest of saves that come quickly one after another, keeps only tasks that can be
// resumed at, reads back what it wrote, and forgets it (the file goes).
#include <gtest/gtest.h>

#include <filesystem>

#include "../painting/PaintingFixture.h"
#include "game/common/StudioSession.h"
#include "game/core/LevelProgress.h"
#include "game/core/Level_Base1.h"
#include "game/resume/LevelResume_Keeper.h"
#include "game/tasks/Task_Base.h"

namespace game::test {
namespace {

class LevelResumeKeeperTest : public PaintingTest {
 protected:
  LevelResume_Keeper* MakeKeeper() { return world->CreateObject("ResumeOffer")->AddComponent<LevelResume_Keeper>(); }

  Level_Base1* MakeLevel(int tasks) {
    bw::GameObject* root = world->CreateObject("Level_01");
    auto* level = root->AddComponent<Level_Base1>();
    for (int i = 0; i < tasks; ++i)
      level->Alltasks.emplace_back(world->CreateObject("Task_" + std::to_string(i), root)->AddComponent<Task_Base>());
    level->ActualLevelID = 4;
    return level;
  }

  std::filesystem::path File() const { return data.path() / LevelResume_Record::FileName; }
};

TEST_F(LevelResumeKeeperTest, SavesKeepTheNewestAndOnlyTasksToResumeAt) {
  LevelResume_Keeper* keeper = MakeKeeper();
  ASSERT_TRUE(LevelProgress::TaskEnded);
  Level_Base1* level = MakeLevel(4);
  for (int nothingDone : {0, 4, -1}) keeper->SaveAfterTask(*level, nothingDone);
  keeper->WaitForWrite();
  EXPECT_FALSE(std::filesystem::exists(File())) << "no task to resume at";

  // Through the level's own hook, twice in a row: the second waits for the first, and wins.
  LevelProgress::TaskEnded(*level, 1);
  LevelProgress::TaskEnded(*level, 2);
  keeper->WaitForWrite();
  auto kept = ReadLevelResume(File());
  ASSERT_TRUE(kept.ok()) << kept.message();
  ASSERT_TRUE(kept.value().has_value());
  EXPECT_EQ(kept.value()->TaskIndex, 2);
  EXPECT_EQ(kept.value()->LevelName, "Level_01");
  EXPECT_EQ(kept.value()->ActualLevelID, 4);
  EXPECT_EQ(kept.value()->Tasks, (std::vector<std::string>{"Task_0", "Task_1", "Task_2", "Task_3"}));
  EXPECT_GE(keeper->WritesDone(), 1);

  const auto& stored = keeper->Stored();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->TaskIndex, 2);
  // No start was asked for: a level that starts plays from its beginning.
  EXPECT_FALSE(keeper->TakeStart(*level));

  keeper->SaveAfterTask(*level, 3);
  keeper->Forget("the level was left");
  EXPECT_FALSE(std::filesystem::exists(File())) << "a save waiting when the level is left is dropped";
  EXPECT_FALSE(keeper->Stored().has_value());
}

// A studio look pays nothing and shows no advertisement; kept, it would come back as the ordinary
// DIY level with both, so it is never kept.
TEST_F(LevelResumeKeeperTest, AStudioLookIsNotKept) {
  LevelResume_Keeper* keeper = MakeKeeper();
  Level_Base1* level = MakeLevel(3);
  studio::Begin();
  keeper->SaveAfterTask(*level, 1);
  studio::End();
  keeper->WaitForWrite();
  EXPECT_FALSE(std::filesystem::exists(File()));
  keeper->SaveAfterTask(*level, 1);
  keeper->WaitForWrite();
  EXPECT_TRUE(std::filesystem::exists(File())) << "outside the studio the level is kept";
}

TEST_F(LevelResumeKeeperTest, AKeeperThatGoesLeavesTheLevelFlowAsItWas) {
  LevelResume_Keeper* keeper = MakeKeeper();
  Level_Base1* level = MakeLevel(3);
  keeper->SaveAfterTask(*level, 1);
  world->Destroy(keeper->gameObject());
  world->FlushDestroys();
  EXPECT_FALSE(LevelProgress::TaskEnded);
  EXPECT_FALSE(LevelProgress::Starting);
  EXPECT_FALSE(LevelProgress::Completed);
  EXPECT_TRUE(std::filesystem::exists(File())) << "what was waiting is written before the keeper goes";
}

TEST_F(LevelResumeKeeperTest, AnUnusableFileIsSetAsideOnce) {
  bw::test::WriteText(File(), "{\"Version\": 1, \"Route\": \"start\", \"LevelName\"");
  LevelResume_Keeper* keeper = MakeKeeper();
  EXPECT_FALSE(keeper->Stored().has_value());
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(std::filesystem::exists(data.path() / (LevelResume_Record::FileName + ".corrupt")));
}

}  // namespace
}  // namespace game::test
