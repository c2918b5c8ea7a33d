/*
 * Links a task to its step: a plain sub-step ends the parent step's count directly, while a DIY
 * one starts the current StepDIY and lets its callbacks drive the parent.
 */
#include "game/tasks/SubStep.h"

#include "game/common/ReferenceManager.h"
#include "game/tasks/Step.h"
#include "game/tasks/StepDIY.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::SubStep)

namespace game {

void SubStep::SetAsCurrentStep() {
  if (!isDiy || !OneTime) return;
  OneTime = false;
  ReferenceManager* refs = ReferenceManager::Instance;
  StepDIY* diy = refs ? refs->stepDIY.get() : nullptr;
  if (!diy) {
    bw::Log::Warn("sub-step on \"", gameObject()->Path(), "\": no current DIY step to start");
    return;
  }
  // StepDIY stores these callbacks, so they hold a Ref and do nothing once this sub-step is gone.
  bw::Ref<SubStep> self(this);
  diy->step_start(
      [self] {
        if (SubStep* s = self.get()) s->OnDIYStepComplete();
      },
      [self](int count) {
        if (SubStep* s = self.get()) s->OnDIYSubStepComplete(count);
      });
}

void SubStep::SetAsNonCurrentStep() {
  if (isDiy) return;  // a DIY runner's step ends through its StepDIY
  if (counted_) return;
  Step* step = parentStep.get();
  if (!step) {
    bw::Log::Warn("sub-step on \"", gameObject()->Path(), "\" has no parent step");
    return;
  }
  // Set only once a parent is found, so a finish without one can still count later, and set before
  // step_end so that a repeated call is ignored.
  counted_ = true;
  step->step_end();
}

void SubStep::OnDIYSubStepComplete(int count) {
  if (Step* step = parentStep.get()) step->UpdateUI(count);
}

void SubStep::OnDIYStepComplete() {
  if (Step* step = parentStep.get()) step->step_end();
}

}  // namespace game
