/*
 * Dresses the character for the current customer and moves on to the next one. The customer's
 * index is kept in the preferences; ActiveCharacterTheme applies that entry's items and tone, lets
 * a tone picked by the player override them, then sets brows, eyes and foundation buttons.
 * onlevelcomplete advances the index and wraps at the end of the list. The character and the level
 * are reached through ReferenceManager, and without a character no dressing takes place.
 */
#include "game/character/CharacterSelection.h"

#include <algorithm>

#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/character/CharacterSettings.h"
#include "game/character/EyebrowSelector.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/storage/Preferences.h"

BW_REGISTER_COMPONENT(game::CharacterSelection)

namespace game {

void CharacterSelection::Awake() { Instance = this; }

void CharacterSelection::OnDestroy() {
  // Another instance may have taken over in its Awake; destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

Character* CharacterSelection::TheCharacter() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs ? refs->_Character.get() : nullptr;
}

int CharacterSelection::GetSkinPref() const {
  bw::Preferences* prefs = world().preferences();
  return prefs ? prefs->GetInt(LastPlayerSkinPrefIndex, 0) : 0;
}

void CharacterSelection::SetSkinPref(int x) {
  if (bw::Preferences* prefs = world().preferences()) {
    prefs->SetInt(LastPlayerSkinPrefIndex, x);
    if (auto saved = prefs->Save(); !saved) bw::Log::Warn("[prefs] next character not saved: ", saved.message());
  }
}

bool CharacterSelection::ToneChosen(bw::World& world) {
  bw::Preferences* prefs = world.preferences();
  return prefs && prefs->GetInt(kToneChosenPref, 0) == 1;
}

void CharacterSelection::MarkToneChosen(bw::World& world) {
  if (bw::Preferences* prefs = world.preferences()) {
    prefs->SetInt(kToneChosenPref, 1);
    if (auto saved = prefs->Save(); !saved) bw::Log::Warn("[prefs] tone choice not saved: ", saved.message());
  }
}

bool CharacterSelection::IsDarkTone(int tone) const {
  return std::find(DarkTones.begin(), DarkTones.end(), tone) != DarkTones.end();
}

// -1 means that no shade is listed for the tone: with four shades, tones 0 to 3 have one and tone
// 4 gives -1.
int CharacterSelection::StartingFoundationShade(int tone) const {
  if (tone < 0 || tone >= static_cast<int>(ToneFoundationShade.size())) return -1;
  return ToneFoundationShade[static_cast<size_t>(tone)];
}

void CharacterSelection::ActiveCharacterTheme_Insequence() { ActiveCharacterTheme(GetSkinPref()); }

void CharacterSelection::ActiveCharacterTheme(int index) {
  Character* character = TheCharacter();
  if (!character) return;
  // Checked before anything is written, so a bad index leaves the character as it was.
  if (index < 0 || index >= static_cast<int>(collection.size()) || !collection[static_cast<size_t>(index)]) {
    bw::Log::Warn(gameObject()->Path(), ": no character ", index, " among ", collection.size());
    return;
  }
  CharInitial_Settings& chosen = *collection[static_cast<size_t>(index)];
  character->DarkColorTone = chosen.IsDarkTone;
  character->BaseCharacter_Index = chosen.BaseCharacter_Index;
  character->InitializeCharacterSettings(chosen.Settings_Struct);

  // The tone the player picked dresses every character.
  ReferenceManager* refs = ReferenceManager::Instance;
  LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr;
  // Runs after the character's own settings so that the picked skin, tone flag and index replace
  // hers. Without a current level or a picked tone, hers stay.
  if (level && ToneChosen()) {
    int tone = level->BaseCharacterIndex();
    if (tone >= 0 && tone < ToneCount) {
      // Looking in the map first avoids the log line that Get_CharItemHolder_Info writes for a
      // missing slot. The tone flag and index are set even without this slot.
      if (character->Dic_AllItems.count(CharacterItems::Skin_NoMakeUp))
        if (CharacterItems_InfoHolder* skin = character->Get_CharItemHolder_Info(CharacterItems::Skin_NoMakeUp))
          skin->ActiaveItem(tone);
      character->DarkColorTone = IsDarkTone(tone);
      character->BaseCharacter_Index = tone;
    } else {
      bw::Log::Warn(gameObject()->Path(), ": tone ", tone, " is not one of the ", ToneCount, " tones; her own tone stays");
    }
  }
  // Her own eyebrow on every marked brow sprite (an index past EyeBrows: the authored brows).
  currEyebrow = index < static_cast<int>(EyeBrows.size()) ? EyeBrows[static_cast<size_t>(index)] : bw::SpriteAsset{};
  for (EyebrowSelector* brow : character->gameObject()->GetComponentsInChildren<EyebrowSelector>(true)) brow->Apply();
  // Must follow the tone override, because the eye set is chosen by DarkColorTone, which has its
  // final value only by then.
  SetUp_EyesForeachTypeofcharacter();
  CheckSkinTone_Coloractivetion();
}

void CharacterSelection::SetUp_EyesForeachTypeofcharacter() {
  Character* character = TheCharacter();
  if (!character) return;
  // Characters without tone-specific eye sets keep their one pair of eyes.
  auto holder = [character](CharacterItems slot) -> CharacterItems_InfoHolder* {
    return character->Dic_AllItems.count(slot) ? character->Get_CharItemHolder_Info(slot) : nullptr;
  };
  CharacterItems_InfoHolder* dark = holder(CharacterItems::BeforeAfter_Eyes_LR_DarkTone);
  CharacterItems_InfoHolder* light = holder(CharacterItems::BeforeAfter_Eyes_LR_LightTone);
  // Dic_ActiaveItem hides, so both sets are off before one is chosen; with the eyes closed, the
  // early return below leaves both hidden.
  if (dark) dark->Dic_ActiaveItem(0);
  if (light) light->Dic_ActiaveItem(0);
  if (ReferenceManager::eyesState_Static == EyesState::Close) return;
  // The item with ID 0 is looked up and initialised directly, so this code does not update the
  // holder's LastSelected.
  CharacterItems_InfoHolder* shown = character->DarkColorTone ? dark : light;
  if (shown)
    if (CharItem_Base* eyes = shown->Get_CharItem(0)) eyes->Initilaize();
}

void CharacterSelection::CheckSkinTone_Coloractivetion() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr) level->Update_FoundationSelectionButtons();
}

void CharacterSelection::onlevelcomplete() {
  int next = GetSkinPref() + 1;
  // With three characters, index 2 becomes 3 and wraps to 0. An empty list or a stored index past
  // the end also gives 0.
  if (next >= static_cast<int>(collection.size())) next = 0;
  SetSkinPref(next);
}

// The stored index can lie outside the list, for instance when the list is empty, so the result
// may be null; the icon and name getters then return empty values.
CharInitial_Settings* CharacterSelection::CurrentCharacter() const {
  int index = GetSkinPref();
  if (index < 0 || index >= static_cast<int>(collection.size())) return nullptr;
  return collection[static_cast<size_t>(index)].get();
}

bw::SpriteAsset CharacterSelection::getCurrentCustomerIcon() const {
  CharInitial_Settings* c = CurrentCharacter();
  return c ? c->PreviewImage : bw::SpriteAsset{};
}

std::string CharacterSelection::getCurrentCustomerName() const {
  CharInitial_Settings* c = CurrentCharacter();
  return c ? c->CustomerName : std::string{};
}

}  // namespace game
