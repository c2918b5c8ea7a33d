/*
 * Drives the open and closed signals of the eyes from one state. Enabling applies the current
 * state and subscribes to changes; each change passes through UpdateBlinkingStatus, which stops a
 * running blink cycle before it signals or starts a new one. The signals leave through eye(),
 * which also keeps the last value for eyes that are enabled later.
 */
#include "game/character/EyeBlinkingManager.h"

#include "game/common/ReferenceManager.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::EyeBlinkingManager)

namespace game {

void EyeBlinkingManager::ResetStatics() {
  CurrenteyesState = EyesState::None;
  GetGlobalEyeState.Clear();
  lastOpen_ = true;
}

void EyeBlinkingManager::OnEnable() {
  UpdateBlinkingStatus(ReferenceManager::eyesState_Static);
  listener_ = ReferenceManager::OnEyeStateChange.Add([this](EyesState s) { UpdateBlinkingStatus(s); }, this);
}

void EyeBlinkingManager::OnDisable() {
  ReferenceManager::OnEyeStateChange.Remove(listener_);
  listener_ = 0;
  QuitRoutine();
}

void EyeBlinkingManager::UpdateBlinkingStatus(EyesState eyesState) {
  switch (eyesState) {
    case EyesState::None:
      QuitRoutine();
      BothClose();
      break;
    case EyesState::Open:
      OpenEyes();
      break;
    case EyesState::Close:
      CloseEyes();
      break;
    case EyesState::Blinking:
      BlinkEyes();
      break;
  }
  CurrenteyesState = eyesState;
}

void EyeBlinkingManager::OpenEyes() {
  QuitRoutine();
  eye(true);
}

void EyeBlinkingManager::CloseEyes() {
  QuitRoutine();
  eye(false);
}

void EyeBlinkingManager::BlinkEyes() {
  QuitRoutine();
  // A hidden manager cannot run a routine; the cycle starts when it is enabled again.
  if (gameObject()->activeInHierarchy()) blinking_ = StartRoutine(Blink());
}

void EyeBlinkingManager::BothClose() { eye(false); }

void EyeBlinkingManager::eye(bool IsOpen) {
  // Stored before the broadcast, so an eye enabled while it is going out already reads the new
  // value.
  lastOpen_ = IsOpen;
  GetGlobalEyeState.Raise(IsOpen);
}

void EyeBlinkingManager::QuitRoutine() {
  if (blinking_) StopRoutine(blinking_);
  // With the handle cleared, BlinkingRoutine() answers false and a repeated call does nothing.
  blinking_ = {};
}

bw::Routine EyeBlinkingManager::Blink() {
  for (;;) {
    eye(true);
    // The delay is read anew in each round, so a changed value counts from the next open phase.
    co_await bw::Seconds(ReferenceManager::EyeBlinkingDelay);
    eye(false);
    co_await bw::Seconds(kClosedSeconds);
  }
}

}  // namespace game
