#pragma once
// UI_DayCard: the main menu's card of the day's look: the day label ("DAY 05") and the likes the
// look can earn (the heart table's count of that day, or its last count past it), kept in step
// with the hub's day. Press() introduces the customer (NewCustomer, when set) and loads the day's
// level (UI_mainMenu::LoadLevel). The card shows with the main menu, which hides the customer's
// card whenever it opens (so a failed load does not leave it standing).
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Text;
}

namespace game {

class UI_NewCustomer;

class UI_DayCard : public bw::Component {
  BW_COMPONENT(UI_DayCard, bw::Component)
 public:
  bw::Ref<bw::Text> DayLabel;
  bw::Ref<bw::Text> HeartsLabel;
  bw::Ref<UI_NewCustomer> NewCustomer;
  BW_FIELDS(DayLabel, HeartsLabel, NewCustomer)

  void Press();
  BW_METHODS(Press)

  // The hearts of a day's look: the heart table's, its last count past it, 0 without a table.
  static int HeartsOfDay(int day);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  int shownDay_ = -1;
};

}  // namespace game
