#pragma once
// The offer panels of the day table and the lockable buttons of the main menu. No screen of the
// level flow opens the offer panels yet; when one is set up it behaves as described on each.
// "Done" (no thanks, or after an advertisement's answer) hides the panel and raises
// OnOfferPanelDone, which the main menu answers by loading the most recent level.
#include <string>
#include <vector>

#include "game/common/GameEvent.h"
#include "game/menus/ToolUnlock_Manager.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Text;
class UiImage;
class Animator;
}  // namespace bw

namespace game {

// Raised when an offer panel is done; the main menu loads the most recent level.
inline GameEvent<> OnOfferPanelDone;

struct UnlockToolInfo {
  UnlockAbleTools tool = UnlockAbleTools::None;
  std::string ToolName;
  bw::Ref<bw::GameObject> ToolImage;
  BW_RECORD_FIELDS(tool, ToolName, ToolImage)
};

// The day's tool: its picture and name, and a watch button.
class UI_UnlockToolsPanel : public bw::Component {
  BW_COMPONENT(UI_UnlockToolsPanel, bw::Component)
 public:
  bw::Ref<bw::Text> UnlokItem_name_Text;
  std::vector<UnlockToolInfo> ToolsInfo;
  bw::Ref<bw::GameObject> WatchAd_Button;
  BW_FIELDS(UnlokItem_name_Text, ToolsInfo, WatchAd_Button)

  // False (nothing shown) when the day has no tool to offer.
  bool SetUpUnlockable_Tool();
  void noThanks_ButtonPressed();
  void CheckFor_unlockable_Tools() { noThanks_ButtonPressed(); }
  void WatchAdButton() {}
  // Granted: the watch button hides. Either way the panel is done 1 s later.
  void AdCallBack(bool GiveReward);
  BW_METHODS(noThanks_ButtonPressed, CheckFor_unlockable_Tools)
};

// The day's items: one icon per offered item (the picture of its menu entry), shown one by one.
class UI_UnlockItems_Panel : public bw::Component {
  BW_COMPONENT(UI_UnlockItems_Panel, bw::Component)
 public:
  bw::Ref<bw::GameObject> Orignal_IconPrefeb;
  bw::Ref<bw::GameObject> WatchAd_Button;
  std::vector<bw::Ref<bw::GameObject>> Generated_IconCollection;
  BW_FIELDS(Orignal_IconPrefeb, WatchAd_Button, Generated_IconCollection)

  // False (nothing shown) when the day offers no items.
  bool SetUpUnlockableItem();
  void noThanks_ButtonPressed();
  void WatchAdButton() {}
  // Granted: the day's items are unlocked for good and the watch button hides. Either way the
  // panel is done 0.25 s later.
  void AdCallBack(bool GiveReward);
  BW_METHODS(noThanks_ButtonPressed)

 private:
  bw::Routine ShowIcons(std::vector<UnlockItemData> items);
};

// Shown on the room-decoration unlock day while the save's room-decoration status is on.
class UI_UnlockRoomDecore_Panel : public bw::Component {
  BW_COMPONENT(UI_UnlockRoomDecore_Panel, bw::Component)
 public:
  bool SetUp_RoomUnlockOption();
  void Goto_RoomDecorSection() {}
};

// A placeholder button: a tap shows "Unlock On Day " + UnlockDay (a theme) or "Coming Soon...",
// and shakes its lock.
class UI_DummyButton : public bw::Component {
  BW_COMPONENT(UI_DummyButton, bw::Component)
 public:
  std::string UnlockDay;
  bw::Ref<bw::Animator> lockImgAnim;
  bool IsThemeButton = false;
  BW_FIELDS(UnlockDay, lockImgAnim, IsThemeButton)
  void ButtonPressed();
  BW_METHODS(ButtonPressed)

 protected:
  void OnEnable() override;
};

}  // namespace game
