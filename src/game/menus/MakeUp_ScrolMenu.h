#pragma once
// MakeUp_ScrolMenu: the item menu at the bottom of the gameplay screen. It owns one shared scroll
// view and, per ItemType, one sub-menu (UI_ItemsInfoHolder); at most one sub-menu is visible.
// Held by the persistent hub (UI_Handler.MakeUp_ScrolMenu) and lives as long as it: Instance and
// ItemMenuHost::Current are set when it wakes.
//
// ActiavateMenu(kind, callback): hides every sub-menu, shows the host and the menu frame, and has
// the hub's staggered activation reset the sub-menu's buttons and show it (the sub-menu then
// slides in and presses its first entry); the callback runs when the buttons are reset. A kind
// without a sub-menu logs "<kind>N/A" and runs the callback at once. A sub-menu of a single entry
// is shown too (the staggered activation alone would never reach its showing point); one without
// entries stays hidden. The day's offers of the kind are marked new (ToolUnlock_Manager).
//
// The frame stands where the bottom banner would: while it shows, every banner is hidden (and the
// ones that were wanted come back when it goes), so a banner never covers the entries.
//
// collection lists the sub-menus; left empty in the scene, it is gathered from every sub-menu
// below the host (inactive ones included) when the host wakes. SetUp_Dic builds the kind map.
#include <functional>
#include <map>
#include <vector>

#include "game/common/ItemMenuHost.h"
#include "game/common/ItemType.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class ScrollView;
}

namespace game {

class UI_ItemsInfoHolder;

struct ScrolMenuSubItem {
  ItemType itemType = ItemType::None;
  bw::Ref<UI_ItemsInfoHolder> _UI_ItemsInfoHolder;
  BW_RECORD_FIELDS(itemType, _UI_ItemsInfoHolder)
};

class MakeUp_ScrolMenu : public bw::Component, public ItemMenuHost {
  BW_COMPONENT(MakeUp_ScrolMenu, bw::Component)
 public:
  static inline MakeUp_ScrolMenu* Instance = nullptr;

  ItemType LastactivatedItemType = ItemType::None;
  bw::Ref<bw::GameObject> MakeSelectionMenu;  // the frame, shown while a sub-menu is open
  bw::Ref<bw::GameObject> contant;            // not read
  bw::Ref<bw::ScrollView> _ScrollRect;
  std::vector<ScrolMenuSubItem> collection;
  BW_FIELDS(LastactivatedItemType, MakeSelectionMenu, contant, _ScrollRect, collection)

  std::map<ItemType, ScrolMenuSubItem> Dic_Collection;

  void SetUp_Dic() override;
  void ActiavateMenu(ItemType itemType, std::function<void()> callback) override;
  void DeAllActiavateMenu() override;
  void PressFirstEntry(ItemType itemType) override;
  void PressEntry(ItemType itemType, int itemId) override;
  // Hides all sub-menus, starts the sub-menu's activation (shown) and shows the frame; unlike
  // ActiavateMenu it neither shows the host, nor moves the sub-menu, nor sets
  // LastactivatedItemType. Unknown kind: null (logged).
  UI_ItemsInfoHolder* Get_uiMenuItemInfo_Holder(ItemType itemType);
  // The same, but the activation does not show the sub-menu (a caller fills it first).
  UI_ItemsInfoHolder* Get_uiMenuItemInfo_Holder_WithoutEnabling(ItemType itemType);
  // A plain search of collection (the last match wins), no side effect.
  UI_ItemsInfoHolder* Get_uiMenuItemInfo_Holder_Dirty_InEditor(ItemType itemType);
  // Authoring: collection = every sub-menu below the host, inactive ones included.
  void GetherAllData();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Shows or hides the frame, hiding the banners while it shows.
  void ShowFrame(bool show);
  bool framePutBannersAway_ = false;
  UI_ItemsInfoHolder* Find(ItemType itemType) const;
  UI_ItemsInfoHolder* Activate(ItemType itemType, bool show);
  void StartActivation(UI_ItemsInfoHolder* menu, bool show, std::function<void()> callback);
};

}  // namespace game
