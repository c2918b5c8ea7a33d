/*
 * Answers point, ray and bounds queries for box, circle and polygon shapes in world units. Boxes
 * and polygons turn their local points into world points on each query and hand them to shared
 * polygon routines, while circles are solved directly from a world centre and radius. No world
 * geometry is cached, so changes to the transform or fields show in the next query. Ray queries
 * write distance and normal on a hit and leave them untouched on a miss.
 */
#include "platform/input/Collider2D.h"

#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(bw::BoxCollider2D)
BW_REGISTER_COMPONENT(bw::CircleCollider2D)
BW_REGISTER_COMPONENT(bw::PolygonCollider2D)

namespace bw {

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A zero vector stays zero instead of dividing by zero; the ray tests rely on this to recognise a
// missing direction.
Vec2 Normalised(Vec2 v) {
  float l = v.Length();
  return l > 0 ? v / l : Vec2{0, 0};
}

// Distance to the boundary between a point and a segment, squared.
float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len = Vec2::Dot(ab, ab);
  // len is the squared length, so t is the position along the segment from 0 to 1. For a (0,0), b
  // (10,0) and p (12,1), t is 1.2, clamped to 1, and the result is 5. A zero-length segment is
  // treated as the point a.
  float t = len > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
  Vec2 d = p - (a + ab * t);
  return Vec2::Dot(d, d);
}
}  // namespace

Affine Collider2D::WorldMatrix() const { return gameObject() ? gameObject()->LocalToWorld() : Affine{}; }

bool PolygonContains(const std::vector<Vec2>& poly, Vec2 p) {
  if (poly.size() < 3) return false;
  bool inside = false;
  // j trails i and starts at the last point, which closes the outline without repeating the first
  // point.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[i], b = poly[j];
    // On an edge counts as inside, so touches on a shared border are never lost.
    if (SegmentDistanceSq(p, a, b) <= 1e-10f) return true;
    // Counts crossings to the right of p; an odd count is inside. With > on both ends a vertex
    // level with p is not counted twice where the outline passes through it, and horizontal edges
    // are skipped, so the division below is never by zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool PolygonRaycast(const std::vector<Vec2>& poly, Vec2 origin, Vec2 direction, float maxDistance,
                    float& distance, Vec2& normal) {
  if (poly.size() < 3) return false;
  Vec2 dir = Normalised(direction);
  if (PolygonContains(poly, origin)) {
    distance = 0;
    normal = -dir;
    return true;
  }
  if (dir == Vec2{0, 0}) return false;
  float best = std::numeric_limits<float>::infinity();
  Vec2 bestNormal;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[j], b = poly[i];
    Vec2 e = b - a;
    float denom = Cross(dir, e);
    if (std::fabs(denom) < 1e-12f) continue;  // parallel: a grazing ray hits a neighbouring edge first
    Vec2 ao = a - origin;
    // Solves origin + t * dir = a + u * e. From (0,0) along (1,0) to the edge (3,-1)-(3,1), t is 3
    // and u is 0.5. Since dir has length 1, t is the distance.
    float t = Cross(ao, e) / denom;
    float u = Cross(ao, dir) / denom;
    if (t >= 0 && u >= 0 && u <= 1 && t < best) {
      best = t;
      Vec2 n = Normalised({e.y, -e.x});
      // Turning the normal against the ray makes the result independent of the winding.
      if (Vec2::Dot(n, dir) > 0) n = -n;
      bestNormal = n;
    }
  }
  // With an infinite maxDistance the first test lets a miss through, so the finite check is needed
  // too.
  if (best > maxDistance || !std::isfinite(best)) return false;
  distance = best;
  normal = bestNormal;
  return true;
}

