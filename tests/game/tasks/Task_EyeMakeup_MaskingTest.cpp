// The layered eye task inside a running level: the layers follow LevelFlow one Next at a time,
// each finished layer is completed when the next starts and the last is left as painted, then the
// task hands back to the level once (one complete, one sub-step). The mirrored eye paints its own
// flipped copy of the look, and its Skip, when granted, puts the first eye's finished layers
// mirrored in its place and moves on; a refused or unwanted Skip changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayeredTaskFixture.h"
#include "game/tasks/Step.h"
#include "game/tasks/SubStep.h"
#include "game/tasks/Task_EyeMakeup_Masking.h"

namespace game::test {
namespace {

// Runs eye tasks as entries of a real level, so a test only moves time and presses Next while the
// level starts and finishes the tasks. AddEyeTask ties a look to a task, and the tasks run in the
// order they were added. Results are read from the surface being painted, from mask textures kept
// from earlier layers, and from Take, which hands out the start and finish notes of the waiting
// tasks and empties the list. A note taken once is therefore not seen by the next Take.
class EyeTaskTest : public LayeredTaskTest {
 protected:
  Task_EyeMakeup_Masking* AddEyeTask(const std::string& name, const EyeLook& look) {
    auto* task = AddLevelTask<Task_EyeMakeup_Masking>(name);
    task->EyeStyleData = look.root;
    task->CamState = CamStates::RightEye;
    return task;
  }
  // Presses Next once the painting step offers it (3.5 s after the layer started).
  void NextWhenOffered() {
    // 3.6 s passes the 3.5 s delay with a small margin, counted from the start of the current
    // layer. A failed ASSERT leaves only this helper, so the calling test still runs on.
    Advance(3.6f);
    ASSERT_TRUE(screen->NextShown());
    PressNext();
  }
};

TEST_F(EyeTaskTest, ThreeLayersAdvanceOneNextAtATimeAndTheLastHandsBack) {
  EyeLook look = AddEyeLook("EyeLook", 3, {0, 1, 2});
  auto* eye = AddEyeTask("Eye_Right", look);
  AddWaiting("After");
  StartLevel();

  EXPECT_TRUE(look.root->activeSelf()) << "the look is shown when the task prepares it";
  ASSERT_EQ(Surface(), look.layers[0]->spriteRenderer.get());
  EXPECT_TRUE(look.layers[0]->gameObject()->activeSelf());
  EXPECT_FALSE(look.layers[1]->gameObject()->activeSelf());
  Advance(3.4f);
  EXPECT_FALSE(screen->NextShown()) << "Next is offered 3.5 s after the layer starts";
  // The mask is kept now because the surface moves to the next layer's mask on Next, and
  // MaskTexture would then no longer return this one.
  auto mask0 = surface->MaskTexture();
  Advance(0.2f);
  ASSERT_TRUE(screen->NextShown());
  PressNext();
  EXPECT_FLOAT_EQ(Coverage(mask0), 1) << "the first layer is completed when the second starts";
  ASSERT_EQ(Surface(), look.layers[1]->spriteRenderer.get());
  // The count is of layers started, so it already reads 2 while the second layer is being painted.
  EXPECT_EQ(eye->CurrentTaskCount, 2);

  auto mask1 = surface->MaskTexture();
  NextWhenOffered();
  EXPECT_FLOAT_EQ(Coverage(mask1), 1);
  ASSERT_EQ(Surface(), look.layers[2]->spriteRenderer.get());
  // Three of 25 brush cells give a coverage of 0.12. Leaving the last layer partly painted is what
  // tells "left as painted" from "completed", which would read 1.
  Paint(3);
  auto mask2 = surface->MaskTexture();
  EXPECT_TRUE(Take().empty()) << "the level is still on the eye";

  NextWhenOffered();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
  EXPECT_NEAR(Coverage(mask2), 3.0f / 25, 1e-4) << "the last layer stays as painted";
  // The level has moved from task 0 to task 1 exactly once. A second hand-back would finish the
  // waiting task too.
  EXPECT_EQ(level->CurrentTask_Count, 1);
  PressNext();  // Next is the level's again
  EXPECT_EQ(Take(), std::vector<std::string>{"finish:After"});
}

TEST_F(EyeTaskTest, LevelFlowSetsThePaintingOrder) {
  // Two flow entries for three layers: the number of Next presses follows the flow's length, so
  // the second press already ends the task.
  EyeLook look = AddEyeLook("EyeLook", 3, {2, 0});
  AddEyeTask("Eye_Right", look);
  AddWaiting("After");
  StartLevel();
  EXPECT_EQ(Surface(), look.layers[2]->spriteRenderer.get()) << "item 2 first";
  NextWhenOffered();
  EXPECT_EQ(Surface(), look.layers[0]->spriteRenderer.get()) << "then item 0";
  EXPECT_FALSE(look.layers[1]->gameObject()->activeSelf()) << "item 1 is not in the flow";
  NextWhenOffered();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
}

TEST_F(EyeTaskTest, ALookWithoutLayersHandsBackAtOnceAndABadFlowIndexIsLeftOut) {
  EyeLook empty = AddEyeLook("Empty", 2, {});
  // Index 5 does not fit a look of two layers and is dropped, which leaves only item 1 to paint.
  // One Next is then enough to hand back.
  EyeLook bad = AddEyeLook("Bad", 2, {5, 1});
  AddEyeTask("Eye_Empty", empty);
  AddEyeTask("Eye_Bad", bad);
  AddWaiting("After");
  // Cleared right before the start, so the message found below can only come from this run.
  bw::Log::ClearLines();
  StartLevel();
  EXPECT_TRUE(bw::Log::Contains("LevelFlow index 5 is outside the style's 2 layers"));
  // No Next has been pressed yet: the empty look passes its turn on during StartLevel, and the
  // second task is already the current one.
  EXPECT_EQ(level->CurrentTask_Count, 1) << "the empty look handed over at once";
  EXPECT_EQ(Surface(), bad.layers[1]->spriteRenderer.get());
  NextWhenOffered();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
}

TEST_F(EyeTaskTest, AMainSubStepEyeTaskReportsOneStartAndOneCompleteAndCountsItsSubStepOnce) {
  world->preferences()->SetInt("LevelPref", 3);
  EyeLook look = AddEyeLook("EyeLook", 2, {0, 1});
  auto* eye = AddEyeTask("Eye_Right", look);
  eye->isMainTask = true;
  eye->CountAsSubStep = true;
  eye->analyticsInfo = "EyeShade";
  auto* sub = eye->gameObject()->AddComponent<SubStep>();
  bw::GameObject* stepObj2 = Make("Step_Eyes");
  auto* step = stepObj2->AddComponent<Step>();
  // The second sub-step leaves the step somewhere to go after the eye, so counting the eye twice
  // would show as a number above 1.
  step->subSteps = {sub, MakeShown("Later")->AddComponent<SubStep>()};
  sub->parentStep = step;
  // The step object is made hidden and shown only once its sub-steps and their parent are wired,
  // so it never becomes active with a half-built list.
  Show(stepObj2);
  AddWaiting("After");
  StartLevel();
  NextWhenOffered();
  NextWhenOffered();
  ASSERT_EQ(Take(), std::vector<std::string>{"init:After"});
  // Finishes the task after the eye before the events are read, so a late second completion of the
  // eye would be counted as well.
  PressNext();
  const auto events = DesignEvents();
  EXPECT_EQ(CountOf(events, "GameDataV3:Level_3:EyeShade:start"), 1);
  EXPECT_EQ(CountOf(events, "GameDataV3:Level_3:EyeShade:complete"), 1)
      << "the level does not finish it again";
  EXPECT_TRUE(sub->Counted());
  EXPECT_EQ(step->Curent_step_number, 1) << "one sub-step, no icon skipped";
}

// Each layer may name the eyes it is painted with; a layer that names none has the task's own.
struct LayerEyesCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  EyesState task;
  // Its length sets how many layers the look gets. The flow in the test is fixed at items 0, 1 and
  // 2, so each case needs three entries.
  std::vector<EyesState> layers;    // what each layer names
  std::vector<EyesState> painted;   // the eyes while each layer is painted
};

class LayerEyesTest : public EyeTaskTest, public ::testing::WithParamInterface<LayerEyesCase> {};

TEST_P(LayerEyesTest, EachLayerIsPaintedWithTheEyesItNamesOrTheTasks) {
  const LayerEyesCase& c = GetParam();
  EyeLook look = AddEyeLook("EyeLook", int(c.layers.size()), {0, 1, 2});
  for (size_t i = 0; i < c.layers.size(); ++i) look.layers[i]->eyesState = c.layers[i];
  auto* eye = AddEyeTask("Eye_Right", look);
  eye->eyesState = c.task;
  AddWaiting("After");
  // Blinking appears in no case, so a first layer that failed to set the eyes could not pass by
  // luck.
  ReferenceManager::eyesState_Static = EyesState::Blinking;
  StartLevel();
  for (size_t i = 0; i < c.painted.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Surface(), look.layers[i]->spriteRenderer.get());
    // Checked before Next is pressed, while layer i is still the one on the surface.
    EXPECT_EQ(ReferenceManager::eyesState_Static, c.painted[i]);
    NextWhenOffered();
  }
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
}

