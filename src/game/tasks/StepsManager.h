#pragma once
// StepsManager: the parent of a level's steps; starts them one after the other. One per game
// scene (Instance, set when it starts, cleared when it is destroyed; the scene's service locator
// names it too once it has a field for it).
//
// When it starts it runs updateStep(): while CurrentStepCount is below the number of steps,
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
  static inline StepsManager* Instance = nullptr;

  int CurrentStepCount = 0;  // index of the next step to start
  bw::Ref<Step> CurrentStep;
  std::vector<bw::Ref<Step>> steps;  // in order
  void VisitFields(bw::FieldVisitor& v) override;

  void updateStep();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
