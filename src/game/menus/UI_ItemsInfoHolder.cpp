/*
 * Runs one item sub-menu: it brings the menu on screen, tracks which button is selected, marks and
 * unmarks offers, and builds menus at run time. Enabling sorts the entries, queues their previews
 * and starts a slide-in that ends by pressing a button; that press comes back through
 * UpdateSelectedUnSelected_Visuals and NotePick. LastSelected_index is shared state that the
 * lifting code acts on, so it has to be set before MoveUpDown(bool) is called. Most lookups treat
 * an item number as a position in collection, which holds while the numbers run from 0 without
 * gaps. The builders keep to that by adding an entry even when its button could not be copied.
 */
#include "game/menus/UI_ItemsInfoHolder.h"

#include <algorithm>

#include "game/common/ReferenceManager.h"
#include "game/common/StudioSession.h"
#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemSelection_Base.h"
#include "game/resources/ImageDownloader.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

BW_REGISTER_COMPONENT(game::UI_ItemsInfoHolder)

namespace game {

namespace {

// Zero-based positions, compared with the builder's counter: 0, 1, 4, 5, 8, 9 and everything from
// 12 on are not marked by this table.
constexpr int kDIYAdEntries[] = {2, 3, 6, 7, 10, 11};

// The stable sort keeps entries that share an item_ID in their authored order.
void SortById(std::vector<UI_ItemData>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const UI_ItemData& a, const UI_ItemData& b) { return a.item_ID < b.item_ID; });
}

}  // namespace

MakeUp_ScrolMenu* UI_ItemsInfoHolder::Host() const {
  if (auto* host = gameObject()->GetComponentInParent<MakeUp_ScrolMenu>()) return host;
  return MakeUp_ScrolMenu::Instance;
}

// The pointer leads into the sorted copy, so edits through it do not reach collection, and the
// next call refills the copy and makes the pointer stale. ID is a position after sorting: with
// numbers 0, 1, 3, asking for 2 gives the entry numbered 3.
UI_ItemData* UI_ItemsInfoHolder::Get_UI_ItemDate(int ID) {
  Sortedcollection_ByID = collection;
  SortById(Sortedcollection_ByID);
  if (ID < 0 || ID >= static_cast<int>(Sortedcollection_ByID.size())) return nullptr;
  return &Sortedcollection_ByID[ID];
}

// The pointer is good only until collection grows or is cleared, so do not keep it across a
// rebuild.
UI_ItemData* UI_ItemsInfoHolder::EntryAt(int ID) {
  if (ID < 0 || ID >= static_cast<int>(collection.size())) return nullptr;
  return &collection[ID];
}

UI_ItemSelection_Base* UI_ItemsInfoHolder::ButtonAt(int index) {
  UI_ItemData* entry = EntryAt(index);
  return entry ? entry->ItemSelection_Button.get() : nullptr;
}

void UI_ItemsInfoHolder::SortItems() {
  if (IsAlreadySorted) return;
  SortById(collection);
  IsAlreadySorted = true;
}

void UI_ItemsInfoHolder::OnEnable() {
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->UIItemType = static_cast<int>(itemType);
  // Cleared before RequestPreviews adds this menu's own pictures; the other way round they would
  // be dropped.
  if (ImageDownloader* images = ImageDownloader::instance) images->ClearAllQueues();
  SortItems();
  LastSelected_index = -1;
  if (!DoUseASyncActivation) {
    // MoveUpDown(bool) lowers whatever LastSelected_index names, so the index is pointed at each
    // entry in turn and put back to -1 afterwards, leaving nothing selected.
    for (const UI_ItemData& entry : collection) {
      LastSelected_index = entry.item_ID;
      if (UI_ItemSelection_Base* button = ButtonAt(entry.item_ID)) button->isDeselected();
      MoveUpDown(false);
    }
    LastSelected_index = -1;
  }
  for (const auto& child : gameObject()->children())
    if (UI_ItemSelection_Base* button = child->GetComponent<UI_ItemSelection_Base>()) button->ShowForStudio();
  RequestPreviews();
  StartRoutine(AnimatateToPos());
  if (IsNoneButtonAvalible && NoneButton) NoneButton->SetSiblingIndex(0);
}

