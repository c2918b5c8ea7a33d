#pragma once
// EyesBlinking_Control: one eye (or a pair drawn together) that follows the eye broadcast of
// EyeBlinkingManager: OpenEye is shown exactly while the eyes are open, CloseEye exactly while
// they are closed (each only when set). It listens while it is enabled; on enable it first takes
// the openness broadcast last (EyeBlinkingManager::EyesOpenNow), so an eye shown in the middle of
// a closed stretch (lid painting) does not open until the next signal.
//
// The other fields are the scene data of the eye and are not read by the game.
#include "game/common/CharacterItems.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class EyesBlinking_Control : public bw::Component {
  BW_COMPONENT(EyesBlinking_Control, bw::Component)
 public:
  bool IsBlinking = false;
  bw::Ref<bw::GameObject> OpenEye;
  bw::Ref<bw::GameObject> CloseEye;
  EyesState ForcedEyesState = EyesState::None;
  bool IsForceMode = false;
  BW_FIELDS(IsBlinking, OpenEye, CloseEye, ForcedEyesState, IsForceMode)

  void eye(bool IsOpen);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

}  // namespace game