// A layer that names None falls back to the task's state, not to that of the layer before it. In
// ShutInAnOpenTask the second layer shuts the eyes, and the third, naming None, gets Open from the
// task.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerEyesTest,
    ::testing::Values(
        // The shipped eye looks: the lid on shut eyes, the crease, highlight and liner on open ones.
        LayerEyesCase{"LidShutThenOpen", EyesState::Close, {EyesState::Close, EyesState::Open, EyesState::Open},
                      {EyesState::Close, EyesState::Open, EyesState::Open}},
        // A look that names nothing keeps the task's state throughout.
        LayerEyesCase{"NoneKeepsTheTasks", EyesState::Close, {EyesState::None, EyesState::None, EyesState::None},
                      {EyesState::Close, EyesState::Close, EyesState::Close}},
        // After a layer that opened the eyes, one that names nothing has the task's state again.
        LayerEyesCase{"BackToTheTasks", EyesState::Close, {EyesState::Open, EyesState::None, EyesState::Close},
                      {EyesState::Open, EyesState::Close, EyesState::Close}},
        LayerEyesCase{"ShutInAnOpenTask", EyesState::Open, {EyesState::None, EyesState::Close, EyesState::None},
                      {EyesState::Open, EyesState::Close, EyesState::Open}}),
    [](const ::testing::TestParamInfo<LayerEyesCase>& info) { return std::string(info.param.name); });

