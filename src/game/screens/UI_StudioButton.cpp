/*
 * Turns a press into a studio session on the DIY level, preparing the character and the session
 * flags before it leaves the loading to the main menu.
 */
#include "game/screens/UI_StudioButton.h"

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/common/StudioSession.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_StudioButton)

namespace game {

void UI_StudioButton::StudioButton_Pressed() {
  UI_mainMenu* menu = MainMenu ? MainMenu.get() : gameObject()->GetComponentInParent<UI_mainMenu>();
  // Checked before anything else changes, so a press without a menu leaves no studio session open.
  if (!menu) {
    bw::Log::Warn(gameObject()->Path(), ": no main menu to load the studio from");
    return;
  }
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (Character* character = refs->_Character.get()) character->ActivateEyeBrows();
  UI_mainMenu::ReplayingLevel = false;
  studio::Begin();
  analytics::ReportGameDataV3({"StudioButtonPressed"});
  menu->Load_DIYLevel();
}

}  // namespace game
