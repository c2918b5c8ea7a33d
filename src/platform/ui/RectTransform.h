#pragma once
// RectTransform: the interface's layout component. It places its object's rectangle inside the
// parent's rectangle, in canvas units (design pixels, y up; Canvas.h):
//
//   anchorMin, anchorMax  normalised points of the parent's rectangle (0,0 bottom-left, 1,1
//                         top-right). Equal anchors pin a point; different ones stretch.
//   pivot                 normalised point of this rectangle that the anchoredPosition places and
//                         that rotation and scale turn about
//   anchoredPosition      the pivot's offset from the anchor reference point (the anchors'
//                         rectangle at the pivot's proportion), canvas units
//   sizeDelta             size minus the anchors' span: with equal anchors it is the size
//
// The layout pass (UiLayout.h) runs before the event system routes touches and again before the
// canvases are drawn; it computes rect() and the matrices below from these fields and the object's
// own rotation and scale. It also writes the object's localPosition (the pivot in the parent's
// local space), so world transforms of interface objects are canvas units. Moving the object
// through its transform (SetPosition, SetLocalPosition) is honoured: the next layout folds the move
// into anchoredPosition.
//
// An interface object without a RectTransform passes its parent's rectangle through unchanged.
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace bw {

class Canvas;

class RectTransform : public Component {
  BW_COMPONENT(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  BW_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

  // ---- results of the last layout ----
  // This rectangle in its own local space: x, y = -pivot * size.
  Rect rect() const { return rect_; }
  Vec2 size() const { return {rect_.width, rect_.height}; }
  // Local space -> canvas units, and the canvas it was laid out in (null before the first layout
  // or outside a canvas).
  const Affine& canvasMatrix() const { return matrix_; }
  Canvas* canvas() const { return canvas_; }
  bool laidOut() const { return canvas_ != nullptr; }
  // The pivot in canvas units and in screen pixels.
  Vec2 canvasPosition() const { return matrix_.Apply({0, 0}); }
  Vec2 screenPosition() const;
  // Axis-aligned bounds of the rectangle in canvas units.
  Rect canvasRect() const;
  // A screen point (pixels) in this rectangle's local space.
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const { return rect_.Contains(ScreenToLocal(screen)); }
  // The anchoredPosition the last layout used (scroll views measure moves since the layout).
  Vec2 laidOutAnchoredPosition() const { return laidOutAnchored_; }

  // ---- editing ----
  enum class Axis { Horizontal, Vertical };
  // Keeps the anchors and sets sizeDelta so that the size along `axis` becomes `size`, using the
  // parent size of the last layout.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // The size this rectangle gets from its anchors and sizeDelta inside a parent of parentSize.
  Vec2 SizeIn(Vec2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
  }

  // The layout pass: places this rectangle inside parentRect (the parent's local rect) with the
  // parent's local->canvas matrix. Called by UiLayout; game code does not call it.
  void ApplyLayout(const Rect& parentRect, const Affine& parentMatrix, Canvas* canvas);
  // For the canvas object itself: covers the whole canvas, pivot at the centre.
  void ApplyCanvasLayout(Vec2 canvasSize, Canvas* canvas);
  Vec2 lastParentSize() const { return parentSize_; }

 private:
  Rect rect_;
  Affine matrix_;
  Canvas* canvas_ = nullptr;
  Vec2 parentSize_{0, 0};
  Vec2 laidOutAnchored_{0, 0};
  Vec2 written_{0, 0};
  bool hasWritten_ = false;
};

}  // namespace bw
