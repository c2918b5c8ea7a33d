/*
 * Splits a tap by lock state: a locked button leaves it to the base class, an unlocked one opens
 * the linked room screen.
 */
#include "game/days/Room_Button.h"

#include "game/days/UI_RoomDecoration.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Room_Button)

namespace game {

void Room_Button::OnTap() {
  if (!Is_Unlocked) {
    UI_MainMenuFeature_Button::OnTap();
    return;
  }
  if (UI_RoomDecoration* screen = RoomScreen.get())
    screen->Open();
  else
    bw::Log::Warn("Room_Button: no room screen to open");
}

}  // namespace game
