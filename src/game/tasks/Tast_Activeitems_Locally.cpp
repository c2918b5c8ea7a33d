#include "game/tasks/Tast_Activeitems_Locally.h"

#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Tast_Activeitems_Locally)

namespace game {

void Tast_Activeitems_Locally::Initializetask() {
  EyeSetup();
  for (const auto& o : Activate)
    if (o) o->SetActive(true);
  for (const auto& o : Dctivate)
    if (o) o->SetActive(false);
  Task_Base::TaskFinished();
  ReferenceManager* refs = ReferenceManager::Instance;
  if (LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr)
    level->NextTask();
  else
    bw::Log::Warn(gameObject()->Path(), ": no running level to go on with");
}

}  // namespace game
