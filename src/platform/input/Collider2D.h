#pragma once
// 2D colliders: touch and ray-cast shapes attached to objects. Shapes are in the object's local
// units and follow its world transform (position, rotation, scale of the whole parent chain), so a
// rotated parent rotates a box. offset moves the shape in local units.
//
//   BoxCollider2D      size (local units), centred on offset
//   CircleCollider2D   radius (local units) around offset; a non-uniform scale takes the larger axis
//   PolygonCollider2D  points (local units, plus offset), a simple polygon in either winding;
//                      fewer than three points is an empty shape (never hit; logged once)
//
// Queries treat the boundary as inside. Only colliders that are enabled on active objects take
// part (Physics2D.h). Scene files: {"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 0.5]}.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace bw {

class Collider2D : public Component {
  BW_COMPONENT(Collider2D, Component)
 public:
  Vec2 offset{0, 0};
  BW_FIELDS(offset)

  // The point (world units) lies inside the shape.
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
  // The first crossing of a ray with the shape, within maxDistance (world units). A ray that
  // starts inside hits at distance 0 with the normal facing back along the ray. A zero direction
  // only tests the origin.
  virtual bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const = 0;
  // World-space bounds (x, y bottom-left).
  virtual Rect Bounds() const = 0;

 protected:
  Affine WorldMatrix() const;
};

class BoxCollider2D : public Collider2D {
  BW_COMPONENT(BoxCollider2D, Collider2D)
 public:
  Vec2 size{1, 1};
  BW_FIELDS(size)

  bool OverlapPoint(Vec2 worldPoint) const override;
  bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const override;
  Rect Bounds() const override;
  // The four corners in world units, counter-clockwise from the bottom-left (before transform).
  std::vector<Vec2> WorldCorners() const;
};

class CircleCollider2D : public Collider2D {
  BW_COMPONENT(CircleCollider2D, Collider2D)
 public:
  float radius = 0.5f;
  BW_FIELDS(radius)

  bool OverlapPoint(Vec2 worldPoint) const override;
  bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const override;
  Rect Bounds() const override;
  Vec2 WorldCentre() const;
  float WorldRadius() const;
};

class PolygonCollider2D : public Collider2D {
  BW_COMPONENT(PolygonCollider2D, Collider2D)
 public:
  std::vector<Vec2> points;
  BW_FIELDS(points)

  bool OverlapPoint(Vec2 worldPoint) const override;
  bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const override;
  Rect Bounds() const override;
  std::vector<Vec2> WorldPoints() const;
};

// Shared polygon helpers (world units), also used by the box.
bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 point);
bool PolygonRaycast(const std::vector<Vec2>& polygon, Vec2 origin, Vec2 direction, float maxDistance,
                    float& distance, Vec2& normal);
Rect PolygonBounds(const std::vector<Vec2>& polygon);

}  // namespace bw
