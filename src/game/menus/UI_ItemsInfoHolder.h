#pragma once
// UI_ItemsInfoHolder: one item sub-menu (one ItemType) of the shared scroll view. Its children are
// its buttons; `collection` its entries (UI_ItemData), sorted once by item_ID, so the entry at
// position n is the one whose buttons and character items carry ID n.
//
// Shown (OnEnable): publishes its kind as the open menu kind (ReferenceManager::UIItemType, back
// to None when it is hidden), clears the image downloader's queues and asks for the previews of
// its entries (shipped, cached or from the image host), sorts once, deselects and lowers every
// entry (unless the hub's staggered activation does that, DoUseASyncActivation), starts the
// slide-in and puts the none-button first.
//
// Slide-in: the shared scroll view is off while the sub-menu moves from the right edge of the
// design width (720) to x = 0 at 2 widths a second of game time (about 0.5 s); then it becomes the
// scroll view's content, the scroll view is on again and, with SelectFirstItem, the first entry is
// pressed (a locked one asks for an advertisement). With KeepLastPick (a menu the level opens more
// than once for one look, the two cheeks say) the entry picked last is pressed again instead, so
// both cheeks wear one shade; a pick that is locked again by then falls back to the first entry.
//
// Selection: the selected button shows its SelectedImage and its Anim_Root is lifted 75 units.
// Marks for the day's offers (Setitem_UnlockStatus) move a button to the third place and
// ResetToOrignal_UnlockState puts it back with its authored status and authored unlock day.
//
// Run-time menus: CreateDynamicMenu (accessory pictures: every entry but the first only by
// advertisement) and the DIY builders (colours, pictures, gradients: entries 2, 3, 6, 7, 10, 11 of
// a DIY button are advertisement unlocks) replace every entry and button, one per frame, from
// copies of ButtonAsPrefeb, and show the sub-menu at the end. Start them on the host (the menu's
// MakeUp_ScrolMenu), which is shown while the sub-menu may still be hidden.
#include <functional>
#include <optional>
#include <vector>

#include "game/character/ColorGradient.h"
#include "game/common/CharacterItems.h"
#include "game/common/ItemType.h"
#include "game/menus/UI_ItemData.h"
#include "game/screens/StaggeredMenu.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class MakeUp_ScrolMenu;
class UI_ItemSelection_Base;

// Entry sources of the DIY menus, as the DIY product definitions hold them.
struct TintColor {
  bw::Color color = bw::Color::White();
  BW_RECORD_FIELDS(color)
};
struct ImageSmall {
  bw::SpriteAsset imagetex;
  BW_RECORD_FIELDS(imagetex)
};
struct JianBian {
  ColorGradient gradiant;
  float angle = 0;
  BW_RECORD_FIELDS(gradiant, angle)
};

class UI_ItemsInfoHolder : public bw::Component, public StaggeredMenu {
  BW_COMPONENT(UI_ItemsInfoHolder, bw::Component)
 public:
  static constexpr float kLift = 75;  // design units a selected button rises
  static constexpr int kOfferPlace = 2;  // child position of a marked offer (the none-button keeps 0)

  bool UseWithMainMenuScrool = true;  // not read
  bool IsNoneButtonAvalible = false;
  bw::Ref<bw::GameObject> NoneButton;
  ItemType itemType = ItemType::None;
  CharacterItems characterItems = CharacterItems::None;
  UIButton_ViewType ViewType = UIButton_ViewType::ColorToon;
  int LastSelected_index = -1;
  bw::Ref<bw::GameObject> ButtonAsPrefeb;
  std::vector<UI_ItemData> collection;
  std::vector<UI_ItemData> Sortedcollection_ByID;
  bool IsAlreadySorted = false;
  float GradientAngle = 0;
  bool SelectFirstItem = true;
  bool DoUseRandomBehaviour = false;  // not read
  int Index = 0;                      // not read
  bool DoUseASyncActivation = false;
  std::vector<Items_MovedToNew> tempUnlockItems;
  bool KeepLastPick = false;
  BW_FIELDS(UseWithMainMenuScrool, IsNoneButtonAvalible, NoneButton, itemType, characterItems, ViewType,
            LastSelected_index, ButtonAsPrefeb, collection, Sortedcollection_ByID, IsAlreadySorted, GradientAngle,
            SelectFirstItem, DoUseRandomBehaviour, Index, DoUseASyncActivation, tempUnlockItems, KeepLastPick)

  // Sorts a copy of collection by item_ID into Sortedcollection_ByID; the entry at position ID
  // there, or null when there is none.
  UI_ItemData* Get_UI_ItemDate(int ID);
  // The entry at position ID of collection, or null.
  UI_ItemData* EntryAt(int ID);
  UI_ItemSelection_Base* ButtonAt(int index);

  void UpdateSelectedUnSelected_Visuals(int CurrentSelectedIndex);
  void MoveUpDown(bool IsUp);
  void MoveUpDown(bool IsUp, int index);
  void Activate_First();
  // Presses the entry of item number ID when it is free to use (unlocked or new); otherwise, or
  // without such an entry, the first one: a start never lands on a locked shade.
  void Activate_Entry(int ID);
  void Setitem_UnlockStatus(int ID, ItemUnlockedStatus itemUnlockedStatus);
  void ResetToOrignal_UnlockState();
  void SortItems();

  bw::Routine CreateDynamicMenu(std::vector<bw::SpriteAsset> SpriteColection);
  // Lipstick and eye forms build the same colour menu.
  bw::Routine DIY_CreateDynamicMenu_Colors(std::vector<TintColor> colors);
  // The eye form (eyeForm) first marks every entry but the first only-by-advertisement.
  bw::Routine DIY_CreateDynamicMenu_Images(std::vector<ImageSmall> images, bool eyeForm);
  bw::Routine DIY_CreateDynamicMenu_Gradients(std::vector<JianBian> gradients);
  // The DIY lock rule for the entry made c-th (also shows the copy).
  static void SetUnlockStatusFor_DIY_Menu(bw::GameObject* Obj, UI_ItemSelection_Base* button, int c);

  // True while the slide-in runs.
  bool Sliding() const { return sliding_; }
  // The entry picked last (applied), -1 before any.
  int LastPick() const { return lastPick_; }
  void NotePick(int ID) { lastPick_ = ID; }

  // StaggeredMenu, for the hub's activation.
  bw::GameObject* MenuObject() override { return gameObject(); }
  void DisableScrollView() override;
  void SetAnchoredPosition(float x, float y, float z) override;
  int EntryCount() const override { return static_cast<int>(collection.size()); }
  void DeselectEntry(int index) override;
  void MoveEntryDown(int index) override;
  bool UsesAsyncActivation() const override { return DoUseASyncActivation; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  MakeUp_ScrolMenu* Host() const;
  bw::Routine AnimatateToPos();
  void RequestPreviews();
  // Destroys the current buttons and empties the entry list (the start of every rebuild).
  void ClearForRebuild();
  // A copy of ButtonAsPrefeb under this sub-menu with its button (null without a template).
  UI_ItemSelection_Base* CopyButton(int c);
  bool sliding_ = false;
  int lastPick_ = -1;
};

}  // namespace game
