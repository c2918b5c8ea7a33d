// The task base: main-task analytics and bookkeeping, the completion event, the character's
// clean-up when a task finishes, the eye set-up, and what a task takes when it starts.
#include <gtest/gtest.h>

#include "TaskSceneFixture.h"
#include "game/persistence/GamePrefs.h"
#include "game/tasks/StepDIY.h"
#include "game/tasks/SubStepDIY.h"
#include "game/tasks/Task_Base.h"

namespace game::test {
namespace {

// Drives single tasks by hand, with no level running: the tests call Initializetask, TaskFinished
// or EyeSetup directly and read the outcome from shared state, namely the names in refs, the
// character's colour targets, the static eye state and the recorded design events. Only the last
// test lets a frame run, because what it checks has not yet happened when AddTask returns.
class Task_BaseTest : public TaskSceneTest {};

TEST_F(Task_BaseTest, AMainTaskReportsItsStartAndCompletionWithTheLevelEvent) {
  world->preferences()->SetInt("LevelPref", 4);
  auto* task = AddTask<Task_Base>("Blush", ScratchMode::Erase);
  task->isMainTask = true;
  task->analyticsInfo = "BlushOn";
  // A different name is put in first so the order shows: starting must save the old name to
  // previousTaskName before writing its own, or both would read BlushOn.
  refs->MainTaskName = "Foundation";
  task->Initializetask();
  EXPECT_EQ(refs->previousTaskName, "Foundation");
  EXPECT_EQ(refs->MainTaskName, "BlushOn");
  task->TaskFinished();
  EXPECT_EQ(DesignEvents(),
            (std::vector<std::string>{"GameDataV3:Level_4:BlushOn:start", "GameDataV3:Level_4:BlushOn:complete"}));
}

TEST_F(Task_BaseTest, OtherTasksReportNothingButTheDynamicCompletion) {
  auto* task = AddTask<Task_Base>("Step", ScratchMode::Erase);
  task->analyticsInfo = "Liner";
  refs->MainTaskName = "Eyes";
  task->Initializetask();
  task->TaskFinished();
  EXPECT_TRUE(DesignEvents().empty());
  EXPECT_EQ(refs->MainTaskName, "Eyes");
  task->taskCompleteEventDynamic();
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:Level_1:Liner:complete"});
}

TEST_F(Task_BaseTest, ASubStepTaskEndsItsDiyStepWhenItFinishes) {
  auto* task = AddTask<Task_Base>("Liner", ScratchMode::Erase);
  auto* step = MakeShown("Runner")->AddComponent<StepDIY>();
  task->gameObject()->AddComponent<SubStepDIY>()->parentStepDIY = step;
  task->TaskFinished();
  EXPECT_EQ(step->Curent_step_number, 0) << "only a task counted as a sub-step ends it";
  // The flag is read when the task finishes, so the same task can be finished again after setting
  // it, and the step then goes from 0 to 1.
  task->CountAsSubStep = true;
  task->TaskFinished();
  EXPECT_EQ(step->Curent_step_number, 1);
}

TEST_F(Task_BaseTest, FinishingATaskClearsTheCharactersColourTargets) {
  auto* task = AddTask<Task_Base>("Step", ScratchMode::Erase);
  character->SetNewColorDependentSprites({masks->collection[0]->spriteRenderer});
  task->TaskFinished();
  EXPECT_TRUE(character->Current_ColorChangeableSprite.empty());
}

TEST_F(Task_BaseTest, EyeSetupSetsTheEyesAndSpendsTheIconUpdateOnce) {
  auto* plain = AddTask<Task_Base>("Plain", ScratchMode::Erase);
  plain->eyesState = EyesState::Close;
  plain->EyeSetup();
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Close);
  // The one-time flag starts true and is cleared only for a task with UpdateIconProgress, while
  // the eye state is written in both cases.
  EXPECT_TRUE(plain->OnetImeProgressupdate);
  auto* icons = AddTask<Task_Base>("Icons", ScratchMode::Erase);
  icons->UpdateIconProgress = true;
  icons->eyesState = EyesState::Open;
  icons->EyeSetup();
  EXPECT_FALSE(icons->OnetImeProgressupdate);
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Open);
}

TEST_F(Task_BaseTest, StartingWritesToggleAndTakesTheSurfaceMeter) {
  auto* task = AddTask<Task_Base>("Step", ScratchMode::Erase);
  EXPECT_FALSE(prefs::HasKey("Toggle"));
  Frames(1);
  EXPECT_EQ(world->preferences()->GetInt("Toggle"), 1);
  // The task is given no meter here, so it takes the scene's one within its first frame.
  EXPECT_EQ(task->_MaskSurfaceProgress.get(), meter);
}

}  // namespace
}  // namespace game::test
