/*
 * Wraps the lens choice around the Task_Base start and finish: both methods run the base operation
 * first and then go through ShowOutlines, which turns the chosen eyes into two outline switches on
 * the character's lens slots.
 */
#include "game/tasks/Task_EyelenseSelectionFrom_UI.h"

#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_EyelenseSelectionFrom_UI)

namespace game {

void Task_EyelenseSelectionFrom_UI::Initializetask() {
  Task_Base::Initializetask();
  EyeSetup();
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(tool);
  // Lenses are optional: Next is offered at once.
  if (UI_Handler* hub = UI_Handler::Instance; hub && hub->_UI_GamePlay) hub->_UI_GamePlay->EnableNextButton();
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character) refs->_Character->eyelense_SelectionOption = eyelense_SelectionOption;
  ShowOutlines(true);
}

void Task_EyelenseSelectionFrom_UI::TaskFinished() {
  Task_Base::TaskFinished();
  ShowOutlines(false);
}

void Task_EyelenseSelectionFrom_UI::ShowOutlines(bool shown) {
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  if (!character) return;
  // A side is ruled out only by the option that names the other eye. OnlyRight gives left false
  // and right true, while the default Mirror leaves both true.
  bool left = eyelense_SelectionOption != Eyelense_SelectionOption::OnlyRight;
  bool right = eyelense_SelectionOption != Eyelense_SelectionOption::Only_Left;
  for (auto [slot, concerned] : {std::pair{CharacterItems::EyeLense_L, left}, std::pair{CharacterItems::EyeLense_R, right}}) {
    CharacterItems_InfoHolder* holder = character->Get_CharItemHolder_Info(slot);
    if (!holder) continue;
    // With shown false both slots are switched off, whatever the option. At the start this test
    // also clears the outline of the eye left out.
    if (shown && concerned)
      holder->Activate_OutLine();
    else
      holder->Disabel_OutLine();
  }
}

}  // namespace game
