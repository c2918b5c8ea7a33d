#pragma once
// Task_GoOnDate: the last task of a day's look (the content loader appends it to looks that end
// with the date): when it starts, Next is hidden and the scene's date controller
// (ReferenceManager._Character_goto_Data) is prepared and sent on its walk. The date ends the day
// by itself, so the task never asks for Next. Scenery (the café of the date) is shown with it. Without a date controller it logs and asks for Next,
// so the player is never stuck.
#include "game/tasks/Task_Base.h"

namespace game {

class Task_GoOnDate : public Task_Base {
  BW_COMPONENT(Task_GoOnDate, Task_Base)
 public:
  bw::Ref<bw::GameObject> Scenery;
  BW_FIELDS(Scenery)

  // Joins the photo to the date as the level wakes: the date's rig stays hidden (and so never
  // wakes) until the date begins, after the photo has already asked what follows it.
  void Awake() override;
  void Initializetask() override;
};

}  // namespace game
