#pragma once
// The character's slots and eye states, shared by every subsystem that shows or paints a part of
// the character. Values are stored in authored data: never renumber them.
#include <vector>

#include "platform/scene/Reflection.h"

namespace game {

// Slot of the character: each visible, switchable or paintable part belongs to exactly one.
// Values 26 to 34 equal the item-menu kinds of the same names.
enum class CharacterItems : int {
  None = -1,
  Skin_NoMakeUp = 0,
  Skin_WithMakeUP = 1,
  PrimerSpots_Light = 2,
  PrimerSpots_Dark = 3,
  PrimerMask_Light = 4,
  PrimerMask_Dark = 5,
  PrimerFinish_Light = 6,
  PrimerFinish_Dark = 7,
  EyeLense_L = 8,
  EyeLense_R = 9,
  EyeLashes = 10,
  Hairs = 11,
  Nacklesses = 12,
  Clothes = 13,
  EarRings = 14,
  OutLines = 15,
  EyeShadeMasks_R = 16,
  EyeBrowsLeft = 17,
  EyeBrowsRight = 18,
  EyeShadeMasks_L = 19,
  BeforeAfter_Eyes_LR_LightTone = 20,
  BeforeAfter_Eyes_LR_DarkTone = 21,
  LipGlause = 22,
  DIY_LipsStyle = 23,
  FullBody_Light = 24,
  FullBody_Dark = 25,
  FullBody_Clothes = 26,
  FullBody_DatingClothes = 27,
  Shirts = 28,
  Pants = 29,
  HairsNew = 30,
  Shoes = 31,
  Glasses = 32,
  NacklessesNew = 33,
  BGs = 34,
};

// Eye state of the character. Open and Close double as the skin animator's state names.
enum class EyesState : int { None = 0, Open = 1, Close = 2, Blinking = 3 };

// Which eye a chosen lens goes to.
enum class Eyelense_SelectionOption : int { Mirror = 0, Only_Left = 1, OnlyRight = 2 };

// One instruction: show item ID in this slot.
struct SetStruct {
  CharacterItems characterItems = CharacterItems::None;
  int ID = 0;
  BW_RECORD_FIELDS(characterItems, ID)

  // Authoring steps of the item number.
  void B() { --ID; }
  void N() { ++ID; }
};

}  // namespace game

BW_ENUM(game::CharacterItems, None, Skin_NoMakeUp, Skin_WithMakeUP, PrimerSpots_Light, PrimerSpots_Dark,
        PrimerMask_Light, PrimerMask_Dark, PrimerFinish_Light, PrimerFinish_Dark, EyeLense_L, EyeLense_R,
        EyeLashes, Hairs, Nacklesses, Clothes, EarRings, OutLines, EyeShadeMasks_R, EyeBrowsLeft,
        EyeBrowsRight, EyeShadeMasks_L, BeforeAfter_Eyes_LR_LightTone, BeforeAfter_Eyes_LR_DarkTone,
        LipGlause, DIY_LipsStyle, FullBody_Light, FullBody_Dark, FullBody_Clothes, FullBody_DatingClothes,
        Shirts, Pants, HairsNew, Shoes, Glasses, NacklessesNew, BGs)
BW_ENUM(game::EyesState, None, Open, Close, Blinking)
BW_ENUM(game::Eyelense_SelectionOption, Mirror, Only_Left, OnlyRight)
