/*
 * Ties the room's upgrade lists to the save. On start a routine waits for the save and sets each
 * list to its stored level. Later Buy reads the price from the list, charges the save, then moves
 * the list and the saved level up together. Those two are copies of one number, so they have to
 * change in the same step.
 */
#include "game/days/RoomDecore_Manager.h"

#include "game/days/Upgrade_Order.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::RoomDecore_Manager)

namespace game {

namespace {
constexpr DecoreBaseType kFamilies[] = {DecoreBaseType::IsMorror, DecoreBaseType::IsDecor, DecoreBaseType::IsFurniture};
}  // namespace

void RoomDecore_Manager::OnDestroy() {
  // Another manager may have taken Instance by the time this one is destroyed, so it clears only
  // its own entry.
  if (Instance == this) Instance = nullptr;
}

Upgrade_Order* RoomDecore_Manager::Order(DecoreBaseType family) const {
  switch (family) {
    case DecoreBaseType::IsMorror: return Mirror_Upgrades.get();
    case DecoreBaseType::IsDecor: return Decore_Upgrades.get();
    case DecoreBaseType::IsFurniture: return Furniture_Upgrades.get();
  }
  return nullptr;
}

void RoomDecore_Manager::Start() { StartRoutine(RebuildWhenSaved()); }

bw::Routine RoomDecore_Manager::RebuildWhenSaved() {
  // The hub reads the save when it wakes; in a scene reload it is there already.
  auto saved = [] { return HubSaveData() != nullptr; };
  co_await bw::Until(saved);
  RebuildFromSave();
}

void RoomDecore_Manager::RebuildFromSave() {
  GameInfo_jsonData* save = HubSaveData();
  // Without a save each family is built at level 1, its starting look.
  for (DecoreBaseType family : kFamilies)
    if (Upgrade_Order* order = Order(family))
      order->InitializeUpgrade(save ? save->GetRoom_UpGradeInfo(static_cast<int>(family)) : 1);
  rebuilt_ = true;
}

RoomDecore_Manager::BuyResult RoomDecore_Manager::Buy(DecoreBaseType family) {
  Upgrade_Order* order = Order(family);
  GameInfo_jsonData* save = HubSaveData();
  if (!order || !save) {
    bw::Log::Warn("RoomDecore_Manager: ", !order ? "no upgrade list for that family" : "no save data", "; nothing bought");
    return BuyResult::NoRoom;
  }
  const int price = order->getCash();
  // A finished family reports a negative price (kAllDone, -100), which must be caught before it
  // reaches MakeTransection as an amount.
  if (price < 0) return BuyResult::AllDone;
  if (!save->MakeTransection(price, CoinAnimBehaviour::JustAnimateText)) return BuyResult::NotEnoughCash;
  order->MakeAnUpgrade();
  save->SetRoom_UpGradeInfo(static_cast<int>(family));
  return BuyResult::Bought;
}

}  // namespace game
