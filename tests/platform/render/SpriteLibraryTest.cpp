#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "platform/render/Compositor.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

constexpr int kSettle = SpriteLibrary::kSettleRequests;
constexpr int kBudget = SpriteLibrary::kSettleBuildsPerFrame;

// A red block with a hard edge against a blue-to-green gradient, inside a transparent margin so
// that neither drawing is cut at the texture's border.
std::string TwoColourSvg(int w, int h) {
  auto n = [](int v) { return std::to_string(v); };
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )svg" + n(w) + " " + n(h) + R"svg(">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#0000FF"/><stop offset="1" stop-color="#00FF00"/></linearGradient></defs>
  <rect x="3" y="3" width=")svg" + n(w / 2 - 3) + R"svg(" height=")svg" + n(h - 6) + R"svg(" fill="#FF0000"/>
  <rect x=")svg" + n(w / 2) + R"svg(" y="3" width=")svg" + n(w / 2 - 3) + R"svg(" height=")svg" + n(h - 6) +
         R"svg(" fill="url(#g)"/>
</svg>)svg";
}

class SpriteLibraryTest : public ::testing::Test {
 protected:
  SpriteLibraryTest() {
    WorldOptions o;
    o.assetsDir = assets.path();
    world = std::make_unique<World>(o);
  }

  SpriteAsset Art(const std::string& name, int w = 64, int h = 40, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
    WriteText(assets / ("art/" + name + ".svg"), TwoColourSvg(w, h));
    return SpriteAsset{"art/" + name + ".svg", pivot, ppu};
  }

  Sprite Get(SpriteLibrary& lib, const SpriteAsset& asset, float scale) {
    Result<Sprite> s = lib.Get(asset, scale);
    EXPECT_TRUE(s.ok()) << s.message();
    return s ? s.value() : Sprite{};
  }

  // The sprite the kSettleRequests-th request in a row at this scale returns.
  Sprite Settle(SpriteLibrary& lib, const SpriteAsset& asset, float scale) {
    Sprite s;
    for (int i = 0; i < kSettle; ++i) s = Get(lib, asset, scale);
    return s;
  }

  void NextFrame() { world->clock().Advance(1 / 60.0f); }

  TempDir assets;
  std::unique_ptr<World> world;
};

// Maps sprite-local pixels to target pixels as a sprite renderer does for art drawn at `scale`
// target pixels per design pixel, with the object (the pivot) at `at`.
Affine LocalToTarget(const Sprite& s, const SpriteAsset& asset, float scale, Vec2 at) {
  const float p = scale * asset.pixelsPerUnit;
  return Affine{p, 0, 0, -p, at.x, at.y} * s.LocalPixelsToWorld();
}

struct Drawn {
  TexturePtr frame;
  Compositor::Stats stats;
};

Drawn Draw(const Sprite& s, const SpriteAsset& asset, float scale, Vec2 at, int w, int h) {
  Drawn d{Texture::Create(w, h).value(), {}};
  Compositor c(d.frame);
  c.Clear(Color::Black());
  c.DrawSprite(s, LocalToTarget(s, asset, scale, at));
  d.stats = c.GetStats();
  return d;
}

