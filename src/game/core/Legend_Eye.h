#pragma once
// Legend_Eye: an authoring aid listing the named preview sprites of the replaceable items below it.
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Legend_Eye : public bw::Component {
  BW_COMPONENT(Legend_Eye, bw::Component)
 public:
  struct LegendInfo {
    std::string LegendName;
    bw::SpriteAsset LegendImage;
    BW_RECORD_FIELDS(LegendName, LegendImage)
  };
  std::vector<LegendInfo> LegendList;
  BW_FIELDS(LegendList)

  // Clears the list, then adds the object name and preview sprite (view) of every
  // CharItem_Replaceable below (inactive included) that has a preview.
  void UpdateLegend();
};

}  // namespace game
