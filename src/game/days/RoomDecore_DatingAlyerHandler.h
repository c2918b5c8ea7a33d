#pragma once
// RoomDecore_DatingAlyerHandler: a room layer that steps out of the way of the walk to the date:
// every frame its sprite keeps its colour but is fully transparent while
// ReferenceManager::IsWalkingTowardsDate is set, and opaque otherwise. The sprite is the one on
// its own object, taken when it starts; without one it does nothing.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

class RoomDecore_DatingAlyerHandler : public bw::Component {
  BW_COMPONENT(RoomDecore_DatingAlyerHandler, bw::Component)
 public:
  bw::Ref<bw::SpriteRenderer> spriteRenderer;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
