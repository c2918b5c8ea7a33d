#pragma once
// KV::KV_ConfigManager: holds the settled remote configuration record for the rest of the run.
// Its object survives scene loads. The controller calls Initialize() once the record is settled
// (from the service, the local copy or the defaults); then the splash pop-up's flow starts (its
// "_Start" method, when a pop-up is set) and the enabled keys are known. Readers elsewhere take
// the record from Instance at any time after that.
#include <string>
#include <unordered_set>

#include "game/persistence/KV_ConfigData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace game::KV {

class KV_ConfigManager : public bw::Component {
  BW_COMPONENT_NAMED(KV_ConfigManager, bw::Component, "KV.KV_ConfigManager")
 public:
  static inline KV_ConfigManager* Instance = nullptr;

  KV_ConfigData kv_ConfigData;                 // the settled record
  std::unordered_set<std::string> configKeys;  // the enabled keys, each once
  bw::Ref<bw::Component> _SplashPopup;         // SplashPopup; its flow starts once settled
  BW_FIELDS(_SplashPopup)

  void Initialize();
  bool IsConfigAvailable(const std::string& key) const { return configKeys.count(key) != 0; }
  bool IsInitialized() const { return initialized_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool initialized_ = false;
};

}  // namespace game::KV
