/*
 * Turns presses on one item-menu button into either an applied item or a request for a rewarded
 * advertisement. Enabling copies the kind from the parent menu and works out the lock state; a
 * press then branches on that stored state alone. An open item goes through ActivateItem to the
 * character's settings and the menu's highlight, then to the analytics record and the menu's last
 * pick. A locked one goes through WatchAd and comes back in AdCallBack, which opens the button and
 * applies the item itself. A long hold shows the item's name and suppresses the click that
 * follows.
 */
#include "game/menus/UI_ItemSelection_Base.h"

#include "game/character/Character.h"
#include "game/character/CharacterSettings.h"
#include "game/common/ReferenceManager.h"
#include "game/common/StudioSession.h"
#include "game/menus/UI_ItemData.h"
#include "game/menus/ShadeNameTip.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/menus/UnlockedItems_Data.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_ItemSelection_Base)

namespace game {

namespace {

void Show(const bw::Ref<bw::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The sources are tried in order: the override, the saved game data, the hub's static day, and day
// 1 when there is no hub.
int UI_ItemSelection_Base::PlayerDay() {
  if (UnlockDaySource) return UnlockDaySource();
  UI_Handler* hub = UI_Handler::Instance;
  if (hub && hub->_GameInfo_JsonData) return hub->_GameInfo_JsonData->GetUnlocked_Day();
  if (hub) return UI_Handler::CurrentDayID;
  return 1;
}

Character* UI_ItemSelection_Base::SceneCharacter() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs ? refs->_Character.get() : nullptr;
}

void UI_ItemSelection_Base::EnableNext() {
  UI_Handler* hub = UI_Handler::Instance;
  if (hub && hub->_UI_GamePlay) hub->_UI_GamePlay->EnableNextButton();
}

// The search starts at the parent object, so a holder on the button's own object is not what it
// begins with.
UI_ItemsInfoHolder* UI_ItemSelection_Base::ParentMenu() const {
  bw::GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponentInParent<UI_ItemsInfoHolder>() : nullptr;
}

// ID is used as a position in the menu's list, so this gives the matching entry only while the
// list is sorted and its numbers run from 0 without gaps.
UI_ItemData* UI_ItemSelection_Base::Entry() const {
  UI_ItemsInfoHolder* menu = ParentMenu();
  return menu ? menu->EntryAt(ID) : nullptr;
}

std::string UI_ItemSelection_Base::PlacementName() const { return kPlacementPrefix + ItemTypeName(itemType); }

void UI_ItemSelection_Base::OnPointerClick(const bw::PointerEventData&) {
  if (hold_.Fired()) {
    hold_.Consume();  // the end of a long press names the item; it does not pick it
    return;
  }
  ButtonPressed();
}

void UI_ItemSelection_Base::OnPointerDown(const bw::PointerEventData& e) {
  hold_.Down(world().clock().realTime);
  // The menu's list took this down before the buttons named their items: a touch still stops it
  // coasting.
  if (bw::GameObject* parent = gameObject()->parent())
    if (auto* list = parent->GetComponentInParent<bw::ScrollView>()) list->OnPointerDown(e);
}

void UI_ItemSelection_Base::OnPointerUp(const bw::PointerEventData&) {
  // Read before the release is passed on, so the answer does not depend on what Up does to the
  // hold.
  const bool named = hold_.Fired();
  hold_.Up();
  if (named)
    if (ShadeNameTip* tip = ShadeNameTip::Instance) tip->Released();
}

void UI_ItemSelection_Base::Update() {
  if (!hold_.Down() || !hold_.Poll(world().clock().realTime)) return;
  if (ShadeNameTip* tip = ShadeNameTip::Instance) tip->ShowFor(*this);
}

// A button hidden in mid-press drops its hold here, so a stale one cannot swallow the first click
// after it is shown again.
void UI_ItemSelection_Base::OnDisable() {
  hold_.Up();
  hold_.Consume();
}

std::string UI_ItemSelection_Base::ShownName() const {
  bw::GameObject* label = gameObject()->Find("Root/Name");
  bw::Text* text = label ? label->GetComponent<bw::Text>() : nullptr;
  return text ? text->text : std::string();
}

// Bypasses the hold check, and reports true even when the press only led to an advertisement
// request or was turned away in the studio.
bool UI_ItemSelection_Base::ScriptPress() {
  ButtonPressed();
  return true;
}

void UI_ItemSelection_Base::OnEnable() {
  // The kind must be set before InitializeButton, which looks up the unlock records by kind and
  // ID.
  if (UI_ItemsInfoHolder* menu = ParentMenu()) itemType = menu->itemType;
  InitializeButton();
}

// Rewrites the stored status as well as the tags. With UnlockDay 5, a player on day 3 sees the try
// tag with "Day 5"; on day 5 the status becomes Ad_Unlock and the day is no longer compared. DIY
// buttons return early and keep the state their menu builder gave them.
void UI_ItemSelection_Base::InitializeButton() {
  isDeselected();
  if (!HaveUnlockAbleFeatures || IsDIY_Menu) return;
  switch (itemUnlockedStatus) {
    case ItemUnlockedStatus::New: Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::New, -1); break;
    case ItemUnlockedStatus::TryOnce_Ad_DaySpecif:
      if (PlayerDay() < UnlockDay)
        Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::TryOnce_Ad_DaySpecif, UnlockDay);
      else
        Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::Ad_Unlock, -1);
      break;
    case ItemUnlockedStatus::Ad_Unlock: Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::Ad_Unlock, -1); break;
    case ItemUnlockedStatus::OnlyOn_AdUnlock:
      Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::OnlyOn_AdUnlock, -1);
      break;
    case ItemUnlockedStatus::Unlocked: break;
  }
  // An item unlocked for good by an earlier advertisement stays unlocked on later visits.
  UnlockedItems_Data* records = UnlockedItems_Data::Instance;
  // Checked after the switch, so a try-able item that has just turned into Ad_Unlock is covered
  // too. OnlyOn_AdUnlock is not looked up.
  if (itemUnlockedStatus == ItemUnlockedStatus::Ad_Unlock && records && records->Get_Unlock_Status(itemType, ID))
    Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::Unlocked, ID);
}

