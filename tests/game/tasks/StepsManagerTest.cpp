// Steps and sub-steps: the bar's caption and icon states as tasks finish, the section analytics in
// order, the start of the next step on collect, the end of the list, and a task finished twice.
#include <gtest/gtest.h>

#include "StepsFixture.h"

namespace game::test {
namespace {

TEST_F(StepsTest, AStepOfThreeSubStepsMovesTheBarIconByIconAndReportsInOrder) {
  Step* eyes = AddStep("Eyes Done", 3, 1);
  AddStep("Lips Done", 2, 2);
  Show(managerObj);
  Frames(1);
  EXPECT_EQ(manager->CurrentStep.get(), eyes);
  EXPECT_EQ(manager->CurrentStepCount, 1);
  ASSERT_TRUE(barObj->activeSelf());
  EXPECT_EQ(bar->StepTxt->text, "Step #1");
  EXPECT_EQ(bar->activeProgressIcons_Infos.size(), 3u);
  EXPECT_EQ(bar->progressIcon_Infos[1]->ICON->sprite.path, "art/icons/Eyes Done1.svg");

  using S = State;
  const std::vector<std::vector<S>> expected = {
      {S::Working, S::UnComplete, S::UnComplete, S::Disable, S::Disable},
      {S::Completed, S::Working, S::UnComplete, S::Disable, S::Disable},
      {S::Completed, S::Completed, S::Working, S::Disable, S::Disable},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(IconStates(), expected[i]);
    std::vector<float> scales(5, 0.5f);
    scales[i] = 1;
    EXPECT_EQ(IconScales(), scales);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(bar->progressIcon_Infos[k]->Completed->activeSelf(), k < i);
      EXPECT_FALSE(bar->progressIcon_Infos[k]->Working->activeSelf());
    }
    EXPECT_FALSE(panelObj->activeSelf());
    Finish(eyes, i);
  }
  // After the third the bar hides and the panel pays.
  EXPECT_FALSE(barObj->activeSelf());
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->Header_StepInfoTxt->text, "Eyes Done");
  EXPECT_EQ(SectionEvents(), (std::vector<std::string>{
                                 "GameDataV3_Section:Level_1:section_Eyes Done:start",
                                 "GameDataV3_Section:Level_1:section_Eyes Done:step_1",
                                 "GameDataV3_Section:Level_1:section_Eyes Done:step_2",
                                 "GameDataV3_Section:Level_1:section_Eyes Done:complete",
                             }));
  EXPECT_EQ(eyes->evenrCounter, 3);
  EXPECT_TRUE(eyes->isCompleted);
}

TEST_F(StepsTest, CollectingStartsTheNextStepAndTheLastStartsNothing) {
  Step* first = AddStep("Foundation Applied", 1, 1);
  Step* second = AddStep("Lips Done", 2, 2);
  Show(managerObj);
  Frames(1);
  Finish(first, 0);
  ASSERT_TRUE(panel->IsOpen());
  Collect();
  EXPECT_EQ(manager->CurrentStep.get(), second);
  EXPECT_EQ(bar->StepTxt->text, "Step #2");
  EXPECT_EQ(IconStates()[0], State::Working);
  EXPECT_EQ(IconStates()[2], State::Disable);
  Finish(second, 0);
  Finish(second, 1);
  Collect();
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(manager->CurrentStepCount, 2);  // no NextStep: nothing more started
  manager->updateStep();                    // past the end: counts on, starts nothing
  EXPECT_EQ(manager->CurrentStepCount, 3);
  EXPECT_EQ(manager->CurrentStep.get(), second);
  EXPECT_EQ(SectionEvents().back(), "GameDataV3_Section:Level_1:section_Lips Done:complete");
  EXPECT_EQ(refs->stepsManager.get(), manager);
}

TEST_F(StepsTest, AFinishedTaskOrACompletedStepCountsNoMore) {
  Step* eyes = AddStep("Eyes Done", 3, 1);
  Step* lips = AddStep("Lips Done", 2, 2);
  Show(managerObj);
  Frames(1);
  // A task finished again after a step back does not skip an icon.
  Finish(eyes, 0);
  Finish(eyes, 0);
  EXPECT_EQ(eyes->Curent_step_number, 1);
  EXPECT_EQ(IconStates()[1], State::Working);
  Finish(eyes, 1);
  Finish(eyes, 2);
  const int shown = panel->ShownAmount();
  const int cashBefore = save->getCurrentCash();
  Collect();
  EXPECT_EQ(save->getCurrentCash(), cashBefore + shown);
  // The completed step ignores step_end: no second panel, no second reward, no skipped sub-step.
  const auto eventsBefore = SectionEvents();
  eyes->step_end();
  Finish(eyes, 2);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(save->getCurrentCash(), cashBefore + shown);
  EXPECT_EQ(SectionEvents().size(), eventsBefore.size());
  EXPECT_EQ(lips->Curent_step_number, 0);
  EXPECT_EQ(manager->CurrentStep.get(), lips);
  EXPECT_EQ(IconStates()[0], State::Working);
}

