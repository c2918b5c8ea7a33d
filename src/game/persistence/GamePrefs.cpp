/*
 * Looks up the current world's preferences afresh on each call and forwards the read or write to
 * them, so no pointer is kept here that could outlive its world. Both setters change the store
 * first and then save it through one shared helper.
 */
#include "game/persistence/GamePrefs.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace game::prefs {
namespace {

bw::Preferences* Current() {
  bw::World* world = bw::World::Current();
  return world ? world->preferences() : nullptr;
}

void SaveNow(bw::Preferences& p) {
  // The setters return nothing, so this log line is the only sign of a failed save; the value has
  // already been handed to the store by then.
  if (auto s = p.Save(); !s) bw::Log::Warn("preferences not saved: ", s.message());
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
  auto* p = Current();
  return p ? p->GetInt(key, fallback) : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  auto* p = Current();
  return p ? p->GetString(key, fallback) : std::string(fallback);
}

bool HasKey(std::string_view key) {
  auto* p = Current();
  return p && p->HasKey(key);
}

void SetInt(std::string_view key, int value) {
  auto* p = Current();
  if (!p) {
    bw::Log::Info("no preferences in this world: \"", key, "\" = ", value, " is not kept");
    return;
  }
  p->SetInt(key, value);
  SaveNow(*p);
}

void SetString(std::string_view key, std::string_view value) {
  auto* p = Current();
  if (!p) {
    bw::Log::Info("no preferences in this world: \"", key, "\" is not kept");
    return;
  }
  p->SetString(key, value);
  SaveNow(*p);
}

}  // namespace game::prefs
