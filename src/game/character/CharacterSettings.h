#pragma once
// The routes by which items are put on the character by slot and ID: CharacterSettings (used by
// the item buttons and the photo post), Character_Helper (walks the slot list), and
// CharInitial_Settings (one selectable character and the items she starts with).
#include <string>
#include <vector>

#include "game/common/CharacterItems.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Character;
class Character_Helper;

class CharacterSettings : public bw::Component {
  BW_COMPONENT(CharacterSettings, bw::Component)
 public:
  int BaseCharacter_Index = 0;
  bool ActivateEditMode = false;  // authoring: re-applies Settings_Struct every frame
  std::vector<SetStruct> Settings_Struct;
  bw::Ref<Character_Helper> _Character_Helper;  // found on the same object when unset
  BW_FIELDS(BaseCharacter_Index, ActivateEditMode, Settings_Struct, _Character_Helper)

  // Puts item id of a slot on the character.
  void Activate(CharacterItems slot, int id);
  void UpdateInfo();
  void EnableSelected();  // applies every entry, then leaves edit mode
  void DisableAll();      // "no item" (-1) for every entry's slot, then leaves edit mode

  Character_Helper* helper();

 protected:
  void Update() override;
};

class Character_Helper : public bw::Component {
  BW_COMPONENT(Character_Helper, bw::Component)
 public:
  bw::Ref<Character> _Character;  // found on the same object when unset
  BW_FIELDS(_Character)

  // ActiaveItem(id) on the holder of the first entry of AllItems with this slot; no entry: nothing.
  void ActiavateItem(CharacterItems slot, int id);
  // Authoring: AllItems = one entry per holder among the character's descendants (inactive
  // included), in tree order; then the slot map is rebuilt.
  void GetherAllData();
  void DeleteAll();

  Character* character();
};

class CharInitial_Settings : public bw::Component {
  BW_COMPONENT(CharInitial_Settings, bw::Component)
 public:
  bw::SpriteAsset PreviewImage;
  std::string CustomerName;
  int BaseCharacter_Index = 0;
  bool IsDarkTone = false;
  bw::Ref<CharacterSettings> _CharacterSettings;
  std::vector<SetStruct> Settings_Struct;  // items shown when this character is chosen
  BW_FIELDS(PreviewImage, CustomerName, BaseCharacter_Index, IsDarkTone, _CharacterSettings, Settings_Struct)

  // Applies each entry through the helper of _CharacterSettings.
  void ActivateAllItems();
  // Authoring: copies the entries of _CharacterSettings, when one is set.
  void UpdateValues();
};

}  // namespace game
