/*
 * Lends a level's own DIY menus to the shared item menu and takes them back when the level goes.
 * Joining moves the menu objects beside the host's sub-menus and adds them to its collection;
 * joined_ remembers which ones, so that leaving removes the right entries.
 */
#include "game/diy/DIY_MenuSet.h"

#include <algorithm>

#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_MenuSet)

namespace game {

void DIY_MenuSet::OnEnable() {
  // Enabling the object again must not add the menus a second time.
  if (joined_.empty()) Join();
}

void DIY_MenuSet::OnDestroy() { Leave(); }

void DIY_MenuSet::Join() {
  MakeUp_ScrolMenu* host = MakeUp_ScrolMenu::Instance;
  if (!host || !Menus) {
    bw::Log::Warn(gameObject()->Path(), ": ", !host ? "no item menu" : "no DIY menus", "; the DIY menus are not joined");
    return;
  }
  // Beside the menu's own sub-menus, so they scroll and slide the same way.
  bw::GameObject* place = Menus.get();
  // The first sub-menu that exists decides the parent; if there is none, the menus stay where they
  // are.
  for (const ScrolMenuSubItem& item : host->collection)
    if (item._UI_ItemsInfoHolder) {
      place = item._UI_ItemsInfoHolder->gameObject()->parent();
      break;
    }
  // The children are copied first, because SetParent below changes the list being walked.
  std::vector<bw::GameObject*> menus;
  for (const auto& child : Menus->children()) menus.push_back(child.get());
  for (bw::GameObject* object : menus) {
    UI_ItemsInfoHolder* menu = object->GetComponent<UI_ItemsInfoHolder>();
    if (!menu) continue;
    object->SetActive(false);
    if (place != Menus.get()) object->SetParent(place);
    host->collection.push_back({menu->itemType, bw::Ref<UI_ItemsInfoHolder>(menu)});
    joined_.emplace_back(menu);
  }
  host->SetUp_Dic();
}

void DIY_MenuSet::Leave() {
  MakeUp_ScrolMenu* host = MakeUp_ScrolMenu::Instance;
  if (host) {
    // Entries whose menu no longer exists are dropped along with the joined ones.
    std::erase_if(host->collection, [this](const ScrolMenuSubItem& item) {
      return !item._UI_ItemsInfoHolder ||
             std::any_of(joined_.begin(), joined_.end(),
                         [&](const bw::Ref<UI_ItemsInfoHolder>& m) { return m.get() == item._UI_ItemsInfoHolder.get(); });
    });
    host->SetUp_Dic();
  }
  // Menus moved to the host no longer lie under this object and would outlive it, so they are
  // destroyed here; those still beneath it are left alone.
  for (const auto& menu : joined_)
    if (menu && !menu->gameObject()->IsDescendantOf(gameObject())) world().Destroy(menu->gameObject());
  joined_.clear();
}

}  // namespace game
