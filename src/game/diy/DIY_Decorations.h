#pragma once
// Decorations of a DIY style (gems, stars, hearts...): the player picks one from the run-time menu
// and taps the spots the style offers, one after the other; a decoration lands only on a spot.
//
// Task_DIY_ItemSelection_PoducesProcedural: when started, the decoration menu (kind
// DynamicScroolMenu) is filled from the DynamicScroolMenu_Generator on the task's object and its
// first entry is selected; the first spot is offered. Each tapped spot takes the picture of the
// entry selected then (UpdateTaskProgress(IB)) and the next spot is offered (UpdateTaskProgress());
// after the last, a counted sub-step ends and the runner above starts its next task. The accessory
// kind is a number until the accessory kinds join the game.
//
// DIY_DecorationSpot: one spot. Offered (ActiavteInteractable), it shows its marker and answers a tap
// (Action) by telling the running decoration task; a received picture (ReceiveInteraction_Responce)
// shows on the spot and the marker hides. Not offered, a tap does nothing. SkipTasks of the task
// shows every decoration already placed.
#include <vector>

#include "game/common/Interaction_Base.h"
#include "game/tasks/Task_Base.h"
#include "platform/render/SpriteAsset.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

class DynamicScroolMenu_Generator;
class UI_ItemsInfoHolder;

class Task_DIY_ItemSelection_PoducesProcedural : public Task_Base {
  BW_COMPONENT(Task_DIY_ItemSelection_PoducesProcedural, Task_Base)
 public:
  int accesseriesType = 0;
  std::vector<bw::Ref<Interaction_Base>> Access_Interactables;  // the spots, in the order offered
  bw::Ref<UI_ItemsInfoHolder> uI_ItemsInfoHolder;
  bw::Ref<DynamicScroolMenu_Generator> _DynamicScroolMenu_Generator;
  int c = 0;
  BW_FIELDS(accesseriesType, Access_Interactables, uI_ItemsInfoHolder, _DynamicScroolMenu_Generator, c)

  void Initializetask() override;
  void UpdateTaskProgress() override;
  void UpdateTaskProgress(Interaction_Base& IB) override;
  void SkipTasks() override;
  // The task offering `spot` now, or null.
  static Task_DIY_ItemSelection_PoducesProcedural* OfferingTask(const Interaction_Base& spot);
};

class DIY_DecorationSpot : public Interaction_Base {
  BW_COMPONENT(DIY_DecorationSpot, Interaction_Base)
 public:
  bw::Ref<bw::GameObject> Marker;           // shown while the spot is offered
  bw::Ref<bw::SpriteRenderer> Decoration;   // shows the placed picture
  bool Offered = false;
  BW_FIELDS(Marker, Decoration, Offered)

  void ActiavteInteractable() override;
  void Action() override;
  void ReceiveInteraction_Responce(const bw::Sprite& sprite) override;
  // The picture by its asset (the menu's entries are assets).
  void Place(const bw::SpriteAsset& picture);
  bool Placed() const;
};

}  // namespace game
