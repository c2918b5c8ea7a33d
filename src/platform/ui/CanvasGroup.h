#pragma once
// CanvasGroup: settings for a whole subtree of the interface.
//   alpha            multiplies the alpha of everything drawn below (0..1)
//   interactable     false: buttons, sliders and fields below do not react (and show disabled)
//   blocksRaycasts   false: graphics below take no touches; touches fall through to what lies
//                    underneath (other interface objects, then the game)
//   ignoreParentGroups  this group's settings replace those of groups above it
// A group with blocksRaycasts true takes touches only where it has graphics (a full-screen
// transparent Image makes a touch-blocking panel).
#include "platform/scene/Reflection.h"

namespace bw {

class CanvasGroup : public Component {
  BW_COMPONENT(CanvasGroup, Component)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  BW_FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups)

  // Along an object's ancestors (self included), enabled groups only.
  static float AlphaAbove(const GameObject* object);
  static bool InteractableAbove(const GameObject* object);
  static bool RaycastsAllowedAbove(const GameObject* object);
};

// RectMask2D: children are drawn and touched only inside this object's rect (a scroll view's
// viewport). Masks nest (intersect).
class RectMask2D : public Component {
  BW_COMPONENT(RectMask2D, Component)
};

}  // namespace bw
