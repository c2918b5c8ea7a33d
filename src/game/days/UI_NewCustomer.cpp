/*
 * Picks the customer for the hub's current day, writes the name, picture and number into the card,
 * then shows it and starts the routine that hides it again.
 */
#include "game/days/UI_NewCustomer.h"

#include <cstdio>

#include "game/core/DayLevelTable.h"
#include "game/screens/UI_Handler.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_NewCustomer)

namespace game {

const UI_NewCustomer::Customer* UI_NewCustomer::CustomerOfDay(int day) const {
  if (Customers.empty()) return nullptr;
  // Used when the table gives no look for the day: day 1 takes customer 0, day 2 customer 1, and
  // day 0 or less also customer 0.
  int index = day > 0 ? day - 1 : 0;
  // The hub outlives the game scene that holds the table, so the table is looked up when unset.
  DayLevelTable* table = Days ? Days.get() : world().FindObjectOfType<DayLevelTable>();
  if (table)
    if (auto look = table->LookOfDay(day)) index = look->customer;
  // With 4 customers, index 5 wraps to 5 % 4 = 1. The empty check above keeps the divisor from
  // being zero.
  return &Customers[static_cast<size_t>(index) % Customers.size()];
}

void UI_NewCustomer::Activate() {
  const int day = UI_Handler::CurrentDayID;
  if (const Customer* customer = CustomerOfDay(day)) {
    if (NameObj) NameObj->text = customer->name;
    if (IconImg) IconImg->SetSpriteAsset(customer->icon);
  }
  char number[32];
  std::snprintf(number, sizeof number, "Customer #%02d", day);
  if (CustomerNumber_text) CustomerNumber_text->text = number;
  gameObject()->SetActive(true);
  StartRoutine(HideLater());
}

bw::Routine UI_NewCustomer::HideLater() {
  co_await bw::Seconds(ShowSeconds);
  Deactivate();
}

void UI_NewCustomer::Deactivate() { gameObject()->SetActive(false); }

}  // namespace game
