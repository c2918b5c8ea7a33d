#pragma once
// Task_ItemFoundationSelection: the player picks a foundation shade. The menu is the dark
// foundation menu when the character has the dark skin tone, the light one otherwise, and its
// first shade is applied at once (the player may keep it and press Next). Finishing is the base
// finish. The task sets no eye state, camera or tool of its own.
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
