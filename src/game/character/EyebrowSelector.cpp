#include "game/character/EyebrowSelector.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::EyebrowSelector)

namespace game {

void EyebrowSelector::OnEnable() {
  if (!CurrentEyebrow) return;
  bw::SpriteAsset brow = CurrentEyebrow();
  if (brow.empty()) return;
  if (auto* sprite = GetComponent<bw::SpriteRenderer>()) sprite->SetSpriteAsset(std::move(brow));
}

}  // namespace game
