#pragma once
// Sprite: a rectangle of a texture, with a pivot and a scale from pixels to world units.
//
// Coordinates:
//   rect            texture pixels, origin at the texture's top-left, y down (as stored). Drawing
//                   snaps it to whole pixels; it is clamped to the texture.
//   sprite-local    pixels from the rect's top-left, y down: (0,0)..(rect.width, rect.height). This
//   pixels          is what Compositor::DrawSprite's transform maps from.
//   pivot           normalised over the rect, y UP as in a game engine: (0,0) is the bottom-left
//                   corner, (0.5,0.5) the centre, (1,1) the top-right. The pivot is the point that
//                   sits at the object's position.
//   world units     rect size / pixelsPerUnit; y up, origin at the pivot.
//
// A sprite is a small value: copying it shares the texture. A sprite without a texture draws nothing.
#include <memory>

#include "platform/base/Math.h"
#include "platform/render/Texture.h"

namespace bw {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                  // texture pixels
  Vec2 pivot{0.5f, 0.5f};     // normalised, y up
  float pixelsPerUnit = 100;  // texture pixels per world unit; must be > 0

  // The whole texture as one sprite.
  static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                            Vec2 pivot = {0.5f, 0.5f}) {
    Sprite s;
    if (texture) s.rect = Rect{0, 0, float(texture->Width()), float(texture->Height())};
    s.texture = std::move(texture);
    s.pixelsPerUnit = pixelsPerUnit;
    s.pivot = pivot;
    return s;
  }

  bool Valid() const { return texture && rect.width > 0 && rect.height > 0 && pixelsPerUnit > 0; }

  // Size in world units.
  Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  // The pivot in sprite-local pixels (y down from the rect's top edge).
  Vec2 PivotPixels() const { return {pivot.x * rect.width, (1.0f - pivot.y) * rect.height}; }

  // Maps sprite-local pixels to the sprite's own world space (world units, y up, pivot at the
  // origin). A renderer draws with: worldToTargetPixels * objectWorld * LocalPixelsToWorld().
  Affine LocalPixelsToWorld() const {
    Vec2 p = PivotPixels();
    float k = 1.0f / pixelsPerUnit;
    return {k, 0, 0, -k, -p.x * k, p.y * k};
  }

  // World-space bounds around the pivot (x, y is the bottom-left corner, y up).
  Rect LocalBounds() const {
    Vec2 size = WorldSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
};

}  // namespace bw
