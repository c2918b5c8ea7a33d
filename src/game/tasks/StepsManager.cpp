/*
 * Hands out a level's steps in list order, one per updateStep call, the first from Start.
 */
#include "game/tasks/StepsManager.h"

#include "game/common/ReferenceManager.h"
#include "game/tasks/Step.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::StepsManager)

namespace game {

void StepsManager::Start() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    refs->stepsManager = this;
  else
    bw::Log::Warn("steps manager on \"", gameObject()->Path(), "\": no service locator to register with");
  updateStep();
}

void StepsManager::updateStep() {
  // The index is taken before the increment: with 2 steps the calls use 0, 1, then 2, which
  // returns and leaves CurrentStep on the last step.
  int index = CurrentStepCount++;
  if (index < 0 || index >= static_cast<int>(steps.size())) return;
  CurrentStep = steps[index];
  if (Step* step = CurrentStep.get())
    step->step_start();
  else
    bw::Log::Warn("steps manager: step ", index, " is not set");
}

}  // namespace game
