#include <gtest/gtest.h>

#include "platform/input/Collider2D.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScreenMath.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

// ---- screen <-> world ----

struct ViewCase {
  const char* name;
  OrthoView view;
};

TEST(ScreenMath, RoundTripsThroughManyViews) {
  std::vector<ViewCase> cases = {
      {"default", OrthoView{}},
      {"moved", OrthoView{{3, -2, -10}, 5, 0, {720, 1280}, {0, 0, 1, 1}}},
      {"zoomed", OrthoView{{0, 0, -10}, 0.75f, 0, {720, 1280}, {0, 0, 1, 1}}},
      {"rotated", OrthoView{{1, 1, -10}, 4, 30, {720, 1280}, {0, 0, 1, 1}}},
      {"small screen", OrthoView{{0, 0, -10}, 6.4f, 0, {450, 800}, {0, 0, 1, 1}}},
      {"viewport", OrthoView{{0, 0, -10}, 5, 0, {720, 1280}, {0.5f, 0, 0.5f, 0.5f}}},
  };
  for (const auto& c : cases) {
    for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{720, 1280, 0}, Vec3{123.5f, 987.25f, 3}}) {
      Vec3 world = ScreenToWorld(c.view, screen);
      Vec3 back = WorldToScreen(c.view, world);
      EXPECT_NEAR(back.x, screen.x, 1e-2f) << c.name;
      EXPECT_NEAR(back.y, screen.y, 1e-2f) << c.name;
      EXPECT_NEAR(back.z, screen.z, 1e-4f) << c.name;
    }
  }
}

TEST(ScreenMath, CornersAndCentreLandWhereACameraShowsThem) {
  OrthoView v{{2, 1, -10}, 6.4f, 0, {720, 1280}, {0, 0, 1, 1}};
  Vec3 centre = ScreenToWorld(v, {360, 640, 10});
  EXPECT_NEAR(centre.x, 2, 1e-4f);
  EXPECT_NEAR(centre.y, 1, 1e-4f);
  EXPECT_NEAR(centre.z, 0, 1e-4f) << "screen z is the distance in front of the camera";
  // The bottom-right corner: half height 6.4, half width 6.4 * 720 / 1280 = 3.6.
  Vec3 br = ScreenToWorld(v, {720, 0, 0});
  EXPECT_NEAR(br.x, 2 + 3.6f, 1e-4f);
  EXPECT_NEAR(br.y, 1 - 6.4f, 1e-4f);
  EXPECT_NEAR(v.UnitsPerPixel(), 0.01f, 1e-6f);
  Rect bounds = v.WorldBounds();
  EXPECT_NEAR(bounds.x, 2 - 3.6f, 1e-4f);
  EXPECT_NEAR(bounds.height, 12.8f, 1e-4f);
}

TEST(ScreenMath, RotatedViewTurnsTheScreenAxes) {
  OrthoView v{{0, 0, -10}, 6.4f, 90, {720, 1280}, {0, 0, 1, 1}};
  // Screen right of the centre is world up when the camera is turned a quarter counter-clockwise.
  Vec3 p = ScreenToWorld(v, {360 + 100, 640, 0});
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
}

TEST(ScreenMath, DegenerateViewIsReportedAndMapsToTheCamera) {
  OrthoView v{{4, 5, -10}, 0, 0, {720, 1280}, {0, 0, 1, 1}};
  EXPECT_FALSE(v.ok());
  Vec3 p = ScreenToWorld(v, {100, 100, 0});
  EXPECT_EQ(p.xy(), (Vec2{4, 5}));
}

// ---- colliders ----

class PhysicsTest : public ::testing::Test {
 protected:
  GameObject* Make(const char* name, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(pos);
    return o;
  }
  World world;
};

TEST_F(PhysicsTest, BoxFollowsARotatedAndScaledParent) {
  GameObject* parent = Make("Parent", {10, 0, 0});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  GameObject* child = Make("Box", {1, 0, 0}, parent);
  auto* box = child->AddComponent<BoxCollider2D>();
  box->size = {2, 0.5f};
  // Child at parent-local (1, 0): world (10, 2). The box's long side (2 * 2 = 4) now runs along y.
  EXPECT_EQ(Physics2D::OverlapPoint(world, {10, 3.9f}), box);
  EXPECT_EQ(Physics2D::OverlapPoint(world, {10.4f, 2}), box);
  EXPECT_EQ(Physics2D::OverlapPoint(world, {11.5f, 2}), nullptr) << "the short side is 0.5 * 2 = 1 wide";
  EXPECT_EQ(Physics2D::OverlapPoint(world, {10, 4.1f}), nullptr);
  box->offset = {0.5f, 0};
  EXPECT_EQ(Physics2D::OverlapPoint(world, {10, 4.9f}), box) << "the offset turns with the object";
}

