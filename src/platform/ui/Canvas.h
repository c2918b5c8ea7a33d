#pragma once
// Canvas: the root of a tree of interface objects, drawn as a screen-space overlay above the world
// cameras.
//
// Canvas units are design pixels: the canvas is scaled uniformly from the 720 x 1280 design size
// to fit the screen (scaleFactor = min(screen width / 720, screen height / 1280)); on a screen of
// another aspect the canvas grows along the longer axis, so anchored layouts stretch and centred
// ones stay centred. Canvas space has its ORIGIN AT THE BOTTOM-LEFT and y UP, like the world and
// the screen (Touch.h): canvas point * scaleFactor = screen pixels.
//
// Sorting: canvases draw in ascending sortingOrder (a higher one is on top, and takes touches
// first); equal orders keep tree order, later on top. Inside a canvas, tree order: a later sibling
// is drawn over an earlier one.
//
// A Canvas on an object under another canvas is not a separate canvas: it lays out and draws as a
// part of the outer one. The canvas object's own RectTransform always covers the whole canvas.
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace bw {

class Canvas : public Component {
  BW_COMPONENT(Canvas, Component)
 public:
  static constexpr float kDesignWidth = 720;
  static constexpr float kDesignHeight = 1280;

  int sortingOrder = 0;
  BW_FIELDS(sortingOrder)

  // For a screen of this many pixels (the frame). Values below 1 are treated as the design size.
  static float ScaleFor(Vec2 screenSize);
  // Set by the layout pass: the screen this canvas was last laid out for.
  void SetScreenSize(Vec2 screenSize);
  Vec2 screenSize() const { return screen_; }
  float scaleFactor() const { return scale_; }
  // Canvas size in canvas units.
  Vec2 size() const { return {screen_.x / scale_, screen_.y / scale_}; }
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scale_; }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scale_; }

  // Not nested under another canvas.
  bool isRootCanvas() const;
  // The root canvas an object belongs to, or null.
  static Canvas* RootOf(const GameObject* object);

 private:
  Vec2 screen_{kDesignWidth, kDesignHeight};
  float scale_ = 1;
};

}  // namespace bw
