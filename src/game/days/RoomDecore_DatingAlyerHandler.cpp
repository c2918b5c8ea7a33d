/*
 * Hides its object's sprite through alpha while the rig walks to the date, polling the shared flag
 * every frame; the object stays active, so Update() can show it again.
 */
#include "game/days/RoomDecore_DatingAlyerHandler.h"

#include "game/common/ReferenceManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::RoomDecore_DatingAlyerHandler)

namespace game {

void RoomDecore_DatingAlyerHandler::Start() { spriteRenderer = gameObject()->GetComponent<bw::SpriteRenderer>(); }

void RoomDecore_DatingAlyerHandler::Update() {
  bw::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite) return;
  bw::Color c = sprite->color;
  c.a = ReferenceManager::IsWalkingTowardsDate ? 0.0f : 1.0f;
  // Writes the colour only when the alpha changes.
  if (c.a != sprite->color.a) sprite->color = c;
}

}  // namespace game
