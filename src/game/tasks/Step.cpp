/*
 * Carries a section of the level from its first bar setup to the reward that hands over to the
 * next section. step_start binds the sub-steps and fills the bar; each later step_end either moves
 * the bar through UpdateUI or, on the last sub-step, hides it and gives the reward panel a
 * continuation to run. The bar and panel are looked up again for each use, so no pointer to them
 * is kept between calls.
 */
#include "game/tasks/Step.h"

#include "game/common/StudioSession.h"
#include "game/economy/AnalyticsManager.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/StepsManager.h"
#include "game/tasks/SubStep.h"
#include "game/tasks/UI_StepCompleted.h"
#include "game/tasks/UI_Steps.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::Step)

namespace game {
namespace {

// The bar and the panel the gameplay screen names; a missing one is logged and skipped.
UI_Steps* StepBar(const std::string& step) {
  UI_GamePlay* screen = HubGamePlay();
  UI_Steps* bar = screen ? screen->_uI_Steps.get() : nullptr;
  if (!bar) bw::Log::Warn("step \"", step, "\": no step bar on the gameplay screen");
  return bar;
}

UI_StepCompleted* RewardPanel(const std::string& step) {
  UI_GamePlay* screen = HubGamePlay();
  UI_StepCompleted* panel = screen ? screen->_uI_StepCompleted.get() : nullptr;
  if (!panel) bw::Log::Warn("step \"", step, "\": no step-completed panel on the gameplay screen");
  return panel;
}

}  // namespace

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
  // The start event is already sent here; the bar is filled later through step_start_fromDIY,
  // which sends none.
  if (isWaitForDIYInitialization) return;
  if (UI_Steps* bar = StepBar(StepInfo)) bar->initializeUI(suStepIcons, CurrentStepCount);
}

void Step::step_start_fromDIY(int count) {
  if (UI_Steps* bar = StepBar(StepInfo)) bar->initializeUI(suStepIcons, CurrentStepCount);
}

// evenrCounter numbers the events and count places the bar. They are separate because DIY
// sub-tasks also come through here with their own count, while the event number keeps running.
void Step::UpdateUI(int count) {
  ReportSection(StepInfo, "step_" + std::to_string(evenrCounter));
  if (UI_Steps* bar = StepBar(StepInfo)) bar->ActivatTask(count);
  ++evenrCounter;
}

void Step::step_end() {
  if (isCompleted) {
    bw::Log::Info("step \"", StepInfo, "\" is already complete; step_end ignored");
    return;
  }
  ++Curent_step_number;
  // With 3 sub-steps the first two calls give 1 and 2 and move the bar; the third gives 3 and
  // completes. With an empty list the first call completes.
  if (Curent_step_number < static_cast<int>(subSteps.size())) {
    UpdateUI(Curent_step_number);
    return;
  }
  isCompleted = true;
  if (UI_Steps* bar = StepBar(StepInfo)) bar->Deactivate();
  int cash = world().RandomRange(kMinReward, kMaxReward + 1);
  // The continuation may run after this step is gone, so it holds a Ref and checks it instead of
  // capturing this.
  bw::Ref<Step> self(this);
  auto next = [self] {
    Step* step = self.get();
    // NextStep only decides whether to go on; which step starts comes from the manager's own
    // index.
    if (!step || !step->NextStep) return;
    bw::GameObject* parent = step->gameObject()->parent();
    if (StepsManager* manager = parent ? parent->GetComponent<StepsManager>() : nullptr)
      manager->updateStep();
  };
  if (studio::Active())
    next();  // the studio pays nothing: no reward card to collect
  else if (UI_StepCompleted* panel = RewardPanel(StepInfo))
    panel->ActivateStepCompetedPanel(StepInfo, cash, next);
  else
    next();  // without the panel there is nothing to collect; go on as a collect would
}

}  // namespace game