void UI_ItemsInfoHolder::OnDisable() {
  // A menu hidden in mid-slide may not reach the line in the routine that clears this, and
  // Sliding() would stay true.
  sliding_ = false;
  ReferenceManager* refs = ReferenceManager::Instance;
  // The kind is withdrawn only if it is still this menu's own; when another menu was shown first,
  // its kind is left in place.
  if (refs && refs->UIItemType == static_cast<int>(itemType)) refs->UIItemType = static_cast<int>(ItemType::None);
}

// Entries without a picture name, button or image are skipped. Without a downloader the first
// entry that needs one logs a single warning and ends the whole pass.
void UI_ItemsInfoHolder::RequestPreviews() {
  ImageDownloader* images = ImageDownloader::instance;
  for (const UI_ItemData& entry : collection) {
    if (entry.PreviewImage.empty()) continue;
    UI_ItemSelection_Base* button = entry.ItemSelection_Button.get();
    if (!button || !button->image) continue;
    if (!images) {
      bw::Log::Warn(gameObject()->Path(), ": no image downloader in the scene; preview ", entry.PreviewImage,
                    " keeps its authored picture");
      return;
    }
    // The picture can arrive after a rebuild has destroyed the button, so the callback keeps a Ref
    // to the image and tests it on arrival.
    bw::Ref<bw::UiImage> target = button->image;
    images->InitiateDownLoad_UsingQueue(entry.PreviewImage, [target](std::optional<bw::Sprite> sprite) {
      // None (host down, broken image): the authored picture stays.
      if (sprite && target) target->SetSprite(std::move(*sprite));
    });
  }
}

void UI_ItemsInfoHolder::DisableScrollView() {
  MakeUp_ScrolMenu* host = Host();
  if (host && host->_ScrollRect) host->_ScrollRect->SetEnabled(false);
}

// The z value is part of the StaggeredMenu call but has no effect here.
void UI_ItemsInfoHolder::SetAnchoredPosition(float x, float y, float z) {
  if (auto* rect = GetComponent<bw::RectTransform>()) rect->anchoredPosition = {x, y};
}

void UI_ItemsInfoHolder::DeselectEntry(int index) {
  if (UI_ItemSelection_Base* button = ButtonAt(index)) button->isDeselected();
}

// Also leaves LastSelected_index at this entry's item number, through the two-argument MoveUpDown.
void UI_ItemsInfoHolder::MoveEntryDown(int index) {
  if (UI_ItemData* entry = EntryAt(index)) MoveUpDown(false, entry->item_ID);
}

bw::Routine UI_ItemsInfoHolder::AnimatateToPos() {
  sliding_ = true;
  DisableScrollView();
  const bw::Vec2 start{bw::Input::kDesignWidth, 0}, end{0, 0};
  auto* rect = GetComponent<bw::RectTransform>();
  if (rect) rect->anchoredPosition = start;
  float t = 0;
  // t grows by twice the game time, so after 0.25 s it is 0.5 and x is half the design width. The
  // loop ends only after a pass with t above 1, where k is clamped to 1, so the menu lands exactly
  // on 0 whatever the frame length.
  while (t <= 1) {
    t += 2 * world().clock().deltaTime;
    float k = std::clamp(t, 0.0f, 1.0f);
    if (rect) rect->anchoredPosition = start + (end - start) * k;
    co_await bw::NextFrame();
  }
  sliding_ = false;
  MakeUp_ScrolMenu* host = Host();
  if (host && host->_ScrollRect) {
    host->_ScrollRect->content = rect;
    host->_ScrollRect->SetEnabled(true);
  }
  if (!SelectFirstItem) co_return;
  // Before any pick lastPick_ is -1, for which ButtonAt gives null, and the first entry is pressed
  // instead. The status is read from the button because entries keep their authored one.
  UI_ItemSelection_Base* kept = KeepLastPick ? ButtonAt(lastPick_) : nullptr;
  if (kept && kept->itemUnlockedStatus != ItemUnlockedStatus::Unlocked &&
      kept->itemUnlockedStatus != ItemUnlockedStatus::New)
    kept = nullptr;
  if (kept) {
    LastSelected_index = lastPick_;
    kept->ButtonPressed();
    co_return;
  }
  LastSelected_index = 0;
  Activate_First();
}

