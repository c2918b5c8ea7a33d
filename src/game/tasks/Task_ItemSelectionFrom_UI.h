#pragma once
// Task_ItemSelectionFrom_UI: the player picks an item (hair, clothes, jewellery) from the item
// menu of itemType. For the newer hair styles (HairsNew) the full-body figure is shown in the skin
// tone of the face first. The item buttons enable Next once an item is applied; finishing is the
// base finish.
#include "game/tasks/Task_Base.h"

namespace game {

class Task_ItemSelectionFrom_UI : public Task_Base {
  BW_COMPONENT(Task_ItemSelectionFrom_UI, Task_Base)
 public:
  void Initializetask() override;
};

}  // namespace game
