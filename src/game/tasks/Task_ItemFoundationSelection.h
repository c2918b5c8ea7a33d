#pragma once
// Task_ItemFoundationSelection: the player picks a foundation shade and dabs it on the face. The
// character's primer spots are offered (forehead, cheeks, nose, chin, one after the other; the
// last tap moves the level on), then the menu opens: the dark foundation menu when the character
// has the dark skin tone, the light one otherwise, with a shade applied at once (a later pick
// recolours the dabs): the shade the character selection lists for the face's tone, or the first. Finishing is the base finish. The task sets no eye state or camera of
// its own; the spots take the finger tool. A character without primer spots only gets the menu
// (logged), and Next then ends the task.
#include "game/tasks/Task_Base.h"

namespace game {

class Task_ItemFoundationSelection : public Task_Base {
  BW_COMPONENT(Task_ItemFoundationSelection, Task_Base)
 public:
  void Initializetask() override;
  // The menu kind for the character's current tone.
  static ItemType FoundationMenuKind();
};

}  // namespace game