TEST_F(SpriteLibraryTest, SteadyOffStepScaleGetsAnExactCopyAfterEnoughRequests) {
  struct Case {
    float scale;
    Vec2 pivot;
  };
  // Off-step scales below, between and above the steps, some giving fractional pixel sizes.
  for (Case c : std::vector<Case>{{0.8f, {0.5f, 0.5f}}, {1.3f, {0.25f, 0.8f}}, {1.7f, {0, 1}},
                                  {2.45f, {1, 0}}, {3.3f, {0.5f, 0.5f}}, {5.5f, {0.3f, 0.6f}}}) {
    SCOPED_TRACE(c.scale);
    SpriteLibrary lib(*world);
    SpriteAsset asset = Art("face", 64, 41, c.pivot);
    const Sprite step = Get(lib, asset, c.scale);
    for (int i = 1; i < kSettle - 1; ++i) {
      Sprite s = Get(lib, asset, c.scale);
      ASSERT_EQ(s.texture, step.texture) << "request " << i + 1 << " settled too early";
    }
    EXPECT_EQ(lib.SettledCopies(), 0);
    const Sprite exact = Get(lib, asset, c.scale);
    ASSERT_EQ(lib.SettledCopies(), 1);
    ASSERT_NE(exact.texture, step.texture);
    EXPECT_EQ(exact.texture->Width(), int(std::ceil(64 * c.scale)));
    EXPECT_EQ(exact.texture->Height(), int(std::ceil(41 * c.scale)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(lib, asset, c.scale).texture, exact.texture);
    EXPECT_EQ(lib.SettledCopies(), 1) << "a settled scale reuses its copy";

    // Same place and size in the world, within one target pixel.
    const float pixel = 1 / (c.scale * asset.pixelsPerUnit);
    Rect a = step.LocalBounds(), b = exact.LocalBounds();
    EXPECT_NEAR(a.x, b.x, pixel);
    EXPECT_NEAR(a.y, b.y, pixel);
    EXPECT_NEAR(a.xMax(), b.xMax(), pixel);
    EXPECT_NEAR(a.yMax(), b.yMax(), pixel);

    const int w = int(64 * c.scale) + 20, h = int(41 * c.scale) + 20;
    const Vec2 at{w / 2.0f + 0.3f, h / 2.0f + 0.6f};
    EXPECT_EQ(Draw(exact, asset, c.scale, at, w, h).stats.snappedSprites, 1);
    EXPECT_EQ(Draw(step, asset, c.scale, at, w, h).stats.filteredSprites, 1);

    // Another asset of the same file (its own pivot and pixels per unit) shares the copy but keeps
    // its own world size.
    SpriteAsset other{asset.path, {0.1f, 0.9f}, 40};
    const Sprite shared = Get(lib, other, c.scale);
    EXPECT_EQ(shared.texture, exact.texture);
    EXPECT_NEAR(shared.WorldSize().x, 64 / 40.0f, 1 / (c.scale * 40));
    EXPECT_NEAR(shared.WorldSize().y, 41 / 40.0f, 1 / (c.scale * 40));
    EXPECT_EQ(Draw(shared, other, c.scale, at, w, h).stats.snappedSprites, 1);
  }
}

TEST_F(SpriteLibraryTest, CopyDrawsLikeTheStepRasterAtThatScale) {
  // Pivot at the top-left corner and an object on a whole pixel: both drawings start on the same
  // pixel, so any difference is in the resampled pixels themselves.
  for (float scale : {0.7f, 1.02f, 1.2f, 1.8f, 2.6f, 3.5f}) {
    SCOPED_TRACE(scale);
    SpriteLibrary lib(*world);
    SpriteAsset asset = Art("face", 60, 40, {0, 1});
    const Sprite step = Get(lib, asset, scale);
    const Sprite exact = Settle(lib, asset, scale);
    ASSERT_EQ(lib.SettledCopies(), 1);
    const int w = int(60 * scale) + 8, h = int(40 * scale) + 8;
    Drawn a = Draw(step, asset, scale, {4, 4}, w, h);
    Drawn b = Draw(exact, asset, scale, {4, 4}, w, h);
    ASSERT_EQ(b.stats.snappedSprites, 1);
    int worst = 0;
    long total = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t p = a.frame->ArgbAt(x, y), q = b.frame->ArgbAt(x, y);
        for (int shift = 0; shift < 32; shift += 8) {
          int d = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
          worst = std::max(worst, d);
          total += d;
        }
      }
    // The copy is resampled with a box filter where it shrinks, so a partly covered edge pixel may
    // differ from the bilinear draw by a fraction of its coverage; a misplaced or misscaled copy
    // differs by whole edges.
    EXPECT_LE(worst, 64) << "largest channel difference";
    EXPECT_LE(double(total) / (w * h * 4), 1.0) << "mean channel difference";
    // And the art is really there: red left, gradient right, black margin.
    EXPECT_EQ(b.frame->ArgbAt(4 + int(15 * scale), 4 + int(20 * scale)), 0xFFFF0000u);
    EXPECT_EQ(b.frame->ArgbAt(4, 4), 0xFF000000u);
  }
}