TEST_F(PhysicsTest, CircleTakesTheLargerScale) {
  GameObject* o = Make("Circle", {0, 0, 0});
  o->SetLocalScale({1, 3, 1});
  auto* c = o->AddComponent<CircleCollider2D>();
  c->radius = 1;
  EXPECT_TRUE(c->OverlapPoint({2.9f, 0}));
  EXPECT_FALSE(c->OverlapPoint({3.1f, 0}));
  auto hit = Physics2D::Raycast(world, {-10, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 7, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.point.x, -3, 1e-4f);
}

TEST_F(PhysicsTest, RotatedConcavePolygon) {
  GameObject* o = Make("L", {0, 0, 0});
  o->SetLocalRotation(180);
  auto* p = o->AddComponent<PolygonCollider2D>();
  // An L: the notch at the top right (before turning) is empty.
  p->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(p->OverlapPoint({-0.5f, -1.5f}));
  EXPECT_TRUE(p->OverlapPoint({-1.5f, -0.5f}));
  EXPECT_FALSE(p->OverlapPoint({-1.5f, -1.5f})) << "the notch, turned half round";
  EXPECT_FALSE(p->OverlapPoint({0.5f, 0.5f}));
  EXPECT_TRUE(p->OverlapPoint({0, -1})) << "the boundary counts as inside";

  // A ray along y = -1.5 from the left enters the lower arm at x = -1.
  auto hit = Physics2D::Raycast(world, {-5, -1.5f}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 0, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast(world, {-5, -1.5f}, {1, 0}, 3.9f)) << "beyond the distance";
  EXPECT_FALSE(Physics2D::Raycast(world, {-5, -1.5f}, {-1, 0})) << "pointing away";
}

TEST_F(PhysicsTest, RayStartingInsideAndZeroDirection) {
  auto* box = Make("Box", {0, 0, 0})->AddComponent<BoxCollider2D>();
  auto inside = Physics2D::Raycast(world, {0.1f, 0.1f}, {0, 0}, 0.5f);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider, box);
  EXPECT_EQ(inside.distance, 0);
  EXPECT_FALSE(Physics2D::Raycast(world, {3, 3}, {0, 0}, 0.5f)) << "a zero direction only tests the origin";
}

TEST_F(PhysicsTest, HitsComeNearestFirstThenByDepthThenTopmost) {
  auto* far = Make("Far", {5, 0, 0})->AddComponent<BoxCollider2D>();
  auto* nearBack = Make("NearBack", {2, 0, 1})->AddComponent<BoxCollider2D>();
  auto* nearFront = Make("NearFront", {2, 0, -1})->AddComponent<BoxCollider2D>();
  auto* first = Make("First", {-3, 0, 0})->AddComponent<BoxCollider2D>();
  auto* second = Make("Second", {-3, 0, 0})->AddComponent<BoxCollider2D>();
  auto hits = Physics2D::RaycastAll(world, {0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, nearFront);
  EXPECT_EQ(hits[1].collider, nearBack);
  EXPECT_EQ(hits[2].collider, far);
  auto over = Physics2D::OverlapPointAll(world, {-3, 0});
  ASSERT_EQ(over.size(), 2u);
  EXPECT_EQ(over[0], second) << "same place and depth: the later one in the tree is on top";
  EXPECT_EQ(over[1], first);
}

TEST_F(PhysicsTest, LayersInactiveObjectsAndDisabledCollidersAreLeftOut) {
  GameObject* a = Make("A", {0, 0, 0});
  a->SetLayer(5);
  auto* boxA = a->AddComponent<BoxCollider2D>();
  GameObject* b = Make("B", {0, 0, 0});
  auto* boxB = b->AddComponent<BoxCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPointAll(world, {0, 0}, 1u << 5), std::vector<Collider2D*>{boxA});
  boxA->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPointAll(world, {0, 0}), std::vector<Collider2D*>{boxB});
  b->SetActive(false);
  EXPECT_TRUE(Physics2D::OverlapPointAll(world, {0, 0}).empty());
}

TEST_F(PhysicsTest, CameraRayMeetsEachColliderInItsOwnPlane) {
  auto* back = Make("Back", {0, 0, 5})->AddComponent<CircleCollider2D>();
  auto* front = Make("Front", {0, 0, 1})->AddComponent<CircleCollider2D>();
  Make("Behind camera", {0, 0, -20})->AddComponent<CircleCollider2D>();
  auto hits = Physics2D::GetRayIntersectionAll(world, {0.2f, 0, -10}, {0, 0, 1}, 1000);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, front);
  EXPECT_NEAR(hits[0].distance, 11, 1e-4f);
  EXPECT_EQ(hits[1].collider, back);
  EXPECT_FALSE(Physics2D::GetRayIntersection(world, {0, 0, -10}, {1, 0, 0})) << "parallel to the planes";
}

TEST_F(PhysicsTest, PolygonWithTooFewPointsIsNeverHit) {
  auto* p = Make("Line", {0, 0, 0})->AddComponent<PolygonCollider2D>();
  p->points = {{0, 0}, {1, 1}};
  EXPECT_FALSE(p->OverlapPoint({0, 0}));
  EXPECT_FALSE(Physics2D::Raycast(world, {-1, -1}, {1, 1}));
}

}  // namespace
}  // namespace bw::test
