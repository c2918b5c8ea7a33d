#include "game/persistence/KV_ConfigManager.h"

#include "game/persistence/KV_JSON_Controller.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::KV::KV_ConfigManager)

namespace game::KV {

void KV_ConfigManager::Awake() {
  Instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void KV_ConfigManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KV_ConfigManager::Initialize() {
  if (KV_JSON_Controller::Instance) kv_ConfigData = KV_JSON_Controller::Instance->jsonObject;
  initialized_ = true;
  // The keys before the splash flow, so a flow that asks IsConfigAvailable at once sees them.
  configKeys.clear();
  for (const auto& key : kv_ConfigData.kv_ConfigKeys.configKeys) configKeys.insert(key);
  if (bw::Component* splash = _SplashPopup.get()) {
    if (!splash->InvokeMethod("_Start"))
      bw::Log::Warn("[KV] the splash pop-up has no _Start to begin its flow");
  }
}

}  // namespace game::KV
