/*
 * Sets up the day's offer panels and the placeholder menu button. A setup method asks the day
 * table or the save whether there is something to offer, activates its panel if so, and returns
 * whether it did. The tool and item panels then close through noThanks_ButtonPressed, either
 * directly or a short delay after AdCallBack, and that raises the shared OnOfferPanelDone event.
 * The delay runs on the hub, so it does not depend on the panel that is being closed.
 */
#include "game/menus/UnlockPanels.h"

#include "game/menus/ItemButtons.h"
#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_UnlockToolsPanel)
BW_REGISTER_COMPONENT(game::UI_UnlockItems_Panel)
BW_REGISTER_COMPONENT(game::UI_UnlockRoomDecore_Panel)
BW_REGISTER_COMPONENT(game::UI_DummyButton)

namespace game {

namespace {

// Runs the action after `delay` game seconds on the hub (which outlives the panel); at once
// without a hub.
void AfterDelay(float delay, std::function<void()> action) {
  if (UI_Handler* hub = UI_Handler::Instance)
    hub->StartRoutine(hub->PerformActionAfterDeley(delay, std::move(action)));
  else
    action();
}

}  // namespace

bool UI_UnlockToolsPanel::SetUpUnlockable_Tool() {
  ToolUnlock_Manager* days = ToolUnlock_Manager::Instance;
  UnlockAbleTools tool = days ? days->Get_TodaysTool_ToUnlock() : UnlockAbleTools::None;
  if (tool == UnlockAbleTools::None) return false;
  bool matched = false;
  // The loop does not stop at a match: it goes through the whole list so that the pictures of the
  // other tools are switched off. A tool without an entry in ToolsInfo gives false, and the panel
  // is not activated.
  for (const UnlockToolInfo& info : ToolsInfo) {
    if (info.tool == tool) {
      matched = true;
      if (info.ToolImage) info.ToolImage->SetActive(true);
      if (UnlokItem_name_Text) UnlokItem_name_Text->text = info.ToolName;
      gameObject()->SetActive(true);
      if (WatchAd_Button) WatchAd_Button->SetActive(true);
    } else if (info.ToolImage) {
      info.ToolImage->SetActive(false);
    }
  }
  return matched;
}

void UI_UnlockToolsPanel::noThanks_ButtonPressed() {
  gameObject()->SetActive(false);
  OnOfferPanelDone.Raise();
}

void UI_UnlockToolsPanel::AdCallBack(bool GiveReward) {
  if (GiveReward && WatchAd_Button) WatchAd_Button->SetActive(false);
  // The action holds a Ref instead of a bare this, and tests it when it runs, because the panel
  // may be destroyed during the delay.
  bw::Ref<UI_UnlockToolsPanel> self(this);
  AfterDelay(1.0f, [self] {
    if (self) self->noThanks_ButtonPressed();
  });
}

bool UI_UnlockItems_Panel::SetUpUnlockableItem() {
  ToolUnlock_Manager* days = ToolUnlock_Manager::Instance;
  std::vector<UnlockItemData> items = days ? days->Get_TodaysItem_ToUnlock() : std::vector<UnlockItemData>();
  if (items.empty()) return false;
  gameObject()->SetActive(true);
  if (WatchAd_Button) WatchAd_Button->SetActive(true);
  StartRoutine(ShowIcons(std::move(items)));
  return true;
}

// The list is taken by value so that the coroutine's frame owns it; a reference could outlive the
// caller's list.
bw::Routine UI_UnlockItems_Panel::ShowIcons(std::vector<UnlockItemData> items) {
  // Icons from an earlier setup go first, so setting the panel up twice does not show the old
  // offers beside the new ones.
  for (const auto& icon : Generated_IconCollection)
    if (icon) world().Destroy(icon.get());
  Generated_IconCollection.clear();
  MakeUp_ScrolMenu* menus = MakeUp_ScrolMenu::Instance;
  if (Orignal_IconPrefeb) {
    for (const UnlockItemData& item : items) {
      auto copy = world().Instantiate(*Orignal_IconPrefeb, Orignal_IconPrefeb->parent());
      if (!copy) continue;
      bw::GameObject* icon = copy.value();
      UI_ItemsInfoHolder* menu = menus ? menus->Get_uiMenuItemInfo_Holder_WithoutEnabling(item.itemType) : nullptr;
      UI_ItemData* entry = menu ? menu->Get_UI_ItemDate(item.itemID) : nullptr;
      // An item with no menu entry still gets an icon, which keeps the picture of the copied
      // prefab.
      if (auto* button = icon->GetComponent<UnlockItem_Icon>(); button && entry) button->SetIconImage(entry->PreviewSprite);
      icon->SetActive(true);
      Generated_IconCollection.push_back(icon);
    }
  }
  // The icon objects are already active here; what appears one by one is their Anim_Root. With
  // three icons the roots switch on about 0.5, 0.6 and 0.7 seconds after the start. An icon
  // destroyed in the meantime is skipped without using up a 0.1 second step.
  co_await bw::Seconds(0.5f);
  for (const auto& icon : Generated_IconCollection) {
    if (!icon) continue;
    if (auto* button = icon->GetComponent<UnlockItem_Icon>(); button && button->Anim_Root) button->Anim_Root->SetActive(true);
    co_await bw::Seconds(0.1f);
  }
}

void UI_UnlockItems_Panel::noThanks_ButtonPressed() {
  gameObject()->SetActive(false);
  OnOfferPanelDone.Raise();
}

void UI_UnlockItems_Panel::AdCallBack(bool GiveReward) {
  // A refused reward leaves the unlocks and the watch button as they are, yet the panel still
  // closes after the delay below.
  if (GiveReward) {
    if (ToolUnlock_Manager* days = ToolUnlock_Manager::Instance) days->UnlockTodaysItems_Permanently();
    if (WatchAd_Button) WatchAd_Button->SetActive(false);
  }
  bw::Ref<UI_UnlockItems_Panel> self(this);
  AfterDelay(0.25f, [self] {
    if (self) self->noThanks_ButtonPressed();
  });
}

bool UI_UnlockRoomDecore_Panel::SetUp_RoomUnlockOption() {
  UI_Handler* hub = UI_Handler::Instance;
  GameInfo_jsonData* save = hub ? hub->_GameInfo_JsonData.get() : nullptr;
  // The day must match exactly: on a later day the panel stays hidden even if the save's flag is
  // on.
  if (!save || !save->MainRootObj.IsRoomDecoreUnlocked ||
      save->GetUnlocked_Day() != UI_Handler::Unlock_RoomDecore_Day)
    return false;
  gameObject()->SetActive(true);
  return true;
}

void UI_DummyButton::OnEnable() {
  if (auto* button = GetComponent<bw::Button>()) {
    // OnEnable can run many times, so the old listeners are cleared before one is added; otherwise
    // a tap would prompt once for each enabling. This also drops listeners that other code has
    // added to the button.
    button->onClick.RemoveAllListeners();
    bw::Ref<UI_DummyButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->ButtonPressed();
    });
  }
}

void UI_DummyButton::ButtonPressed() {
  if (WarningPanel* panel = WarningPanel::Instance)
    panel->ShowPrompt(IsThemeButton ? "Unlock On Day " + UnlockDay : std::string("Coming Soon..."));
  if (lockImgAnim) lockImgAnim->Play("LockImgShake");
}

}  // namespace game
