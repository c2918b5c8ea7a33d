#pragma once
// The painting order shared by the eye and lipstick looks: the style's items at the indices of
// LevelFlow, in that order. An index outside the style's items is logged and left out.
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace game {

template <class Item>
std::vector<bw::Ref<Item>> StyleFlow(const std::vector<bw::Ref<Item>>& styleItems,
                                     const std::vector<int>& levelFlow, const std::string& owner) {
  std::vector<bw::Ref<Item>> order;
  order.reserve(levelFlow.size());
  for (int index : levelFlow) {
    if (index < 0 || static_cast<size_t>(index) >= styleItems.size()) {
      bw::Log::Error(owner, ": LevelFlow index ", index, " is outside the style's ", styleItems.size(),
                     " layers");
      continue;
    }
    order.push_back(styleItems[static_cast<size_t>(index)]);
  }
  return order;
}

}  // namespace game
