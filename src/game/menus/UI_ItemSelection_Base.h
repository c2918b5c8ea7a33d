#pragma once
// UI_ItemSelection_Base: the button of one item-menu entry. A tap (or a scripted press) calls
// ButtonPressed: a locked button asks for a rewarded advertisement first, an open one applies its
// entry (ActivateItem) and records the applied item for analytics.
//
// Lock states (only buttons with HaveUnlockAbleFeatures; DIY buttons skip all of it):
//   New                   usable, shows New_Tag
//   TryOnce_Ad_DaySpecif  before UnlockDay: shows Try_Tag ("Day n") and asks for an advertisement;
//                         from UnlockDay on it becomes Ad_Unlock
//   Ad_Unlock             shows UnlockOnAd_Tag; a watched advertisement unlocks it for good (the
//                         unlock records keep it, and the button reads as unlocked on later visits)
//   OnlyOn_AdUnlock       shows UnlockOnAd_Tag; a watched advertisement opens it until the button
//                         is set up again
// The state is recomputed from itemUnlockedStatus and UnlockDay whenever the button is enabled
// (InitializeButton). The day is the player's saved current day (GameInfo_jsonData's unlocked day
// through the hub); UnlockDaySource replaces it (tests).
//
// Advertisements go through the warning panel's rewarded gate with the placement
// "itemSelectType" + the kind's name ("itemSelectTypeEyeLenses"); a refused one changes nothing.
//
// Held (a long press, LongPress::kHoldSeconds of real time) the button names its item in the
// menu's ShadeNameTip instead of applying it: the click that ends the hold is swallowed. Its
// name is the label under it (Root/Name). An applied shade's name (IsShadeKind) goes with the
// item analytics record (ReferenceManager::appliedItemShadeName).
#include <functional>
#include <string>

#include "game/common/CharacterItems.h"
#include "game/common/ItemType.h"
#include "game/menus/LongPress.h"
#include "platform/scene/Pressable.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerEvents.h"

namespace bw {
class Text;
class UiImage;
}  // namespace bw

namespace game {

class Character;
class UI_ItemsInfoHolder;
struct UI_ItemData;

class UI_ItemSelection_Base : public bw::Component,
                              public bw::PointerClickHandler,
                              public bw::PointerDownHandler,
                              public bw::PointerUpHandler,
                              public bw::Pressable {
  BW_COMPONENT(UI_ItemSelection_Base, bw::Component)
 public:
  bool IsDIY_Menu = false;
  bw::Ref<bw::GameObject> Anim_Root;  // lifted while selected
  bool HaveUnlockAbleFeatures = false;
  ItemType itemType = ItemType::None;  // copied from the parent sub-menu when enabled
  CharacterItems characterItems = CharacterItems::None;
  bw::Ref<bw::UiImage> SelectedImage;
  bw::Ref<bw::UiImage> image;
  ItemUnlockedStatus itemUnlockedStatus = ItemUnlockedStatus::Unlocked;
  bw::Ref<bw::GameObject> New_Tag;
  bw::Ref<bw::GameObject> Try_Tag;
  bw::Ref<bw::GameObject> UnlockOnAd_Tag;
  int UnlockOnDay = 0;  // authored, not read
  int UnlockDay = 0;    // from this day a try-able item turns into an advertisement unlock
  bw::Ref<bw::Text> DayText;
  int ID = 0;
  BW_FIELDS(IsDIY_Menu, Anim_Root, HaveUnlockAbleFeatures, itemType, characterItems, SelectedImage, image,
            itemUnlockedStatus, New_Tag, Try_Tag, UnlockOnAd_Tag, UnlockOnDay, UnlockDay, DayText, ID)

  static constexpr const char* kPlacementPrefix = "itemSelectType";
  // The player's current day for the lock states; empty: the saved day (1 without a save).
  static inline std::function<int()> UnlockDaySource;
  static int PlayerDay();

  void OnPointerClick(const bw::PointerEventData& e) override;
  void OnPointerDown(const bw::PointerEventData& e) override;
  void OnPointerUp(const bw::PointerEventData& e) override;
  bool ScriptPress() override;
  // The item's name as the player reads it: the text of the label Root/Name ("" without one).
  std::string ShownName() const;

  virtual void ButtonPressed();
  virtual void ActivateItem();
  virtual void InitializeButton();
  virtual void isSelected();
  virtual void isDeselected();
  virtual void Set_UnlockStatus_VisuallyOnly(ItemUnlockedStatus unlockedStatus, int DayID);

  void InteractionheightLight();
  void WatchAd();
  void AdCallBack(bool GiveReward);
  void Givereward(bool GiveReward) {}

  // Whether the player has to watch an advertisement (or wait for a day) to use the item now:
  // the lock states above as InitializeButton would set them, with the unlock records (which
  // keep no DIY entries). False for buttons without lock features.
  bool LockedForPlayer() const;
  // The studio leaves locked items out: hides this button while a studio session is on and it is
  // locked, and shows again a button it hid once the session is over.
  void ShowForStudio();

  // The sub-menu this button belongs to (its nearest holder above), or null.
  UI_ItemsInfoHolder* ParentMenu() const;
  // The entry of the parent sub-menu at position ID, or null.
  UI_ItemData* Entry() const;
  // "itemSelectType" + the kind's name.
  std::string PlacementName() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The scene's character, or null.
  static Character* SceneCharacter();
  // Asks the gameplay screen to show Next.
  static void EnableNext();

 private:
  void RecordAppliedItem(bool rewarded);
  LongPress hold_;
  bool hiddenInStudio_ = false;
};

}  // namespace game
