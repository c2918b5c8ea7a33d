// The masking task: its progress gate with the strict threshold in both modes, the fresh surface
// it reads right after starting, the item it paints and the instructions it runs at start and
// finish, its tool, and that a finished task stops watching.
#include <gtest/gtest.h>

#include "TaskSceneFixture.h"
#include "game/camera/CameraStates_Manager.h"
#include "game/tasks/Task_Masking.h"

namespace game::test {
namespace {

// Checks the painting gate in two ways. Some tests give the task a free meter and write numbers
// into it, which reaches exact limits; others paint the real surface and let the scene's meter
// measure it. Either way the task compares its meter with the limit in its frame updates, so a
// test sets a value, lets a frame run, then waits for Next to appear. Initializetask opens a run
// and TaskFinished ends it, after which the meter is no longer watched.
class Task_MaskingTest : public TaskSceneTest {
 protected:
  // A meter of its own, not measuring any surface, so a test can put any value in it.
  MaskSurfaceProgress* FreeMeter(Task_Masking* task) {
    // Assigned before the task's first frame, and it stays in use: the gate tests read their own
    // values back from the task afterwards.
    auto* free = MakeShown("FreeMeter")->AddComponent<MaskSurfaceProgress>();
    task->_MaskSurfaceProgress = free;
    return free;
  }
};

struct GateCase {
  const char* name;
  ScratchMode mode;
  // The share of the surface that is covered, not the share painted by the player. Erase starts at
  // 0 and rises, while Restore starts at 1 and falls, so its painted share is 1 minus this.
  float meterValue;
  bool nextShown;
};

class ProgressGateTest : public Task_MaskingTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ProgressGateTest, NextIsEnabledOnlyWhenThePaintedSharePassesAQuarter) {
  auto* task = AddTask<Task_Masking>("Task", GetParam().mode);
  MaskSurfaceProgress* free = FreeMeter(task);
  task->Initializetask();
  // Written after Initializetask, because starting a task resets the meter.
  free->currentProgress = GetParam().meterValue;
  Frames(1);
  Advance(0.6f);
  EXPECT_EQ(screen->NextShown(), GetParam().nextShown);
  // OneTime stays true while the task is still waiting for enough paint, so it is the opposite of
  // the Next button here.
  EXPECT_EQ(task->OneTime, !GetParam().nextShown) << "the gate stops once passed";
  EXPECT_FLOAT_EQ(task->Progress, GetParam().meterValue);
  EXPECT_FLOAT_EQ(task->CurrentTask_Progress, GetParam().meterValue);
}

INSTANTIATE_TEST_SUITE_P(Shares, ProgressGateTest,
                         ::testing::Values(GateCase{"erase_quarter_exactly", ScratchMode::Erase, 0.25f, false},
                                           GateCase{"erase_just_above", ScratchMode::Erase, 0.2501f, true},
                                           GateCase{"erase_nothing", ScratchMode::Erase, 0, false},
                                           GateCase{"erase_all", ScratchMode::Erase, 1, true},
                                           GateCase{"restore_fresh", ScratchMode::Restore, 1, false},
                                           GateCase{"restore_quarter_wiped", ScratchMode::Restore, 0.75f, false},
                                           GateCase{"restore_just_more", ScratchMode::Restore, 0.7499f, true},
                                           GateCase{"restore_all_wiped", ScratchMode::Restore, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Task_MaskingTest, OnceNextIsShownLessPaintDoesNotHideIt) {
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase);
  MaskSurfaceProgress* free = FreeMeter(task);
  task->Initializetask();
  free->currentProgress = 0.6f;
  Frames(1);
  // Below the limit again: a gate still watching would hide Next at this value, as the next test
  // shows, but this one stopped at 0.6.
  free->currentProgress = 0.1f;
  Advance(1.0f);
  EXPECT_TRUE(screen->NextShown());
}

TEST_F(Task_MaskingTest, WhileBelowTheThresholdNextIsKeptHidden) {
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase);
  MaskSurfaceProgress* free = FreeMeter(task);
  task->Initializetask();
  free->currentProgress = 0.1f;
  // The request alone does not last: the watching task takes Next away again while the meter is at
  // 0.1.
  screen->EnableNextButton();  // somebody else asks for Next
  Advance(1.0f);
  EXPECT_FALSE(screen->NextShown());
  EXPECT_TRUE(task->OneTime);
}

TEST_F(Task_MaskingTest, StartingResetsTheLimitBrushAndMeter) {
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase);
  // Wrong values are put in on purpose, so the checks below can only pass if starting overwrites
  // them.
  task->CurrentTask_MinProgressLimit = 0.9f;
  task->BrushSize = 1;
  meter->isCompleted = true;
  // No frame has run yet, so the task has not taken the scene's meter and it is set by hand.
  task->_MaskSurfaceProgress = meter;
  task->Initializetask();
  EXPECT_FLOAT_EQ(task->CurrentTask_MinProgressLimit, 0.25f);
  EXPECT_FLOAT_EQ(task->BrushSize, 3);
  EXPECT_FALSE(meter->isCompleted);
  EXPECT_TRUE(task->OneTime);
}

