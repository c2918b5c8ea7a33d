#pragma once
// Task_ItemSelection_PoducesProcedural: the player places accessories of one kind on marked spots
// of the face. When it starts the accessory menu of accesseriesType is built (the accessory
// manager's generator of that kind), entry 0 is selected, Next is hidden and the first spot is
// offered. A tapped spot takes the accessory selected in the menu; once its pieces are in, the next
// spot is offered, and after the last spot the level goes on by itself.
//
// c is the index of the next spot; it is not reset, so a task started again goes on after the
// spots already done.
#include <vector>

#include "game/common/AccesseriesType.h"
#include "game/tasks/Task_Base.h"

namespace game {

class DynamicScroolMenu_Generator;
class UI_ItemsInfoHolder;

class Task_ItemSelection_PoducesProcedural : public Task_Base {
  BW_COMPONENT(Task_ItemSelection_PoducesProcedural, Task_Base)
 public:
  AccesseriesType accesseriesType = AccesseriesType::None;
  std::vector<bw::Ref<Interaction_Base>> Access_Interactables;  // the spots, in order
  bw::Ref<UI_ItemsInfoHolder> uI_ItemsInfoHolder;               // the accessory sub-menu
  bw::Ref<DynamicScroolMenu_Generator> _DynamicScroolMenu_Generator;
  int c = 0;
  BW_FIELDS(accesseriesType, Access_Interactables, uI_ItemsInfoHolder, _DynamicScroolMenu_Generator, c)

  void Initializetask() override;
  // Offers spot c, or (past the last spot) moves the level on; c advances either way.
  void UpdateTaskProgress() override;
  // A spot was tapped: it receives the accessory selected in the menu.
  void UpdateTaskProgress(Interaction_Base& spot) override;
  void TaskFinished() override;
};

}  // namespace game
