#pragma once
// Accesseries_Interactable: one spot of the face where accessory pieces go (a row of pearls, a
// cluster of stars). The placement task offers it (ActiavteInteractable: the pieces are emptied,
// the spot and its marker show); the player taps it once (Action: its colliders go off and the
// task on the spot's parent is told); the task hands it the chosen accessory
// (ReceiveInteraction_Responce): each piece of AllObjs in turn takes the picture and slides in from
// the right edge of the screen over MoveTime seconds, the next one starting Delay seconds later.
// After the last piece the marker hides and, 0.5 s later, the task offers its next spot.
//
// SpotMarker is the ring that shows where to tap while the spot is offered (the level's outline
// OutLine_ID when the level carries an outline manager).
#include <vector>

#include "game/common/Interaction_Base.h"
#include "platform/render/SpriteAsset.h"
#include "platform/time/Routine.h"

namespace game {

class Task_Base;

class Accesseries_Interactable : public Interaction_Base {
  BW_COMPONENT(Accesseries_Interactable, Interaction_Base)
 public:
  static constexpr float kNextSpotDelay = 0.5f;

  int OutLine_ID = 0;
  std::vector<bw::Ref<bw::GameObject>> AllObjs;  // the pieces, each with a sprite renderer
  bw::Ref<Task_Base> task;
  float MoveTime = 0.25f;
  float Delay = 0.2f;
  bw::Ref<bw::GameObject> SpotMarker;
  BW_FIELDS(OutLine_ID, AllObjs, task, MoveTime, Delay, SpotMarker)

  using Interaction_Base::ReceiveInteraction_Responce;
  void ActiavteInteractable() override;
  void Action() override;
  void ReceiveInteraction_Responce(const bw::Sprite& sprite) override;
  // The same with a picture named in content (the accessory menus' icons).
  void ReceiveInteraction_Responce(const bw::SpriteAsset& sprite);

  // Where the pieces come from: the world point of the screen's right edge at half height.
  bw::Vec3 SlideStart();

 private:
  struct Picture {
    bw::SpriteAsset asset;
    bw::Sprite sprite;
    bool isAsset = false;
  };
  void StartPlacement(Picture picture);
  bw::Routine Placement(Picture picture);
  bw::Routine Slide(bw::Ref<bw::GameObject> piece, bw::Vec3 start, bw::Vec3 end);
};

}  // namespace game
