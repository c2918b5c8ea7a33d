#pragma once
// SubStep: marks a task as one sub-step of a step (Step.h sets parentStep when it starts).
//
// A plain sub-step (isDiy false) counts when its task finishes: SetAsNonCurrentStep() ends one
// sub-step of the parent step, once per sub-step: the same task finished again (after a step
// back) counts nothing more, so the bar never skips an icon.
// A DIY sub-step stands for a whole DIY runner: when its task starts, SetAsCurrentStep() (the
// first time only, guarded by OneTime) starts the scene's current StepDIY with this sub-step's
// OnDIYStepComplete and OnDIYSubStepComplete, which end the parent step and move its bar on.
// Without a parent step or a current StepDIY the calls do nothing (logged).
#include "platform/scene/Reflection.h"

namespace game {

class Step;

class SubStep : public bw::Component {
  BW_COMPONENT(SubStep, bw::Component)
 public:
  bw::Ref<Step> parentStep;  // set by the step
  bool isDiy = false;
  bool OneTime = true;
  BW_FIELDS(parentStep, isDiy, OneTime)

  void SetAsCurrentStep();
  void SetAsNonCurrentStep();
  void OnDIYSubStepComplete(int count);
  void OnDIYStepComplete();

  // Whether this sub-step has been counted by its step.
  bool Counted() const { return counted_; }

 private:
  bool counted_ = false;
};

}  // namespace game
