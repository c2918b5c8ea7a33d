#pragma once
// ItemMenuHost: what the lower folders (the character, the gameplay screen, the hub, the tasks)
// need of the item menu, which sits above them. The item menu (MakeUp_ScrolMenu) is the host
// while it lives: Current is set when it wakes and cleared when it is destroyed. Without one,
// callers skip the call (a scene without menus, most unit tests). Main thread only.
#include <functional>

#include "game/common/ItemType.h"

namespace game {

class ItemMenuHost {
 public:
  virtual ~ItemMenuHost() = default;
  static inline ItemMenuHost* Current = nullptr;

  // Opens the sub-menu of a kind; the callback (may be empty) runs once its buttons are reset, or
  // at once when there is no sub-menu of that kind.
  virtual void ActiavateMenu(ItemType itemType, std::function<void()> callback) = 0;
  // Hides every sub-menu and the menu frame.
  virtual void DeAllActiavateMenu() = 0;
  // Builds the kind -> sub-menu map (the hub calls it once while it sets up the game data).
  virtual void SetUp_Dic() = 0;
  // Presses the first entry of the sub-menu of a kind, so its first item is applied at once
  // (a host without one does nothing).
  virtual void PressFirstEntry(ItemType itemType) {}
  // Presses the entry of that item number when it is free to use, else the first entry.
  virtual void PressEntry(ItemType itemType, int itemId) { PressFirstEntry(itemType); }
};

// The menu's calls, skipped when there is no host.
inline void OpenItemMenu(ItemType itemType, std::function<void()> callback = nullptr) {
  if (ItemMenuHost::Current)
    ItemMenuHost::Current->ActiavateMenu(itemType, std::move(callback));
  else if (callback)
    callback();
}
// Opens the sub-menu of a kind and applies its first entry once the menu is ready.
inline void OpenItemMenuWithFirstEntry(ItemType itemType) {
  OpenItemMenu(itemType, [itemType] {
    if (ItemMenuHost::Current) ItemMenuHost::Current->PressFirstEntry(itemType);
  });
}
// The same with the entry of an item number (the first entry for a negative number).
inline void OpenItemMenuWithEntry(ItemType itemType, int itemId) {
  if (itemId < 0) return OpenItemMenuWithFirstEntry(itemType);
  OpenItemMenu(itemType, [itemType, itemId] {
    if (ItemMenuHost::Current) ItemMenuHost::Current->PressEntry(itemType, itemId);
  });
}
inline void HideItemMenus() {
  if (ItemMenuHost::Current) ItemMenuHost::Current->DeAllActiavateMenu();
}

}  // namespace game