Rect PolygonBounds(const std::vector<Vec2>& poly) {
  if (poly.empty()) return {};
  float x0 = poly[0].x, x1 = poly[0].x, y0 = poly[0].y, y1 = poly[0].y;
  for (Vec2 p : poly) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// ---- box ----

std::vector<Vec2> BoxCollider2D::WorldCorners() const {
  Affine m = WorldMatrix();
  Vec2 h = size * 0.5f;
  return {m.Apply(offset + Vec2{-h.x, -h.y}), m.Apply(offset + Vec2{h.x, -h.y}), m.Apply(offset + Vec2{h.x, h.y}),
          m.Apply(offset + Vec2{-h.x, h.y})};
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  // A negative size is a miss, but zero is allowed: the box collapses to a line or point that the
  // edge tolerance can still match.
  if (size.x < 0 || size.y < 0) return false;
  return PolygonContains(WorldCorners(), p);
}

bool BoxCollider2D::Raycast(Vec2 o, Vec2 d, float maxDistance, float& distance, Vec2& normal) const {
  if (size.x < 0 || size.y < 0) return false;
  return PolygonRaycast(WorldCorners(), o, d, maxDistance, distance, normal);
}

Rect BoxCollider2D::Bounds() const { return PolygonBounds(WorldCorners()); }

// ---- circle ----

Vec2 CircleCollider2D::WorldCentre() const { return WorldMatrix().Apply(offset); }

float CircleCollider2D::WorldRadius() const {
  Affine m = WorldMatrix();
  // The lengths of the two matrix axes are the scales, whatever the rotation. Scales 2 and 3 with
  // radius 0.5 give 1.5.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  return std::max(0.0f, radius) * std::max(sx, sy);
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  float r = WorldRadius();
  return r > 0 && Vec2::Distance(p, WorldCentre()) <= r * (1 + 1e-6f);
}

bool CircleCollider2D::Raycast(Vec2 o, Vec2 d, float maxDistance, float& distance, Vec2& normal) const {
  float r = WorldRadius();
  if (r <= 0) return false;
  Vec2 c = WorldCentre();
  Vec2 dir = Normalised(d);
  if (Vec2::Distance(o, c) <= r) {
    distance = 0;
    normal = -dir;
    return true;
  }
  if (dir == Vec2{0, 0}) return false;
  // |o + t dir - c| = r, with |dir| = 1.
  Vec2 oc = o - c;
  float b = Vec2::Dot(oc, dir);
  // For o (0,0), c (5,0), r 2 and dir (1,0), b is -5, disc is 4 and t is 3. A negative disc means
  // the line passes the circle by.
  float disc = b * b - (Vec2::Dot(oc, oc) - r * r);
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  // The origin is known to be outside here, so a negative t means the circle lies behind the ray.
  if (t < 0 || t > maxDistance) return false;
  distance = t;
  normal = Normalised(o + dir * t - c);
  return true;
}

Rect CircleCollider2D::Bounds() const {
  Vec2 c = WorldCentre();
  float r = WorldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

// ---- polygon ----

std::vector<Vec2> PolygonCollider2D::WorldPoints() const {
  if (points.size() < 3) {
    static bool warned = false;
    // The flag is shared by all polygon colliders, so the log names the first one found that has
    // an object. The empty result makes the polygon helpers report a miss.
    if (!warned && gameObject()) {
      warned = true;
      Log::Warn("PolygonCollider2D on \"", gameObject()->Path(), "\" has fewer than three points; it is never hit");
    }
    return {};
  }
  Affine m = WorldMatrix();
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(m.Apply(p + offset));
  return out;
}

bool PolygonCollider2D::OverlapPoint(Vec2 p) const { return PolygonContains(WorldPoints(), p); }

bool PolygonCollider2D::Raycast(Vec2 o, Vec2 d, float maxDistance, float& distance, Vec2& normal) const {
  return PolygonRaycast(WorldPoints(), o, d, maxDistance, distance, normal);
}

Rect PolygonCollider2D::Bounds() const { return PolygonBounds(WorldPoints()); }

}  // namespace bw
