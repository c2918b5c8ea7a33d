#pragma once
// OverlayPanel: marks a panel whose backdrop covers the game (the step reward card, the exit
// confirmation, an advertisement offer). While one is shown, what is drawn over the game world
// outside the interface (the tools, the painting hint) is hidden, so nothing shows through the
// backdrop. It has no fields; put it on the panel's root object.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class OverlayPanel : public bw::Component {
  BW_COMPONENT(OverlayPanel, bw::Component)
 public:
  // Whether any overlay panel is shown in `world` now.
  static bool AnyShown(const bw::World& world);
};

}  // namespace game
