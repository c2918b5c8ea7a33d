#pragma once
// UI_ButtonsAnimationHandler: the press animation of a button. When enabled it finds the animator
// on its object (when none is set) and enables it. Pointer down disables the animator and scales
// the animated object to 0.9 on every axis; pointer up enables the animator and scales it back to
// 1. OnClickDown() / OnClickUp() (bound in the scene) play the animator states "OnClickDown" /
// "OnClickUp"; OnClickUp also plays the button-click sound when playButtonSound is set.
//
// The animated object is this object; UI_ButtonsAnimationHandler_Proxy animates another one. A
// Button on the same object shrinks on its own as well: give it pressedScale 1 where this is used.
#include "platform/scene/Reflection.h"
#include "platform/ui/PointerEvents.h"

namespace bw {
class Animator;
}

namespace game {

class UI_ButtonsAnimationHandler : public bw::Component,
                                   public bw::PointerDownHandler,
                                   public bw::PointerUpHandler {
  BW_COMPONENT(UI_ButtonsAnimationHandler, bw::Component)
 public:
  static constexpr float kPressedScale = 0.9f;

  bw::Ref<bw::Animator> animator;
  bool playButtonSound = false;
  BW_FIELDS(animator, playButtonSound)

  void OnPointerDown(const bw::PointerEventData& e) override;
  void OnPointerUp(const bw::PointerEventData& e) override;
  void OnClickDown();
  void OnClickUp();
  BW_METHODS(OnClickDown, OnClickUp)

 protected:
  void OnEnable() override;
  // The object that is animated and scaled.
  virtual bw::GameObject* AnimatedObject() const;
};

}  // namespace game
