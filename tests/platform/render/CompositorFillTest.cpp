// Whole-target fills (blend modes, sprite rects, repeating patterns), gradients across a rect and
// polygon clips: the operations pixel programs compose their looks with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/Compositor.h"

namespace bw {
namespace {

// Pixels are 0xAARRGGBB. These are opaque, so their straight and premultiplied forms are the same.
constexpr uint32_t kFillRed = 0xFFFF0000u, kFillGreen = 0xFF00FF00u, kFillBlue = 0xFF0000FFu;

// Every pixel different, so a shift, a flip or a wrong tile shows.
TexturePtr FillNumbered(int w, int h) {
  // Red is 40 + 30x and green 40 + 30y, so (3, 2) is 0xFF826440. Both fit a byte up to coordinate
  // 7 (250); at 8 the value 280 would spill into the next channel, so pictures must stay within 8
  // x 8.
  TexturePtr t = Texture::Create(w, h).value();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetArgb(x, y, 0xFF000000u | uint32_t(40 + x * 30) << 16 | uint32_t(40 + y * 30) << 8 | 0x40);
  t->MarkDirty();
  return t;
}

// A shift of 24 gives alpha, 16 red, 8 green and 0 blue.
int FillChannel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

// Compares byte by byte, because subtracting whole pixels would let a difference of one in red
// outweigh the rest. 0xFF80007F and 0xFF7F0080 are near at tolerance 1.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(FillChannel(a, shift) - FillChannel(b, shift)) > tolerance) return false;
  return true;
}

class CompositorFill : public ::testing::Test {
 protected:
  // `draw` is built from `target`, so `target` has to stay declared first: members are initialised
  // in declaration order.
  CompositorFill() : target(Texture::Create(64, 32).value()), draw(target) {}
  // Relies on a new texture starting out clear, so one nonzero pixel means something was drawn.
  bool Untouched() const {
    for (int y = 0; y < target->Height(); ++y)
      for (int x = 0; x < target->Width(); ++x)
        if (target->ArgbAt(x, y) != 0) return false;
    return true;
  }
  TexturePtr target;
  Compositor draw;
};

struct BlendCase {
  const char* name;
  BlendMode mode;
  uint32_t before;  // premultiplied target pixel
  Color source;     // straight colour
  uint32_t after;   // premultiplied, within 1 per channel
};

// Takes the parameter through WithParamInterface because CompositorFill already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class BlendModes : public CompositorFill, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendModes, CombineTheTargetWithTheSource) {
  const BlendCase& c = GetParam();
  target->Fill(Color::Clear());
  // `before` is already premultiplied, so it is written as raw pixels and not passed through a
  // Color.
  for (int y = 0; y < target->Height(); ++y)
    for (int x = 0; x < target->Width(); ++x) target->SetArgb(x, y, c.before);
  target->MarkDirty();
  draw.FillTarget(c.source, c.mode);
  EXPECT_TRUE(Near(target->ArgbAt(7, 9), c.after, 1)) << std::hex << target->ArgbAt(7, 9);
  EXPECT_EQ(target->ArgbAt(63, 31), target->ArgbAt(7, 9)) << "every pixel alike";
}