// The old button is lowered before the index changes, since MoveUpDown(bool) acts on the stored
// index. Going from 2 to 5 deselects and lowers 2, stores 5, then selects and lifts 5. An index
// outside the list, such as -1, only clears the old selection.
void UI_ItemsInfoHolder::UpdateSelectedUnSelected_Visuals(int CurrentSelectedIndex) {
  const int count = static_cast<int>(collection.size());
  if (LastSelected_index >= 0 && LastSelected_index < count) {
    if (UI_ItemSelection_Base* button = ButtonAt(LastSelected_index)) button->isDeselected();
    MoveUpDown(false);
  }
  LastSelected_index = CurrentSelectedIndex;
  if (CurrentSelectedIndex >= 0 && CurrentSelectedIndex < count) {
    if (UI_ItemSelection_Base* button = ButtonAt(CurrentSelectedIndex)) button->isSelected();
    MoveUpDown(true);
  }
}

// Sets a fixed position and does not add to the current one, so repeated calls do not pile up. A
// button without Anim_Root is left where it is.
void UI_ItemsInfoHolder::MoveUpDown(bool IsUp) {
  if (LastSelected_index < 0 || collection.empty()) return;
  UI_ItemSelection_Base* button = ButtonAt(LastSelected_index);
  if (!button || !button->Anim_Root) return;
  auto* rect = button->Anim_Root->GetComponent<bw::RectTransform>();
  if (!rect) return;
  rect->anchoredPosition = {0, IsUp ? kLift : 0};
}

void UI_ItemsInfoHolder::MoveUpDown(bool IsUp, int index) {
  LastSelected_index = index;
  if (index >= 0) MoveUpDown(IsUp);
}

// Takes the first entry of the list, not the first child on screen; moving a button for an offer
// does not change which one this is.
void UI_ItemsInfoHolder::Activate_First() {
  if (collection.empty()) return;
  if (UI_ItemSelection_Base* button = collection.front().ItemSelection_Button.get()) button->ButtonPressed();
}

void UI_ItemsInfoHolder::Activate_Entry(int ID) {
  for (const UI_ItemData& entry : collection) {
    if (entry.item_ID != ID) continue;
    // The button holds the entry's lock as it stands now (the day's offers and unlocks change it).
    UI_ItemSelection_Base* button = entry.ItemSelection_Button.get();
    if (button && (button->itemUnlockedStatus == ItemUnlockedStatus::Unlocked ||
                   button->itemUnlockedStatus == ItemUnlockedStatus::New)) {
      button->ButtonPressed();
      return;
    }
    // The first entry with this number decides: if it is locked or has no button, the search stops
    // and the first entry is pressed.
    break;
  }
  Activate_First();
}

// The child position is read before the button moves. Only the button takes the new status; the
// entry keeps its authored one, which is what gets saved, even when the same item is marked twice.
void UI_ItemsInfoHolder::Setitem_UnlockStatus(int ID, ItemUnlockedStatus status) {
  for (UI_ItemData& entry : collection) {
    if (entry.item_ID != ID) continue;
    UI_ItemSelection_Base* button = entry.ItemSelection_Button.get();
    int place = button ? button->gameObject()->siblingIndex() : 0;
    tempUnlockItems.push_back({entry, entry.itemUnlockedStatus, place});
    if (!button) continue;
    button->Set_UnlockStatus_VisuallyOnly(status, 0);
    button->gameObject()->SetSiblingIndex(kOfferPlace);
  }
}

