#pragma once
// Unlockable_Button_Base: the base of lockable main-menu buttons (gallery, room decoration,
// dating, DIY). Is_Unlocked picks which picture shows (Locked_Image or UnLocked_Image); the
// handlers do nothing in the base.
//
// UI_MainMenuFeature_Button: a main-menu button of a feature whose screen comes later. When
// enabled it reads its lock from the save (the unlock flag it names; None stays locked). A tap
// (Press, wired to its Button) on a locked one shows WarningMsg with an OK button on the warning
// panel; on an unlocked one "Coming Soon..." the same way.
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Unlockable_Button_Base : public bw::Component {
  BW_COMPONENT(Unlockable_Button_Base, bw::Component)
 public:
  bool Is_Unlocked = false;
  bw::Ref<bw::GameObject> Locked_Image;
  bw::Ref<bw::GameObject> UnLocked_Image;
  std::string WarningMsg;
  BW_FIELDS(Is_Unlocked, Locked_Image, UnLocked_Image, WarningMsg)

  virtual void OnEnabled() {}
  virtual void OnTap() {}
  virtual void OnDown() {}
  virtual void OnUp() {}
  void Press() { OnTap(); }
  BW_METHODS(Press)

  // Shows the picture of the current lock state.
  void ShowLockState();

 protected:
  void OnEnable() override { OnEnabled(); }
};

enum class MainMenuUnlock : int { None = 0, ArtGallery = 1, RoomDecore = 2, DIY = 3 };

class UI_MainMenuFeature_Button : public Unlockable_Button_Base {
  BW_COMPONENT(UI_MainMenuFeature_Button, Unlockable_Button_Base)
 public:
  MainMenuUnlock unlockFlag = MainMenuUnlock::None;
  BW_FIELDS(unlockFlag)

  void OnEnabled() override;
  void OnTap() override;
};

}  // namespace game

BW_ENUM(game::MainMenuUnlock, None, ArtGallery, RoomDecore, DIY)
