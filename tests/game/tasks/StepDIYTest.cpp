// A DIY step: the runner's counted tasks become DIY sub-tasks once, the DIY sub-step starts the
// StepDIY once, each finished DIY task moves the parent step's bar, and the last ends the step.
#include <gtest/gtest.h>

#include "StepsFixture.h"
#include "game/tasks/StepDIY.h"
#include "game/tasks/SubStepDIY.h"
#include "game/tasks/Task_Base.h"

namespace game::test {
namespace {

class StepDIYTest : public StepsTest {
 protected:
  StepDIYTest() {
    runner = Make("DIY_Runner");
    stepDIY = runner->AddComponent<StepDIY>();
    for (int i = 0; i < 4; ++i)
      tasks.push_back(MakeShown("Paint" + std::to_string(i), runner)->AddComponent<Task_Base>());
    // The runner counts every task but the second (say, a menu generator).
    StepDIY::CountedTasks = [this](bw::GameObject& r) {
      EXPECT_EQ(&r, runner);
      return std::vector<Task_Base*>{tasks[0], tasks[2], tasks[3]};
    };
    step = AddStep("Eye Style", 1, 2);
    step->isWaitForDIYInitialization = true;
    step->subSteps[0]->isDiy = true;
    for (int i = 0; i < 2; ++i) step->suStepIcons.push_back(bw::SpriteAsset{"art/icons/diy.svg"});
  }
  ~StepDIYTest() override { StepDIY::CountedTasks = nullptr; }
  void FinishDiyTask(int i) { tasks[i]->gameObject()->GetComponent<SubStepDIY>()->SetAsNonCurrentStep(); }

  bw::GameObject* runner{};
  StepDIY* stepDIY{};
  std::vector<Task_Base*> tasks;
  Step* step{};
};

TEST_F(StepDIYTest, TheRunnersTasksMoveTheParentStepsBarAndTheLastEndsIt) {
  Show(runner);
  Show(managerObj);
  Frames(1);
  EXPECT_FALSE(barObj->activeSelf());  // the step waits for its DIY runner
  stepDIY->PreInitilize();             // the eye collection activates a style
  EXPECT_EQ(refs->stepDIY.get(), stepDIY) << "the scene's current DIY step, in the service locator";
  ASSERT_EQ(stepDIY->subStepsDIY.size(), 3u);
  EXPECT_TRUE(tasks[0]->CountAsSubStep);
  EXPECT_FALSE(tasks[1]->CountAsSubStep);
  EXPECT_EQ(tasks[1]->gameObject()->GetComponent<SubStepDIY>(), nullptr);
  EXPECT_TRUE(barObj->activeSelf());
  EXPECT_EQ(bar->StepTxt->text, "Step #2");
  EXPECT_EQ(bar->activeProgressIcons_Infos.size(), 3u);

  // The DIY sub-step's task starts: the StepDIY takes its callbacks, once.
  step->subSteps[0]->SetAsCurrentStep();
  EXPECT_FALSE(step->subSteps[0]->OneTime);
  FinishDiyTask(0);
  EXPECT_EQ(IconStates()[0], State::Completed);
  EXPECT_EQ(IconStates()[1], State::Working);
  FinishDiyTask(2);
  EXPECT_EQ(IconStates()[1], State::Completed);
  EXPECT_FALSE(panel->IsOpen());
  FinishDiyTask(3);
  EXPECT_TRUE(stepDIY->isCompleted);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(step->isCompleted);
  EXPECT_EQ(SectionEvents(), (std::vector<std::string>{
                                 "GameDataV3_Section:Level_1:section_Eye Style:start",
                                 "GameDataV3_Section:Level_1:section_Eye Style:step_1",
                                 "GameDataV3_Section:Level_1:section_Eye Style:step_2",
                                 // every DIY task moves the bar, the last one too, before the step ends
                                 "GameDataV3_Section:Level_1:section_Eye Style:step_3",
                                 "GameDataV3_Section:Level_1:section_Eye Style:complete",
                             }));
}

TEST_F(StepDIYTest, StartingInitialisesWhenNeededAndASecondInitialisationReusesTheSubSteps) {
  Show(runner);
  Show(managerObj);
  Frames(1);
  refs->stepDIY = stepDIY;  // as the collection would have registered it
  step->subSteps[0]->SetAsCurrentStep();
  EXPECT_TRUE(stepDIY->IsInitialized);
  EXPECT_EQ(stepDIY->subStepsDIY.size(), 3u);
  SubStepDIY* first = tasks[0]->gameObject()->GetComponent<SubStepDIY>();
  stepDIY->PreInitilize();
  EXPECT_EQ(tasks[0]->gameObject()->GetComponents<SubStepDIY>().size(), 1u);
  EXPECT_EQ(stepDIY->subStepsDIY[0].get(), first);
  EXPECT_EQ(first->parentStepDIY.get(), stepDIY);
  // OneTime: a second start of the sub-step's task changes nothing.
  int calls = 0;
  stepDIY->OnCompleteCallback = [&] { ++calls; };
  step->subSteps[0]->SetAsCurrentStep();
  for (int i : {0, 2, 3}) FinishDiyTask(i);
  EXPECT_EQ(calls, 1);
}

TEST_F(StepDIYTest, ADiySubStepStartsOnlyTheDiyStepTheServiceLocatorNames) {
  Show(runner);
  Show(managerObj);
  Frames(1);
  bw::Log::ClearLines();
  step->subSteps[0]->SetAsCurrentStep();  // no style activated yet: nothing registered
  EXPECT_FALSE(stepDIY->IsInitialized);
  EXPECT_TRUE(bw::Log::Contains("no current DIY step"));
  // A DIY step registered and then gone leaves nothing behind to start.
  step->subSteps[0]->OneTime = true;
  stepDIY->PreInitilize();
  ASSERT_EQ(refs->stepDIY.get(), stepDIY);
  world->Destroy(runner);
  Frames(1);
  EXPECT_EQ(refs->stepDIY.get(), nullptr);
  bw::Log::ClearLines();
  step->subSteps[0]->SetAsCurrentStep();
  EXPECT_TRUE(bw::Log::Contains("no current DIY step"));
}

}  // namespace
}  // namespace game::test
