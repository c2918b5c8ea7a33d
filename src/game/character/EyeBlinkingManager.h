#pragma once
// EyeBlinkingManager: turns the scene's one eye state (ReferenceManager::UpdateEyeState) into a
// stream of eyes-open / eyes-closed signals on GetGlobalEyeState, which every EyesBlinking_Control
// on the character follows.
//
// While enabled it applies the service locator's current state at once and then every change of
// it: Open broadcasts true, Close and None broadcast false (None closes both), and Blinking starts
// a fresh cycle: open for ReferenceManager::EyeBlinkingDelay seconds (1.5), closed for 0.2 s, over
// and over (game time, so a paused game holds the eyes where they are). Open, Close and None stop
// the cycle first, so a forced state is never undone by a pending blink. Disabling it stops the
// cycle and stops listening; the eyes stay as they were last told.
#include "game/common/CharacterItems.h"
#include "game/common/GameEvent.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

// The broadcast of the eyes' openness: true = open.
using GlobalEyeState = GameEvent<bool>;

class EyeBlinkingManager : public bw::Component {
  BW_COMPONENT(EyeBlinkingManager, bw::Component)
 public:
  static constexpr float kClosedSeconds = 0.2f;  // how long a blink keeps the eyes shut

  bool IsBlinking = false;  // not read
  BW_FIELDS(IsBlinking)

  static inline EyesState CurrenteyesState = EyesState::None;  // the state applied last
  static inline GlobalEyeState GetGlobalEyeState;

  void UpdateBlinkingStatus(EyesState eyesState);
  void OpenEyes();
  void CloseEyes();
  void BlinkEyes();
  void BothClose();
  // Broadcasts IsOpen to every listener (nothing when nobody listens).
  void eye(bool IsOpen);
  void QuitRoutine();

  // The openness broadcast last (true before any broadcast); new listeners start from it.
  static bool EyesOpenNow() { return lastOpen_; }
  // Forgets the last broadcast (tests and a new game scene).
  static void ResetStatics();

  // Whether a blink cycle runs now.
  bool BlinkingRoutine() const { return static_cast<bool>(blinking_); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bw::Routine Blink();

  static inline bool lastOpen_ = true;
  bw::RoutineHandle blinking_;
  int listener_ = 0;
};

}  // namespace game