// Worked for "over": half red gives 0x80, blue keeps 255 * (1 - 128/255) = 0x7F, and alpha adds up
// to 0xFF. "multiply" takes green 0x80 * 0.5 to 0x40, and over a clear target shows the plain
// source. DestIn scales the whole target by the source alpha, while Atop keeps the target's alpha
// and so paints nothing where that is 0.
INSTANTIATE_TEST_SUITE_P(
    Compositor, BlendModes,
    ::testing::Values(
        BlendCase{"over", BlendMode::Over, kFillBlue, Color(1, 0, 0, 0.5f), 0xFF80007Fu},
        BlendCase{"over_clear_keeps", BlendMode::Over, kFillBlue, Color::Clear(), kFillBlue},
        BlendCase{"source_replaces", BlendMode::Source, kFillBlue, Color(1, 0, 0, 0.5f), 0x80800000u},
        BlendCase{"multiply", BlendMode::Multiply, 0xFF808080u, Color(1, 0.5f, 0, 1), 0xFF804000u},
        BlendCase{"multiply_over_clear", BlendMode::Multiply, 0u, Color(0, 1, 0, 1), kFillGreen},
        BlendCase{"dest_in_keeps_share", BlendMode::DestIn, kFillBlue, Color(1, 1, 1, 0.5f), 0x80000080u},
        BlendCase{"dest_in_clear_clears", BlendMode::DestIn, kFillBlue, Color::Clear(), 0u},
        BlendCase{"atop_keeps_target_alpha", BlendMode::Atop, 0x80000080u, Color(1, 0, 0, 1), 0x80800000u},
        BlendCase{"atop_outside_shape", BlendMode::Atop, 0u, Color(1, 0, 0, 1), 0u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositorFill, ASpriteRectLandsPixelForPixelAtTheTopLeft) {
  TexturePtr atlas = FillNumbered(8, 8);
  Sprite s = Sprite::FromTexture(atlas);
  // The rect starts at texel (2, 1) and is 4 x 3, so target (0, 0) shows that texel, and column 4
  // and row 3 are the first ones outside.
  s.rect = {2, 1, 4, 3};
  target->Fill(Color(0, 1, 0, 1));
  draw.FillTarget(s, BlendMode::Over);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(target->ArgbAt(x, y), atlas->ArgbAt(2 + x, 1 + y)) << x << "," << y;
  EXPECT_EQ(target->ArgbAt(4, 0), kFillGreen) << "nothing of the atlas beyond the rect";
  EXPECT_EQ(target->ArgbAt(0, 3), kFillGreen);

  draw.FillTarget(s, BlendMode::Source);
  EXPECT_EQ(target->ArgbAt(1, 1), atlas->ArgbAt(3, 2));
  EXPECT_EQ(target->ArgbAt(10, 10), 0u) << "Source clears outside the rect";

  // The whole texture as a sprite, and a sprite with nothing to draw.
  draw.FillTarget(Sprite::FromTexture(atlas), BlendMode::Source);
  EXPECT_EQ(target->ArgbAt(7, 7), atlas->ArgbAt(7, 7));
  // Reset so that the count below covers just the next two fills.
  draw.ResetStats();
  Sprite none;
  Sprite outside = Sprite::FromTexture(atlas);
  outside.rect = {20, 20, 4, 4};
  draw.FillTarget(none, BlendMode::Source);
  draw.FillTarget(outside, BlendMode::Source);
  // A sprite with nothing to draw is skipped as a whole. Source mode would otherwise clear the
  // target, which the next check rules out.
  EXPECT_EQ(draw.GetStats().skipped, 2);
  EXPECT_EQ(target->ArgbAt(7, 7), atlas->ArgbAt(7, 7));
}

// The shifts are in texels of a 4 x 4 tile, so an offset of 0.25 tiles is a shift of 1 and 0.5 is
// a shift of 2.
struct PatternCase {
  const char* name;
  Rect area;
  Vec2 tiling, offset;
  int shiftX, shiftY;  // target (x, y) shows texel ((x - area.x) * sign + shift) mod 4
  bool mirrorX;
};

class Patterns : public CompositorFill, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(Patterns, TileAsMaterialsDo) {
  const PatternCase& c = GetParam();
  TexturePtr tile = FillNumbered(4, 4);
  draw.FillTarget(TexturePattern{tile, c.area, c.tiling, c.offset}, BlendMode::Source);
  // C++ remainders keep the sign of the left side: -1 % 4 is -1, and adding 4 before the second
  // remainder gives 3.
  auto wrap = [](int v) { return ((v % 4) + 4) % 4; };
  for (int y = 0; y < target->Height(); ++y)
    for (int x = 0; x < target->Width(); ++x) {
      // The cast loses nothing because the cases use whole-number origins.
      int u = x - int(c.area.x), v = y - int(c.area.y);
      // Mirrored, u = 0 reads -1, which wraps to texel 3, and u = 3 reads texel 0. The extra -1 is
      // needed because pixel u covers u to u + 1, which flips to -u - 1 to -u.
      int tx = wrap(c.mirrorX ? -u - 1 + c.shiftX : u + c.shiftX), ty = wrap(v + c.shiftY);
      ASSERT_EQ(target->ArgbAt(x, y), tile->ArgbAt(tx, ty)) << x << "," << y;
    }
}

// In these cases the area divided by the tiling is 4 pixels a tile, so a pixel shows exactly one
// texel. An offset of -0.75 is -3 texels, which wraps to 1. The long scroll of 100000.25 tiles is
// 400001 texels, again 1 past a whole tile. The far origin is a multiple of 4, so its shift is 0.
INSTANTIATE_TEST_SUITE_P(
    Compositor, Patterns,
    ::testing::Values(PatternCase{"one_tile_per_4px", {0, 0, 4, 4}, {1, 1}, {0, 0}, 0, 0, false},
                      PatternCase{"two_tiles_across", {0, 0, 8, 8}, {2, 2}, {0, 0}, 0, 0, false},
                      PatternCase{"offset_in_tiles", {0, 0, 8, 8}, {2, 2}, {0.25f, 0.5f}, 1, 2, false},
                      PatternCase{"negative_offset", {0, 0, 4, 4}, {1, 1}, {-0.75f, 0}, 1, 0, false},
                      PatternCase{"area_moves_the_origin", {9, 7, 8, 8}, {2, 2}, {0, 0}, 0, 0, false},
                      PatternCase{"negative_tiling_mirrors", {0, 0, 4, 4}, {-1, 1}, {0, 0}, 0, 0, true},
                      PatternCase{"long_scroll_wraps", {0, 0, 4, 4}, {1, 1}, {100000.25f, 0}, 1, 0, false},
                      PatternCase{"far_area_origin", {-10000000, 0, 4, 4}, {1, 1}, {0, 0}, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositorFill, PatternsThatCannotTileDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TexturePtr tile = FillNumbered(4, 4);
  TexturePtr coverage = Texture::Create(4, 4, PixelFormat::A8).value();
  coverage->Fill(Color::White());
  // In order: no texture, an A8 texture, zero tiling, NaN tiling, NaN offset, an area with no
  // width and a NaN area. Fields left out take the pattern's defaults.
  const TexturePattern bad[] = {
      {nullptr, {0, 0, 8, 8}},
      {coverage, {0, 0, 8, 8}},
      {tile, {0, 0, 8, 8}, {0, 1}},
      {tile, {0, 0, 8, 8}, {1, nan}},
      {tile, {0, 0, 8, 8}, {1, 1}, {nan, 0}},
      {tile, {0, 0, 0, 8}},
      {tile, {nan, 0, 8, 8}},
  };
  for (const TexturePattern& p : bad) draw.FillTarget(p, BlendMode::Source);
  EXPECT_TRUE(Untouched());
  // Extreme but finite numbers may draw anything, but must not break the context.
  Log::ClearLines();
  const TexturePattern extreme[] = {
      {tile, {0, 0, 8, 8}, {1e-30f, 1}},
      {tile, {0, 0, 8, 8}, {1e30f, 1e30f}},
      {tile, {0, 0, 8, 8}, {1, 1}, {1e30f, -1e30f}},
      {tile, {-1e30f, 0, 1e-30f, 8}},
  };
  for (const TexturePattern& p : extreme) draw.FillTarget(p, BlendMode::Over);
  // A cairo context that has met an error ignores later drawing, so the log is checked here and
  // one ordinary fill must still work afterwards.
  EXPECT_FALSE(Log::Contains("drawing failed"));
  draw.FillTarget(TexturePattern{tile, {0, 0, 4, 4}}, BlendMode::Source);
  EXPECT_EQ(target->ArgbAt(5, 6), tile->ArgbAt(1, 2)) << "and the compositor still works";
}

// The points lie just inside the rect, at the two ends of the gradient.
struct AcrossCase {
  const char* name;
  float angle;
  int redX, redY, blueX, blueY;  // where offset 0 (red) and offset 1 (blue) land
};

class GradientAcross : public CompositorFill, public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(GradientAcross, RunsThroughTheCentreAtItsAngleSpanningTheRect) {
  const AcrossCase& c = GetParam();
  // A 40 x 20 rect at (10, 6); y is down, so 90 degrees runs from the bottom to the top.
  draw.FillTarget(
      Gradient::Across({10, 6, 40, 20}, c.angle, {{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 1)}}),
      BlendMode::Source);
  // The end pixels are not pure colours because they are sampled at their centres: at angle 0
  // pixel 10 is 0.5/40 along, so red is about 252 and blue about 3.
  uint32_t red = target->ArgbAt(c.redX, c.redY), blue = target->ArgbAt(c.blueX, c.blueY);
  EXPECT_GT(FillChannel(red, 16), 235) << std::hex << red;
  EXPECT_LT(FillChannel(red, 0), 20) << std::hex << red;
  EXPECT_GT(FillChannel(blue, 0), 235) << std::hex << blue;
  EXPECT_LT(FillChannel(blue, 16), 20) << std::hex << blue;
  uint32_t middle = target->ArgbAt(30, 16);
  // Pixel (30, 16) has its centre half a pixel past the rect's middle, so red is about 124 at 0
  // degrees and 134 at 90. The tolerance of 8 allows for that.
  EXPECT_NEAR(FillChannel(middle, 16), 128, 8) << "half way at the centre";
}

INSTANTIATE_TEST_SUITE_P(Compositor, GradientAcross,
                         ::testing::Values(AcrossCase{"left_to_right", 0, 10, 16, 49, 16},
                                           AcrossCase{"bottom_to_top", 90, 30, 25, 30, 6},
                                           AcrossCase{"right_to_left", 180, 49, 16, 10, 16},
                                           AcrossCase{"top_to_bottom", -90, 30, 6, 30, 25},
                                           AcrossCase{"corner_to_corner", 45, 10, 25, 49, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositorFill, GradientsAcrossAnEmptyRectOrAtNoAngleDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<GradientStop> stops = {{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 1)}};
  // One bad value at a time: a rect with no width, a NaN angle and no stops. In the FillRect call
  // the shape is good and just the gradient's height is NaN.
  draw.FillTarget(Gradient::Across({0, 0, 0, 10}, 0, stops), BlendMode::Source);
  draw.FillTarget(Gradient::Across({0, 0, 10, 10}, nan, stops), BlendMode::Source);
  draw.FillTarget(Gradient::Across({0, 0, 10, 10}, 0, {}), BlendMode::Source);
  draw.FillRect({0, 0, 64, 32}, Gradient::Across({0, 0, 10, nan}, 0, stops));
  EXPECT_TRUE(Untouched());
  // The same gradient fills shapes too.
  draw.FillRect({0, 0, 10, 10}, Gradient::Across({0, 0, 10, 10}, 0, stops));
  // The first pixel is 5% along the gradient, so red is about 242.
  EXPECT_GT(FillChannel(target->ArgbAt(0, 5), 16), 200);
  EXPECT_EQ(target->ArgbAt(20, 5), 0u);
}

TEST_F(CompositorFill, PolygonClipsShapeLaterDrawsUntilPopped) {
  const std::vector<Vec2> triangle = {{0, 0}, {30, 0}, {0, 30}};
  // The moved triangle has corners (20, 0), (50, 0) and (20, 30), so its long edge is x + y = 50.
  // That edge cuts pixel (34, 15) in half, which is why its alpha lies between 0 and 255.
  draw.PushClip(triangle, Affine::Translate({20, 0}));
  draw.FillTarget(Color(1, 0, 0, 1), BlendMode::Source);
  EXPECT_EQ(target->ArgbAt(22, 2), kFillRed);
  EXPECT_EQ(target->ArgbAt(45, 25), 0u) << "beyond the long edge";
  EXPECT_EQ(target->ArgbAt(5, 5), 0u) << "left of the moved triangle";
  int edge = FillChannel(target->ArgbAt(34, 15), 24);
  EXPECT_GT(edge, 0) << "the edge is antialiased";
  EXPECT_LT(edge, 255);
  draw.PopClip();
  // This square lies beyond the long edge, so it would stay hidden if the clip were still in
  // force.
  draw.FillRect({40, 20, 4, 4}, Color(0, 0, 1, 1));
  EXPECT_EQ(target->ArgbAt(41, 21), kFillBlue) << "popped";
}

TEST_F(CompositorFill, BrokenPolygonClipsHideEverythingUntilPopped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two points enclose no area, the second polygon has a NaN corner, and the third is good until a
  // zero x scale flattens it.
  const std::vector<Vec2> line = {{0, 0}, {60, 30}};
  const std::vector<Vec2> broken = {{0, 0}, {60, 0}, {nan, 30}};
  const std::vector<Vec2> fine = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
  draw.PushClip(line);
  // A clip over the whole target must not reopen what the empty clip below it hides, and it needs
  // a pop of its own.
  draw.PushClip(fine);
  draw.FillTarget(Color(1, 0, 0, 1), BlendMode::Source);
  draw.PopClip();
  draw.PopClip();
  draw.PushClip(broken);
  draw.FillTarget(Color(1, 0, 0, 1), BlendMode::Source);
  draw.PopClip();
  draw.PushClip(fine, Affine::Scale({0, 1}));
  draw.FillTarget(Color(1, 0, 0, 1), BlendMode::Source);
  draw.PopClip();
  EXPECT_TRUE(Untouched());
  draw.FillTarget(Color(0, 1, 0, 1), BlendMode::Source);
  EXPECT_EQ(target->ArgbAt(63, 31), kFillGreen);
}

}  // namespace
}  // namespace bw
