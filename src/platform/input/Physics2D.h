#pragma once
// Physics2D: point and ray queries over the world's 2D colliders (Collider2D.h). No bodies, no
// simulation: the game only asks "what is under this point" and "what does this ray hit".
//
// Candidates are the enabled colliders on active objects whose layer is in layerMask (bit n for
// layer n). Results come nearest first: by distance along the ray, then (for equal distances, as
// for everything overlapping a point) by world z, smaller z first (nearer a camera that looks along
// +z), then later in tree order first (later siblings are drawn on top).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/Collider2D.h"

namespace bw {

class World;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vec2 point;                       // world units
  Vec2 normal;                      // unit length, facing the ray
  float distance = 0;               // world units from the origin
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Collider2D* OverlapPoint(World& world, Vec2 point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 point, uint32_t layerMask = kAllLayers);

  // A ray in the plane. Direction need not be unit length; a zero direction tests only the origin.
  static RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(World& world, Vec2 origin, Vec2 direction,
                                              float distance = kInfinity, uint32_t layerMask = kAllLayers);

  // A 3D ray (from a camera through a screen point) against colliders lying in the plane z of
  // their objects: each collider is tested where the ray crosses its plane; distance is measured
  // along the ray. A ray parallel to the planes (direction.z == 0) hits nothing.
  static std::vector<RaycastHit2D> GetRayIntersectionAll(World& world, Vec3 origin, Vec3 direction,
                                                         float distance = kInfinity,
                                                         uint32_t layerMask = kAllLayers);
  static RaycastHit2D GetRayIntersection(World& world, Vec3 origin, Vec3 direction, float distance = kInfinity,
                                         uint32_t layerMask = kAllLayers);
};

}  // namespace bw
