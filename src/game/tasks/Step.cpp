#include "game/tasks/Step.h"

#include "game/core/LevelManagerForEvents.h"
#include "game/economy/AnalyticsManager.h"
#include "game/tasks/StepsManager.h"
#include "game/tasks/SubStep.h"
#include "game/tasks/UI_StepCompleted.h"
#include "game/tasks/UI_Steps.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::Step)

namespace game {

void Step::VisitFields(bw::FieldVisitor& v) {
  bw::Component::VisitFields(v);
  v("isCompleted", isCompleted);
  v("isWaitForDIYInitialization", isWaitForDIYInitialization);
  v("CurrentStepCount", CurrentStepCount);
  v("Curent_step_number", Curent_step_number);
  v("StepInfo", StepInfo);
  v("subSteps", subSteps);
  v("suStepIcons", suStepIcons);
  v("NextStep", NextStep);
  v("evenrCounter", evenrCounter);
}

void Step::ReportSection(const std::string& section, const std::string& what) {
  AnalyticsManager::ReportCustomEvent(
      AnalyticsType::GameDataV3_Section,
      {LevelManagerForEvents::CurrentLevelEvent(), "section_" + section, what});
}

void Step::InitializeSubSteps() {
  for (const auto& s : subSteps)
    if (SubStep* sub = s.get()) sub->parentStep = this;
}

void Step::step_start() {
  InitializeSubSteps();
  ReportSection(StepInfo, "start");
  if (isWaitForDIYInitialization) return;
  if (UI_Steps* bar = UI_Steps::Find())
    bar->initializeUI(suStepIcons, CurrentStepCount);
  else
    bw::Log::Warn("step \"", StepInfo, "\": no step bar in the scene");
}

void Step::step_start_fromDIY(int count) {
  if (UI_Steps* bar = UI_Steps::Find()) bar->initializeUI(suStepIcons, CurrentStepCount);
}

void Step::UpdateUI(int count) {
  ReportSection(StepInfo, "step_" + std::to_string(evenrCounter));
  if (UI_Steps* bar = UI_Steps::Find()) bar->ActivatTask(count);
  ++evenrCounter;
}

void Step::step_end() {
  if (isCompleted) {
    bw::Log::Info("step \"", StepInfo, "\" is already complete; step_end ignored");
    return;
  }
  ++Curent_step_number;
  if (Curent_step_number < static_cast<int>(subSteps.size())) {
    UpdateUI(Curent_step_number);
    return;
  }
  isCompleted = true;
  if (UI_Steps* bar = UI_Steps::Find()) bar->Deactivate();
  int cash = world().RandomRange(kMinReward, kMaxReward + 1);
  bw::Ref<Step> self(this);
  auto next = [self] {
    Step* step = self.get();
    if (!step || !step->NextStep) return;
    bw::GameObject* parent = step->gameObject()->parent();
    if (StepsManager* manager = parent ? parent->GetComponent<StepsManager>() : nullptr)
      manager->updateStep();
  };
  if (UI_StepCompleted* panel = UI_StepCompleted::Find()) {
    panel->ActivateStepCompetedPanel(StepInfo, cash, next);
  } else {
    // Without the panel there is nothing to collect; go on as a collect would.
    bw::Log::Warn("step \"", StepInfo, "\": no step-completed panel in the scene");
    next();
  }
}

}  // namespace game
