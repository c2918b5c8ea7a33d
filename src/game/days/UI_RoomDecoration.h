#pragma once
// UI_RoomDecoration: the room screen, opened from the main menu's My Room button once the room is
// unlocked (day 5). It hides the main menu so the salon shows behind it, and lists the three
// upgrade families (mirror, decor, furniture) with the level reached and the next price. A buy
// button spends cash through the room (RoomDecore_Manager::Buy): bought, the decoration plays its
// entrance and the labels and cash follow; refused, Message tells why ("Not enough cash: this
// upgrade costs 400" or "All upgrades done") and nothing is spent. Close hides the screen and
// opens the main menu again. Without a room in the scene the buttons say so in Message.
#include <string>

#include "game/persistence/GameInfo_jsonData.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Text;
}

namespace game {

class UI_RoomDecoration : public bw::Component {
  BW_COMPONENT(UI_RoomDecoration, bw::Component)
 public:
  bw::Ref<bw::Text> Mirror_Price;
  bw::Ref<bw::Text> Mirror_Level;
  bw::Ref<bw::Text> Decore_Price;
  bw::Ref<bw::Text> Decore_Level;
  bw::Ref<bw::Text> Furniture_Price;
  bw::Ref<bw::Text> Furniture_Level;
  bw::Ref<bw::Text> Message;
  bw::Ref<bw::Text> CashText;
  BW_FIELDS(Mirror_Price, Mirror_Level, Decore_Price, Decore_Level, Furniture_Price, Furniture_Level, Message,
            CashText)

  void Open();
  void Close();
  void Buy_Mirror() { Buy(DecoreBaseType::IsMorror); }
  void Buy_Decor() { Buy(DecoreBaseType::IsDecor); }
  void Buy_Furniture() { Buy(DecoreBaseType::IsFurniture); }
  BW_METHODS(Open, Close, Buy_Mirror, Buy_Decor, Buy_Furniture)

  void Buy(DecoreBaseType family);
  // The labels from the room and the save.
  void Refresh();

  // "Upgrade 400", or "Complete" when the family has nothing left.
  static std::string PriceText(int price);
};

}  // namespace game
