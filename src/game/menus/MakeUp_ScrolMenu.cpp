/*
 * Opens the item sub-menus by kind and keeps the shared frame and the banners in step with them. A
 * request hides the sub-menus listed in collection, looks the kind up in Dic_Collection and goes
 * through StartActivation, which resets the buttons through the hub or, without one, on the spot.
 * Find reads only the map, so SetUp_Dic has to run again after collection changes. The flag in
 * ShowFrame pairs each hiding of the banners with one resume.
 */
#include "game/menus/MakeUp_ScrolMenu.h"

#include "game/menus/ToolUnlock_Manager.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/ServiceSeams.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(game::MakeUp_ScrolMenu)

namespace game {

void MakeUp_ScrolMenu::Awake() {
  // A second item menu comes with a reloaded scene's duplicate hub, which removes itself: the
  // persistent hub's menu stays the host (taking over would leave none once the duplicate goes).
  if (Instance && Instance != this) return;
  Instance = this;
  ItemMenuHost::Current = this;
  if (collection.empty()) GetherAllData();
  SetUp_Dic();
}

void MakeUp_ScrolMenu::OnDisable() {
  // The host going away takes the frame with it from the screen.
  if (framePutBannersAway_) {
    // Cleared so that a ShowFrame(true) after the host returns counts as a change and hides the
    // banners again.
    framePutBannersAway_ = false;
    seams::ResumeAllBanners();
  }
}

void MakeUp_ScrolMenu::ShowFrame(bool show) {
  if (MakeSelectionMenu) MakeSelectionMenu->SetActive(show);
  // The frame counts as covering the banners only while the host is active too, which is why
  // ActiavateMenu activates the host before it calls ShowFrame(true).
  const bool covers = show && MakeSelectionMenu && gameObject()->activeInHierarchy();
  if (covers == framePutBannersAway_) return;
  framePutBannersAway_ = covers;
  if (covers)
    seams::HideAllBanners();
  else
    seams::ResumeAllBanners();
}

void MakeUp_ScrolMenu::OnDestroy() {
  // A duplicate that never took over must not clear the persistent host's entries when it is
  // destroyed.
  if (Instance == this) Instance = nullptr;
  if (ItemMenuHost::Current == this) ItemMenuHost::Current = nullptr;
}

void MakeUp_ScrolMenu::GetherAllData() {
  collection.clear();
  for (UI_ItemsInfoHolder* menu : gameObject()->GetComponentsInChildren<UI_ItemsInfoHolder>(true))
    collection.push_back({menu->itemType, menu});
}

void MakeUp_ScrolMenu::SetUp_Dic() {
  Dic_Collection.clear();
  // With two items of one kind the later one wins; the earlier is then reached only through
  // collection.
  for (const ScrolMenuSubItem& item : collection) Dic_Collection[item.itemType] = item;
}

UI_ItemsInfoHolder* MakeUp_ScrolMenu::Find(ItemType itemType) const {
  auto it = Dic_Collection.find(itemType);
  return it == Dic_Collection.end() ? nullptr : it->second._UI_ItemsInfoHolder.get();
}

void MakeUp_ScrolMenu::DeAllActiavateMenu() {
  for (const ScrolMenuSubItem& item : collection)
    if (item._UI_ItemsInfoHolder) item._UI_ItemsInfoHolder->gameObject()->SetActive(false);
  ShowFrame(false);
  LastactivatedItemType = ItemType::None;
}

void MakeUp_ScrolMenu::PressFirstEntry(ItemType itemType) {
  if (UI_ItemsInfoHolder* menu = Find(itemType)) menu->Activate_First();
}

void MakeUp_ScrolMenu::PressEntry(ItemType itemType, int itemId) {
  if (UI_ItemsInfoHolder* menu = Find(itemType)) menu->Activate_Entry(itemId);
}

void MakeUp_ScrolMenu::StartActivation(UI_ItemsInfoHolder* menu, bool show, std::function<void()> callback) {
  // The reference is tested when done runs, since the menu may be gone if the hub calls it later.
  bw::Ref<UI_ItemsInfoHolder> target(menu);
  // The staggered activation never shows a menu of one entry; one that has an entry is shown.
  auto done = [target, show, callback = std::move(callback)] {
    if (show && target && !target->gameObject()->activeSelf() && target->EntryCount() > 0)
      target->gameObject()->SetActive(true);
    if (callback) callback();
  };
  if (UI_Handler* hub = UI_Handler::Instance) {
    hub->AsyncActivationMethod(menu, show, std::move(done));
    return;
  }
  // Without the hub (a scene of its own) the reset runs here at once.
  for (int i = 0; i < menu->EntryCount(); ++i) {
    menu->DeselectEntry(i);
    menu->MoveEntryDown(i);
  }
  menu->SetAnchoredPosition(bw::Input::kDesignWidth, 0, 0);
  done();
}

void MakeUp_ScrolMenu::ActiavateMenu(ItemType itemType, std::function<void()> callback) {
  DeAllActiavateMenu();
  UI_ItemsInfoHolder* menu = Find(itemType);
  if (!menu) {
    // A task without a menu asks for None: nothing to say about it.
    if (itemType != ItemType::None) bw::Log::Info(ItemTypeName(itemType), "N/A");
    if (callback) callback();
    return;
  }
  gameObject()->SetActive(true);
  StartActivation(menu, true, std::move(callback));
  // When no slide is running to bring the menu in, it is put in place directly. This has to follow
  // StartActivation, whose reset can leave the menu one design width to the right.
  if (!menu->Sliding())
    if (auto* rect = menu->GetComponent<bw::RectTransform>()) rect->anchoredPosition.x = 0;
  ShowFrame(true);
  LastactivatedItemType = itemType;
  // For a kind that has an offer list today this leads back into Activate, which hides the
  // sub-menus and starts the activation again, without a callback.
  if (ToolUnlock_Manager* days = ToolUnlock_Manager::Instance) days->SetUpLevelBased_UnlockStates_Taskbased(itemType);
}

// Unlike DeAllActiavateMenu, the hiding here leaves the frame and LastactivatedItemType alone, so
// an unknown kind ends with no sub-menu visible but the frame as it was.
UI_ItemsInfoHolder* MakeUp_ScrolMenu::Activate(ItemType itemType, bool show) {
  for (const ScrolMenuSubItem& item : collection)
    if (item._UI_ItemsInfoHolder) item._UI_ItemsInfoHolder->gameObject()->SetActive(false);
  UI_ItemsInfoHolder* menu = Find(itemType);
  if (!menu) {
    bw::Log::Info("No ItemInfo with ", ItemTypeName(itemType), "itemType not found");
    return nullptr;
  }
  StartActivation(menu, show, nullptr);
  ShowFrame(true);
  return menu;
}

UI_ItemsInfoHolder* MakeUp_ScrolMenu::Get_uiMenuItemInfo_Holder(ItemType itemType) { return Activate(itemType, true); }

UI_ItemsInfoHolder* MakeUp_ScrolMenu::Get_uiMenuItemInfo_Holder_WithoutEnabling(ItemType itemType) {
  return Activate(itemType, false);
}

// Reads collection instead of the map, so it also sees items added since the last SetUp_Dic.
UI_ItemsInfoHolder* MakeUp_ScrolMenu::Get_uiMenuItemInfo_Holder_Dirty_InEditor(ItemType itemType) {
  UI_ItemsInfoHolder* found = nullptr;
  for (const ScrolMenuSubItem& item : collection)
    if (item.itemType == itemType && item._UI_ItemsInfoHolder) found = item._UI_ItemsInfoHolder.get();
  return found;
}

}  // namespace game
