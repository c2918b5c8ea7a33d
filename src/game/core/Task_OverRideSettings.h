#pragma once
// Task_OverRideSettings: optional on a level; a list of slot and item choices. Its
// OverRide_PlayerItems() is called when the level starts and applies nothing.
#include <vector>

#include "game/common/CharacterItems.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Task_OverRideSettings : public bw::Component {
  BW_COMPONENT(Task_OverRideSettings, bw::Component)
 public:
  std::vector<SetStruct> Settings_Struct;
  BW_FIELDS(Settings_Struct)

  void OverRide_PlayerItems() {}
};

}  // namespace game
