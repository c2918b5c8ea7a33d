#pragma once
// UI_StudioButton: the main menu's Studio button, open from the first day. A press begins a
// studio session (common/StudioSession.h: free play, no advertisements, rewards or locked items)
// and loads the DIY level as the Start button does, reporting GameDataV3 "StudioButtonPressed".
// The session ends when the main menu shows again.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class UI_mainMenu;

class UI_StudioButton : public bw::Component {
  BW_COMPONENT(UI_StudioButton, bw::Component)
 public:
  bw::Ref<UI_mainMenu> MainMenu;  // unset: the menu the button sits in
  BW_FIELDS(MainMenu)

  void StudioButton_Pressed();
  BW_METHODS(StudioButton_Pressed)
};

}  // namespace game
