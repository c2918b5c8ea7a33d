#pragma once
// UI_BonusLevel_Panel: the offer of a bonus (DIY) level on every third day. SetUp_BonusLevel()
// shows the panel and answers true on days 3, 6, ... 30 (the hub's day), false otherwise;
// Goto_BonusLevel() loads the DIY level through the main menu. No screen of the level flow opens
// it yet.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class UI_BonusLevel_Panel : public bw::Component {
  BW_COMPONENT(UI_BonusLevel_Panel, bw::Component)
 public:
  // Days 3, 6, ... up to the last day.
  static bool IsBonusDay(int day);

  bool SetUp_BonusLevel();
  void Goto_BonusLevel();
  void Activate();
  void Deactivate();
  BW_METHODS(Goto_BonusLevel, Activate, Deactivate)
};

}  // namespace game
