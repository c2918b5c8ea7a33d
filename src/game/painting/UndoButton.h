#pragma once
// UndoButton: the gameplay screen's undo control. A tap takes back the last stroke on the zone
// being painted; holding it for LongPressSeconds wipes the zone (once per hold: letting go after a
// wipe takes nothing back). Its picture (Icon) shows only while there is something to take back
// or wipe, so the screen looks as before until the player has painted.
//
// The hold is timed on the world's real clock (game time may be paused), so tests drive it by
// stepping the world. A scripted session presses it like a button ({"press": "UndoButton"}); a
// drag held on the button is a long press.
#include "platform/scene/Pressable.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerEvents.h"

namespace game {

class MaskSurface;

class UndoButton : public bw::Component,
                   public bw::Pressable,
                   public bw::PointerDownHandler,
                   public bw::PointerUpHandler {
  BW_COMPONENT(UndoButton, bw::Component)
 public:
  bw::Ref<bw::GameObject> Icon;  // shown while something can be undone or wiped
  float LongPressSeconds = 0.8f;
  BW_FIELDS(Icon, LongPressSeconds)

  void Undo();
  void Wipe();
  BW_METHODS(Undo, Wipe)

  bool ScriptPress() override;
  void OnPointerDown(const bw::PointerEventData& e) override;
  void OnPointerUp(const bw::PointerEventData& e) override;

  // Whether the surface has a stroke to take back or a zone to wipe.
  static bool Available(const MaskSurface* surface);
  bool Held() const { return held_; }

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  MaskSurface* Surface() const;
  bool held_ = false;
  bool wipedThisHold_ = false;
  double heldSince_ = 0;
};

}  // namespace game
