#include "game/tasks/Tast_Activeitems_Locally.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Tast_Activeitems_Locally)

namespace game {

void Tast_Activeitems_Locally::Initializetask() {
  EyeSetup();
  for (const auto& o : Activate)
    if (o) o->SetActive(true);
  for (const auto& o : Dctivate)
    if (o) o->SetActive(false);
  // The level's NextTask ends this run again; FinishRun lets only this first end count.
  FinishAndGoOn();
}

}  // namespace game
