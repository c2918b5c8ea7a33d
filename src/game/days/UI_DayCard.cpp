/*
 * Fills the day card from the hub's current day and starts that day's level on a press. Refresh
 * records the day it drew in shownDay_. Update compares that with the hub every frame, so the
 * labels are rewritten only when the card is enabled or the day has changed.
 */
#include "game/days/UI_DayCard.h"

#include "game/common/ReferenceManager.h"
#include "game/core/LevelHeartCount_Info.h"
#include "game/days/UI_NewCustomer.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_DayCard)

namespace game {

int UI_DayCard::HeartsOfDay(int day) {
  ReferenceManager* refs = ReferenceManager::Instance;
  LevelHeartCount_Info* hearts = refs ? refs->_LevelHeartCount_Info.get() : nullptr;
  if (!hearts) return 0;
  if (auto count = hearts->HeartCountOfDay(day)) return *count;
  // If the table has no count for day 31, its last entry is used; day 0 without a count gives 0,
  // as does an empty table.
  return day > 0 && !hearts->AllheartCount_Info.empty() ? hearts->AllheartCount_Info.back() : 0;
}

void UI_DayCard::OnEnable() {
  if (UI_NewCustomer* card = NewCustomer.get()) card->Deactivate();
  Refresh();
}

void UI_DayCard::Update() {
  if (UI_Handler::CurrentDayID != shownDay_) Refresh();
}

void UI_DayCard::Refresh() {
  shownDay_ = UI_Handler::CurrentDayID;
  if (DayLabel) DayLabel->text = UI_Handler::DayLabel(shownDay_);
  if (HeartsLabel) HeartsLabel->text = std::to_string(HeartsOfDay(shownDay_)) + " Likes";
}

void UI_DayCard::Press() {
  UI_Handler* hub = UI_Handler::Instance;
  UI_mainMenu* menu = hub ? hub->_UI_mainMenu.get() : nullptr;
  if (!menu) {
    bw::Log::Warn("UI_DayCard: no main menu; the day cannot start");
    return;
  }
  if (UI_NewCustomer* card = NewCustomer.get()) card->Activate();
  menu->LoadLevel();
}

}  // namespace game