// Example: A at child 5 is marked, then B at child 7, which leaves B at 2 and A at 3. Undoing B
// first sends it to 7 and A slides to 2, then A goes back to 5. In the opposite order A would end
// at 4.
void UI_ItemsInfoHolder::ResetToOrignal_UnlockState() {
  // Undone newest first, so every button returns to the place it had before its own move.
  for (auto it = tempUnlockItems.rbegin(); it != tempUnlockItems.rend(); ++it) {
    UI_ItemSelection_Base* button = it->uI_Item.ItemSelection_Button.get();
    if (!button) continue;
    // A restored try-able mark keeps its authored unlock day.
    button->Set_UnlockStatus_VisuallyOnly(it->orignalUnlockStatus, it->uI_Item.UnlockDay > 0 ? it->uI_Item.UnlockDay
                                                                                             : button->UnlockDay);
    button->gameObject()->SetSiblingIndex(it->Siblingindex);
  }
  tempUnlockItems.clear();
}

// The buttons are reached through the entries, so they are destroyed before the list is emptied.
// Children that no entry refers to, such as a separate none-button, are left alone.
void UI_ItemsInfoHolder::ClearForRebuild() {
  for (UI_ItemData& entry : collection)
    if (UI_ItemSelection_Base* button = entry.ItemSelection_Button.get()) world().Destroy(button->gameObject());
  LastSelected_index = -1;
  collection.clear();
  IsAlreadySorted = true;  // built in item_ID order
}

// Returns null when there is no template, the copy fails or the copy has no item button. Callers
// still store an entry then, so that position and number stay equal.
UI_ItemSelection_Base* UI_ItemsInfoHolder::CopyButton(int c) {
  if (!ButtonAsPrefeb) {
    bw::Log::Warn(gameObject()->Path(), ": no button template; the run-time menu stays empty");
    return nullptr;
  }
  auto copy = world().Instantiate(*ButtonAsPrefeb, gameObject());
  if (!copy) {
    bw::Log::Warn(gameObject()->Path(), ": button template not copied: ", copy.message());
    return nullptr;
  }
  bw::GameObject* object = copy.value();
  object->SetName(ButtonAsPrefeb->name() + "_" + std::to_string(c));
  object->SetLocalScale({1, 1, 1});
  auto* button = object->GetComponent<UI_ItemSelection_Base>();
  if (!button) bw::Log::Warn(gameObject()->Path(), ": the button template has no item button");
  if (button) button->ID = c;
  return button;
}

// The list is taken by value because the routine goes on over later frames; a reference could
// outlive the caller's data after the first co_await. The same goes for the DIY builders below.
bw::Routine UI_ItemsInfoHolder::CreateDynamicMenu(std::vector<bw::SpriteAsset> SpriteColection) {
  ClearForRebuild();
  for (int c = 0; c < static_cast<int>(SpriteColection.size()); ++c) {
    UI_ItemData entry;
    entry.item_ID = c;
    entry.PreviewSprite = SpriteColection[c];
    UI_ItemSelection_Base* button = CopyButton(c);
    if (button) {
      // A copy of an inactive template would otherwise stay hidden.
      button->gameObject()->SetActive(true);
      if (button->image) {
        button->image->SetSpriteAsset(SpriteColection[c]);
        button->image->color = bw::Color::White();
      }
      if (c != 0) {
        // Needed before the call below, which returns early without this flag and would show no
        // tag.
        button->HaveUnlockAbleFeatures = true;
        button->itemUnlockedStatus = ItemUnlockedStatus::OnlyOn_AdUnlock;
        button->Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::OnlyOn_AdUnlock, -1);
      }
    }
    entry.ItemSelection_Button = button;
    collection.push_back(entry);
    co_await bw::NextFrame();
  }
  // If the sub-menu was hidden, showing it only now lets OnEnable work on the complete list.
  gameObject()->SetActive(true);
}

