/*
 * Holds one pending tone, CurrentSelectedID, from the moment the menu opens until OK. Opening
 * loads it from the save, and a tone button's press replaces it by calling up to the menu among
 * its parents. Neither step touches the save or the level; OK hands the pending ID to both.
 * Opening and picking both walk the whole button list, so the highlight follows the ID.
 */
#include "game/menus/UI_SkinToneSelection.h"

#include "game/character/CharacterSelection.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_Handler.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(game::UI_SkinToneSelection)
BW_REGISTER_COMPONENT(game::SkinSelection_Button)
BW_REGISTER_COMPONENT(game::SkinTone_Button)

namespace game {
namespace {

void ShowToneObject(const bw::Ref<bw::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

int UI_SkinToneSelection::StoredTone() {
  GameInfo_jsonData* save = HubSaveData();
  return save ? save->Get_SkinToneColor() : 0;
}

void UI_SkinToneSelection::EnableSkinToneSelctionMenu() {
  if (rectTransform) rectTransform->anchoredPosition.x = 0;
  CurrentSelectedID = StoredTone();
  for (const auto& button : AllTones) {
    if (!button) continue;
    // When no button carries the stored ID, every button ends up unselected and the pending ID
    // still holds the stored value. Moving a button to the front changes its sibling index, not
    // its place in AllTones.
    if (button->ID == CurrentSelectedID) {
      button->Select();
      button->BringAtFirst();
    } else {
      button->UnSelect();
    }
  }
  ShowToneObject(ToneSelectionMenu, true);
}

void UI_SkinToneSelection::ToneSelectionUpdated(int ID) {
  CurrentSelectedID = ID;
  for (const auto& button : AllTones) {
    if (!button) continue;
    if (button->ID == ID)
      button->Select();
    else
      button->UnSelect();
  }
}

void UI_SkinToneSelection::OK_ButtonPressed() {
  ShowToneObject(ToneSelectionMenu, false);
  ReferenceManager* refs = ReferenceManager::Instance;
  LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr;
  // The index is set before InitializeCharacterSetting below, so the character is set up again
  // with the new tone. The callback comes last, when the save already holds the tone and a
  // listener can read it back. Without a level, the save and the callback still get it.
  if (level) level->SetBaseCharacterIndex(CurrentSelectedID);
  if (GameInfo_jsonData* save = HubSaveData()) save->Set_SkinToneColor(CurrentSelectedID);
  CharacterSelection::MarkToneChosen(world());
  if (level) level->InitializeCharacterSetting(0);
  if (onToneConfirmed) onToneConfirmed(CurrentSelectedID);
}

void UI_SkinToneSelection::DeActivate_SkinToneButton() { ShowToneObject(SkinToneChange_Button, false); }

void SkinSelection_Button::ActivateItem() {
  InteractionheightLight();
  if (auto* menu = gameObject()->GetComponentInParent<UI_SkinToneSelection>()) menu->ToneSelectionUpdated(ID);
}

void SkinSelection_Button::Select() {
  ShowToneObject(Selected_Obj, true);
  ShowToneObject(Tick, true);
}

void SkinSelection_Button::UnSelect() {
  ShowToneObject(Selected_Obj, false);
  ShowToneObject(Tick, false);
}

void SkinSelection_Button::BringAtFirst() { gameObject()->SetSiblingIndex(0); }

void SkinTone_Button::Select() {
  ShowToneObject(Selected, true);
  ShowToneObject(UnSelcted, false);
}

void SkinTone_Button::UnSelect() {
  ShowToneObject(Selected, false);
  ShowToneObject(UnSelcted, true);
}

}  // namespace game
