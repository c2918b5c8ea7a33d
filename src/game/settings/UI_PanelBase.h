#pragma once
// UI_PanelBase: the base of simple panels. Initialize() does nothing; Activate() shows the
// panel's object and Deactivate() hides it. Subclasses override what they need.
#include "platform/scene/Reflection.h"

namespace game {

class UI_PanelBase : public bw::Component {
  BW_COMPONENT(UI_PanelBase, bw::Component)
 public:
  virtual void Initialize() {}
  virtual void Activate();
  virtual void Deactivate();
  BW_METHODS(Initialize, Activate, Deactivate)
};

}  // namespace game
