/*
 * Turns a saved unlock flag into a button's picture and its answer to a tap. When the button is
 * enabled, the base calls the virtual OnEnabled, which copies one flag from the hub's save into
 * Is_Unlocked and then swaps the pictures. OnTap branches on that copy rather than reading the
 * save again.
 */
#include "game/screens/Unlockable_Button_Base.h"

#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Unlockable_Button_Base)
BW_REGISTER_COMPONENT(game::UI_MainMenuFeature_Button)

namespace game {

void Unlockable_Button_Base::ShowLockState() {
  if (Locked_Image) Locked_Image->SetActive(!Is_Unlocked);
  if (UnLocked_Image) UnLocked_Image->SetActive(Is_Unlocked);
}

void UI_MainMenuFeature_Button::OnEnabled() {
  UI_Handler* hub = UI_Handler::Instance;
  GameInfo_jsonData* save = hub ? hub->_GameInfo_JsonData.get() : nullptr;
  // Without a hub or a save every case gives false, so the button falls back to locked instead of
  // keeping an earlier Is_Unlocked.
  switch (unlockFlag) {
    case MainMenuUnlock::None:
      Is_Unlocked = false;
      break;
    case MainMenuUnlock::ArtGallery:
      Is_Unlocked = save && save->Get_ArtGallery_button_Status();
      break;
    case MainMenuUnlock::RoomDecore:
      Is_Unlocked = save && save->Get_RoomDecorebutton_Status();
      break;
    case MainMenuUnlock::DIY:
      Is_Unlocked = save && save->Get_DIY_button_Status();
      break;
  }
  ShowLockState();
}

void UI_MainMenuFeature_Button::OnTap() {
  WarningPanel* warnings = WarningPanel::Instance;
  if (!warnings) {
    bw::Log::Warn("UI_MainMenuFeature_Button: no warning panel to answer the tap");
    return;
  }
  if (Is_Unlocked)
    warnings->ShowWarning_WithOk_Button("Coming Soon...");
  else
    warnings->ShowWarning_WithOk_Button(WarningMsg);
}

}  // namespace game