// Both eyes use one look, and the left is linked to the right through MirrorEyeStyle. The right
// eye has to come first in the level, because Skip reuses its finished layers.
class MirroredEyeTest : public EyeTaskTest {
 protected:
  MirroredEyeTest() {
    look = AddEyeLook("EyeLook", 3, {0, 1, 2});
    right = AddEyeTask("Eye_Right", look);
    left = AddEyeTask("Eye_Left", look);
    left->CamState = CamStates::LeftEye;
    left->IsEyeMirror = true;
    left->IsSkipAble = true;
    left->MirrorEyeStyle = right;
    // Only the left eye is a main task with an analytics name, so the events counted in these
    // tests belong to it.
    left->isMainTask = true;
    left->analyticsInfo = "LeftEye";
    AddWaiting("After");
  }
  // Paints the right eye through its three layers; the left eye starts.
  void PaintRightEye() {
    StartLevel();
    // One Next for each of the three layers. The third ends the right eye and brings the level to
    // task 1, the left eye.
    for (int i = 0; i < 3; ++i) NextWhenOffered();
    ASSERT_EQ(level->CurrentTask_Count, 1);
  }

  EyeLook look;
  Task_EyeMakeup_Masking* right{};
  Task_EyeMakeup_Masking* left{};
};

TEST_F(MirroredEyeTest, TheSecondEyePaintsAFlippedCopyOfTheLookOnTheOtherSide) {
  // Set before the right eye is painted, since Skip is offered or withheld as the left eye starts.
  screen->wantToEnableSkip = false;
  PaintRightEye();
  bw::SpriteRenderer* painted = Surface();
  ASSERT_NE(painted, nullptr);
  EXPECT_TRUE(painted->gameObject()->IsDescendantOf(left->gameObject()))
      << "the copy is the mirrored eye's own";
  EXPECT_NE(painted, look.layers[0]->spriteRenderer.get());
  // Plain negation is enough because the look's origin is at x 0: a layer at 0.5 has its copy at
  // -0.5.
  EXPECT_NEAR(painted->gameObject()->position().x, -look.layers[0]->gameObject()->position().x, 1e-4)
      << "the copy stands mirrored about the look's origin";
  // A negative width turns the picture itself over; moving the copy across would not do that
  // alone.
  EXPECT_LT(painted->gameObject()->lossyScale().x, 0);
  auto* item = painted->GetComponent<CharItem_EyeMakeUp_MaskNoColor>();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Is_Mirrored);
  EXPECT_FALSE(look.layers[0]->Is_Mirrored);
  EXPECT_FALSE(screen->SkipShown()) << "the A/B group does not want Skip";
  for (int i = 0; i < 3; ++i) NextWhenOffered();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
}

