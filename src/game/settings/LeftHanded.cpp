/*
 * Keeps the layout choice as a preference and tells listeners after each write, so IsOn is already
 * current for them.
 */
#include "game/settings/LeftHanded.h"

#include "game/persistence/GamePrefs.h"

namespace game::lefthand {

bool IsOn() { return prefs::GetInt(kPref, 0) == 1; }

void Set(bool on) {
  prefs::SetInt(kPref, on ? 1 : 0);
  OnChanged().Raise(on);
}

GameEvent<bool>& OnChanged() {
  static GameEvent<bool> event;
  return event;
}

}  // namespace game::lefthand
