/*
 * Starts the date as a task: after the base set-up, the date controller is looked up through
 * ReferenceManager and sent off, or Next is enabled when there is none.
 */
#include "game/days/Task_GoOnDate.h"

#include "game/common/ReferenceManager.h"
#include "game/days/Character_goto_Data.h"
#include "game/days/DayEnd.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_GoOnDate)

namespace game {

void Task_GoOnDate::Awake() {
  Task_Base::Awake();
  JoinPhotoAndDate();
}

void Task_GoOnDate::Initializetask() {
  Task_Base::Initializetask();
  UI_Handler* hub = UI_Handler::Instance;
  UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr;
  ReferenceManager* refs = ReferenceManager::Instance;
  Character_goto_Data* date = refs ? refs->_Character_goto_Data.get() : nullptr;
  if (!date) {
    bw::Log::Warn("Task_GoOnDate: the scene has no date; Next goes on");
    if (screen) screen->EnableNextButton();
    return;
  }
  if (screen) screen->DisEnableNextButton();
  if (Scenery) Scenery->SetActive(true);
  // The date's object stays hidden until now, so it is activated first; that wakes its rig before
  // the clothes and the walk are asked for.
  date->gameObject()->SetActive(true);
  date->InitializeFullBody_DefulatClothes();
  date->GotoDate();
}

}  // namespace game
