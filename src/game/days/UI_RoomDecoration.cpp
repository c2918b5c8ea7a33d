/*
 * Shows the room shop and passes its buy buttons on to RoomDecore_Manager. Open and Close swap
 * this screen with the main menu. Refresh redraws prices, levels and cash from the live room and
 * the save, and no copy of them is kept here. Buy ends in Refresh whether or not it was refused,
 * so the labels follow what the room and the save hold afterwards.
 */
#include "game/days/UI_RoomDecoration.h"

#include "game/days/RoomDecore_Manager.h"
#include "game/days/Upgrade_Order.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "game/settings/MusicManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_RoomDecoration)

namespace game {

std::string UI_RoomDecoration::PriceText(int price) {
  // A negative price counts as finished, which covers Upgrade_Order's kAllDone (-100); a price of
  // 0 still reads "Upgrade 0".
  return price < 0 ? "Complete" : "Upgrade " + std::to_string(price);
}

void UI_RoomDecoration::Open() {
  if (UI_Handler* hub = UI_Handler::Instance)
    if (UI_mainMenu* menu = hub->_UI_mainMenu.get()) menu->DeactivatemainMenu();
  gameObject()->SetActive(true);
  // Drops a message left over from an earlier visit.
  if (Message) Message->text.clear();
  Refresh();
}

void UI_RoomDecoration::Close() {
  gameObject()->SetActive(false);
  if (UI_Handler* hub = UI_Handler::Instance)
    if (UI_mainMenu* menu = hub->_UI_mainMenu.get()) menu->ActivatemainMenu();
}

void UI_RoomDecoration::Refresh() {
  RoomDecore_Manager* room = RoomDecore_Manager::Instance;
  struct Row {
    DecoreBaseType family;
    bw::Text* price;
    bw::Text* level;
  };
  const Row rows[] = {{DecoreBaseType::IsMorror, Mirror_Price.get(), Mirror_Level.get()},
                      {DecoreBaseType::IsDecor, Decore_Price.get(), Decore_Level.get()},
                      {DecoreBaseType::IsFurniture, Furniture_Price.get(), Furniture_Level.get()}};
  for (const Row& row : rows) {
    // With no room or no list the price and level go blank instead of keeping old text. With two
    // of five entries on, the level reads "2 / 5".
    Upgrade_Order* order = room ? room->Order(row.family) : nullptr;
    if (row.price) row.price->text = order ? PriceText(order->getCash()) : "";
    if (row.level)
      row.level->text = order ? std::to_string(order->getUpgradelevel()) + " / " + std::to_string(order->Entries()) : "";
  }
  if (CashText)
    if (GameInfo_jsonData* save = HubSaveData()) CashText->text = std::to_string(save->getCurrentCash());
}

void UI_RoomDecoration::Buy(DecoreBaseType family) {
  RoomDecore_Manager* room = RoomDecore_Manager::Instance;
  // Read before buying, because a successful purchase moves the list on and getCash would then
  // give the following entry's price.
  const int price = room && room->Order(family) ? room->Order(family)->getCash() : 0;
  const auto result = room ? room->Buy(family) : RoomDecore_Manager::BuyResult::NoRoom;
  std::string message;
  switch (result) {
    case RoomDecore_Manager::BuyResult::Bought:
      PlaySound(SoundType::Upgrade);
      break;
    case RoomDecore_Manager::BuyResult::NotEnoughCash:
      message = "Not enough cash: this upgrade costs " + std::to_string(price);
      break;
    case RoomDecore_Manager::BuyResult::AllDone: message = "All upgrades done"; break;
    case RoomDecore_Manager::BuyResult::NoRoom: message = "The room is not ready yet"; break;
  }
  if (Message) Message->text = message;
  Refresh();
}

}  // namespace game
