/*
 * Forwards a finished sub-task to its StepDIY, which does the counting.
 */
#include "game/tasks/SubStepDIY.h"

#include "game/tasks/StepDIY.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::SubStepDIY)

namespace game {

void SubStepDIY::SetAsNonCurrentStep() {
  if (StepDIY* parent = parentStepDIY.get()) parent->step_end();
}

}  // namespace game
