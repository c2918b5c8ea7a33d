#pragma once
// Authoring aid for drawing order: SetlayerIndex() numbers the sprite renderers below its object
// (inactive included, in hierarchy order) LayerIndex_Startpoint, LayerIndex_Startpoint + 1, ...
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Multipler_MaskingLayerIndex_Helper : public bw::Component {
  BW_COMPONENT(Multipler_MaskingLayerIndex_Helper, bw::Component)
 public:
  int LayerIndex_Startpoint = 0;
  BW_FIELDS(LayerIndex_Startpoint)
  void SetlayerIndex();
};

}  // namespace game