void UI_ItemSelection_Base::isSelected() {
  if (SelectedImage) SelectedImage->gameObject()->SetActive(true);
}

void UI_ItemSelection_Base::isDeselected() {
  if (SelectedImage) SelectedImage->gameObject()->SetActive(false);
}

// Besides the tags this stores the status, which ButtonPressed branches on. Hiding the three tags
// first leaves at most one showing. DayID matters only for TryOnce_Ad_DaySpecif; with other states
// callers pass fillers such as -1. Without HaveUnlockAbleFeatures the tags are hidden and the
// status stays as it was.
void UI_ItemSelection_Base::Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus unlockedStatus, int DayID) {
  Show(New_Tag, false);
  Show(Try_Tag, false);
  Show(UnlockOnAd_Tag, false);
  if (!HaveUnlockAbleFeatures) return;
  itemUnlockedStatus = unlockedStatus;
  switch (unlockedStatus) {
    case ItemUnlockedStatus::New: Show(New_Tag, true); break;
    case ItemUnlockedStatus::TryOnce_Ad_DaySpecif:
      Show(Try_Tag, true);
      UnlockDay = DayID;
      if (DayText) DayText->text = "Day " + std::to_string(DayID);
      break;
    case ItemUnlockedStatus::Ad_Unlock:
    case ItemUnlockedStatus::OnlyOn_AdUnlock: Show(UnlockOnAd_Tag, true); break;
    case ItemUnlockedStatus::Unlocked: break;
  }
}

// Answers without changing the button. With UnlockDay 5, day 3 is locked whatever the records say,
// and day 5 is locked until the records hold the unlock. DIY buttons get no records, so their
// Ad_Unlock state counts as locked until the status itself changes.
bool UI_ItemSelection_Base::LockedForPlayer() const {
  if (!HaveUnlockAbleFeatures) return false;
  UnlockedItems_Data* records = IsDIY_Menu ? nullptr : UnlockedItems_Data::Instance;
  const bool unlockedForGood = records && records->Get_Unlock_Status(itemType, ID);
  switch (itemUnlockedStatus) {
    case ItemUnlockedStatus::Unlocked:
    case ItemUnlockedStatus::New: return false;
    case ItemUnlockedStatus::TryOnce_Ad_DaySpecif: return IsDIY_Menu || PlayerDay() < UnlockDay || !unlockedForGood;
    case ItemUnlockedStatus::Ad_Unlock: return !unlockedForGood;
    case ItemUnlockedStatus::OnlyOn_AdUnlock: return true;
  }
  return false;
}

