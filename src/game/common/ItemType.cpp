/*
 * Gives an item-menu kind its authored name, or its number as text.
 */
#include "game/common/ItemType.h"

namespace game {

std::string ItemTypeName(ItemType type) {
  std::string_view name = bw::EnumName(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace game
