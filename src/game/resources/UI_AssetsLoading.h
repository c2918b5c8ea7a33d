#pragma once
// UI_AssetsLoading: the small panel shown while the resource loader is loading a sprite.
// Activate shows its object, Deactivate hides it, Initialize hides it (the hub calls it at start).
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class UI_AssetsLoading : public bw::Component {
  BW_COMPONENT(UI_AssetsLoading, bw::Component)
 public:
  void Initialize();
  void Activate();
  void Deactivate();
  BW_METHODS(Initialize, Activate, Deactivate)
};

}  // namespace game
