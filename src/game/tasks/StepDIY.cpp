/*
 * Turns the painting tasks of a DIY runner into counted sub-tasks and passes their progress to
 * whoever started the step. PreInitilize collects the tasks and links them back here; step_end
 * then counts each finish and calls the stored callbacks.
 */
#include "game/tasks/StepDIY.h"

#include "game/common/ReferenceManager.h"
#include "game/tasks/Step.h"
#include "game/tasks/StepsManager.h"
#include "game/tasks/SubStepDIY.h"
#include "game/tasks/Task_Base.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::StepDIY)

namespace game {

void StepDIY::PreInitilize() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    refs->stepDIY = this;
  else
    bw::Log::Warn("DIY step on \"", gameObject()->Path(), "\": no service locator to register with");
  // Emptied first so that a second run rebuilds the list instead of counting each task twice.
  subStepsDIY.clear();
  if (CountedTasks) {
    for (Task_Base* task : CountedTasks(*gameObject())) {
      if (!task) continue;
      SubStepDIY* sub = task->gameObject()->GetComponent<SubStepDIY>();
      if (!sub) sub = task->gameObject()->AddComponent<SubStepDIY>();
      // Task_Base::TaskFinished only looks for a sub-step when this flag is set, so without it the
      // task would not be counted.
      task->CountAsSubStep = true;
      subStepsDIY.emplace_back(sub);
    }
  }
  InitializeSubSteps();
}

void StepDIY::InitializeSubSteps() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (StepsManager* steps = refs ? refs->stepsManager.get() : nullptr)
    if (Step* step = steps->CurrentStep.get()) step->step_start_fromDIY(static_cast<int>(subStepsDIY.size()));
  for (const auto& s : subStepsDIY)
    if (SubStepDIY* sub = s.get()) sub->parentStepDIY = this;
  IsInitialized = true;
}

void StepDIY::step_start(std::function<void()> onCompleteCallback,
                         std::function<void(int)> onSubTaskCompleteCallback) {
  OnCompleteCallback = std::move(onCompleteCallback);
  OnSubTaskCompleteCallback = std::move(onSubTaskCompleteCallback);
  if (!IsInitialized) PreInitilize();
}

void StepDIY::step_end() {
  ++Curent_step_number;
  // Copies: a callback may start another step that replaces them.
  if (auto onSubTask = OnSubTaskCompleteCallback) onSubTask(Curent_step_number);
  // The sub-task callback has already run when this is tested: with 3 sub-tasks the third call
  // reports 3, then completes. The test is for equality, so a count beyond the size does not
  // complete again.
  if (Curent_step_number == static_cast<int>(subStepsDIY.size())) {
    isCompleted = true;
    if (auto onComplete = OnCompleteCallback) onComplete();
  }
}

}  // namespace game
