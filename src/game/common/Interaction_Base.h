#pragma once
// Interaction_Base: the base of objects the player touches directly instead of painting
// (accessories, primer spots). The tap handler calls Action() when the player taps the object;
// tasks that use such objects receive their responses through Task_Base::UpdateTaskProgress.
// Every operation is empty in the base.
#include "platform/render/Sprite.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Interaction_Base : public bw::Component {
  BW_COMPONENT(Interaction_Base, bw::Component)
 public:
  virtual void ActiavteInteractable() {}
  virtual void Action() {}
  virtual void ReceiveInteraction_Responce(const bw::Sprite& sprite) {}
};

}  // namespace game
