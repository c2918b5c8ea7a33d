// The pass-on task: it shows and hides its objects, moves the framing, counts its sub-step and
// starts the level's next task in the same call, without waiting for Next. Checked inside a real
// level run (Next and Previous of the gameplay screen), at the end of a level, twice in a row, and
// with no level to go on with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TaskSceneFixture.h"
#include "game/camera/CameraStates_Manager.h"
#include "game/core/Level_Base1.h"
#include "game/tasks/Step.h"
#include "game/tasks/SubStep.h"
#include "game/tasks/Tast_Activeitems_Locally.h"
#include "platform/render/Animator.h"

namespace game::test {
namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// A task that waits for Next, like a painting task, and only notes when it starts and finishes.
class WaitingTask : public Task_Base {
 public:
  std::string label;
  void Initializetask() override { Journal().push_back("init:" + label); }
  void TaskFinished() override { Journal().push_back("finish:" + label); }
};

class PassOnTaskTest : public TaskSceneTest {
 protected:
  PassOnTaskTest() {
    Journal().clear();
    camObj = Make("CameraStates");
    animator = camObj->AddComponent<bw::Animator>();
    for (const char* name : {"FullFace", "RightEye", "LeftEye", "Lips", "BlushOn", "SS", "EarRings",
                             "Lips_Wide", "FullBody", "GoingToDate", "Dating", "MainMenu"}) {
      bw::AnimState s;
      s.name = name;
      animator->states.push_back(s);
    }
    animator->defaultState = "FullFace";
    cams = camObj->AddComponent<CameraStates_Manager>();
    cams->CamStateAnimator = animator;
    Show(camObj);

    // The step has three more sub-steps after those of the pass-on tasks, so it never completes here.
    stepObj = Make("Step_Face");
    step = stepObj->AddComponent<Step>();
    step->StepInfo = "Face";
    for (int i = 0; i < 3; ++i)
      step->subSteps.emplace_back(MakeShown("Later" + std::to_string(i))->AddComponent<SubStep>());
    Show(stepObj);

    lvlObj = Make("Level_01");
    level = lvlObj->AddComponent<Level_Base1>();
  }
  ~PassOnTaskTest() override { Journal().clear(); }

  WaitingTask* AddWaiting(const std::string& label) {
    auto* task = MakeShown(label, lvlObj)->AddComponent<WaitingTask>();
    task->label = label;
    level->Alltasks.emplace_back(task);
    return task;
  }
  // A pass-on task counted as the next sub-step of the step, framing `cam`; appended to the level
  // unless it is put under another (shown) parent.
  Tast_Activeitems_Locally* AddPassOn(const std::string& name, CamStates cam,
                                      bw::GameObject* parent = nullptr) {
    bw::GameObject* o = MakeShown(name, parent ? parent : lvlObj);
    auto* task = o->AddComponent<Tast_Activeitems_Locally>();
    task->CountAsSubStep = true;
    task->CamState = cam;
    task->eyesState = EyesState::Open;
    auto* sub = o->AddComponent<SubStep>();
    sub->parentStep = step;
    step->subSteps.insert(step->subSteps.begin() + passOns++, bw::Ref<SubStep>(sub));
    if (!parent) level->Alltasks.emplace_back(task);
    return task;
  }

  // Shows the level: its start hook runs, and 1 s later its first task starts.
  void StartLevel() {
    Show(lvlObj);
    Advance(1.1f);
    ASSERT_EQ(Take(), std::vector<std::string>{"init:" + Label(0)});
  }
  std::string Label(int index) const {
    auto* w = dynamic_cast<WaitingTask*>(level->Alltasks[size_t(index)].get());
    return w ? w->label : "?";
  }
  void PressNext() { screen->ForcepressNextButton(); }
  std::vector<std::string> Take() {
    auto out = Journal();
    Journal().clear();
    return out;
  }
  // How many times the step bar moved on ("GameDataV3_Section:...:step_N" events).
  static int BarMoves() {
    int n = 0;
    for (const auto& e : DesignEvents())
      if (e.rfind("GameDataV3_Section:", 0) == 0 && e.find(":step_") != std::string::npos) ++n;
    return n;
  }

