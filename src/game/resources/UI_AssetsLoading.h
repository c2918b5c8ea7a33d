#pragma once
// UI_AssetsLoading: the small panel shown while the resource loader is loading a sprite.
// Activate shows its object, Deactivate hides it, Initialize hides it (the hub calls it at start).
//
// AssetsLoadingHost: who holds the panel (the interface hub), so the resource loader finds it
// without the hub's header. Current is set when the hub wakes and cleared when it is destroyed (as
// UI_Handler.Instance); a duplicate hub that removes itself never sets it.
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

class AssetsLoadingHost {
 public:
  static inline AssetsLoadingHost* Current = nullptr;
  virtual ~AssetsLoadingHost() = default;
  // The panel, or null when the host has none.
  virtual UI_AssetsLoading* AssetsLoadingPanel() const = 0;
};

}  // namespace game
