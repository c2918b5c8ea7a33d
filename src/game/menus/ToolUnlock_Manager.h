#pragma once
// The day table: one DayWiseToolUnlockData per day (the element at position d - 1 is day d, d the
// hub's CurrentDayID) names the items the day offers (hair, lenses, earrings, necklaces) and the
// day's tool. When a task opens the menu of one of those kinds, the day's offers are marked New
// and moved to the front of the menu (the marks are visual only and last until the next opening
// of that kind resets them). The offer panels read the same table.
//
// A day without an element, or a kind without an offer list, does nothing. One ToolUnlock_Manager
// per scene: Instance.
#include <vector>

#include "game/common/ItemType.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class MakeUp_ScrolMenu;

enum class UnlockAbleTools : int { None = 0, EyeShadows = 1, LipSticks = 2, BlushBrush = 3, HairsStyle = 4, Neckless = 5 };

struct UnlockItemData {
  ItemType itemType = ItemType::None;
  int itemID = 0;  // entry number in that menu
  bw::SpriteAsset view;  // authoring preview
  bw::Ref<MakeUp_ScrolMenu> _MakeUp_ScrolMenu;  // authoring
  BW_RECORD_FIELDS(itemType, itemID, view, _MakeUp_ScrolMenu)
};

class DayWiseToolUnlockData : public bw::Component {
  BW_COMPONENT(DayWiseToolUnlockData, bw::Component)
 public:
  std::vector<UnlockItemData> Prem_unlockableItems_Hairs;
  std::vector<UnlockItemData> Prem_unlockableItems_Lenses;
  std::vector<UnlockItemData> Prem_unlockableItems_EarRings;
  std::vector<UnlockItemData> Prem_unlockableItems_Necklesses;
  bw::Ref<MakeUp_ScrolMenu> _MakeUp_ScrolMenu;  // authoring
  UnlockAbleTools unlockAbleTools = UnlockAbleTools::None;
  std::vector<UnlockItemData> Prem_unlockableItems;  // made by GetTodaysUnlockItems
  BW_FIELDS(Prem_unlockableItems_Hairs, Prem_unlockableItems_Lenses, Prem_unlockableItems_EarRings,
            Prem_unlockableItems_Necklesses, _MakeUp_ScrolMenu, unlockAbleTools, Prem_unlockableItems)

  // EyeLenses, HairStyle, EarRings, Neckless: that kind's list; other kinds: null.
  std::vector<UnlockItemData>* GetRightType(ItemType itemType);
  // Hair, lenses, earrings and necklaces in that order (into Prem_unlockableItems).
  const std::vector<UnlockItemData>& GetTodaysUnlockItems();
  // The kind's offers marked New in its menu (earlier marks undone first).
  void Set_DayWiseOffers_AsNew(ItemType itemType);
  void Set_DayWiseOffers_AsNew();
  // Every offered item recorded as unlocked for good.
  void Unlockpermanently();
};

class ToolUnlock_Manager : public bw::Component {
  BW_COMPONENT(ToolUnlock_Manager, bw::Component)
 public:
  static inline ToolUnlock_Manager* Instance = nullptr;
  std::vector<bw::Ref<DayWiseToolUnlockData>> dayWiseToolUnlockDatas;
  BW_FIELDS(dayWiseToolUnlockDatas)

  void SetUpLevelBased_UnlockStates() {}
  void SetUpLevelBased_UnlockStates_Taskbased(ItemType itemType);
  // None unless the saved current day is the hub's day + 1 (that day's level was just completed).
  UnlockAbleTools Get_TodaysTool_ToUnlock();
  std::vector<UnlockItemData> Get_TodaysItem_ToUnlock();
  void UnlockTodaysItems_Permanently();
  // The element of the hub's day, or null.
  DayWiseToolUnlockData* Today() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game

BW_ENUM(game::UnlockAbleTools, None, EyeShadows, LipSticks, BlushBrush, HairsStyle, Neckless)