TEST_F(StepsTest, ASubStepWithoutAParentOrADiySubStepEndsNothingByItself) {
  Step* eyes = AddStep("Eyes Done", 2, 1);
  auto* orphan = MakeShown("Orphan")->AddComponent<SubStep>();
  Show(managerObj);
  Frames(1);
  orphan->SetAsNonCurrentStep();
  EXPECT_FALSE(orphan->Counted());
  eyes->subSteps[0]->isDiy = true;
  Finish(eyes, 0);  // a DIY runner's sub-step ends through its StepDIY
  EXPECT_EQ(eyes->Curent_step_number, 0);
  EXPECT_EQ(eyes->subSteps[1]->parentStep.get(), eyes);
}

TEST_F(StepsTest, AStepWaitingForItsDiyRunnerLeavesTheBarAlone) {
  Step* diy = AddStep("Eye Style", 1, 3);
  diy->isWaitForDIYInitialization = true;
  Show(managerObj);
  Frames(1);
  EXPECT_FALSE(barObj->activeSelf());
  EXPECT_EQ(SectionEvents(), std::vector<std::string>{"GameDataV3_Section:Level_1:section_Eye Style:start"});
  diy->step_start_fromDIY(4);
  EXPECT_TRUE(barObj->activeSelf());
  EXPECT_EQ(bar->StepTxt->text, "Step #3");
}

TEST_F(StepsTest, MoreIconsThanSlotsAreLeftOutAndNoIconShowsOnlyTheCaption) {
  Show(barObj);
  std::vector<bw::SpriteAsset> seven(7, bw::SpriteAsset{"art/x.svg"});
  bar->initializeUI(seven, 4);
  EXPECT_EQ(bar->activeProgressIcons_Infos.size(), 5u);
  bar->ActivatTask(9);  // past the end: everything done
  for (State s : IconStates()) EXPECT_EQ(s, State::Completed);
  bar->initializeUI({}, 5);
  EXPECT_TRUE(bar->activeProgressIcons_Infos.empty());
  EXPECT_EQ(bar->StepTxt->text, "Step #5");
  for (State s : IconStates()) EXPECT_EQ(s, State::Disable);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(StepsTest, TheStepsManagerRegistersWithTheServiceLocatorWhenItStarts) {
  AddStep("Eyes Done", 1, 1);
  EXPECT_EQ(refs->stepsManager.get(), nullptr);
  Show(managerObj);
  Frames(1);
  EXPECT_EQ(refs->stepsManager.get(), manager);
  // The reference is a scene reference like the others: it empties when the level goes.
  world->Destroy(managerObj);
  Frames(1);
  EXPECT_EQ(refs->stepsManager.get(), nullptr);
}

// The bar and the panel the steps drive are the ones the gameplay screen names, not whichever a
// lookup by type meets first (here a preview on a persistent panel, found before the scene's).
TEST_F(StepsTest, StepsDriveTheBarAndPanelTheGameplayScreenNames) {
  bw::GameObject* preview = MakeShown("Preview");
  world->DontDestroyOnLoad(preview);
  auto* otherBar = Make("OtherBar", preview)->AddComponent<UI_Steps>();
  otherBar->StepTxt = MakeShown("Caption", otherBar->gameObject())->AddComponent<bw::Text>();
  auto* otherPanel = Make("OtherPanel", preview)->AddComponent<UI_StepCompleted>();
  ASSERT_EQ(world->FindObjectOfType<UI_Steps>(true), otherBar);
  ASSERT_EQ(world->FindObjectOfType<UI_StepCompleted>(true), otherPanel);

  Step* eyes = AddStep("Eyes Done", 2, 1);
  AddStep("Lips Done", 1, 2);
  Show(managerObj);
  Frames(1);
  EXPECT_TRUE(barObj->activeSelf());
  EXPECT_EQ(bar->StepTxt->text, "Step #1");
  Finish(eyes, 0);
  EXPECT_EQ(IconStates()[0], State::Completed);
  Finish(eyes, 1);
  EXPECT_FALSE(barObj->activeSelf());
  EXPECT_TRUE(panel->IsOpen());
  Collect();
  EXPECT_EQ(bar->StepTxt->text, "Step #2");
  EXPECT_FALSE(otherBar->gameObject()->activeSelf());
  EXPECT_TRUE(otherBar->StepTxt->text.empty());
  EXPECT_FALSE(otherPanel->IsOpen());
}

// A screen without its bar or panel named is misuse the level survives: it is logged, the bar
// stays as it is, and a finished step goes on to the next as a collect would.
TEST_F(StepsTest, AScreenWithoutItsBarOrPanelNamedIsLoggedAndTheStepsGoOn) {
  gamePlay->_uI_Steps = nullptr;
  gamePlay->_uI_StepCompleted = nullptr;
  bw::Log::ClearLines();
  Step* eyes = AddStep("Eyes Done", 1, 1);
  Step* lips = AddStep("Lips Done", 1, 2);
  Show(managerObj);
  Frames(1);
  EXPECT_FALSE(barObj->activeSelf());
  EXPECT_TRUE(bw::Log::Contains("no step bar"));
  Finish(eyes, 0);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_TRUE(bw::Log::Contains("no step-completed panel"));
  EXPECT_EQ(manager->CurrentStep.get(), lips);
  EXPECT_TRUE(eyes->isCompleted);
}

}  // namespace
}  // namespace game::test
