/*
 * Hands a list of icons to the item menu's run-time sub-menu, and lets a helper fill that list
 * from its sprites. Only the pictures are passed on; the buttonType of each entry is not used
 * here.
 */
#include "game/menus/DynamicScroolMenu_Generator.h"

#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DynamicScroolMenu_Generator)
BW_REGISTER_COMPONENT(game::DynamicScroolMenu_Generator_Helper)

namespace game {

void DynamicScroolMenu_Generator::_CreateMenu() {
  MakeUp_ScrolMenu* menus = MakeUp_ScrolMenu::Instance;
  UI_ItemsInfoHolder* menu = menus ? menus->Get_uiMenuItemInfo_Holder(ItemType::DynamicScroolMenu) : nullptr;
  // Stored even when null, so a failed lookup does not leave an earlier sub-menu in the field.
  uI_ItemsInfoHolder = menu;
  if (!menu) return;
  std::vector<bw::SpriteAsset> pictures;
  for (const IconInfo& icon : IconsInfo) pictures.push_back(icon.sprite);
  // On the host: the sub-menu may still be hidden while its activation runs.
  menus->StartRoutine(menu->CreateDynamicMenu(std::move(pictures)));
  menu->UpdateSelectedUnSelected_Visuals(0);
}

bw::SpriteAsset DynamicScroolMenu_Generator::getSpriteAtID(int ID) const {
  if (ID < 0 || ID >= static_cast<int>(IconsInfo.size())) return {};
  return IconsInfo[ID].sprite;
}

void DynamicScroolMenu_Generator_Helper::GetDatafromFolder() {
  if (!_DynamicScroolMenu_Generator) return;
  // The old entries go first, so running this twice gives the same list, not a doubled one.
  _DynamicScroolMenu_Generator->IconsInfo.clear();
  for (const auto& sprite : AllIcons) _DynamicScroolMenu_Generator->IconsInfo.push_back({ButtonType::IsUnlocked, sprite});
}

}  // namespace game
