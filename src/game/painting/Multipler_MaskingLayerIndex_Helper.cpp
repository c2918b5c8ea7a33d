#include "game/painting/Multipler_MaskingLayerIndex_Helper.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Multipler_MaskingLayerIndex_Helper)

namespace game {

void Multipler_MaskingLayerIndex_Helper::SetlayerIndex() {
  int order = LayerIndex_Startpoint;
  // Descendants only: the helper's own object is not numbered.
  for (const auto& child : gameObject()->children())
    for (bw::SpriteRenderer* r : child->GetComponentsInChildren<bw::SpriteRenderer>(true))
      r->sortingOrder = order++;
}

}  // namespace game
