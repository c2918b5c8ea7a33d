#pragma once
// StepsManager: the parent of a level's steps; starts them one after the other. One per level;
// the scene's service locator names the running one (ReferenceManager.stepsManager, set here when
// it starts, since the level's objects are not the scene's to name).
//
// When it starts it registers and runs updateStep(): while CurrentStepCount is below the number of steps,
// steps[CurrentStepCount] becomes CurrentStep and starts; in every case CurrentStepCount grows by
// 1, so it only grows and a call past the last step starts nothing. Collecting a step's reward
// calls updateStep() again (Step.h).
#include <vector>

#include "platform/scene/Reflection.h"

namespace game {

class Step;

class StepsManager : public bw::Component {
  BW_COMPONENT(StepsManager, bw::Component)
 public:
  int CurrentStepCount = 0;  // index of the next step to start
  bw::Ref<Step> CurrentStep;
  std::vector<bw::Ref<Step>> steps;  // in order
  BW_FIELDS(CurrentStepCount, CurrentStep, steps)

  void updateStep();

 protected:
  void Start() override;
};

}  // namespace game
