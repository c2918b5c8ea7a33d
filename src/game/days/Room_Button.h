#pragma once
// Room_Button: the main menu's My Room button. Locked until the save's room flag is set (day 5),
// as every feature button; a tap on the locked one shows its WarningMsg, a tap on the unlocked one
// opens the room screen (RoomScreen).
#include "game/screens/Unlockable_Button_Base.h"

namespace game {

class UI_RoomDecoration;

class Room_Button : public UI_MainMenuFeature_Button {
  BW_COMPONENT(Room_Button, UI_MainMenuFeature_Button)
 public:
  bw::Ref<UI_RoomDecoration> RoomScreen;
  BW_FIELDS(RoomScreen)

  void OnTap() override;
};

}  // namespace game
