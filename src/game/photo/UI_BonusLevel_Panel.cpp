/*
 * Decides whether the current day earns a bonus level, shows the offer if so, and passes an
 * accepted offer to the main menu.
 */
#include "game/photo/UI_BonusLevel_Panel.h"

#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_BonusLevel_Panel)

namespace game {

bool UI_BonusLevel_Panel::IsBonusDay(int day) {
  // The lower bound matters because 0 and negative multiples of 3 would pass the remainder test:
  // day 6 qualifies, days 0 and 7 do not.
  return day >= 3 && day <= UI_Handler::TotalNumberOfLevels && day % 3 == 0;
}

bool UI_BonusLevel_Panel::SetUp_BonusLevel() {
  if (!IsBonusDay(UI_Handler::CurrentDayID)) return false;
  Activate();
  return true;
}

void UI_BonusLevel_Panel::Goto_BonusLevel() {
  UI_Handler* hub = UI_Handler::Instance;
  if (UI_mainMenu* menu = hub ? hub->_UI_mainMenu.get() : nullptr)
    menu->Load_DIYLevel();
  else
    bw::Log::Warn("UI_BonusLevel_Panel: no main menu to load the DIY level from");
}

void UI_BonusLevel_Panel::Activate() { gameObject()->SetActive(true); }
void UI_BonusLevel_Panel::Deactivate() { gameObject()->SetActive(false); }

}  // namespace game
