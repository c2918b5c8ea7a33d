// A style's task runner: one pass over its entries, passing over Skip entries on the first pass and
// Skip_L entries on the mirrored one, then back to the level.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/common/LevelRun.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/tasks/Task_Base.h"

namespace game::test {
namespace {

std::vector<std::string> started;

class RecordingTask : public Task_Base {
  BW_COMPONENT(RecordingTask, Task_Base)
 public:
  void Initializetask() override { started.push_back(gameObject()->name()); }
};

class CountingLevel : public LevelRun {
  BW_COMPONENT(CountingLevel, LevelRun)
 public:
  int nexts = 0;
  void NextTask() override { ++nexts; }
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
};

class DIYRunnerTest : public GameSceneTest {
 protected:
  DIYRunnerTest() {
    started.clear();
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    level = MakeShown("Level")->AddComponent<CountingLevel>();
    refs->CurrentLevel = level;
    runner = MakeShown("Style")->AddComponent<DIY_Level_Type_03>();
  }
  // Five entries; flags per entry as (Skip, Skip_L).
  void Entries(std::vector<std::pair<bool, bool>> flags) {
    for (size_t i = 0; i < flags.size(); ++i) {
      auto* task = MakeShown("T" + std::to_string(i), runner->gameObject())->AddComponent<RecordingTask>();
      runner->Alltasks_New.push_back({bw::Ref<Task_Base>(task), flags[i].first, flags[i].second});
    }
  }
  // Runs NextTask until the level has been handed back to (each call starts at most one task).
  void RunToEnd() {
    for (int guard = 0; guard < 20 && level->nexts == 0; ++guard) runner->NextTask();
  }

  ReferenceManager* refs{};
  CountingLevel* level{};
  DIY_Level_Type_03* runner{};
};

TEST_F(DIYRunnerTest, TheFirstPassSkipsSkipEntriesAndTheMirroredPassSkipL) {
  struct Case {
    bool left;
    std::vector<std::string> order;
  };
  const Case cases[] = {{false, {"T0", "T1", "T3"}}, {true, {"T0", "T1", "T2", "T4"}}};
  for (const Case& c : cases) {
    started.clear();
    for (const auto& child : runner->gameObject()->children()) world->Destroy(child.get());
    runner->Alltasks_New.clear();
    Frames(1);
    level->nexts = 0;
    runner->CurrentTask_Count = 0;
    runner->IsLeft = c.left;
    Entries({{false, false}, {false, false}, {true, false}, {false, true}, {true, false}});
    RunToEnd();
    EXPECT_EQ(started, c.order) << (c.left ? "mirrored" : "first") << " pass";
    EXPECT_EQ(level->nexts, 1);
    EXPECT_EQ(runner->CurrentTask_Count, 5) << "the count only grows, to the end of the list";
    EXPECT_EQ(runner->TasksOfThisPass().size(), c.order.size());
  }
}

TEST_F(DIYRunnerTest, AStyleWithoutTasksHandsBackToTheLevelAtOnce) {
  runner->NextTask();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(level->nexts, 1);
}

// A task that asks for the next one while it starts (the first pass's blush does) is not started
// again: the count has moved on before it starts.
class HandingOnTask : public Task_Base {
  BW_COMPONENT(HandingOnTask, Task_Base)
 public:
  void Initializetask() override {
    started.push_back(gameObject()->name());
    DIY_Level_Type_03::RunnerOf(*this)->NextTask();
  }
};

TEST_F(DIYRunnerTest, ATaskThatHandsOnWhileStartingRunsOnce) {
  Entries({{false, false}});
  auto* hand = MakeShown("Blush", runner->gameObject())->AddComponent<HandingOnTask>();
  runner->Alltasks_New.push_back({bw::Ref<Task_Base>(hand), false, false});
  runner->NextTask();  // T0
  runner->NextTask();  // the blush, which hands on to the level
  EXPECT_EQ(started, (std::vector<std::string>{"T0", "Blush"}));
  EXPECT_EQ(level->nexts, 1);
}

TEST_F(DIYRunnerTest, APreparedStylePointsAtItsFirstTaskWithoutStartingIt) {
  Entries({{false, false}, {false, false}});
  runner->setNextTask_Dummy();
  ASSERT_TRUE(runner->CurrentTask);
  EXPECT_EQ(runner->CurrentTask->gameObject()->name(), "T0");
  EXPECT_TRUE(started.empty());
}

}  // namespace
}  // namespace game::test
