/*
 * Pins down what the compositor draws, pixel by pixel: sprites, tints, masks, shapes, gradients,
 * lines, clips and text. Most tests draw small made-up textures onto a clear target and read back
 * chosen pixels on both sides of an edge, so a shift of one pixel shows. The draw statistics tell
 * which path a sprite took, which the pixels alone may not reveal. Bad input has to leave the
 * target as it was and the compositor still able to draw, and repeating the same calls must give
 * the same image.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../../support/TempDir.h"
#include "platform/base/Log.h"
#include "platform/render/Compositor.h"

namespace bw {
namespace {

// Written as 0xAARRGGBB. Being opaque, they are the same straight or premultiplied.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

// `argb` is stored as given, so translucent colours must be passed premultiplied. An A8 texture
// keeps just the alpha byte: 0x80000000 becomes a coverage of 128.
TexturePtr Solid(int w, int h, uint32_t argb, PixelFormat format = PixelFormat::ARGB32) {
  TexturePtr t = Texture::Create(w, h, format).value();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (format == PixelFormat::A8) {
        t->SetAlpha(x, y, PixelA(argb));
      } else {
        t->SetArgb(x, y, argb);
      }
    }
  t->MarkDirty();
  return t;
}

// Every pixel different, so a shift or a flip by one pixel shows.
TexturePtr Numbered(int w, int h) {
  // Red is 16x and green 16y, so (3, 2) is 0xFF302040. Sizes up to 16 x 16 fit a byte (15 * 16 =
  // 240); beyond that a value would run into the next channel.
  TexturePtr t = Texture::Create(w, h).value();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetArgb(x, y, 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40);
  t->MarkDirty();
  return t;
}

// Shift 24 is alpha, 16 red, 8 green and 0 blue.
int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

class CompositorTest : public ::testing::Test {
 protected:
  // `target` must be declared before `draw`, which is constructed from it.
  CompositorTest() : target(Texture::Create(128, 64).value()), draw(target) {}
  TexturePtr target;
  Compositor draw;
};

TEST_F(CompositorTest, TranslationSnapsToWholePixelsAndCopiesExactly) {
  TexturePtr art = Numbered(8, 8);
  // The x of 10.4 rounds to 10 and the y of 20.6 to 21.
  draw.DrawSprite(Sprite::FromTexture(art), Affine::Translate({10.4f, 20.6f}));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(target->ArgbAt(10 + x, 21 + y), art->ArgbAt(x, y)) << x << "," << y;
  // The pixels left of, right of and above the 8 x 8 copy stay clear, so the edges were not
  // softened.
  EXPECT_EQ(target->ArgbAt(9, 21), 0u);
  EXPECT_EQ(target->ArgbAt(18, 21), 0u);
  EXPECT_EQ(target->ArgbAt(10, 20), 0u);

  // Halves round up, the same everywhere.
  draw.DrawSprite(Sprite::FromTexture(art), Affine::Translate({30.5f, 40.5f}));
  EXPECT_EQ(target->ArgbAt(31, 41), art->ArgbAt(0, 0));
  EXPECT_EQ(target->ArgbAt(30, 41), 0u);

  // A mirror flip and a scale of 1 within float noise stay on the exact path.
  draw.DrawSprite(Sprite::FromTexture(art), Affine{-1, 0, 0, 1.000001f, 60, 5});
  // With x scaled by -1 and moved by 60, source column 0 covers 59 to 60 and lands in pixel 59;
  // later columns run leftwards.
  for (int x = 0; x < 8; ++x) ASSERT_EQ(target->ArgbAt(59 - x, 5), art->ArgbAt(x, 0)) << x;
  // The counters prove that all three draws took the whole-pixel path; a filtered draw could
  // happen to give the same pixels.
  EXPECT_EQ(draw.GetStats().snappedSprites, 3);
  EXPECT_EQ(draw.GetStats().filteredSprites, 0);
}

TEST_F(CompositorTest, SourceOverPremultipliedAndLaterDrawsOnTop) {
  draw.Clear(Color(0, 0, 1, 1));
  draw.DrawSprite(Sprite::FromTexture(Solid(4, 4, 0x80800000u)), Affine::Translate({0, 0}));
  // Half red over blue: red 0x80 + blue 0xFF * (1 - 0x80/0xFF).
  EXPECT_EQ(target->ArgbAt(1, 1), 0xFF80007Fu);

  // Red covers x 20-23 and green 22-25, so 21 is red alone, 22 is shared and 26 is background.
  draw.DrawSprite(Sprite::FromTexture(Solid(4, 4, kRed)), Affine::Translate({20, 0}));
  draw.DrawSprite(Sprite::FromTexture(Solid(4, 4, kGreen)), Affine::Translate({22, 0}));
  EXPECT_EQ(target->ArgbAt(21, 1), kRed);
  EXPECT_EQ(target->ArgbAt(22, 1), kGreen) << "the later sprite covers the earlier one";
  EXPECT_EQ(target->ArgbAt(26, 1), kBlue);
}

struct TintCase {
  const char* name;
  Color tint;
  float alpha;
  uint32_t expected;  // the white sprite over a transparent target
  bool tintedCopy;
};

// WithParamInterface adds the parameter without a second testing::Test base, since CompositorTest
// already has one.
class Tints : public CompositorTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(Tints, MultiplyColourAndAlpha) {
  const TintCase& c = GetParam();
  draw.DrawSprite(Sprite::FromTexture(Solid(4, 4, kWhite)), Affine::Translate({3, 3}), c.tint, c.alpha);
  EXPECT_EQ(target->ArgbAt(4, 4), c.expected) << std::hex << target->ArgbAt(4, 4);
  // The counter separates tints that change colour from those that are only an opacity. The latter
  // need no recoloured copy of the sprite.
  EXPECT_EQ(draw.GetStats().tintedSprites, c.tintedCopy ? 1 : 0) << "white tints need no extra pass";
}

// For "pink_half" the opacity of 0.5 gives alpha and red 0x80, and green and blue 0.5 * 0.5 =
// 0.25, or 0x40. An invisible tint and a NaN alpha both draw nothing, and the invisible one makes
// no tinted copy although its colour is red.
INSTANTIATE_TEST_SUITE_P(
    Compositor, Tints,
    ::testing::Values(TintCase{"white", Color::White(), 1, kWhite, false},
                      TintCase{"global_alpha", Color::White(), 0.5f, 0x80808080u, false},
                      TintCase{"tint_alpha", Color(1, 1, 1, 0.5f), 1, 0x80808080u, false},
                      TintCase{"red", Color(1, 0, 0, 1), 1, kRed, true},
                      TintCase{"pink_half", Color(1, 0.5f, 0.5f, 1), 0.5f, 0x80804040u, true},
                      TintCase{"invisible", Color(1, 0, 0, 0), 1, 0u, false},
                      TintCase{"nan_alpha", Color::White(), std::numeric_limits<float>::quiet_NaN(), 0u,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositorTest, RotationAndScaleSampleBilinearly) {
  // 16x16 green with a red 4x4 corner at the top-left.
  TexturePtr art = Solid(16, 16, kGreen);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) art->SetArgb(x, y, kRed);
  art->MarkDirty();
  // A quarter turn about the sprite centre, placed at (32, 32). In y-down pixels +90 degrees
  // turns clockwise: the top-left corner ends at the top-right.
  Affine m = Affine::Translate({32, 32}) * Affine::RotateDeg(90) * Affine::Translate({-8, -8});
  // Traced for the red corner: its middle (2, 2) moves to (-6, -6), turns to (6, -6) and lands at
  // (38, 26). The other two points checked come from source points near (2, 14) and (13, 2), both
  // green.
  draw.DrawSprite(Sprite::FromTexture(art), m);
  EXPECT_GT(Channel(target->ArgbAt(38, 26), 16), 250);
  EXPECT_GT(Channel(target->ArgbAt(26, 26), 8), 250);
  EXPECT_GT(Channel(target->ArgbAt(38, 37), 8), 250);
  EXPECT_EQ(target->ArgbAt(45, 32), 0u) << "nothing outside the turned sprite";
  EXPECT_EQ(draw.GetStats().filteredSprites, 1);

  // Twice the size: 32 pixels wide, the red corner 8 pixels, a soft edge between.
  draw.DrawSprite(Sprite::FromTexture(art), Affine::Translate({70, 10}) * Affine::Scale({2, 2}));
  // The sprite covers x 70 to 102 and its red corner 70 to 78.
  EXPECT_EQ(target->ArgbAt(73, 13), kRed);
  EXPECT_EQ(target->ArgbAt(100, 40), kGreen);
  // The centre of pixel 78 maps back to source x 4.25, between the texel centres 3.5 (red) and 4.5
  // (green), so both colours must be present.
  uint32_t edge = target->ArgbAt(78, 13);  // where red meets green
  EXPECT_GT(Channel(edge, 16), 0);
  EXPECT_GT(Channel(edge, 8), 0);
  EXPECT_EQ(target->ArgbAt(103, 13), 0u);
}

TEST_F(CompositorTest, AtlasRectsNeverBleedTheirNeighbours) {
  TexturePtr atlas = Solid(16, 8, kGreen);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) atlas->SetArgb(x, y, kRed);
  atlas->MarkDirty();
  Sprite right = Sprite::FromTexture(atlas);
  // The green half, whose left edge touches the red half of the atlas.
  right.rect = {8, 0, 8, 8};
  draw.DrawSprite(right, Affine::Translate({2, 2}));
  EXPECT_EQ(target->ArgbAt(2, 2), kGreen);
  EXPECT_EQ(target->ArgbAt(10, 2), 0u) << "only the rect is drawn";
  draw.DrawSprite(right, Affine::Translate({60, 30}) * Affine::RotateDeg(33) * Affine::Scale({2.5f, 2.5f}));
  // Filtering at the rect's left edge would mix in red if it read one texel beyond the rect. The
  // target held no red before, so a single red value anywhere is a leak.
  for (int y = 0; y < target->Height(); ++y)
    for (int x = 0; x < target->Width(); ++x)
      ASSERT_EQ(Channel(target->ArgbAt(x, y), 16), 0) << x << "," << y;
}

TEST_F(CompositorTest, MaskedSpriteShowsThroughAMaskOfAnyResolution) {
  TexturePtr art = Solid(32, 32, kWhite);
  // 8x8 mask: left half fully on, right half off; it spans the whole 32x32 sprite.
  TexturePtr mask = Solid(8, 8, 0, PixelFormat::A8);
  // One mask texel covers 4 x 4 sprite pixels, so the step from on to off falls at x = 16.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) mask->SetAlpha(x, y, 255);
  mask->MarkDirty();
  draw.DrawMaskedSprite(Sprite::FromTexture(art), *mask, Affine::Translate({0, 0}));
  EXPECT_EQ(target->ArgbAt(4, 16), kWhite);
  EXPECT_EQ(target->ArgbAt(12, 30), kWhite);
  EXPECT_EQ(target->ArgbAt(28, 16), 0u);
  // The centre of pixel 16 is at mask x 4.125, between the last full texel centre (3.5) and the
  // first empty one (4.5), so its coverage is partial.
  uint8_t middle = target->AlphaAt(16, 16);
  EXPECT_GT(middle, 0);
  EXPECT_LT(middle, 255) << "a scaled mask is sampled smoothly";

  // Same size mask on the whole-pixel path: exact coverage, with tint and alpha.
  TexturePtr exact = Solid(32, 32, 0x80000000u, PixelFormat::A8);
  draw.DrawMaskedSprite(Sprite::FromTexture(art), *exact, Affine::Translate({64, 0}), Color(1, 0, 0, 1),
                        0.5f);
  // Coverage 0x80 times opacity 0.5 is 0x40, and the red tint leaves that value in alpha and red
  // alone.
  EXPECT_EQ(target->ArgbAt(70, 10), 0x40400000u);
}

TEST_F(CompositorTest, A8SpritesDrawTheirCoverageInTheTint) {
  TexturePtr coverage = Solid(4, 4, 0xFF000000u, PixelFormat::A8);
  draw.DrawSprite(Sprite::FromTexture(coverage), Affine::Translate({1, 1}), Color(0, 0, 1, 1));
  // The coverage texture has no colour of its own, so with full coverage the result is exactly the
  // tint.
  EXPECT_EQ(target->ArgbAt(2, 2), kBlue);
}

TEST(Compositor, DrawsIntoA8MasksKeepingOnlyCoverage) {
  TexturePtr mask = Texture::Create(16, 16, PixelFormat::A8).value();
  Compositor draw(mask);
  // The rect covers x 0-5 and the sprite 4-7, so x = 5 gets both. There the sum is 128 + 128 * (1
  // - 128/255), about 192.
  draw.FillRect({0, 0, 6, 16}, Color(1, 0, 0, 0.5f));
  draw.DrawSprite(Sprite::FromTexture(Solid(4, 4, 0x80808080u)), Affine::Translate({4, 0}));
  EXPECT_EQ(mask->AlphaAt(1, 1), 128);
  EXPECT_EQ(mask->AlphaAt(5, 1), 128 + 64) << "half over half";
  EXPECT_EQ(mask->AlphaAt(7, 1), 128);
  EXPECT_EQ(mask->AlphaAt(12, 1), 0);
}

TEST_F(CompositorTest, RectsRoundedRectsAndGradients) {
  draw.FillRect({10, 10, 20, 10}, Color(1, 0, 0, 1));
  // The rect covers x 10-29 and y 10-19: its right and bottom edges, 30 and 20, are the first
  // pixels outside.
  EXPECT_EQ(target->ArgbAt(10, 10), kRed);
  EXPECT_EQ(target->ArgbAt(29, 19), kRed);
  EXPECT_EQ(target->ArgbAt(30, 10), 0u);
  EXPECT_EQ(target->ArgbAt(10, 20), 0u);

  draw.FillRoundedRect({40, 0, 40, 40}, 12, Color(0, 1, 0, 1));
  // The corner's arc is centred at (52, 12). The middle of pixel (40, 0) is about 16.3 away, well
  // beyond the radius of 12, so not even a soft edge reaches it.
  EXPECT_EQ(target->ArgbAt(40, 0), 0u) << "corner cut";
  EXPECT_EQ(target->ArgbAt(79, 39), 0u);
  EXPECT_EQ(target->ArgbAt(60, 0), kGreen);
  EXPECT_EQ(target->ArgbAt(40, 20), kGreen);

  draw.FillRect({0, 44, 128, 20},
                Gradient::Linear({0, 0}, {128, 0}, {{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 1)}}));
  EXPECT_GT(Channel(target->ArgbAt(1, 50), 16), 250);
  EXPECT_GT(Channel(target->ArgbAt(126, 50), 0), 250);
  // The centre of pixel 64 is 64.5/128 along, just past half way, so red is about 126 and blue
  // about 129, both within the tolerance.
  uint32_t mid = target->ArgbAt(64, 50);
  EXPECT_NEAR(Channel(mid, 16), 128, 4);
  EXPECT_NEAR(Channel(mid, 0), 128, 4);

  // A transformed rect: scaled about the origin.
  draw.Clear();
  // The scale applies before the move: 10 x 10 becomes 30 x 20 and covers x 50-79, y 20-39.
  draw.FillRect({0, 0, 10, 10}, Color(1, 1, 1, 1), Affine::Translate({50, 20}) * Affine::Scale({3, 2}));
  EXPECT_EQ(target->ArgbAt(79, 39), kWhite);
  EXPECT_EQ(target->ArgbAt(80, 39), 0u);
  EXPECT_EQ(target->ArgbAt(79, 40), 0u);
}

// Sum of coverage down one column: the drawn thickness there, in pixels.
float Thickness(const Texture& t, int x) {
  // A partly covered edge pixel adds its fraction, so antialiased widths can be measured: 18 full
  // pixels and two at alpha 51 give 18.4.
  float sum = 0;
  for (int y = 0; y < t.Height(); ++y) sum += t.AlphaAt(x, y) / 255.0f;
  return sum;
}

TEST_F(CompositorTest, LineStripTapersAndNeverDoublesAlpha) {
  std::vector<Vec2> points = {{14, 32}, {64, 32}, {114, 32}};
  LineStyle style;
  style.startWidth = 20;
  style.endWidth = 4;
  draw.DrawLineStrip(points, style);
  // The width falls from 20 to 4 over the 100 pixels from x = 14 to 114. A tenth of the way along
  // it is 18.4, half way 12, and at nine tenths 5.6.
  EXPECT_NEAR(Thickness(*target, 24), 20 - 16 * 0.1f, 0.6f);
  EXPECT_NEAR(Thickness(*target, 64), 12, 0.6f);
  EXPECT_NEAR(Thickness(*target, 104), 4 + 16 * 0.1f, 0.6f);
  // The cap reaches 10 pixels left of x = 14, to x = 4, so 6 is covered and 2 is not.
  EXPECT_EQ(target->AlphaAt(6, 32), 255) << "round start cap of radius 10";
  EXPECT_EQ(target->AlphaAt(2, 32), 0);

  // Doubling back over itself with half alpha stays half alpha.
  draw.Clear();
  std::vector<Vec2> back = {{10, 32}, {80, 32}, {20, 34}, {90, 30}};
  style = LineStyle{};
  style.startWidth = style.endWidth = 10;
  style.color = Color(1, 1, 1, 0.5f);
  draw.DrawLineStrip(back, style);
  // All three segments pass over (50, 32). Blending them one after another would raise alpha from
  // 128 to 192 and then about 224, so the strip has to be painted as one shape.
  EXPECT_EQ(target->ArgbAt(50, 32), 0x80808080u);
}

TEST_F(CompositorTest, TexturedLineStripMapsVAcrossAndRepeatsAlong) {
  // Top half red, bottom half blue; v = 0 is the left of the direction of travel.
  TexturePtr tex = Solid(2, 8, kBlue);
  for (int y = 0; y < 4; ++y) tex->SetArgb(0, y, kRed), tex->SetArgb(1, y, kRed);
  tex->MarkDirty();
  LineStyle style;
  style.startWidth = style.endWidth = 16;
  style.texture = tex;
  std::vector<Vec2> rightwards = {{10, 20}, {110, 20}};
  draw.DrawLineStrip(rightwards, style);
  // Moving right, the left side is up.
  EXPECT_GT(Channel(target->ArgbAt(60, 14), 16), 200);
  EXPECT_EQ(Channel(target->ArgbAt(60, 14), 0), 0);
  EXPECT_GT(Channel(target->ArgbAt(60, 26), 0), 200);
  EXPECT_EQ(target->AlphaAt(60, 20 - 9), 0) << "nothing outside the line's width";

  // Tinted white texture along a second line: colour multiplies the texture.
  TexturePtr white = Solid(4, 4, kWhite);
  style.texture = white;
  style.color = Color(0, 1, 0, 1);
  std::vector<Vec2> lower = {{10, 48}, {110, 48}};
  draw.DrawLineStrip(lower, style);
  EXPECT_EQ(target->ArgbAt(60, 48), kGreen);
}

TEST_F(CompositorTest, ClipsNestAndPop) {
  // The clips cover x 10-50, y 10-50 and x 30-130, y 0-20, so together they leave x 30-50, y
  // 10-20.
  draw.PushClip({10, 10, 40, 40});
  draw.PushClip({30, 0, 100, 20});
  draw.FillRect({0, 0, 128, 64}, Color(1, 0, 0, 1));
  draw.PopClip();
  EXPECT_EQ(target->ArgbAt(35, 15), kRed);
  EXPECT_EQ(target->ArgbAt(20, 15), 0u);
  EXPECT_EQ(target->ArgbAt(35, 25), 0u);
  // After one pop the first clip must still hold, so (20, 40) is painted and (60, 40) is not.
  draw.FillRect({0, 0, 128, 64}, Color(0, 1, 0, 1));
  EXPECT_EQ(target->ArgbAt(20, 40), kGreen);
  EXPECT_EQ(target->ArgbAt(60, 40), 0u);
  draw.PopClip();
  draw.PopClip();  // unbalanced: ignored
  draw.FillRect({100, 50, 4, 4}, Color(0, 0, 1, 1));
  EXPECT_EQ(target->ArgbAt(101, 51), kBlue);
}

TEST_F(CompositorTest, BadInputDrawsNothingAndLeavesTheCompositorWorking) {
  // Cleared first so that the log check below sees the messages of this test alone.
  Log::ClearLines();
  TexturePtr art = Solid(4, 4, kRed);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  draw.DrawSprite(Sprite{}, Affine::Translate({1, 1}));
  draw.DrawSprite(Sprite::FromTexture(art), Affine::Scale({0, 1}));
  draw.DrawSprite(Sprite::FromTexture(art), Affine{nan, 0, 0, 1, 0, 0});
  draw.DrawMaskedSprite(Sprite::FromTexture(art), *Solid(2, 2, 0, PixelFormat::A8), Affine::Scale({1, 0}));
  draw.FillRect({0, 0, 10, 10}, Color(1, 0, 0, 1), Affine::Scale({0, 0}));
  draw.FillRect({0, 0, nan, 10}, Color(1, 0, 0, 1));
  draw.FillRoundedRect({0, 0, 10, 10}, nan, Color(1, 0, 0, 1), Affine{1, 0, 0, 1, nan, 0});
  std::vector<Vec2> badLine = {{0, 0}, {nan, 3}};
  draw.DrawLineStrip(badLine, LineStyle{});
  Sprite outside = Sprite::FromTexture(art);
  outside.rect = {40, 40, 8, 8};  // entirely off the texture
  draw.DrawSprite(outside, Affine::Translate({0, 0}));
  draw.FillRect({0, 0, 10, 10}, Gradient::Linear({0, 0}, {1, 0}, {}));
  for (int y = 0; y < target->Height(); ++y)
    for (int x = 0; x < target->Width(); ++x) ASSERT_EQ(target->ArgbAt(x, y), 0u) << x << "," << y;
  // Ten bad calls are made but seven are counted, so this statistic does not cover each call that
  // is dropped. A change to how input is rejected may move the number.
  EXPECT_EQ(draw.GetStats().skipped, 7);
  EXPECT_FALSE(Log::Contains("drawing failed")) << "no bad input may reach cairo";

  // An error sticks to a cairo context and silences later drawing, so an ordinary sprite is the
  // proof that none occurred.
  draw.DrawSprite(Sprite::FromTexture(art), Affine::Translate({1, 1}));
  EXPECT_EQ(target->ArgbAt(1, 1), kRed);
}

class TextTest : public CompositorTest {
 protected:
  void SetUp() override {
    Result<std::shared_ptr<const Fonts>> loaded = Fonts::LoadFolder(BW_DEFAULT_FONTS);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use `fonts`
    // without checking it.
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    fonts = *loaded;
    draw.SetFonts(fonts);
  }
  std::shared_ptr<const Fonts> fonts;
};

TEST_F(TextTest, MeasuresBoldWiderAndScalesWithSize) {
  TextMetrics regular = fonts->Measure("Blushwork", 20);
  TextMetrics bold = fonts->Measure("Blushwork", 20, FontWeight::Bold);
  TextMetrics big = fonts->Measure("Blushwork", 40);
  EXPECT_GT(regular.advance, 60);
  // The bounds are wide because the exact width depends on the font's outlines; the closer checks
  // compare one measurement with another.
  EXPECT_LT(regular.advance, 140);
  EXPECT_GT(bold.advance, regular.advance * 1.05f);
  // Doubling the size should double the advance, and 0.02 leaves room for rounding of glyph
  // widths.
  EXPECT_NEAR(big.advance / regular.advance, 2.0f, 0.02f);
  EXPECT_NEAR(regular.ascent, 20 * 0.93f, 1.5f);  // DejaVu Sans ascent is 0.928 em
  EXPECT_GT(regular.descent, 0);
  EXPECT_GT(regular.lineHeight, regular.ascent + regular.descent - 0.01f);
  EXPECT_LT(regular.ink.y, 0) << "ink above the baseline";
  EXPECT_EQ(fonts->Measure("", 20).advance, 0);
  EXPECT_EQ(fonts->Measure("x", 0).advance, 0);
}

TEST_F(TextTest, DrawsInColourAtTheBaselineAndAdvancesAsMeasured) {
  TextStyle style{24, Color(1, 0, 0, 1), FontWeight::Bold};
  float advance = draw.DrawText("Hi!", {10, 40}, style);
  // The drawn advance must equal the measured one, so callers can lay out text from Measure alone.
  EXPECT_FLOAT_EQ(advance, fonts->Measure("Hi!", 24, FontWeight::Bold).advance);
  int inked = 0, below = 0, wrongColour = 0;
  for (int y = 0; y < target->Height(); ++y)
    for (int x = 0; x < target->Width(); ++x) {
      uint32_t p = target->ArgbAt(x, y);
      if (PixelA(p) == 0) continue;
      ++inked;
      // The baseline is at y = 40, and one row of slack is left for softened edges.
      below += y > 41;
      // Pure red in premultiplied form has red equal to alpha and no green or blue, even in
      // half-covered edge pixels.
      wrongColour += Channel(p, 8) != 0 || Channel(p, 0) != 0 || Channel(p, 16) != PixelA(p);
      EXPECT_GE(x, 10);
      EXPECT_LT(x, 10 + int(advance) + 1);
    }
  EXPECT_GT(inked, 100);
  EXPECT_EQ(below, 0) << "\"Hi!\" has no descenders";
  EXPECT_EQ(wrongColour, 0);
}

TEST_F(TextTest, InvalidUtf8IsRepairedNotFatal) {
  // 0xC3 starts a two-byte character but "(" cannot continue it, and 0xFF does not occur in UTF-8
  // at all.
  float advance = draw.DrawText("ok\xC3(\xFF", {4, 30}, TextStyle{20});
  EXPECT_GT(advance, fonts->Measure("ok", 20).advance);
  // Each broken byte counts as one replacement character, U+FFFD, and the "(" between them is
  // kept.
  EXPECT_EQ(fonts->Measure("ok\xC3(\xFF", 20).advance,
            fonts->Measure("ok\xEF\xBF\xBD(\xEF\xBF\xBD", 20).advance);
  EXPECT_EQ(draw.GetStats().skipped, 0);
  draw.FillRect({100, 50, 4, 4}, Color(0, 0, 1, 1));
  EXPECT_EQ(target->ArgbAt(101, 51), kBlue) << "drawing still works afterwards";
}

TEST(Fonts, MissingOrBrokenFilesAreErrors) {
  test::TempDir dir;
  Result<std::shared_ptr<const Fonts>> missing = Fonts::LoadFolder(dir.path());
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("DejaVuSans.ttf"), std::string::npos) << missing.message();
  // Both files now exist, so this failure comes from their contents and not from a missing name.
  test::WriteText(dir / "DejaVuSans.ttf", "not a font");
  test::WriteText(dir / "DejaVuSans-Bold.ttf", "not a font");
  EXPECT_FALSE(Fonts::LoadFolder(dir.path()).ok());

  TexturePtr target = Texture::Create(32, 32).value();
  Compositor noFonts(target);
  // Without fonts, drawing text returns an advance of 0 and leaves the target clear.
  EXPECT_EQ(noFonts.DrawText("hello", {0, 20}, TextStyle{}), 0);
  EXPECT_EQ(target->ArgbAt(5, 15), 0u);
}

TEST(Compositor, SameCallsGiveBitIdenticalFrames) {
  // Each call builds its own target, fonts and compositor, so nothing carries over from the first
  // frame to the second.
  auto frame = [] {
    TexturePtr target = Texture::Create(96, 96).value();
    Compositor draw(target, Fonts::LoadFolder(BW_DEFAULT_FONTS).value());
    draw.FillRect(
        {0, 0, 96, 96},
        Gradient::Radial({48, 48}, 60, {{0, Color(1, 0.9f, 0.9f, 1)}, {1, Color(0.9f, 0.6f, 0.7f, 1)}}));
    TexturePtr art = Numbered(16, 16);
    // The sprites are 10 pixels apart but about 21 wide before turning, so translucent neighbours
    // overlap and the result depends on draw order too. The angles run from 0 to 85 degrees.
    for (int i = 0; i < 6; ++i) {
      draw.DrawSprite(
          Sprite::FromTexture(art),
          Affine::TRS({20.0f + 10 * i, 40}, 17.0f * i, {1.3f, 0.8f}) * Affine::Translate({-8, -8}),
          Color(1, 0.7f, 0.8f, 1), 0.8f);
    }
    std::vector<Vec2> pts = {{5, 80}, {40, 70}, {90, 88}};
    LineStyle line;
    line.startWidth = 6, line.endWidth = 2, line.color = Color(0.3f, 0.1f, 0.3f, 0.7f);
    draw.DrawLineStrip(pts, line);
    draw.DrawText("Day 07", {8, 20}, TextStyle{16, Color(0.29f, 0.15f, 0.27f, 1), FontWeight::Bold});
    return target->ToImage();
  };
  // Compares the images exactly, with no tolerance, so a value that depends on earlier runs or on
  // uninitialised memory would show.
  EXPECT_EQ(frame(), frame());
}

}  // namespace
}  // namespace bw
