#pragma once
// Task_EyelenseSelectionFrom_UI: the player picks lenses from the item menu. When it starts it
// runs the base start (analytics of a main task, sub-step), sets up the eye state, the lens menu
// (itemType) and the framing (EyeSetup), puts the tool away or out (tool), tells the character
// which eyes the lens goes to (eyelense_SelectionOption) and shows the outline of those lens
// slots. Lenses are optional, so Next is offered at once (it shows 0.5 s later); finishing is the base finish (the
// menus close) and the lens outlines hide.
#include "game/common/CharacterItems.h"
#include "game/tasks/Task_Base.h"

namespace game {

class Task_EyelenseSelectionFrom_UI : public Task_Base {
  BW_COMPONENT(Task_EyelenseSelectionFrom_UI, Task_Base)
 public:
  Eyelense_SelectionOption eyelense_SelectionOption = Eyelense_SelectionOption::Mirror;
  BW_FIELDS(eyelense_SelectionOption)

  void Initializetask() override;
  void TaskFinished() override;

 private:
  void ShowOutlines(bool shown);
};

}  // namespace game
