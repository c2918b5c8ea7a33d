#pragma once
// PrimerSpots_ActivationManager: the foundation dabs. On the character (Character::
// _PrimerApplymanager). The player taps the spots (forehead, cheeks, nose, chin) one after the
// other, each offered in turn with its outline; a tapped spot shows its dab of the chosen shade
// and the next spot is offered. The last tap sends the shade event (GameDataV3 with the service
// locator's applied-item record) and moves the level on (the spreading task starts), and all spot
// outlines hide. Every tap plays the primer sound.
//
// Lists run in spot order: ActiveSpots (tappable spots, each with a Primer_Interactable and a
// collider), SpriteRenders (the dab of each spot), OutLines (the outline round each spot).
// lightSpots / DarkSpots hold one renderer per shade whose sprite and tint the dabs take, for the
// light and the dark skin tone (Character::DarkColorTone), so one dab drawing can serve every shade.
//
// Reset (PreInitialization, when the level starts and whenever the manager is enabled): spot 0 is
// next, every spot hidden with its collider on and its animator off, every dab hidden.
// A shade index outside the tone's list leaves the dabs as they are (logged).
#include <vector>

#include "game/character/CharItem_Base.h"
#include "game/common/CharacterItems.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

class PrimerSpots_ActivationManager : public CharItem_Base {
  BW_COMPONENT(PrimerSpots_ActivationManager, CharItem_Base)
 public:
  static constexpr int kHideAllOutlines = 100;  // an outline index past every list

  std::vector<bw::Ref<bw::GameObject>> ActiveSpots;
  std::vector<bw::Ref<bw::SpriteRenderer>> SpriteRenders;
  std::vector<bw::Ref<bw::GameObject>> OutLines;
  std::vector<bw::Ref<bw::SpriteRenderer>> lightSpots;
  std::vector<bw::Ref<bw::SpriteRenderer>> DarkSpots;
  int TotalTask_Count = 0;
  int Currenttask = 0;
  BW_FIELDS(ActiveSpots, SpriteRenders, OutLines, lightSpots, DarkSpots, TotalTask_Count, Currenttask)

  void PreInitialization();
  using CharItem_Base::Initilaize;
  // Shows the manager, offers spot 0 with its outline, takes the finger and shade 0.
  void Initilaize() override;
  // One spot was tapped: its dab shows, then the next spot is offered or the dabbing ends.
  void UpdateProgress() override;
  void FinishedAlltasks() override;
  // Hides every spot outline and shows outline i (none past the end).
  void ActivateOutLine(int i);
  // The dabs take shade ID of the character's tone; Primer_Active_Index = ID. slot is not read.
  void UpdatePrimerTone(CharacterItems slot, int ID);

  // The spot now offered (null once every spot was tapped or before Initilaize).
  bw::GameObject* OfferedSpot() const;

 protected:
  void OnEnable() override;

 private:
  bool finished_ = false;  // the last spot was tapped: later taps change nothing
};

}  // namespace game
