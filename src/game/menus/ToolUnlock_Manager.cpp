/*
 * Turns the hub's day into an element of the day table and applies its offers: marking them in the
 * menus, listing them for the offer panels and recording them as unlocked. The manager's calls
 * start at Today() and do nothing, or return an empty result, when it gives null.
 * Prem_unlockableItems is the shared working list: GetTodaysUnlockItems rebuilds it, while
 * Unlockpermanently and the Set_DayWiseOffers_AsNew without a kind read it as it stands.
 */
#include "game/menus/ToolUnlock_Manager.h"

#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/menus/UnlockedItems_Data.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_Handler.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DayWiseToolUnlockData)
BW_REGISTER_COMPONENT(game::ToolUnlock_Manager)

namespace game {

std::vector<UnlockItemData>* DayWiseToolUnlockData::GetRightType(ItemType itemType) {
  switch (itemType) {
    case ItemType::EyeLenses: return &Prem_unlockableItems_Lenses;
    case ItemType::HairStyle: return &Prem_unlockableItems_Hairs;
    case ItemType::EarRings: return &Prem_unlockableItems_EarRings;
    case ItemType::Neckless: return &Prem_unlockableItems_Necklesses;
    default: return nullptr;
  }
}

const std::vector<UnlockItemData>& DayWiseToolUnlockData::GetTodaysUnlockItems() {
  // Emptied first so that repeated calls do not pile up duplicates. The returned reference is to
  // this member, so its contents change when the list is rebuilt.
  Prem_unlockableItems.clear();
  for (auto* list : {&Prem_unlockableItems_Hairs, &Prem_unlockableItems_Lenses, &Prem_unlockableItems_EarRings,
                     &Prem_unlockableItems_Necklesses})
    Prem_unlockableItems.insert(Prem_unlockableItems.end(), list->begin(), list->end());
  return Prem_unlockableItems;
}

void DayWiseToolUnlockData::Set_DayWiseOffers_AsNew(ItemType itemType) {
  std::vector<UnlockItemData>* offers = GetRightType(itemType);
  MakeUp_ScrolMenu* menus = MakeUp_ScrolMenu::Instance;
  if (!offers || !menus) return;
  // This is more than a lookup: it hides the other sub-menus, starts this one's activation and
  // shows the frame, so it comes after the checks above.
  UI_ItemsInfoHolder* menu = menus->Get_uiMenuItemInfo_Holder(itemType);
  if (!menu) return;
  // Has to precede the loop, or it would undo the marks the loop sets.
  menu->ResetToOrignal_UnlockState();
  for (const UnlockItemData& offer : *offers) menu->Setitem_UnlockStatus(offer.itemID, ItemUnlockedStatus::New);
}

void DayWiseToolUnlockData::Set_DayWiseOffers_AsNew() {
  MakeUp_ScrolMenu* menus = MakeUp_ScrolMenu::Instance;
  if (!menus) return;
  for (const UnlockItemData& offer : Prem_unlockableItems)
    if (UI_ItemsInfoHolder* menu = menus->Get_uiMenuItemInfo_Holder(offer.itemType))
      menu->Setitem_UnlockStatus(offer.itemID, ItemUnlockedStatus::New);
}

void DayWiseToolUnlockData::Unlockpermanently() {
  UnlockedItems_Data* records = UnlockedItems_Data::Instance;
  if (!records) return;
  for (const UnlockItemData& offer : Prem_unlockableItems) records->SetTo_UnlockStatus(offer.itemType, offer.itemID);
}

void ToolUnlock_Manager::Awake() { Instance = this; }

void ToolUnlock_Manager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

DayWiseToolUnlockData* ToolUnlock_Manager::Today() const {
  int d = UI_Handler::CurrentDayID;
  // With three elements, day 3 reads position 2, while days 0 and 4 give null.
  if (d < 1 || d > static_cast<int>(dayWiseToolUnlockDatas.size())) return nullptr;
  return dayWiseToolUnlockDatas[d - 1].get();
}

void ToolUnlock_Manager::SetUpLevelBased_UnlockStates_Taskbased(ItemType itemType) {
  if (DayWiseToolUnlockData* day = Today()) day->Set_DayWiseOffers_AsNew(itemType);
}

UnlockAbleTools ToolUnlock_Manager::Get_TodaysTool_ToUnlock() {
  DayWiseToolUnlockData* day = Today();
  if (!day) return UnlockAbleTools::None;
  UI_Handler* hub = UI_Handler::Instance;
  int saved = hub && hub->_GameInfo_JsonData ? hub->_GameInfo_JsonData->GetUnlocked_Day() : 0;
  // On day 4 the saved day must be 5. Without a hub or save data saved is 0, which cannot match,
  // as Today() has already ruled out days below 1.
  if (saved != UI_Handler::CurrentDayID + 1) return UnlockAbleTools::None;
  return day->unlockAbleTools;
}

std::vector<UnlockItemData> ToolUnlock_Manager::Get_TodaysItem_ToUnlock() {
  DayWiseToolUnlockData* day = Today();
  return day ? day->GetTodaysUnlockItems() : std::vector<UnlockItemData>();
}

void ToolUnlock_Manager::UnlockTodaysItems_Permanently() {
  if (DayWiseToolUnlockData* day = Today()) {
    // Called for its side effect: it fills the list that Unlockpermanently walks.
    day->GetTodaysUnlockItems();
    day->Unlockpermanently();
  }
}

}  // namespace game