TEST_F(SpriteLibraryTest, ChangingScaleNeverSettlesAndStepScalesUseTheStepRaster) {
  SpriteLibrary lib(*world);
  SpriteAsset asset = Art("face");
  // A zoom from 1.1 to 1.4 over two seconds, one request a frame, easing into its end: late
  // scales repeat a few times, never kSettleRequests times.
  for (int f = 0; f < 120; ++f, NextFrame()) {
    float t = f / 119.0f;
    float scale = 1.1f + 0.3f * (1 - (1 - t) * (1 - t));
    for (int again = 0; again < kSettle - 2 && f >= 110; ++again) Get(lib, asset, scale);
    Sprite s = Get(lib, asset, scale);
    EXPECT_EQ(s.texture->Width(), 96) << "step 1.5 raster at frame " << f;
  }
  EXPECT_EQ(lib.SettledCopies(), 0);

  // Two scales asked for in turn (the same art seen by two cameras) are never "in a row".
  for (int i = 0; i < 5 * kSettle; ++i, NextFrame()) {
    Get(lib, asset, 1.25f);
    Get(lib, asset, 0.75f);
  }
  EXPECT_EQ(lib.SettledCopies(), 0);

  // A step scale, however steady, is the step raster itself.
  for (float step : {1.0f, 1.5f, 2.0f, 3.0f, 4.0f}) {
    Sprite s;
    for (int i = 0; i < 3 * kSettle; ++i) s = Get(lib, asset, step);
    EXPECT_EQ(s.texture->Width(), int(64 * step));
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 100 * step);
  }
  EXPECT_EQ(lib.SettledCopies(), 0);

  // Settled, then back to a step scale: the step raster again, and the copy when the view returns.
  const Sprite exact = Settle(lib, asset, 1.25f);
  ASSERT_EQ(lib.SettledCopies(), 1);
  Sprite back = Get(lib, asset, 1.5f);
  EXPECT_EQ(back.texture->Width(), 96);
  EXPECT_NE(back.texture, exact.texture);
  EXPECT_EQ(Draw(back, asset, 1.5f, {50, 50}, 100, 100).stats.snappedSprites, 1);
  EXPECT_EQ(Get(lib, asset, 1.25f).texture, exact.texture);
  EXPECT_EQ(lib.SettledCopies(), 1);
}

TEST_F(SpriteLibraryTest, SecondScaleBesideASettledOneDoesNotRebuildForever) {
  // One file drawn at two steady scales (two cameras, or two objects of different sizes): the
  // file keeps one copy, and requests alternating between the two scales are not a row of
  // either, so the copy is not thrown away and rebuilt every few frames.
  SpriteLibrary lib(*world);
  SpriteAsset asset = Art("face");
  const Sprite first = Settle(lib, asset, 1.25f);
  ASSERT_EQ(lib.SettledCopies(), 1);
  for (int f = 0; f < 20 * kSettle; ++f, NextFrame()) {
    Get(lib, asset, 1.25f);
    Get(lib, asset, 0.8f);
  }
  EXPECT_EQ(lib.SettledCopies(), 1);
  EXPECT_EQ(Get(lib, asset, 1.25f).texture, first.texture);
}

TEST_F(SpriteLibraryTest, BuildsAtMostABudgetOfCopiesAFrame) {
  SpriteLibrary lib(*world);
  const int files = 2 * kBudget + 1;
  std::vector<SpriteAsset> art;
  for (int i = 0; i < files; ++i) art.push_back(Art("part" + std::to_string(i), 16, 12));
  // Every file settles in the same frame.
  std::vector<Sprite> got(files);
  for (int r = 0; r < kSettle; ++r)
    for (int i = 0; i < files; ++i) got[i] = Get(lib, art[i], 1.25f);
  EXPECT_EQ(lib.SettledCopies(), kBudget);
  for (int i = 0; i < files; ++i)
    EXPECT_EQ(got[i].texture->Width(), i < kBudget ? 20 : 24) << "file " << i << " in the first frame";

  // More requests in the same frame build nothing more.
  for (int i = 0; i < files; ++i) Get(lib, art[i], 1.25f);
  EXPECT_EQ(lib.SettledCopies(), kBudget);

  // The rest follow, a budget a frame; copies already made cost nothing.
  int expected = kBudget;
  while (expected < files) {
    NextFrame();
    for (int i = 0; i < files; ++i) got[i] = Get(lib, art[i], 1.25f);
    expected = std::min(files, expected + kBudget);
    ASSERT_EQ(lib.SettledCopies(), expected) << "frame " << world->clock().frameCount;
  }
  for (int i = 0; i < files; ++i) EXPECT_EQ(got[i].texture->Width(), 20) << "file " << i;
  NextFrame();
  for (int i = 0; i < files; ++i) EXPECT_EQ(Get(lib, art[i], 1.25f).texture, got[i].texture);
  EXPECT_EQ(lib.SettledCopies(), files);
}

