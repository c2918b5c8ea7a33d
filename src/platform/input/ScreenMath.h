#pragma once
// Screen <-> world through an orthographic camera, as small pure functions. The Camera component
// (render/) fills an OrthoView from its own fields and calls these, so picking and drawing agree.
//
// Units: screen pixels with the origin at the bottom-left, y up (Touch.h); world units y up.
// The camera looks along +z: its position's x, y is the world point at the centre of its
// viewport, orthographicSize is half the viewport's height in world units, and the width follows
// the viewport's aspect ratio. rotation turns the view counter-clockwise (degrees), as a camera
// object rotated about z would.
//
// Screen z (as in Unity's convention): ScreenToWorld puts the point at camera z + screen.z;
// WorldToScreen reports world.z - camera z. A degenerate view (size <= 0, empty viewport) maps
// everything to the camera position and reports ok() false.
#include "platform/base/Math.h"

namespace bw {

struct OrthoView {
  Vec3 position{0, 0, -10};
  float orthographicSize = 5;
  float rotation = 0;                // degrees, counter-clockwise
  Vec2 screenSize{720, 1280};        // pixels
  Rect viewport{0, 0, 1, 1};         // normalised over the screen, origin bottom-left

  bool ok() const {
    return orthographicSize > 0 && screenSize.x > 0 && screenSize.y > 0 && viewport.width > 0 &&
           viewport.height > 0;
  }
  // Viewport in screen pixels.
  Rect PixelRect() const {
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.width * screenSize.x,
            viewport.height * screenSize.y};
  }
  float aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
  }
  // World units per screen pixel.
  float UnitsPerPixel() const { return ok() ? 2 * orthographicSize / PixelRect().height : 0.0f; }

  // World (x, y) -> screen pixels (x, y).
  Affine WorldToScreenMatrix() const {
    if (!ok()) return Affine::Scale({0, 0});
    Rect r = PixelRect();
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    float k = 1.0f / UnitsPerPixel();
    return Affine::Translate(centre) * Affine::Scale({k, k}) * Affine::RotateDeg(-rotation) *
           Affine::Translate({-position.x, -position.y});
  }
  // Screen pixels (x, y) -> world (x, y).
  Affine ScreenToWorldMatrix() const {
    if (!ok()) return Affine::Translate(position.xy()) * Affine::Scale({0, 0});
    return WorldToScreenMatrix().Inverse();
  }
  // The world rectangle seen (axis-aligned bounds when rotated).
  Rect WorldBounds() const {
    Rect r = PixelRect();
    Affine m = ScreenToWorldMatrix();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                 m.Apply({r.xMax(), r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

inline Vec3 ScreenToWorld(const OrthoView& view, Vec3 screen) {
  Vec2 w = view.ScreenToWorldMatrix().Apply(screen.xy());
  return {w.x, w.y, view.position.z + screen.z};
}

inline Vec3 WorldToScreen(const OrthoView& view, Vec3 world) {
  Vec2 s = view.WorldToScreenMatrix().Apply(world.xy());
  return {s.x, s.y, world.z - view.position.z};
}

// Screen pixels -> viewport coordinates (0..1 over the camera's viewport) and back.
inline Vec2 ScreenToViewport(const OrthoView& view, Vec2 screen) {
  Rect r = view.PixelRect();
  if (r.width <= 0 || r.height <= 0) return {0, 0};
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height};
}
inline Vec2 ViewportToScreen(const OrthoView& view, Vec2 viewport) {
  Rect r = view.PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height};
}

}  // namespace bw
