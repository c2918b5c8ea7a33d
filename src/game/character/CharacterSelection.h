#pragma once
// CharacterSelection: the selectable characters and which of them the next level dresses.
//
// The index of the next character is the preference "LastPlayerSkin" (0 when unset); it advances
// by one after each completed level and wraps after the last character. Applying a character sets
// the character's dark-tone flag, puts her initial items on (her hair, her own skin tone) and picks
// the eye set of her tone. Her eyebrow is entry `index` of EyeBrows (none past its end): it
// becomes currEyebrow and every eyebrow marker (EyebrowSelector) on the character wears it.
//
// The skin tone: every character comes with her own tone (the Skin_NoMakeUp item in her initial
// items). Once the player has picked a tone in the tone menu (preference "SkinToneChosen" = 1),
// that tone, which the running level keeps as its BaseCharacter_Index, replaces it on every
// character, and the dark-tone flag follows the tone shown (DarkTones lists the dark tone numbers)
// so the dark foundation shades come with a dark face.
//
// An index or tone outside its list applies nothing. Static Instance is set when it wakes.
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Character;
class CharInitial_Settings;

class CharacterSelection : public bw::Component {
  BW_COMPONENT(CharacterSelection, bw::Component)
 public:
  static inline CharacterSelection* Instance = nullptr;
  static constexpr const char* kToneChosenPref = "SkinToneChosen";

  std::vector<bw::Ref<CharInitial_Settings>> collection;
  std::string LastPlayerSkinPrefIndex = "LastPlayerSkin";
  std::vector<bw::SpriteAsset> EyeBrows;  // the eyebrow of each character, by index (may be shorter)
  bw::SpriteAsset currEyebrow;            // the applied character's eyebrow, worn by the eyebrow markers
  std::vector<int> DarkTones;             // the tone numbers that count as dark skin
  int ToneCount = 0;                      // how many tones the character's skin slot holds
  // Per tone, the foundation shade (item number in the tone's light or dark menu) the shade choice
  // starts on: the one closest to that skin, so a deep face is not first dabbed with a light shade.
  std::vector<int> ToneFoundationShade;
  BW_FIELDS(collection, LastPlayerSkinPrefIndex, EyeBrows, currEyebrow, DarkTones, ToneCount, ToneFoundationShade)

  int GetSkinPref() const;
  void SetSkinPref(int x);
  void ActiveCharacterTheme_Insequence();
  void ActiveCharacterTheme(int index);
  // The next level dresses the following character (wrapping to 0).
  void onlevelcomplete();
  bw::SpriteAsset getCurrentCustomerIcon() const;
  std::string getCurrentCustomerName() const;
  // The character "LastPlayerSkin" names, or null when it is outside the list.
  CharInitial_Settings* CurrentCharacter() const;

  void SetUp_EyesForeachTypeofcharacter();
  void CheckSkinTone_Coloractivetion();
  void SetRand_Eyebrow() {}

  // Whether the player has picked a tone in the tone menu, and recording that she has.
  bool ToneChosen() const { return ToneChosen(world()); }
  static bool ToneChosen(bw::World& world);
  static void MarkToneChosen(bw::World& world);
  bool IsDarkTone(int tone) const;
  // The shade ToneFoundationShade lists for a tone; -1 (start on the first shade) past its end.
  int StartingFoundationShade(int tone) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Character* TheCharacter();
};

}  // namespace game