TEST_F(Task_MaskingTest, TheFreshSurfaceIsReadRightAfterStartingAndPaintingOpensNext) {
  auto* erase = AddTask<Task_Masking>("Erase", ScratchMode::Erase, 0);
  auto* restore = AddTask<Task_Masking>("Restore", ScratchMode::Restore, 1);
  Frames(1);  // the tasks start and take the mask manager's meter
  ASSERT_EQ(restore->ProgressMeter(), meter);

  // No frame runs between this call and the check below, so the meter has to be brought up to date
  // by the start itself.
  restore->Initializetask();
  EXPECT_FLOAT_EQ(meter->currentProgress, 1) << "a fresh Restore surface reads 1 in the same frame";
  Frames(1);
  EXPECT_FLOAT_EQ(restore->Progress, 1);
  // Six of 25 cells leave the meter at 0.76, just short of the limit.
  Paint(6);  // 24 % wiped
  Advance(0.6f);
  EXPECT_FALSE(screen->NextShown());
  // Painting a cell twice adds nothing: the total is 7 of 25 cells, not 13, so the meter reads
  // 0.72.
  Paint(7);  // the first 7 cells again: 28 % wiped
  Advance(0.6f);
  EXPECT_TRUE(screen->NextShown());
  EXPECT_NEAR(meter->currentProgress, 0.72f, 1e-6);

  // Finishing completes the layer in its own mode, so the meter ends at 0 for Restore and at 1 for
  // Erase.
  restore->TaskFinished();
  EXPECT_FLOAT_EQ(meter->currentProgress, 0) << "a finished Restore layer is wiped";
  erase->Initializetask();
  EXPECT_FLOAT_EQ(meter->currentProgress, 0) << "a fresh Erase surface reads 0, not the last task's value";
  EXPECT_EQ(manager->ScratchTexture.get(), masks->collection[0]->spriteRenderer.get());
  erase->TaskFinished();
  EXPECT_FLOAT_EQ(meter->currentProgress, 1) << "a finished Erase layer is filled";
}

TEST_F(Task_MaskingTest, AFinishedTaskDoesNotOpenNextForTheTaskAfterIt) {
  auto* paint = AddTask<Task_Masking>("Paint", ScratchMode::Erase, 0);
  auto* menu = AddTask<Task_Base>("Menu", ScratchMode::Erase);
  Frames(1);
  paint->Initializetask();
  // One cell is 4 %, too little to open Next, so the task is still watching when it is finished.
  Paint(1);
  Frames(1);
  paint->TaskFinished();  // Next forced early: the surface is filled and reads "all painted"
  menu->Initializetask();
  // The meter now reads 1, far above the limit. If the finished task still compared it, Next would
  // appear during this wait.
  Advance(0.8f);
  EXPECT_FALSE(screen->NextShown()) << "the next task has not asked for Next";
}

TEST_F(Task_MaskingTest, TheCameraFramesTheTasksState) {
  auto* cams = MakeShown("Cameras")->AddComponent<CameraStates_Manager>();
  auto* task = AddTask<Task_Masking>("Lips", ScratchMode::Erase, 0);
  task->CamState = CamStates::Lips;
  // Lets the camera manager and the task start before the task asks for its view.
  Frames(1);
  task->Initializetask();
  EXPECT_EQ(cams->CurrentCamState, CamStates::Lips);
}

