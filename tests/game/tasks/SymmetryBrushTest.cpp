// The symmetry brush in a running level with a mirrored pair of eye tasks: offered only while the
// first eye is painted and off at first; on, the other eye shows a live flipped mirror drawing with
// the first eye's own materials (its masks), and the mirrored task then places the finished look
// and moves on without painting or an advertisement; off again, nothing of the pair changes.
#include <gtest/gtest.h>

#include "LayeredTaskFixture.h"
#include "game/tasks/SymmetryBrush.h"
#include "game/tasks/Task_EyeMakeup_Masking.h"

namespace game::test {
namespace {

class SymmetryBrushTest : public LayeredTaskTest {
 protected:
  SymmetryBrushTest() {
    look = AddEyeLook("EyeLook", 3, {0, 1, 2});
    right = AddLevelTask<Task_EyeMakeup_Masking>("Eye_Right");
    right->EyeStyleData = look.root;
    right->CamState = CamStates::RightEye;
    left = AddLevelTask<Task_EyeMakeup_Masking>("Eye_Left");
    left->EyeStyleData = look.root;
    left->CamState = CamStates::LeftEye;
    left->IsEyeMirror = true;
    left->IsSkipAble = true;
    left->MirrorEyeStyle = right;
    AddWaiting("After");
    bw::GameObject* button = MakeShown("SymmetryButton", hubObj->Find("GamePlay"));
    offIcon = MakeShown("SymmetryOff", button);
    onIcon = MakeShown("SymmetryOn", button);
    brush = button->AddComponent<SymmetryBrush>();
    brush->OffIcon = offIcon;
    brush->OnIcon = onIcon;
  }
  void NextWhenOffered() {
    Advance(3.6f);
    ASSERT_TRUE(screen->NextShown());
    PressNext();
  }

  EyeLook look;
  Task_EyeMakeup_Masking* right{};
  Task_EyeMakeup_Masking* left{};
  SymmetryBrush* brush{};
  bw::GameObject* offIcon{};
  bw::GameObject* onIcon{};
};

TEST_F(SymmetryBrushTest, OnTheMirrorPaintsTheOtherEyeLiveAndTheSecondTaskNeedsNoPainting) {
  screen->wantToEnableSkip = true;
  Frames(1);
  EXPECT_FALSE(offIcon->activeSelf()) << "no eye task yet: not offered";
  StartLevel();
  Frames(1);
  ASSERT_EQ(brush->OfferedFor(), right);
  EXPECT_TRUE(offIcon->activeSelf());
  EXPECT_FALSE(onIcon->activeSelf());
  EXPECT_FALSE(brush->IsOn()) << "off until the player turns it on";

  ASSERT_TRUE(brush->ScriptPress());
  Frames(1);
  EXPECT_TRUE(onIcon->activeSelf());
  bw::GameObject* mirror = brush->LiveMirror();
  ASSERT_NE(mirror, nullptr);
  EXPECT_LT(mirror->lossyScale().x, 0) << "flipped through the face's middle";
  ASSERT_EQ(mirror->childCount(), look.root->childCount());
  for (size_t i = 0; i < look.layers.size(); ++i) {
    bw::GameObject* copy = mirror->child(i);
    EXPECT_NEAR(copy->position().x, -look.layers[i]->gameObject()->position().x, 1e-4);
    EXPECT_EQ(copy->activeSelf(), look.layers[i]->gameObject()->activeSelf()) << i;
    EXPECT_EQ(copy->GetComponent<CharItem_EyeMakeUp_MaskNoColor>(), nullptr) << "only a picture";
  }
  // The layer being painted draws with its own material (its mask); the mirror draws with it too,
  // so every stroke shows on both eyes in the same frame.
  bw::SpriteRenderer* painted = Surface();
  ASSERT_NE(painted, nullptr);
  auto* mirroredLayer = mirror->child(0)->GetComponent<bw::SpriteRenderer>();
  EXPECT_EQ(mirroredLayer->sharedMaterial(), look.layers[0]->spriteRenderer->sharedMaterial());
  EXPECT_NE(painted->sharedMaterial()->desc().textures.count("_MaskTex"), 0u);

  NextWhenOffered();
  NextWhenOffered();
  Frames(1);
  EXPECT_EQ(mirror->child(2)->GetComponent<bw::SpriteRenderer>()->sharedMaterial(),
            look.layers[2]->spriteRenderer->sharedMaterial())
      << "a layer that became the surface later is followed too";
  NextWhenOffered();  // the first eye is done; the mirrored task starts
  EXPECT_FALSE(screen->SkipShown()) << "nothing to skip: the eye is made up";
  EXPECT_FALSE(left->gameObject()->activeSelf());
  Advance(0.3f);
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"}) << "the level moved on without painting";
  Frames(1);
  EXPECT_EQ(brush->LiveMirror(), nullptr) << "the finished look replaced the live mirror";
  EXPECT_FALSE(offIcon->activeSelf());
  EXPECT_FALSE(onIcon->activeSelf());
}

TEST_F(SymmetryBrushTest, TurnedOffAgainTheSecondEyeIsPaintedByHandWithItsSkip) {
  screen->wantToEnableSkip = true;
  StartLevel();
  Frames(1);
  brush->Toggle();
  Frames(1);
  ASSERT_NE(brush->LiveMirror(), nullptr);
  brush->Toggle();
  Frames(2);
  EXPECT_EQ(brush->LiveMirror(), nullptr);
  EXPECT_TRUE(offIcon->activeSelf());
  for (int i = 0; i < 3; ++i) NextWhenOffered();
  EXPECT_FALSE(brush->PaintedByMirror(left));
  EXPECT_TRUE(screen->SkipShown()) << "the rewarded Skip is offered as before";
  EXPECT_TRUE(left->gameObject()->activeSelf());
  EXPECT_FALSE(brush->ScriptPress()) << "the mirrored eye itself offers no mirror";
  for (int i = 0; i < 3; ++i) NextWhenOffered();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
}

TEST_F(SymmetryBrushTest, LeavingTheFirstEyeUnfinishedTakesTheMirrorAway) {
  StartLevel();
  Frames(1);
  brush->Toggle();
  Frames(1);
  ASSERT_NE(brush->LiveMirror(), nullptr);
  // The level steps elsewhere before the first eye's last layer (a step back, say).
  LevelWaitingTask* other = AddWaiting("Elsewhere");
  refs->CurrTask = other;
  Frames(2);
  EXPECT_EQ(brush->LiveMirror(), nullptr);
  EXPECT_FALSE(brush->PaintedByMirror(left)) << "the second eye was not painted";
  EXPECT_FALSE(brush->IsOn());
  refs->CurrTask = right;
  Frames(1);
  EXPECT_EQ(brush->OfferedFor(), right) << "offered again, off, when the first eye comes back";
  EXPECT_FALSE(brush->IsOn());
}

}  // namespace
}  // namespace game::test
