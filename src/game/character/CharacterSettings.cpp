/*
 * Puts items on the character by slot and item number. The slot and ID pairs kept by
 * CharacterSettings or CharInitial_Settings are walked in order, and each pair goes to
 * Character_Helper, which looks for the slot in the character's AllItems and hands the ID to that
 * slot's holder. AllItems therefore has to be filled before an apply has any effect.
 */
#include "game/character/CharacterSettings.h"

#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::CharacterSettings)
BW_REGISTER_COMPONENT(game::Character_Helper)
BW_REGISTER_COMPONENT(game::CharInitial_Settings)

namespace game {

Character_Helper* CharacterSettings::helper() {
  // A failed lookup is not remembered, so it is tried again on the next call.
  if (!_Character_Helper) _Character_Helper = GetComponent<Character_Helper>();
  return _Character_Helper.get();
}

void CharacterSettings::Activate(CharacterItems slot, int id) {
  if (Character_Helper* h = helper()) h->ActiavateItem(slot, id);
}

void CharacterSettings::UpdateInfo() {
  for (const SetStruct& s : Settings_Struct) Activate(s.characterItems, s.ID);
}

void CharacterSettings::EnableSelected() {
  UpdateInfo();
  ActivateEditMode = false;
}

void CharacterSettings::DisableAll() {
  // Slots that Settings_Struct does not list keep the item they show.
  for (const SetStruct& s : Settings_Struct) Activate(s.characterItems, -1);
  ActivateEditMode = false;
}

void CharacterSettings::Update() {
  if (ActivateEditMode) UpdateInfo();
}

Character* Character_Helper::character() {
  if (!_Character) _Character = GetComponent<Character>();
  return _Character.get();
}

void Character_Helper::ActiavateItem(CharacterItems slot, int id) {
  Character* c = character();
  if (!c) return;
  for (const CharItem& entry : c->AllItems) {
    if (entry.characterItems != slot) continue;
    if (entry._CharacterItems_InfoHolder) entry._CharacterItems_InfoHolder->ActiaveItem(id);
    // The search ends at the first entry of the slot even when its holder is unset, so a later
    // entry for the same slot never receives the ID.
    return;
  }
}

void Character_Helper::GetherAllData() {
  Character* c = character();
  if (!c) return;
  c->AllItems.clear();
  for (CharacterItems_InfoHolder* holder : c->gameObject()->GetComponentsInChildren<CharacterItems_InfoHolder>(true)) {
    CharItem entry;
    entry.characterItems = holder->characterItems;
    entry._CharacterItems_InfoHolder = holder;
    c->AllItems.push_back(entry);
  }
  // Comes last so that the rebuild sees the refilled list.
  c->BuildSlotMap();
}

void Character_Helper::DeleteAll() {
  if (Character* c = character()) c->AllItems.clear();
}

void CharInitial_Settings::ActivateAllItems() {
  CharacterSettings* settings = _CharacterSettings.get();
  Character_Helper* h = settings ? settings->helper() : nullptr;
  if (!h) return;
  // Only the helper is borrowed from _CharacterSettings; the pairs applied are this component's
  // own.
  for (const SetStruct& s : Settings_Struct) h->ActiavateItem(s.characterItems, s.ID);
}

void CharInitial_Settings::UpdateValues() {
  if (_CharacterSettings) Settings_Struct = _CharacterSettings->Settings_Struct;
}

}  // namespace game
