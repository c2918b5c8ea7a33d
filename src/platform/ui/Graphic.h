#pragma once
// Graphic: the base of everything the interface draws (Image, RawImage, Text). A graphic fills its
// object's RectTransform rectangle, tinted by `color` (straight alpha) and by the alpha of the
// CanvasGroups above it.
//
// raycastTarget: the graphic takes touches that land in its rectangle (even where it is
// transparent); the event system then looks for a handler on the object and its ancestors. Turn
// it off for decorations that must let touches through (labels over a picture that is the button).
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace bw {

class Compositor;
class RectTransform;
class World;

struct UiDrawContext {
  Compositor& compositor;
  World& world;
  float pixelScale;   // target pixels per canvas unit
  double realTime;    // seconds, for caret blinking
};

class Graphic : public Component {
  BW_COMPONENT(Graphic, Component)
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  BW_FIELDS(color, raycastTarget)

  RectTransform* rectTransform() const;
  // A multiplier the selectables set for their pressed and disabled looks; not saved in scenes.
  Color stateTint = Color::White();
  Color EffectiveColor() const { return color * stateTint; }

  // Draws into the compositor. localToTarget maps this object's local canvas units (y up) to
  // target pixels; rect is the RectTransform's rect(); alpha is the CanvasGroups' product.
  virtual void DrawGraphic(const UiDrawContext& ctx, const Affine& localToTarget, const Rect& rect, float alpha) = 0;
  // Whether a point in local canvas units takes a touch; the rectangle by default.
  virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
};

}  // namespace bw
