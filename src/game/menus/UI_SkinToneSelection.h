#pragma once
// The skin-tone menu. The player opens it from the main menu's character card, picks one of the
// tone buttons and confirms with OK: the tone is stored in the save data (and marked as the
// player's choice), the running level, when there is one, takes it as its BaseCharacter_Index and
// dresses the character again, and the card shows the new tone.
//
// UI_SkinToneSelection: the menu. Opening it (EnableSkinToneSelctionMenu) slides it to x = 0,
// selects the button of the stored tone and moves that button to the front of the list.
// SkinSelection_Button: one tone, an item button whose press selects its tone in the menu above it.
// SkinTone_Button: the plain selected / unselected look of a tone swatch.
#include <functional>
#include <vector>

#include "game/menus/UI_ItemSelection_Base.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class RectTransform;
}

namespace game {

class SkinSelection_Button;

class UI_SkinToneSelection : public bw::Component {
  BW_COMPONENT(UI_SkinToneSelection, bw::Component)
 public:
  bw::Ref<bw::GameObject> SkinToneChange_Button;
  bw::Ref<bw::GameObject> ToneSelectionMenu;
  std::vector<bw::Ref<SkinSelection_Button>> AllTones;
  int CurrentSelectedID = 0;
  bw::Ref<bw::RectTransform> rectTransform;
  BW_FIELDS(SkinToneChange_Button, ToneSelectionMenu, AllTones, CurrentSelectedID, rectTransform)

  // Runs after OK has stored a tone (the character card refreshes itself).
  std::function<void(int)> onToneConfirmed;

  void EnableSkinToneSelctionMenu();
  void ToneSelectionUpdated(int ID);
  void OK_ButtonPressed();
  void DeActivate_SkinToneButton();
  // Nothing shows the tone button; the menu is reached from the character card instead.
  void Activate_SkinToneButton() {}
  BW_METHODS(EnableSkinToneSelctionMenu, OK_ButtonPressed)

  // The tone stored in the save data (0 without one).
  static int StoredTone();
};

class SkinSelection_Button : public UI_ItemSelection_Base {
  BW_COMPONENT(SkinSelection_Button, UI_ItemSelection_Base)
 public:
  bw::Ref<bw::GameObject> Selected_Obj;
  bw::Ref<bw::GameObject> UnSelcted_Obj;
  bw::Ref<bw::GameObject> Tick;
  bw::Ref<bw::GameObject> Ad_Obj;
  BW_FIELDS(Selected_Obj, UnSelcted_Obj, Tick, Ad_Obj)

  void ActivateItem() override;
  void Select();
  void UnSelect();
  void BringAtFirst();
};

class SkinTone_Button : public bw::Component {
  BW_COMPONENT(SkinTone_Button, bw::Component)
 public:
  int ID = 0;
  bw::Ref<bw::GameObject> Selected;
  bw::Ref<bw::GameObject> UnSelcted;
  bw::Ref<bw::GameObject> Ad;
  BW_FIELDS(ID, Selected, UnSelcted, Ad)

  void Select();
  void UnSelect();
};

}  // namespace game
