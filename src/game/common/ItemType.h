#pragma once
// The item-menu vocabulary that tasks, character items, the gameplay screen and the menus all
// name: the kinds of item menu and the lock state of an item button. Authored data stores these
// values (the numbering of ItemType is not contiguous): never renumber them.
#include <string>

#include "platform/scene/Reflection.h"

namespace game {

enum class ItemType : int {
  None = 0,
  SkinFoundation_Light = 1,
  SkinFoundation_Dark = 101,
  EyekmakeUp_Style = 2,
  EyeBrowsColor_Shades = 3,
  EyeColor_Shades = 4,
  EyeColor_Gradient = 5,
  EyeColor_Texture = 6,
  EyesHighLight_Area = 7,
  EyeLiner_Style = 8,
  EyeLiner_Color = 9,
  EyeLiner_Glitter = 91,
  EyeLiner_Gradient = 92,
  EyeStartLike_Adons = 10,
  EyeLashes = 11,
  EyeLenses = 12,
  BlushOnHighLight_Area = 13,
  BlushOnColor_Shades = 14,
  LipStickmakeUp_Style = 15,
  LipStick_Shades = 16,
  LipStick_FairyDust_Shades = 17,
  LipStick_GradientColorShades = 25,
  LipStick_GloassStyleSelection = 18,
  HairStyle = 19,
  EarRings = 20,
  SomeTool = 21,
  ModelSelection = 22,
  DynamicScroolMenu = 23,
  Neckless = 24,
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

// The lock state of an item button. New: usable, marked new. TryOnce_Ad_DaySpecif: before its
// unlock day it can be tried by watching an advertisement. Ad_Unlock: an advertisement unlocks it
// for good. OnlyOn_AdUnlock: usable only after an advertisement, each time the button is set up.
enum class ItemUnlockedStatus : int { Unlocked = 0, New = 1, TryOnce_Ad_DaySpecif = 2, Ad_Unlock = 4, OnlyOn_AdUnlock = 5 };

// How a sub-menu's buttons present their entry.
enum class UIButton_ViewType : int { ColorToon = 0, Sprite = 1, Gradient = 2 };

// The state of an icon of a run-time menu.
enum class ButtonType : int { IsUnlocked = 0, IsLocked = 1, IsNew = 2, IsTryAble = 3, Is_OnRewardedAd = 4 };

// The kind's name as authored data spells it ("EyeLenses"); the number for a value without a name.
std::string ItemTypeName(ItemType type);

}  // namespace game

BW_ENUM(game::ItemType, None, SkinFoundation_Light, SkinFoundation_Dark, EyekmakeUp_Style, EyeBrowsColor_Shades,
        EyeColor_Shades, EyeColor_Gradient, EyeColor_Texture, EyesHighLight_Area, EyeLiner_Style, EyeLiner_Color,
        EyeLiner_Glitter, EyeLiner_Gradient, EyeStartLike_Adons, EyeLashes, EyeLenses, BlushOnHighLight_Area,
        BlushOnColor_Shades, LipStickmakeUp_Style, LipStick_Shades, LipStick_FairyDust_Shades,
        LipStick_GradientColorShades, LipStick_GloassStyleSelection, HairStyle, EarRings, SomeTool,
        ModelSelection, DynamicScroolMenu, Neckless, FullBody_Clothes, FullBody_DatingClothes, Shirts, Pants,
        HairsNew, Shoes, Glasses, NacklessesNew, BGs)
BW_ENUM(game::ItemUnlockedStatus, Unlocked, New, TryOnce_Ad_DaySpecif, Ad_Unlock, OnlyOn_AdUnlock)
BW_ENUM(game::UIButton_ViewType, ColorToon, Sprite, Gradient)
BW_ENUM(game::ButtonType, IsUnlocked, IsLocked, IsNew, IsTryAble, Is_OnRewardedAd)
