#include "game/core/ContentController.h"

#include "game/common/ReferenceManager.h"
#include "game/core/LevelManager.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_LoadingPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::ContentController)

namespace game {

void ContentController::Awake() { LevelContentLoader::Current = this; }

void ContentController::OnDestroy() {
  if (LevelContentLoader::Current == this) LevelContentLoader::Current = nullptr;
}

void ContentController::EndLoading(bool success) {
  UI_Handler* hub = UI_Handler::Instance;
  if (UI_LoadingPanel* panel = hub ? hub->_UI_LoadingPanel.get() : nullptr)
    panel->EndLoading(success);
  else
    bw::Log::Warn("ContentController: no loading panel to tell the load ", success ? "succeeded" : "failed");
}

void ContentController::LoadCustomLevel() {
  LevelManager* manager = LevelManager::Instance;
  ReferenceManager* refs = ReferenceManager::Instance;
  bw::GameObject* level = refs ? refs->DIY_level.get() : nullptr;
  if (!manager || !level) {
    bw::Log::Warn("ContentController: ", !manager ? "no level manager" : "no DIY level template",
                  " in the scene; the level cannot load");
    EndLoading(false);
    return;
  }
  bw::GameObject* parent = manager->gameObject();
  for (const auto& child : parent->children()) world().Destroy(child.get());
  // A launch setting may name another level template to play on its own (--level).
  const std::string other = world().options().Setting("level");
  auto copy = other.empty() ? world().Instantiate(*level, parent) : world().InstantiateTemplate(other, parent);
  if (!copy) {
    bw::Log::Warn("ContentController: the level could not be made: ", copy.message());
    manager->CurrentLevelObj = nullptr;
    EndLoading(false);
    return;
  }
  copy.value()->SetActive(false);  // the gameplay screen shows it when the level starts
  manager->CurrentLevelObj = copy.value();
  EndLoading(true);
}

void ContentController::LoadContent(int day) {
  bw::Log::Warn("ContentController: no level content for day ", day);
  EndLoading(false);
}

}  // namespace game
