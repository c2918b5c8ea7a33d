/*
 * Keeps a level counter in one preference and builds the event name from it. Getters read the
 * preference on each call, so they also work before OnEnable has run.
 */
#include "game/persistence/LevelManagerForEvents.h"

#include "game/persistence/GamePrefs.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::LevelManagerForEvents)

namespace game {

void LevelManagerForEvents::Awake() { Instance = this; }

void LevelManagerForEvents::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelManagerForEvents::OnEnable() {
  // A snapshot for the field only: setId and onLevelComplete change the preference and leave
  // levelId as it was.
  levelId = prefs::GetInt(LevelPref, 0);
  if (!prefs::HasKey(LevelPref)) {
    levelId = 1;
    prefs::SetInt(LevelPref, 1);
  }
}

int LevelManagerForEvents::GetLevelID() const { return prefs::GetInt(LevelPref, 1); }

void LevelManagerForEvents::setId(int x) { prefs::SetInt(LevelPref, x); }

void LevelManagerForEvents::onLevelComplete() { setId(GetLevelID() + 1); }

std::string LevelManagerForEvents::levelEvent() const { return CurrentLevelEvent(); }

std::string LevelManagerForEvents::CurrentLevelEvent() { return "Level_" + std::to_string(prefs::GetInt(LevelPref, 1)); }

}  // namespace game
