/*
 * Picks a test group from a remote value and stores it in the preferences. The component's enable
 * and disable calls only hold the subscription; the notice lands in static code, which works
 * through the current world instead of the instance. Until the one-time flag is set, an early
 * return in the setup lets a later notice try again.
 */
#include "game/persistence/AB_TestingManager.h"

#include "game/economy/AnalyticsManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/services/AnalyticsRemoteValues.h"
#include "platform/storage/Preferences.h"

BW_REGISTER_COMPONENT(game::AB_TestingManager)

namespace game {

void AB_TestingManager::Awake() { Instance = this; }

void AB_TestingManager::OnDestroy() {
  // A newer instance may have taken the pointer by now; that one must stay.
  if (Instance == this) Instance = nullptr;
}

void AB_TestingManager::OnEnable() {
  world().DontDestroyOnLoad(gameObject());
  // Zero means no subscription, so a second enable cannot add another callback.
  if (subscription_ == 0)
    subscription_ =
        bw::AnalyticsRemoteValues::Of(world()).Subscribe(&AB_TestingManager::MyOnRemoteConfigsUpdateFunction);
}

void AB_TestingManager::OnDisable() {
  if (subscription_ == 0) return;
  // GetSystem can give null; the id is cleared below either way.
  if (auto* remote = world().GetSystem<bw::AnalyticsRemoteValues>()) remote->Unsubscribe(subscription_);
  subscription_ = 0;
}

void AB_TestingManager::MyOnRemoteConfigsUpdateFunction() { Setup_AB_Test(); }

void AB_TestingManager::Setup_AB_Test() {
  bw::World* world = bw::World::Current();
  bw::Preferences* prefs = world ? world->preferences() : nullptr;
  if (!prefs) return;
  if (prefs->GetInt(OneTimePref, 0) == 1) return;
  auto& remote = bw::AnalyticsRemoteValues::Of(*world);
  if (!remote.IsReady()) return;

  AB_fetchedValue = remote.GetValue(ABTest_01).value_or("0");
  // Built once from literals: assigning a literal to a string trips a false -Wrestrict in GCC 12.
  struct Group {
    const char* name;
    const char* stored;
  };
  // The stored value cannot tell a control player from one with an unexpected value, since both
  // hold "0"; only the reported group name differs.
  Group chosen = (AB_fetchedValue == defaultValue || defaultValue.empty()) ? Group{"control_group", "0"}
                 : AB_fetchedValue == enable_skip_btn                      ? Group{"enable_skip_btn", "1"}
                                                                           : Group{"local_default", "0"};
  const std::string group = chosen.name;
  const std::string stored = chosen.stored;
  prefs->SetString(configPref, stored);
  prefs->SetInt(OneTimePref, 1);
  // Saved now: the group is for good, also if the run ends abruptly.
  if (auto s = prefs->Save(); !s) bw::Log::Warn("A/B group not saved yet: ", s.message());
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"ab_test", group});
}

std::string AB_TestingManager::getConfigPref() {
  bw::World* world = bw::World::Current();
  bw::Preferences* prefs = world ? world->preferences() : nullptr;
  return prefs ? prefs->GetString(configPref, "") : std::string();
}

}  // namespace game
