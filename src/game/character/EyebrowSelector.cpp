/*
 * Dresses an eyebrow sprite in the current character's brow, with the authored sprite as the
 * fallback.
 */
#include "game/character/EyebrowSelector.h"

#include "game/character/CharacterSelection.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::EyebrowSelector)

namespace game {

void EyebrowSelector::OnEnable() { Apply(); }

void EyebrowSelector::Apply() {
  auto* sprite = GetComponent<bw::SpriteRenderer>();
  if (!sprite) return;
  // Captured once, before the first replacement; a later capture would take some character's brow
  // for the authored one.
  if (!authored_) authored_ = sprite->sprite;
  bw::SpriteAsset brow;
  if (CurrentEyebrow)
    brow = CurrentEyebrow();
  else if (CharacterSelection* selection = CharacterSelection::Instance)
    brow = selection->currEyebrow;
  if (brow.empty()) brow = *authored_;
  if (!(brow == sprite->sprite)) sprite->SetSpriteAsset(std::move(brow));
}

}  // namespace game
