#pragma once
// Tast_Activeitems_Locally: a task that never waits for Next. When the level starts it, it sets
// up the eye state, item menu and camera framing like any task (EyeSetup: the framing routine runs
// on this task's object), shows every object of Activate, hides every object of Dctivate,
// finishes and starts the level's next task at once.
//
// Levels use it to show objects at a given moment (the eye-makeup task hands it its open eye) and
// to move the framing before a painting task: a painting task only zooms its rig, so a zone that
// needs another camera state is preceded by one of these naming that state.
#include <vector>

#include "game/tasks/Task_Base.h"

namespace game {

class Tast_Activeitems_Locally : public Task_Base {
  BW_COMPONENT(Tast_Activeitems_Locally, Task_Base)
 public:
  std::vector<bw::Ref<bw::GameObject>> Activate;
  std::vector<bw::Ref<bw::GameObject>> Dctivate;
  BW_FIELDS(Activate, Dctivate)

  void Initializetask() override;
};

}  // namespace game
