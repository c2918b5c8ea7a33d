// The layered lipstick task: its layers follow LevelFlow one Next at a time, each completed in its
// own mode when the next starts (the last one when the task hands back), while the previous task's
// surface is left as the player painted it; the task hands back to the level once.
#include <gtest/gtest.h>

#include "LayeredTaskFixture.h"
#include "game/tasks/Task_Lipstick_Masking.h"

namespace game::test {
namespace {

class LipTaskTest : public LayeredTaskTest {
 protected:
  void NextWhenOffered() {
    Advance(3.6f);
    ASSERT_TRUE(screen->NextShown());
    PressNext();
  }
};

TEST_F(LipTaskTest, LayersAdvanceEachCompletedInItsOwnModeAndTheTaskHandsBackOnce) {
  world->preferences()->SetInt("LevelPref", 1);
  LipLook look =
      AddLipLook("LipLook", {ScratchMode::Erase, ScratchMode::Restore, ScratchMode::Erase}, {1, 0});
  // Before the lips, another task leaves a zone painted as the player left it (an eye's last
  // layer is left that way).
  AddWaiting("Liner");
  auto* lips = AddLevelTask<Task_Lipstick_Masking>("Lips");
  lips->LipMakeUpData = look.root;
  lips->CamState = CamStates::Lips;
  lips->isMainTask = true;
  lips->analyticsInfo = "Lips";
  AddWaiting("After");
  StartLevel();
  ASSERT_EQ(Take(), std::vector<std::string>{"init:Liner"});
  bw::SpriteRenderer* liner = masks->Get_CharItem(0)->spriteRenderer.get();
  manager->SetScratchAbleTexture(liner, ScratchMode::Erase, ExtraScratchMode::None);
  Paint(5);
  auto linerMask = surface->MaskTexture();
  ASSERT_NEAR(Coverage(linerMask), 5.0f / 25, 1e-4);
  PressNext();
  ASSERT_EQ(Take(), std::vector<std::string>{"finish:Liner"});

  EXPECT_TRUE(look.root->activeSelf());
  ASSERT_EQ(Surface(), look.layers[1]->spriteRenderer.get()) << "LevelFlow starts with item 1";
  EXPECT_NEAR(Coverage(linerMask), 5.0f / 25, 1e-4)
      << "starting the lips leaves the previous surface as painted";
  auto restoreMask = surface->MaskTexture();
  EXPECT_FLOAT_EQ(Coverage(restoreMask), 1) << "a Restore layer starts full";

  NextWhenOffered();
  EXPECT_FLOAT_EQ(Coverage(restoreMask), 0) << "the Restore layer is completed by wiping it";
  ASSERT_EQ(Surface(), look.layers[0]->spriteRenderer.get());
  auto eraseMask = surface->MaskTexture();
  EXPECT_FALSE(look.layers[2]->gameObject()->activeSelf()) << "item 2 is not in the flow";

  NextWhenOffered();
  EXPECT_FLOAT_EQ(Coverage(eraseMask), 1) << "the last layer is completed when the task hands back";
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"});
  PressNext();
  EXPECT_EQ(Take(), std::vector<std::string>{"finish:After"});
  const auto events = DesignEvents();
  EXPECT_EQ(CountOf(events, "GameDataV3:Level_1:Lips:start"), 1);
  EXPECT_EQ(CountOf(events, "GameDataV3:Level_1:Lips:complete"), 1);
}

TEST_F(LipTaskTest, AStartedAgainTaskFinishesAtOnceAndALookWithoutInfoIsLogged) {
  LipLook look = AddLipLook("LipLook", {ScratchMode::Erase}, {0});
  auto* lips = AddLevelTask<Task_Lipstick_Masking>("Lips");
  lips->LipMakeUpData = look.root;
  auto* broken = AddLevelTask<Task_Lipstick_Masking>("Broken");
  broken->LipMakeUpData = MakeShown("NoLook");
  AddWaiting("After");
  bw::Log::ClearLines();
  StartLevel();
  NextWhenOffered();
  EXPECT_TRUE(bw::Log::Contains("names no lip look"));
  EXPECT_EQ(Take(), std::vector<std::string>{"init:After"}) << "the look without info hands over at once";

  lips->BeginRun();  // as a step back would start it again
  EXPECT_EQ(lips->CurrentTaskCount, 1) << "the layer count is kept";
  EXPECT_TRUE(lips->FinishedThisRun());
}

}  // namespace
}  // namespace game::test