  bw::GameObject* camObj{};
  bw::Animator* animator{};
  CameraStates_Manager* cams{};
  bw::GameObject* stepObj{};
  Step* step{};
  int passOns = 0;
  bw::GameObject* lvlObj{};
  Level_Base1* level{};
};

TEST_F(PassOnTaskTest, AfterAPaintingTaskItRunsAndTheNextTaskStartsInTheSameNext) {
  AddWaiting("First");
  AddWaiting("A");
  auto* pass = AddPassOn("Done_A", CamStates::BlushOn);
  pass->eyesState = EyesState::Close;
  AddWaiting("B");
  AddWaiting("Last");
  bw::GameObject* earrings = Make("EarRings");
  bw::GameObject* brush = MakeShown("Brush");
  bw::GameObject* gone = MakeShown("Gone");
  pass->Activate = {earrings, gone};
  pass->Dctivate = {gone, brush};
  pass->Activate.emplace_back();  // an empty entry is skipped
  world->Destroy(gone);

  StartLevel();
  PressNext();
  ASSERT_EQ(Take(), (std::vector<std::string>{"finish:First", "init:A"}));
  EXPECT_EQ(cams->CurrentCamState, CamStates::FullFace);

  PressNext();
  EXPECT_EQ(Take(), (std::vector<std::string>{"finish:A", "init:B"}))
      << "no Next is needed after the pass-on task";
  EXPECT_EQ(level->CurrentTask_Count, 3);
  EXPECT_EQ(level->CurrentTask.get(), level->Alltasks[3].get());
  EXPECT_EQ(refs->CurrTask.get(), level->Alltasks[3].get()) << "the locator names B, not the pass-on task";
  EXPECT_TRUE(earrings->activeSelf());
  EXPECT_FALSE(brush->activeSelf());
  EXPECT_EQ(step->Curent_step_number, 1);
  EXPECT_EQ(BarMoves(), 1);
  EXPECT_EQ(cams->CurrentCamState, CamStates::BlushOn);
  EXPECT_EQ(animator->currentState(), "BlushOn");
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Close);

