/*
 * Brings a style template into the scene and ties its progress to the level's. LoadStyle gives a
 * ready, visible copy or null, and StartStepDisplay then expects that copy's runner. The loading
 * indicator is separate and must be switched on and off by the caller.
 */
#include "game/diy/DIY_StyleLoading.h"

#include "game/common/ReferenceManager.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/resources/UI_AssetsLoading.h"
#include "game/tasks/Step.h"
#include "game/tasks/StepDIY.h"
#include "game/tasks/StepsManager.h"
#include "game/tasks/Task_Base.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace game::diy {

void ShowAssetsLoading(bool show) {
  AssetsLoadingHost* host = AssetsLoadingHost::Current;
  UI_AssetsLoading* panel = host ? host->AssetsLoadingPanel() : nullptr;
  if (!panel) return;
  if (show)
    panel->Activate();
  else
    panel->Deactivate();
}

bw::GameObject* LoadStyle(bw::World& world, const std::string& path, bw::GameObject* parent) {
  auto copy = world.InstantiateTemplate(path, parent);
  if (!copy) {
    bw::Log::Error("DIY style \"", path, "\" does not load: ", copy.message());
    return nullptr;
  }
  bw::GameObject* style = copy.value();
  if (!style->GetComponent<DIY_Level_Type_03>()) {
    bw::Log::Error("DIY style \"", path, "\" has no task runner on its root");
    // The copy already exists under the parent at this point, so it is destroyed before failing.
    world.Destroy(style);
    return nullptr;
  }
  style->SetLocalPosition({0, 0, 0});
  style->SetLocalScale({1, 1, 1});
  style->SetActive(true);
  return style;
}

void StartStepDisplay(DIY_Level_Type_03* runner) {
  StepDIY* display = runner ? runner->GetComponent<StepDIY>() : nullptr;
  if (!display) return;
  // A copy of a style made after its first eye carries that eye's count: this display starts over.
  display->Curent_step_number = 0;
  display->isCompleted = false;
  // Marks are cleared on every task below the runner before PreInitilize sets the display up, so
  // none carries over from the first eye.
  for (Task_Base* task : runner->gameObject()->GetComponentsInChildren<Task_Base>(true)) task->CountAsSubStep = false;
  display->PreInitilize();
  ReferenceManager* refs = ReferenceManager::Instance;
  StepsManager* steps = refs ? refs->stepsManager.get() : nullptr;
  bw::Ref<Step> step(steps ? steps->CurrentStep.get() : nullptr);
  // Read after PreInitilize, so it counts the sub-steps as that call leaves them.
  const int total = static_cast<int>(display->subStepsDIY.size());
  // With total 4, counts 1 to 3 move the bar and 4 is held back, as the end callback closes the
  // step instead. Both callbacks keep the step that was current at the start, even if the level
  // has since moved on.
  display->step_start(
      [step] {
        if (step) step->step_end();
      },
      [step, total](int done) {
        if (step && done < total) step->UpdateUI(done);
      });
}

}  // namespace game::diy
