// Registrations and small bodies of the level run's plain components.
#include "game/character/CharItems.h"
#include "game/core/Legend_Eye.h"
#include "game/core/Levels_MainTask_Flow.h"
#include "game/core/TaskNames.h"
#include "game/core/Task_OverRideSettings.h"
#include "game/tasks/Task_Base.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Levels_MainTask_Flow)
BW_REGISTER_COMPONENT(game::Task_OverRideSettings)
BW_REGISTER_COMPONENT(game::TaskNames)
BW_REGISTER_COMPONENT(game::Legend_Eye)

namespace game {

void TaskNames::SetName_Editor() {
  // Without a Task_Base on the same object, taskName keeps its earlier value.
  if (auto* task = GetComponent<Task_Base>()) taskName = task->analyticsInfo;
}

void Legend_Eye::UpdateLegend() {
  // Emptied before the search, so running the action again rebuilds the list instead of doubling
  // it, and entries of items that were removed or lost their preview drop out.
  LegendList.clear();
  for (CharItem_Replaceable* item : gameObject()->GetComponentsInChildren<CharItem_Replaceable>(true))
    if (!item->view.empty()) LegendList.push_back({item->gameObject()->name(), item->view});
}

}  // namespace game