// hiddenInStudio_ is set only when this method did the hiding, so a button switched off for
// another reason is not switched on here. The second branch also runs during a session once the
// item is no longer locked.
void UI_ItemSelection_Base::ShowForStudio() {
  if (studio::Active() && LockedForPlayer()) {
    if (gameObject()->activeSelf()) {
      hiddenInStudio_ = true;
      gameObject()->SetActive(false);
    }
  } else if (hiddenInStudio_) {
    hiddenInStudio_ = false;
    gameObject()->SetActive(true);
  }
}

void UI_ItemSelection_Base::ButtonPressed() {
  if (itemUnlockedStatus == ItemUnlockedStatus::TryOnce_Ad_DaySpecif ||
      itemUnlockedStatus == ItemUnlockedStatus::Ad_Unlock || itemUnlockedStatus == ItemUnlockedStatus::OnlyOn_AdUnlock) {
    if (studio::Active()) {
      // Left out of the studio's menus; a scripted press still must not ask for an advertisement.
      bw::Log::Info(gameObject()->Path(), ": a locked item in the studio; nothing is asked for it");
      return;
    }
    WatchAd();
    return;
  }
  // Only an item that is really applied reaches NotePick; a locked press has returned by now, so
  // the menu's last pick stays at the previous item.
  ActivateItem();
  RecordAppliedItem(false);
  if (UI_ItemsInfoHolder* menu = ParentMenu()) menu->NotePick(ID);
}

// For kind "EyeLenses" and ID 4 the item reads "EyeLenses_id_4", or "EyeLenses_id_4_rwd" after an
// advertisement. The shade name is emptied for other kinds, so an earlier shade's name does not
// stay with a later item.
void UI_ItemSelection_Base::RecordAppliedItem(bool rewarded) {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (!refs) return;
  std::string item = ItemTypeName(itemType) + "_id_" + std::to_string(ID);
  if (rewarded) item += "_rwd";
  refs->appliedItemInfoo = {LevelManagerForEvents::CurrentLevelEvent(), refs->MainTaskName, item};
  refs->appliedItemShadeName = IsShadeKind(itemType) ? ShownName() : std::string();
}

void UI_ItemSelection_Base::ActivateItem() {
  Character* character = SceneCharacter();
  if (character && character->_CharacterSettings) character->_CharacterSettings->Activate(characterItems, ID);
  InteractionheightLight();
}

void UI_ItemSelection_Base::InteractionheightLight() {
  if (UI_ItemsInfoHolder* menu = ParentMenu()) menu->UpdateSelectedUnSelected_Visuals(ID);
}

void UI_ItemSelection_Base::WatchAd() {
  // The answer may come after this button was destroyed, for example by a menu rebuild, so the
  // callback holds a Ref and tests it.
  bw::Ref<UI_ItemSelection_Base> self(this);
  auto answer = [self](bool granted) {
    if (self) self->AdCallBack(granted);
  };
  if (WarningPanel* panel = WarningPanel::Instance) {
    panel->ShowDummy_AdPanel(answer, PlacementName());
    return;
  }
  // No warning panel in the scene: the advertisement facade is asked directly; without one the
  // item stays locked.
  if (!seams::ShowRewarded(PlacementName(), answer)) {
    bw::Log::Warn(gameObject()->Path(), ": no rewarded advertisement for ", PlacementName(), "; the item stays locked");
  }
}

void UI_ItemSelection_Base::AdCallBack(bool GiveReward) {
  if (!GiveReward) return;
  RecordAppliedItem(true);
  // Must run before the status is overwritten with Unlocked below. Only Ad_Unlock is written to
  // the records; the other locked states open on this button alone.
  if (itemUnlockedStatus == ItemUnlockedStatus::Ad_Unlock && !IsDIY_Menu) {
    if (UnlockedItems_Data* records = UnlockedItems_Data::Instance)
      records->SetTo_UnlockStatus(itemType, ID);
    else
      bw::Log::Warn(gameObject()->Path(), ": no unlock records; the unlock of ", ID, " lasts this visit only");
  }
  Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::Unlocked, ID);
  // Applied directly and not through ButtonPressed, which would replace the "_rwd" record with a
  // plain one.
  ActivateItem();
  if (UI_ItemsInfoHolder* menu = ParentMenu()) menu->NotePick(ID);
}

}  // namespace game