  // The framing's routine runs out on the task's object; B keeps waiting for Next.
  Advance(1.5f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(cams->CurrentCamState, CamStates::BlushOn);

  // Stepping back from B lands on the pass-on task, which runs again and hands over to B at once;
  // its sub-step was counted already.
  earrings->SetActive(false);
  screen->PreviousPressed();
  EXPECT_EQ(Take(), std::vector<std::string>{"init:B"}) << "B is started again, not finished";
  EXPECT_EQ(level->CurrentTask_Count, 3);
  EXPECT_TRUE(earrings->activeSelf()) << "the pass-on task ran again";
  EXPECT_EQ(step->Curent_step_number, 1);
  EXPECT_EQ(BarMoves(), 1);

  PressNext();
  EXPECT_EQ(Take(), (std::vector<std::string>{"finish:B", "init:Last"}));
}

TEST_F(PassOnTaskTest, AMainPassOnTaskReportsOneCompleteThoughTheLevelIsAskedToFinishItToo) {
  world->preferences()->SetInt("LevelPref", 5);
  AddWaiting("First");
  auto* pass = AddPassOn("Done_First", CamStates::LeftEye);
  pass->isMainTask = true;
  pass->analyticsInfo = "Foundation";
  AddWaiting("B");
  StartLevel();
  PressNext();
  EXPECT_EQ(Take(), (std::vector<std::string>{"finish:First", "init:B"}));
  int completes = 0;
  for (const auto& e : DesignEvents()) completes += e == "GameDataV3:Level_5:Foundation:complete";
  EXPECT_EQ(completes, 1) << "the pass-on task ends its run; the level's NextTask does not end it again";
  EXPECT_TRUE(pass->FinishedThisRun());
  EXPECT_EQ(step->Curent_step_number, 1);
}

TEST_F(PassOnTaskTest, AsTheLastTaskTheLevelStartsNothingMore) {
  AddWaiting("First");
  AddWaiting("A");
  auto* pass = AddPassOn("Done_A", CamStates::LeftEye);
  bw::GameObject* lipstick = MakeShown("Lipstick");
  pass->Dctivate = {lipstick};

  StartLevel();
  PressNext();
  Take();
  PressNext();
  EXPECT_EQ(Take(), std::vector<std::string>{"finish:A"});
  EXPECT_EQ(level->CurrentTask_Count, 2) << "the index stays on the last task";
  EXPECT_EQ(level->CurrentTask.get(), pass);
  EXPECT_FALSE(lipstick->activeSelf());
  EXPECT_EQ(cams->CurrentCamState, CamStates::LeftEye);
  EXPECT_EQ(step->Curent_step_number, 1);

  Advance(1.5f);
  PressNext();  // a late Next finishes the pass-on task again: nothing starts, nothing is counted
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(level->CurrentTask_Count, 2);
  EXPECT_EQ(step->Curent_step_number, 1);
  EXPECT_EQ(BarMoves(), 1);
}

TEST_F(PassOnTaskTest, TwoInARowBothRunAndTheLevelLandsOnTheNextWaitingTask) {
  AddWaiting("First");
  AddWaiting("A");
  auto* first = AddPassOn("Done_A", CamStates::BlushOn);
  auto* second = AddPassOn("Frame_Eye", CamStates::LeftEye);
  AddWaiting("B");
  bw::GameObject* blush = Make("BlushLayer");
  bw::GameObject* eye = Make("OpenEye");
  first->Activate = {blush};
  second->Activate = {eye};

  StartLevel();
  PressNext();
  Take();
  PressNext();
  EXPECT_EQ(Take(), (std::vector<std::string>{"finish:A", "init:B"}));
  EXPECT_EQ(level->CurrentTask_Count, 4);
  EXPECT_EQ(level->CurrentTask.get(), level->Alltasks[4].get());
  EXPECT_EQ(refs->CurrTask.get(), level->Alltasks[4].get());
  EXPECT_TRUE(blush->activeSelf());
  EXPECT_TRUE(eye->activeSelf());
  EXPECT_EQ(step->Curent_step_number, 2);
  EXPECT_EQ(BarMoves(), 2);
  EXPECT_EQ(cams->CurrentCamState, CamStates::LeftEye) << "the later framing wins";

  // The first task's framing routine ends after the second's began; it must not bring its state back.
  Advance(1.5f);
  EXPECT_EQ(cams->CurrentCamState, CamStates::LeftEye);
  EXPECT_EQ(animator->currentState(), "LeftEye");
  EXPECT_TRUE(Take().empty());
}

TEST_F(PassOnTaskTest, WithoutARunningLevelItDoesItsOwnPartAndLogs) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  // The last case removes the service locator, so it stays last.
  const Case cases[] = {
      {"the level never started", [this] { refs->CurrentLevel.Reset(); }},
      {"the running level is gone",
       [this] {
         bw::GameObject* o = Make("OldLevel");
         refs->CurrentLevel = o->AddComponent<Level_Base1>();
         world->Destroy(o);
         Frames(1);
         ASSERT_FALSE(refs->CurrentLevel);
       }},
      {"there is no service locator",
       [this] {
         world->Destroy(refsObj);
         Frames(1);
         ASSERT_EQ(ReferenceManager::Instance, nullptr);
       }},
  };
  const CamStates frames[] = {CamStates::BlushOn, CamStates::Lips, CamStates::RightEye};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    auto* pass = AddPassOn("Orphan" + std::to_string(i), frames[i], levelObj);
    bw::GameObject* on = Make("On" + std::to_string(i));
    bw::GameObject* off = MakeShown("Off" + std::to_string(i));
    pass->Activate = {on};
    pass->Dctivate = {off};
    cases[i].arrange();
    bw::Log::ClearLines();
    pass->Initializetask();
    EXPECT_TRUE(bw::Log::Contains("no running level to go on with"));
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(step->Curent_step_number, int(i) + 1) << "its sub-step still counts";
    EXPECT_EQ(cams->CurrentCamState, frames[i]);
    Advance(1.2f);  // the framing routine runs out without a level
  }
}

}  // namespace
}  // namespace game::test