TEST_F(SpriteLibraryTest, OneCopyAFileAndOldCopiesAreReleased) {
  SpriteLibrary lib(*world);
  SpriteAsset asset = Art("face");
  std::weak_ptr<Texture> first = Settle(lib, asset, 1.25f).texture;
  ASSERT_FALSE(first.expired()) << "the library keeps its copy";

  // Settling at a new scale replaces the copy; nothing else holds the old one, so it goes.
  NextFrame();
  Sprite second = Settle(lib, asset, 0.8f);
  EXPECT_EQ(lib.SettledCopies(), 2);
  EXPECT_EQ(second.texture->Width(), int(std::ceil(64 * 0.8f)));
  EXPECT_TRUE(first.expired());

  // A sprite still drawn with the old copy keeps it alive until it lets go.
  std::weak_ptr<Texture> held = second.texture;
  NextFrame();
  Settle(lib, asset, 2.4f);
  EXPECT_EQ(lib.SettledCopies(), 3);
  EXPECT_FALSE(held.expired());
  second = Sprite{};
  EXPECT_TRUE(held.expired());

  // The first scale is no longer settled: it counts its requests again.
  NextFrame();
  Sprite s = Get(lib, asset, 1.25f);
  EXPECT_EQ(s.texture->Width(), 96);
  EXPECT_EQ(Settle(lib, asset, 1.25f).texture->Width(), 80);
  EXPECT_EQ(lib.SettledCopies(), 4);
}

TEST_F(SpriteLibraryTest, FreeUnusedReleasesCopiesNoSpriteHolds) {
  SpriteLibrary lib(*world);
  SpriteAsset kept = Art("kept"), dropped = Art("dropped");
  Sprite held = Settle(lib, kept, 1.25f);
  std::weak_ptr<Texture> keptCopy = held.texture;
  std::weak_ptr<Texture> droppedCopy = Settle(lib, dropped, 1.25f).texture;
  ASSERT_EQ(lib.SettledCopies(), 2);
  ASSERT_FALSE(droppedCopy.expired());
  lib.FreeUnused();
  EXPECT_TRUE(droppedCopy.expired());
  EXPECT_FALSE(keptCopy.expired());
  EXPECT_EQ(Get(lib, kept, 1.25f).texture, held.texture) << "a held copy stays the file's copy";
  // The freed file settles again when asked for steadily.
  NextFrame();
  EXPECT_EQ(Settle(lib, dropped, 1.25f).texture->Width(), 80);
  EXPECT_EQ(lib.SettledCopies(), 3);
}

TEST_F(SpriteLibraryTest, BadScalesBuildNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SpriteLibrary lib(*world);
  SpriteAsset asset = Art("face");
  for (float scale : {0.0f, -0.0f, -1.0f, -1.25f, nan, -nan, inf, -inf, 1e-9f, 1e6f,
                      std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                      std::numeric_limits<float>::denorm_min()}) {
    SCOPED_TRACE(scale);
    for (int f = 0; f < 3; ++f, NextFrame())
      for (int i = 0; i < kSettle; ++i) {
        Result<Sprite> s = lib.Get(asset, scale);
        ASSERT_TRUE(s.ok()) << s.message();
        ASSERT_TRUE(s->Valid());
      }
    EXPECT_EQ(lib.SettledCopies(), 0);
  }
  // Nothing was left half-counted: a steady good scale still settles on time, and a bad scale in
  // between does not disturb the copy.
  Sprite s = Settle(lib, asset, 1.25f);
  EXPECT_EQ(lib.SettledCopies(), 1);
  EXPECT_EQ(s.texture->Width(), 80);
  Get(lib, asset, nan);
  EXPECT_EQ(Get(lib, asset, 1.25f).texture, s.texture);
}

}  // namespace
}  // namespace bw::test
