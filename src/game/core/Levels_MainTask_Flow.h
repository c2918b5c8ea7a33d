#pragma once
// Levels_MainTask_Flow: on a level object, the main task kinds of the level in order (the step
// bar's progress icon kinds).
#include <vector>

#include "game/tasks/UI_Progress_IconType.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Levels_MainTask_Flow : public bw::Component {
  BW_COMPONENT(Levels_MainTask_Flow, bw::Component)
 public:
  std::vector<UI_Progress_IconType> MaintaskProgress;
  BW_FIELDS(MaintaskProgress)
};

}  // namespace game
