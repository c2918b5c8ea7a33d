#pragma once
// SubStepDIY: added at run time to a DIY painting task's object by its StepDIY (StepDIY.h).
// SetAsNonCurrentStep() (its task finished) ends one sub-task of the parent StepDIY;
// SetAsCurrentStep() does nothing. Without a parent it does nothing.
#include "platform/scene/Reflection.h"

namespace game {

class StepDIY;

class SubStepDIY : public bw::Component {
  BW_COMPONENT(SubStepDIY, bw::Component)
 public:
  bw::Ref<StepDIY> parentStepDIY;
  BW_FIELDS(parentStepDIY)

  void SetAsCurrentStep() {}
  void SetAsNonCurrentStep();
};

}  // namespace game
