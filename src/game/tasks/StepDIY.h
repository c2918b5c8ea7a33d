#pragma once
// StepDIY: on a DIY runner's object, counts the runner's painting tasks as the sub-tasks of one
// DIY sub-step (SubStep.h) and reports them to the step bar.
//
// PreInitilize() (run by the DIY eye collection when it activates a style, and by step_start when
// not yet done): registers as the scene's current DIY step (ReferenceManager.stepDIY); clears
// subStepsDIY; for each task of the runner that counts (CountedTasks, below) adds a SubStepDIY to
// the task's object (one per object: a second run reuses it), sets the task's CountAsSubStep and
// appends it; then sets up the bar for the current step of the scene's steps manager
// (ReferenceManager.stepsManager) and makes itself every SubStepDIY's parent; IsInitialized = true.
// step_start(onComplete, onSubTask) stores both callbacks and initialises when needed.
// step_end(), once per finished DIY task: Curent_step_number grows by 1, onSubTask(count) moves
// the bar on, and when the count reaches the number of sub-tasks onComplete ends the parent step
// (isCompleted is set then).
#include <functional>
#include <vector>

#include "platform/scene/Reflection.h"

namespace game {

class SubStepDIY;
class Task_Base;

class StepDIY : public bw::Component {
  BW_COMPONENT(StepDIY, bw::Component)
 public:
  // Which tasks of the DIY runner on `runner` count as sub-tasks, in the runner's order: the
  // entries not skipped for the side being painted and not the menu generators. The DIY level
  // installs this when it joins the scene; without it a DIY step has no sub-tasks.
  using TaskSource = std::function<std::vector<Task_Base*>(bw::GameObject& runner)>;
  static inline TaskSource CountedTasks;

  bool isCompleted = false;
  int Curent_step_number = 0;  // DIY sub-tasks done
  std::vector<bw::Ref<SubStepDIY>> subStepsDIY;
  bool IsInitialized = false;
  std::function<void()> OnCompleteCallback;
  std::function<void(int)> OnSubTaskCompleteCallback;
  BW_FIELDS(isCompleted, Curent_step_number, subStepsDIY, IsInitialized)

  void PreInitilize();
  virtual void step_start(std::function<void()> onCompleteCallback,
                          std::function<void(int)> onSubTaskCompleteCallback);
  virtual void step_end();

 private:
  void InitializeSubSteps();
};

}  // namespace game
