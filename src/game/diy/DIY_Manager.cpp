/*
 * Marks the scene as a DIY level while its object lives and supplies the rule by which the step
 * display counts a style's sub-tasks. The rule is a plain function that looks up the runner on the
 * object it is given and filters the tasks of the current pass.
 */
#include "game/diy/DIY_Manager.h"

#include "game/common/ReferenceManager.h"
#include "game/diy/DIY_Decorations.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_MaskingTasks.h"
#include "game/tasks/StepDIY.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_Manager)

namespace game {
namespace {

std::vector<Task_Base*> CountedTasks(bw::GameObject& runnerObject) {
  std::vector<Task_Base*> counted;
  DIY_Level_Type_03* runner = runnerObject.GetComponent<DIY_Level_Type_03>();
  // An object without a runner counts as having no sub-tasks.
  if (!runner) return counted;
  for (Task_Base* task : runner->TasksOfThisPass()) {
    // Decorations count on the first eye (the second repeats them beside its blush).
    if (dynamic_cast<Task_DIY_ItemSelection_PoducesProcedural*>(task)) {
      // IsLeft is false on the first pass. A style with one decoration and one blush task
      // therefore counts the decoration on the first pass and the blush on the second.
      if (!runner->IsLeft) counted.push_back(task);
      continue;
    }
    if (!dynamic_cast<DIY_PaintingTask*>(task)) continue;
    auto* general = dynamic_cast<Task_DIY_GeneralMasking*>(task);
    if (general && general->IsBlushOn && !runner->IsLeft) continue;
    if (general && general->IsEyeBrows) continue;  // the brows go with the eye's shades
    counted.push_back(task);
  }
  return counted;
}

}  // namespace

void DIY_Manager::OnEnable() {
  ReferenceManager::IsDIYLevel = true;
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->DIY_Parent = gameObject();
  StepDIY::CountedTasks = CountedTasks;
}

void DIY_Manager::OnDestroy() {
  ReferenceManager* refs = ReferenceManager::Instance;
  // Another manager's object may have been published since, and must stay.
  if (refs && refs->DIY_Parent.get() == gameObject()) refs->DIY_Parent.Reset();
  ReferenceManager::IsDIYLevel = false;
}

}  // namespace game