TEST_F(MirroredEyeTest, AGrantedSkipShowsTheFirstEyesLayersMirroredAndMovesOnAQuarterSecondLater) {
  world->preferences()->SetInt("LevelPref", 2);
  screen->wantToEnableSkip = true;
  PaintRightEye();
  EXPECT_TRUE(screen->SkipShown());
  // Taken before the skip, which adds exactly one object to the level. The new copy is then found
  // as the last child.
  const size_t childrenBefore = lvlObj->childCount();

  screen->SkipLeftEyeMakeup(true);
  EXPECT_FALSE(screen->SkipShown());
  EXPECT_FALSE(left->gameObject()->activeSelf()) << "the painted copy goes with the task";
  // Must hold before the next line, which takes the last child to be the copy.
  ASSERT_EQ(lvlObj->childCount(), childrenBefore + 1);
  bw::GameObject* copy = lvlObj->child(lvlObj->childCount() - 1);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_LT(copy->lossyScale().x, 0);
  for (size_t i = 0; i < copy->childCount(); ++i) {
    bw::GameObject* layer = copy->child(i);
    EXPECT_TRUE(layer->activeSelf()) << layer->name();
    EXPECT_NEAR(layer->position().x, -look.layers[i]->gameObject()->position().x, 1e-4);
  }
  // Layer components are looked for only after a frame has run, so a removal that takes effect at
  // the frame's end is counted.
  Frames(1);
  int plain = 0;
  for (size_t i = 0; i < copy->childCount(); ++i)
    plain += copy->child(i)->GetComponent<CharItem_EyeMakeUp_MaskNoColor>() == nullptr;
  EXPECT_EQ(plain, 3) << "every layer, the base colour too, is a plain sprite";
  EXPECT_TRUE(Take().empty());

  // About 0.2 s after the skip the level must still be on the eye. The further 0.1 s takes it past
  // 0.25 s.
  Advance(0.2f);
  EXPECT_EQ(level->CurrentTask_Count, 1) << "not before a quarter second";
  Advance(0.1f);
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
  // A skipped eye still reports one normal completion, and the skip has an event of its own beside
  // it.
  EXPECT_EQ(CountOf(DesignEvents(), "GameDataV3:Level_2:LeftEye:complete"), 1);
  EXPECT_EQ(CountOf(DesignEvents(), "GameDataV3:Level_2:LeftEyeAutoCompleteMakeup_rwd"), 1);
}

TEST_F(MirroredEyeTest, ANextPressedRightAfterTheSkipMovesOnOnce) {
  screen->wantToEnableSkip = true;
  // Gives the level a task beyond "After", so a second move would have something to start and
  // would show up in Take.
  AddWaiting("Later");
  PaintRightEye();
  screen->SkipLeftEyeMakeup(true);
  EXPECT_FALSE(screen->NextShown());
  PressNext();  // the level's Next, not another layer of the hidden eye
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
  // Runs well past the quarter second at which the skip's delayed step falls due.
  Advance(0.5f);
  EXPECT_TRUE(Take().empty()) << "the delayed step does not finish the task after the eye";
  // Right eye 0, left eye 1, "After" 2: the press moved the level on and the delayed step added
  // nothing.
  EXPECT_EQ(level->CurrentTask_Count, 2);
}

TEST_F(MirroredEyeTest, ARefusedSkipChangesNothingAndThePlayerPaintsOn) {
  screen->wantToEnableSkip = true;
  PaintRightEye();
  bw::SpriteRenderer* painting = Surface();
  const size_t childrenBefore = lvlObj->childCount();
  screen->SkipLeftEyeMakeup(false);
  // Longer than the delay of a granted skip, so a move scheduled by mistake would have happened by
  // now.
  Advance(0.5f);
  EXPECT_TRUE(screen->SkipShown()) << "Skip can be tried again";
  EXPECT_TRUE(left->gameObject()->activeSelf());
  EXPECT_EQ(lvlObj->childCount(), childrenBefore);
  EXPECT_EQ(Surface(), painting);
  EXPECT_EQ(level->CurrentTask_Count, 1);
  EXPECT_TRUE(Take().empty());
  // All three layers are still to be painted, which shows that the refusal did not use up a layer.
  for (int i = 0; i < 3; ++i) NextWhenOffered();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
  EXPECT_FALSE(screen->SkipShown()) << "the finished eye takes its Skip away";
}

}  // namespace
}  // namespace game::test