// Runs after any eye form marking and overrides it at the table's positions: on a DIY button entry
// 1 stays OnlyOn_AdUnlock while entry 2 ends as Ad_Unlock. The copy is then shown, unless a studio
// session is on and it is locked. With a null object and button nothing happens.
void UI_ItemsInfoHolder::SetUnlockStatusFor_DIY_Menu(bw::GameObject* Obj, UI_ItemSelection_Base* button, int c) {
  if (button && button->IsDIY_Menu && std::find(std::begin(kDIYAdEntries), std::end(kDIYAdEntries), c) != std::end(kDIYAdEntries)) {
    button->HaveUnlockAbleFeatures = true;
    button->itemUnlockedStatus = ItemUnlockedStatus::Ad_Unlock;
    button->Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::Ad_Unlock, -1);
  }
  if (Obj) Obj->SetActive(!(button && studio::Active() && button->LockedForPlayer()));
}

bw::Routine UI_ItemsInfoHolder::DIY_CreateDynamicMenu_Colors(std::vector<TintColor> colors) {
  ClearForRebuild();
  for (int c = 0; c < static_cast<int>(colors.size()); ++c) {
    UI_ItemData entry;
    entry.item_ID = c;
    entry.ColorToon = colors[c].color;
    UI_ItemSelection_Base* button = CopyButton(c);
    // The tint goes on the button's image, while the entry keeps the same colour in ColorToon.
    if (button && button->image) button->image->color = colors[c].color;
    entry.ItemSelection_Button = button;
    collection.push_back(entry);
    SetUnlockStatusFor_DIY_Menu(button ? button->gameObject() : nullptr, button, c);
    co_await bw::NextFrame();
  }
  gameObject()->SetActive(true);
}

bw::Routine UI_ItemsInfoHolder::DIY_CreateDynamicMenu_Images(std::vector<ImageSmall> images, bool eyeForm) {
  ClearForRebuild();
  for (int c = 0; c < static_cast<int>(images.size()); ++c) {
    UI_ItemData entry;
    entry.item_ID = c;
    entry.PreviewSprite = images[c].imagetex;
    UI_ItemSelection_Base* button = CopyButton(c);
    if (button && button->image) {
      button->image->SetSpriteAsset(images[c].imagetex);
      button->image->color = bw::Color::White();
    }
    // Has to come before SetUnlockStatusFor_DIY_Menu, which reads the final status to decide
    // whether the copy is shown.
    if (button && eyeForm && c != 0) {
      button->HaveUnlockAbleFeatures = true;
      button->itemUnlockedStatus = ItemUnlockedStatus::OnlyOn_AdUnlock;
      button->Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus::OnlyOn_AdUnlock, -1);
    }
    entry.ItemSelection_Button = button;
    collection.push_back(entry);
    SetUnlockStatusFor_DIY_Menu(button ? button->gameObject() : nullptr, button, c);
    co_await bw::NextFrame();
  }
  gameObject()->SetActive(true);
}

bw::Routine UI_ItemsInfoHolder::DIY_CreateDynamicMenu_Gradients(std::vector<JianBian> gradients) {
  ClearForRebuild();
  for (int c = 0; c < static_cast<int>(gradients.size()); ++c) {
    UI_ItemData entry;
    entry.item_ID = c;
    // The entry's own colour stays white; the gradient and its angle carry the look, and only the
    // button's picture takes a single colour.
    entry.ColorToon = bw::Color::White();
    entry.gradient = gradients[c].gradiant;
    entry.GradientAngle = gradients[c].angle;
    UI_ItemSelection_Base* button = CopyButton(c);
    // The picture shows the gradient's first colour (the interface draws no gradients of its own).
    if (button && button->image)
      button->image->color =
          entry.gradient.colorKeys.empty() ? bw::Color::White() : entry.gradient.colorKeys.front().color;
    entry.ItemSelection_Button = button;
    collection.push_back(entry);
    SetUnlockStatusFor_DIY_Menu(button ? button->gameObject() : nullptr, button, c);
    co_await bw::NextFrame();
  }
  gameObject()->SetActive(true);
}

}  // namespace game
