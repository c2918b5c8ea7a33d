#pragma once
// UI_ItemData: one entry of an item sub-menu, and the record of an entry moved to the front for
// the day's offers.
//
// item_ID is the entry's number: equal to the ID of the character item it shows and to the ID of
// its button. PreviewImage names the entry's picture for the image downloader ("Folder/file.png":
// shipped "DownloadedResouces/" art first, then the disk cache, then the image host); empty when
// the button's picture is authored in the scene (PreviewSprite).
#include <string>

#include "game/character/ColorGradient.h"
#include "game/common/ItemType.h"
#include "platform/base/Math.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"

namespace game {

class MakeUp_ScrolMenu;
class UI_ItemSelection_Base;

struct UI_ItemData {
  bw::Ref<UI_ItemSelection_Base> ItemSelection_Button;
  int item_ID = 0;
  int _item_SortingIndex_ID = 0;  // authored, not read
  bw::Color ColorToon = bw::Color::White();
  bw::SpriteAsset PreviewSprite;
  ItemUnlockedStatus itemUnlockedStatus = ItemUnlockedStatus::Unlocked;
  int UnlockDay = 0;  // authored, not read
  ColorGradient gradient;
  float GradientAngle = 0;
  bw::Ref<MakeUp_ScrolMenu> _MakeUp_ScrolMenu;  // authoring reference
  std::string PreviewImage;
  BW_RECORD_FIELDS(ItemSelection_Button, item_ID, _item_SortingIndex_ID, ColorToon, PreviewSprite,
                   itemUnlockedStatus, UnlockDay, gradient, GradientAngle, _MakeUp_ScrolMenu, PreviewImage)
};

struct Items_MovedToNew {
  UI_ItemData uI_Item;
  ItemUnlockedStatus orignalUnlockStatus = ItemUnlockedStatus::Unlocked;
  int Siblingindex = 0;  // child position of the button before it was moved
  BW_RECORD_FIELDS(uI_Item, orignalUnlockStatus, Siblingindex)
};

}  // namespace game