TEST_F(Task_MaskingTest, TheTaskPaintsTheItemOfItsSlotAndShowsIt) {
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase, 1);
  Frames(1);
  CharItem_Base* item = masks->collection[1].get();
  task->Initializetask();
  EXPECT_EQ(task->spriteRenderer.get(), item->spriteRenderer.get());
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(surface->SurfaceRenderer.get(), item->spriteRenderer.get());
  // With its own copy, what is set on the material while painting does not reach other sprites
  // that share the original.
  EXPECT_TRUE(item->spriteRenderer->hasOwnMaterial()) << "the painted sprite has its own material copy";
}

TEST_F(Task_MaskingTest, AMissingSlotOrItemKeepsTheAuthoredRenderer) {
  auto* authored = MakeShown("Authored")->AddComponent<bw::SpriteRenderer>();
  // Two ways to find no item: first slot 5, which the mask list does not have, then a valid slot
  // of a kind with no item in the scene.
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase, 5);
  task->spriteRenderer = authored;
  task->InitializeTask(character);
  EXPECT_EQ(task->spriteRenderer.get(), authored);
  task->ItemToMask = CharacterItems::Glasses;
  task->ID = 0;
  task->InitializeTask(character);
  EXPECT_EQ(task->spriteRenderer.get(), authored);
}

TEST_F(Task_MaskingTest, StartAndFinishInstructionsShowItemsAndObjects) {
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase, 0);
  auto* skin = static_cast<Skin*>(skins->collection[0].get());
  // Differs from both None and Close, so the test can tell untouched eyes at the start from the
  // change made at the finish.
  skin->eyesState = EyesState::Blinking;
  bw::GameObject* showAtStart = Make("ShowAtStart");
  bw::GameObject* hideAtStart = MakeShown("HideAtStart");
  bw::GameObject* showAtEnd = Make("ShowAtEnd");
  bw::GameObject* hideAtEnd = MakeShown("HideAtEnd");
  // The last field switches an instruction on. False means it is passed over, not that the item
  // gets hidden.
  task->AtStart = {{CharacterItems::EyeShadeMasks_R, EyesState::None, 1, false},
                   {CharacterItems::Skin_WithMakeUP, EyesState::None, 0, true}};
  task->AtStart_Objs_Active.emplace_back(showAtStart);
  task->AtStart_Objs_Deactive.emplace_back(hideAtStart);
  // The scene has no Glasses item, so finishing also has to get past an instruction with no target
  // and still switch the objects below.
  task->AfterNext = {{CharacterItems::Skin_WithMakeUP, EyesState::Close, 0, true},
                     {CharacterItems::Glasses, EyesState::Open, 0, true}};
  task->AfterNext_Objs_Active.emplace_back(showAtEnd);
  task->AfterNext_Objs_DeActive.emplace_back(hideAtEnd);
  Frames(1);

  task->Initializetask();
  EXPECT_FALSE(masks->collection[1]->gameObject()->activeSelf()) << "an instruction with state false is skipped";
  EXPECT_TRUE(skin->gameObject()->activeSelf()) << "the skin item is initialised";
  EXPECT_EQ(skin->eyesState, EyesState::Blinking) << "eye state None leaves the skin's eyes alone";
  EXPECT_TRUE(showAtStart->activeSelf());
  EXPECT_FALSE(hideAtStart->activeSelf());
  // The finish lists must stay untouched until TaskFinished.
  EXPECT_FALSE(showAtEnd->activeSelf());

  task->TaskFinished();
  EXPECT_EQ(skin->eyesState, EyesState::Close);
  EXPECT_TRUE(showAtEnd->activeSelf());
  EXPECT_FALSE(hideAtEnd->activeSelf());
  EXPECT_FALSE(task->OneTime) << "a finished task stops watching";
}

TEST_F(Task_MaskingTest, StartingActivatesTheTasksToolAndTheHighlightObject) {
  bw::GameObject* highlight = MakeShown("Highlight");
  // Put into refs before the task's first frame, so it is there when the task picks it up.
  refs->DummyHilghlighObject = highlight;
  auto* task = AddTask<Task_Masking>("Task", ScratchMode::Erase, 0);
  task->tool = Tools::Lipstick;
  Frames(1);
  task->Initializetask();
  EXPECT_TRUE(tools->collection[1]._Toolbase->gameObject()->activeSelf());
  // Slot 0 is checked as well, to show that only the task's own tool is brought out.
  EXPECT_FALSE(tools->collection[0]._Toolbase->gameObject()->activeSelf());
  EXPECT_EQ(tools->x, 1);
  EXPECT_EQ(task->_DummyHilghlighObject.get(), highlight);
}

}  // namespace
}  // namespace game::test
