#pragma once
// The left-handed layout setting: an integer preference "LeftHanded", 1 on, 0 or missing off (the
// game starts right-handed). The gameplay screen mirrors its controls and the painting driver
// brings its tools in from the other side while it is on; both listen to OnChanged so a switch
// flipped while they are shown takes effect at once.
#include "game/common/GameEvent.h"

namespace game::lefthand {

inline constexpr const char* kPref = "LeftHanded";

// The stored setting (false in a world without a data folder).
bool IsOn();
// Stores the setting and raises OnChanged(on), also when it did not change (listeners re-apply).
void Set(bool on);
// Raised by Set with the new value.
GameEvent<bool>& OnChanged();

}  // namespace game::lefthand
