/*
 * Answers point and ray queries by brute force: Candidates walks the world's colliders anew on
 * each call, the query tests them one by one, and Sorted turns the hits into the final list. The
 * single-result calls take the front of the matching full list, so they cost as much as the full
 * query. No state is kept between calls.
 */
#include "platform/input/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"

namespace bw {

namespace {

struct Candidate {
  Collider2D* collider;
  float z;
  size_t order;  // tree order
};

std::vector<Candidate> Candidates(World& world, uint32_t layerMask) {
  std::vector<Candidate> out;
  size_t order = 0;
  for (Collider2D* c : world.FindObjectsOfType<Collider2D>()) {
    // Counted before the filters, so skipped colliders leave gaps. That is harmless, because the
    // number is only compared.
    ++order;
    if (!c->isActiveAndEnabled()) continue;
    int layer = c->gameObject()->layer();
    if (!(layerMask & (1u << layer))) continue;
    out.push_back({c, c->gameObject()->position().z, order});
  }
  return out;
}

struct Ranked {
  RaycastHit2D hit;
  float z;
  size_t order;
};

// Two hits with equal distance and z and orders 3 and 7 come out as 7, then 3.
std::vector<RaycastHit2D> Sorted(std::vector<Ranked> hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const Ranked& a, const Ranked& b) {
    if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
    if (a.z != b.z) return a.z < b.z;
    return a.order > b.order;
  });
  std::vector<RaycastHit2D> out;
  out.reserve(hits.size());
  for (auto& r : hits) out.push_back(r.hit);
  return out;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(World& world, Vec2 point, uint32_t layerMask) {
  std::vector<Ranked> hits;
  // Distance is 0 for every hit here, which leaves z and tree order to rank them.
  for (const Candidate& c : Candidates(world, layerMask))
    if (c.collider->OverlapPoint(point)) hits.push_back({{c.collider, point, {0, 0}, 0}, c.z, c.order});
  std::vector<Collider2D*> out;
  for (const auto& h : Sorted(std::move(hits))) out.push_back(h.collider);
  return out;
}

Collider2D* Physics2D::OverlapPoint(World& world, Vec2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(world, point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(World& world, Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
  // Written as a negation so that NaN is refused along with negative lengths.
  if (!(distance >= 0)) return {};
  float len = direction.Length();
  // A unit dir makes d a length in world units, whatever the length of direction. The zero vector
  // is kept as it is, which avoids dividing by 0.
  Vec2 dir = len > 0 ? direction / len : Vec2{0, 0};
  std::vector<Ranked> hits;
  for (const Candidate& c : Candidates(world, layerMask)) {
    float d = 0;
    Vec2 n;
    if (c.collider->Raycast(origin, dir, distance, d, n))
      hits.push_back({{c.collider, origin + dir * d, n, d}, c.z, c.order});
  }
  return Sorted(std::move(hits));
}

RaycastHit2D Physics2D::Raycast(World& world, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  auto all = RaycastAll(world, origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(World& world, Vec3 origin, Vec3 direction, float distance,
                                                           uint32_t layerMask) {
  float len = direction.Length();
  if (len <= 0 || direction.z == 0 || !(distance >= 0)) return {};
  Vec3 dir = direction * (1.0f / len);
  std::vector<Ranked> hits;
  for (const Candidate& c : Candidates(world, layerMask)) {
    // Because dir has unit length, t is a true distance even on a slanted ray. With origin z -10,
    // collider z 0 and direction (3, 0, 4), dir.z is 0.8 and t is 12.5, so the crossing lies 7.5
    // to the right of the origin.
    float t = (c.z - origin.z) / dir.z;  // along the ray, world units
    // A negative t means the plane lies behind the origin.
    if (t < 0 || t > distance) continue;
    Vec2 p = (origin + dir * t).xy();
    if (c.collider->OverlapPoint(p)) hits.push_back({{c.collider, p, {0, 0}, t}, c.z, c.order});
  }
  return Sorted(std::move(hits));
}

RaycastHit2D Physics2D::GetRayIntersection(World& world, Vec3 origin, Vec3 direction, float distance,
                                           uint32_t layerMask) {
  auto all = GetRayIntersectionAll(world, origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace bw
