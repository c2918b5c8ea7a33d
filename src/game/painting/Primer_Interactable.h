#pragma once
// Primer_Interactable: one foundation spot the player taps (through TouchInteractions). A tap
// hides ExtraObj (the "tap here" marker), switches the spot's colliders off so it cannot be
// tapped again, restarts its tap animation and tells the character's spots manager
// (Character::_PrimerApplymanager) that the offered spot was dabbed. A tap on a spot that is not
// the one offered (a stray collider, a spot of an earlier run) changes nothing (logged), so one
// spot never counts twice and spots are dabbed in order only.
#include "game/common/Interaction_Base.h"

namespace game {

class Primer_Interactable : public Interaction_Base {
  BW_COMPONENT(Primer_Interactable, Interaction_Base)
 public:
  bw::Ref<bw::GameObject> PrimerObj;  // scene data (the spot's drawing)
  bw::Ref<bw::GameObject> ExtraObj;   // hidden on the tap
  BW_FIELDS(PrimerObj, ExtraObj)

  void Action() override;
};

}  // namespace game
