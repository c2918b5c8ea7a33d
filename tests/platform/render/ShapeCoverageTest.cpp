// Rounded fills through kept coverage: the pixels cairo's own fill gives (within a rounding), a
// clipped fill the full fill's pixels inside the clip, and the kept shapes bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/Compositor.h"
#include "platform/render/ShapeCoverage.h"

namespace bw {
namespace {

// Small enough for Backdrop to put x and 2 * y in a byte without wrapping: the largest values are
// 159 and 238.
constexpr int kShapeW = 160, kShapeH = 120;

// Red follows x and green follows y, so a pixel blended in the wrong place differs from its
// neighbours, which a flat backdrop would hide.
std::shared_ptr<Texture> Backdrop() {
  auto t = Texture::Create(kShapeW, kShapeH).value();
  for (int y = 0; y < kShapeH; ++y)
    for (int x = 0; x < kShapeW; ++x) t->SetArgb(x, y, PackPremultiplied(uint8_t(x), uint8_t(2 * y), 90, 255));
  t->MarkDirty();
  return t;
}

// Compares alpha as well as the three colours. The loops run over the size of the first texture,
// so both must be the same size.
int MaxChannelDifference(const Texture& a, const Texture& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const uint32_t p = a.ArgbAt(x, y), q = b.ArgbAt(x, y);
      for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
    }
  return worst;
}

struct RoundedCase {
  const char* name;
  Rect rect;
  float radius;
  Affine transform;
  Color color;
};

// Each row strains the coverage differently: the uneven scale turns the corner radius of 8 into
// about 18.4 by 13.6 pixels, the shape off the target runs to (200, 150) on a 160 × 120 texture,
// and the pill's radius of 40 exceeds half its height, 12.
const RoundedCase kRoundedCases[] = {
    {"opaque on whole pixels", {20, 10, 90, 60}, 14, {}, Color(0.9f, 0.3f, 0.5f, 1)},
    {"translucent, half-pixel place", {20.5f, 10.5f, 90, 60}, 14, {}, Color(0.2f, 0.6f, 0.9f, 0.55f)},
    {"scaled and shifted", {0, 0, 50, 30}, 8, Affine::Translate({13.3f, 7.8f}) * Affine::Scale({2.3f, 1.7f}),
     Color(1, 1, 1, 0.8f)},
    {"turned", {-30, -20, 60, 40}, 10, Affine::TRS({80, 60}, 23, {1, 1}), Color(0.1f, 0.1f, 0.1f, 0.9f)},
    {"partly off the target", {120, 90, 80, 60}, 20, {}, Color(0.5f, 0.9f, 0.2f, 1)},
    {"a pill (radius beyond half)", {30, 40, 100, 24}, 40, {}, Color(0.8f, 0.2f, 0.2f, 0.7f)},
};

TEST(ShapeCoverageTest, ARoundedFillGivesCairosOwnFillWithinARounding) {
  // The whole target as a polygon clip: a shaped clip leaves the fill to cairo.
  const Vec2 everywhere[] = {{0, 0}, {float(kShapeW), 0}, {float(kShapeW), float(kShapeH)}, {0, float(kShapeH)}};
  for (const RoundedCase& c : kRoundedCases) {
    SCOPED_TRACE(c.name);
    auto kept = Backdrop(), cairo = Backdrop();
    Compositor(kept).FillRoundedRect(c.rect, c.radius, c.color, c.transform);
    Compositor byCairo(cairo);
    byCairo.PushClip(everywhere);
    byCairo.FillRoundedRect(c.rect, c.radius, c.color, c.transform);
    byCairo.PopClip();
    EXPECT_LE(MaxChannelDifference(*kept, *cairo), 1);
    // Without this check, two fills that both drew nothing would agree perfectly and pass.
    EXPECT_GT(MaxChannelDifference(*kept, *Backdrop()), 20) << "the fill drew something";
  }
}

TEST(ShapeCoverageTest, AClippedFillGivesTheFullFillsPixelsInsideTheClipAndNothingOutside) {
  // Two separate half-open rectangles, whose edges at x 64, y 37, x 70 and y 50 cut through
  // several of the shapes. The case partly off the target starts at y 90, below both, so there the
  // clipped fill must change nothing.
  const std::vector<PixelRect> clip{{0, 0, 64, 37}, {70, 50, 160, 71}};
  for (const RoundedCase& c : kRoundedCases) {
    SCOPED_TRACE(c.name);
    auto full = Backdrop(), clipped = Backdrop();
    const auto before = Backdrop();
    Compositor(full).FillRoundedRect(c.rect, c.radius, c.color, c.transform);
    Compositor part(clipped);
    part.PushClipRects(clip);
    part.FillRoundedRect(c.rect, c.radius, c.color, c.transform);
    part.PopClip();
    long wrong = 0;
    for (int y = 0; y < kShapeH; ++y)
      for (int x = 0; x < kShapeW; ++x) {
        const bool inside = std::any_of(clip.begin(), clip.end(), [&](const PixelRect& r) {
          return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
        });
        // Equality is exact here, with no rounding allowed: inside the clip the pixel must be the
        // full fill's, and elsewhere the untouched backdrop's.
        wrong += clipped->ArgbAt(x, y) != (inside ? full : before)->ArgbAt(x, y);
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ShapeCoverageTest, AShapeIsKeptByPlaceAndOnlyTheLastFewAreKept) {
  ShapeCoverage shapes;
  const PixelRect target{0, 0, kShapeW, kShapeH};
  const ShapeCoverage::Mask first = shapes.RoundedRect({10, 10, 40, 30}, 6, {}, target);
  ASSERT_TRUE(first.coverage);
  // The shape spans 10..50 by 10..40, and the mask's place extends it by two pixels on every side.
  EXPECT_EQ(first.at, (PixelRect{8, 8, 52, 42}));
  EXPECT_EQ(shapes.RoundedRect({10, 10, 40, 30}, 6, {}, target).coverage, first.coverage) << "kept";
  EXPECT_NE(shapes.RoundedRect({10.5f, 10, 40, 30}, 6, {}, target).coverage, first.coverage) << "another place";
  // Off the target: nothing to fill.
  EXPECT_TRUE(shapes.RoundedRect({500, 500, 40, 30}, 6, {}, target).at.Empty());
  // Many other shapes push the first out.
  for (int i = 0; i < int(ShapeCoverage::kMaxShapes); ++i) shapes.RoundedRect({1, 1, float(5 + i), 9}, 2, {}, target);
  // The loop asked for kMaxShapes shapes, each of a different width and so each a new one, which
  // leaves no room for the first.
  EXPECT_NE(shapes.RoundedRect({10, 10, 40, 30}, 6, {}, target).coverage, first.coverage) << "made again";
  // So do a few large ones, within the pixels kept; one larger than a shape may be is not kept.
  const PixelRect big{0, 0, 4096, 4096};
  const ShapeCoverage::Mask kept = shapes.RoundedRect({10, 10, 40, 30}, 6, {}, target);
  // Each height differs, so none reuses another's mask. At about a million pixels apiece, the
  // twelve together use up the pixel allowance.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(shapes.RoundedRect({0, 0, 1000, float(1000 - i)}, 9, {}, big).coverage);
  EXPECT_NE(shapes.RoundedRect({10, 10, 40, 30}, 6, {}, target).coverage, kept.coverage) << "pushed out by size";
  const ShapeCoverage::Mask huge = shapes.RoundedRect({0, 0, 2000, 2000}, 9, {}, big);
  // The two results mean different things to a caller: an empty place means there is nothing to
  // draw, while a place without coverage means the shape, here 4 million pixels, still has to be
  // filled another way.
  EXPECT_FALSE(huge.coverage);
  EXPECT_FALSE(huge.at.Empty()) << "left to cairo, not taken for nothing to fill";
}

}  // namespace
}  // namespace bw
