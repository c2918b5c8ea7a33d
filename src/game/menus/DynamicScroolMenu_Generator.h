#pragma once
// DynamicScroolMenu_Generator: the icon list of one accessory kind, built into the item menu's
// run-time sub-menu (kind DynamicScroolMenu) when the accessory task asks for it. Every icon but
// the first is only by advertisement (CreateDynamicMenu).
#include <vector>

#include "game/common/AccesseriesType.h"
#include "game/common/ItemType.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class UI_ItemsInfoHolder;

struct IconInfo {
  ButtonType buttonType = ButtonType::IsUnlocked;
  bw::SpriteAsset sprite;
  BW_RECORD_FIELDS(buttonType, sprite)
};

class DynamicScroolMenu_Generator : public bw::Component {
  BW_COMPONENT(DynamicScroolMenu_Generator, bw::Component)
 public:
  AccesseriesType accesseriesType = AccesseriesType::None;
  std::vector<IconInfo> IconsInfo;
  bw::Ref<UI_ItemsInfoHolder> uI_ItemsInfoHolder;  // the sub-menu filled last
  BW_FIELDS(accesseriesType, IconsInfo, uI_ItemsInfoHolder)

  // Fills the DynamicScroolMenu sub-menu with the icons and selects entry 0. Nothing without one.
  void _CreateMenu();
  // The icon at ID, empty when out of range.
  bw::SpriteAsset getSpriteAtID(int ID) const;
};

// Authoring: the generator's icons from a list of sprites.
class DynamicScroolMenu_Generator_Helper : public bw::Component {
  BW_COMPONENT(DynamicScroolMenu_Generator_Helper, bw::Component)
 public:
  std::string FolderPath;
  std::string ItemBase_name;
  bw::Ref<DynamicScroolMenu_Generator> _DynamicScroolMenu_Generator;
  std::vector<bw::SpriteAsset> AllIcons;
  BW_FIELDS(FolderPath, ItemBase_name, _DynamicScroolMenu_Generator, AllIcons)

  void GetDatafromFolder();
  void ClearLocalData() { AllIcons.clear(); }
};

}  // namespace game
