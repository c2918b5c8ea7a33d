#pragma once
// UI_NewCustomer: the card that introduces the customer of the day's look when it starts: her
// picture (IconImg), her name (NameObj's text) and the customer number (CustomerNumber_text,
// "Customer #05" on day 5). The customer is the day table's (DayLevelTable::LookOfDay), one of
// Customers by index, wrapping; Activate() fills the card from the hub's day and shows it, and it
// hides itself after ShowSeconds. The main menu hides it whenever it opens.
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Text;
class UiImage;
}  // namespace bw

namespace game {

class DayLevelTable;

class UI_NewCustomer : public bw::Component {
  BW_COMPONENT(UI_NewCustomer, bw::Component)
 public:
  struct Customer {
    std::string name;
    bw::SpriteAsset icon;
    BW_RECORD_FIELDS(name, icon)
  };

  bw::Ref<bw::GameObject> Bg;
  bw::Ref<bw::GameObject> icon_Obj;
  bw::Ref<bw::GameObject> NewCustomertag;
  bw::Ref<bw::Text> NameObj;
  bw::Ref<bw::UiImage> IconImg;
  bw::Ref<bw::Text> CustomerNumber_text;
  std::vector<Customer> Customers;
  bw::Ref<DayLevelTable> Days;
  float ShowSeconds = 3;
  BW_FIELDS(Bg, icon_Obj, NewCustomertag, NameObj, IconImg, CustomerNumber_text, Customers, Days, ShowSeconds)

  void Activate();
  void Deactivate();
  BW_METHODS(Activate, Deactivate)

  // The customer of a day, or none without customers.
  const Customer* CustomerOfDay(int day) const;

 private:
  bw::Routine HideLater();
};

}  // namespace game
