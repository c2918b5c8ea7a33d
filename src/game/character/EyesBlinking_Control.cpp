/*
 * Switches between an open and a closed eye object, following the shared eye signal while enabled.
 */
#include "game/character/EyesBlinking_Control.h"

#include "game/character/EyeBlinkingManager.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::EyesBlinking_Control)

namespace game {

void EyesBlinking_Control::OnEnable() {
  eye(EyeBlinkingManager::EyesOpenNow());
  listener_ = EyeBlinkingManager::GetGlobalEyeState.Add([this](bool open) { eye(open); }, this);
}

void EyesBlinking_Control::OnDisable() {
  // The listener captures this component, so it is removed as soon as the component stops
  // following.
  EyeBlinkingManager::GetGlobalEyeState.Remove(listener_);
  listener_ = 0;
}

void EyesBlinking_Control::eye(bool IsOpen) {
  if (OpenEye) OpenEye->SetActive(IsOpen);
  if (CloseEye) CloseEye->SetActive(!IsOpen);
}

}  // namespace game
