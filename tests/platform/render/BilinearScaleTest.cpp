/*
 * Checks that the scaling kernels give, byte for byte, the picture pixman gives. A seeded
 * generator rebuilds equal target pictures, so two compositors, one with its kernels switched off,
 * start from the same pixels and their results can be compared as raw bytes. The draw statistics
 * are read beside the pixels, because a draw that fell back to pixman would simply match itself.
 * Further tests split one draw into row bands on threads, call the kernels directly with maps they
 * refuse, and draw sprites that must stay on the pixman path.
 */
#include "platform/render/BilinearScale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Compositor.h"

namespace bw {
namespace {

// What a test picture holds: every pixel opaque, a mix of clear, opaque and translucent pixels, or
// opaque art with clear holes (the step layer's look, which takes the opaque and clear shortcuts).
enum class BilinearArt { Opaque, Mixed, Holes };

// Steps a linear congruential generator whose 32-bit overflow wraps by design. The low 8 bits are
// dropped because they repeat with short periods, which `% 4` in BilinearPixel would turn into a
// visible pattern.
uint32_t BilinearNext(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Returns a premultiplied ARGB pixel. In the Holes pattern blocks of 5 x 7 pixels are clear when
// their block numbers add up to a multiple of 4: x 0-4, y 0-6 is clear, and so is x 20-24 in those
// rows.
uint32_t BilinearPixel(uint32_t& state, BilinearArt art, int x, int y) {
  uint32_t a = 255;
  if (art == BilinearArt::Holes) {
    if (((x / 5) + (y / 7)) % 4 == 0) return 0;
  } else if (art == BilinearArt::Mixed) {
    const uint32_t pick = BilinearNext(state) % 4;
    // About a quarter of the pixels are clear, a quarter opaque and half have an alpha from 1 to
    // 254.
    a = pick == 0 ? 0 : pick == 1 ? 255 : 1 + BilinearNext(state) % 254;
  }
  if (a == 0) return 0;
  // Taking the remainder by a + 1 keeps each colour channel at or below alpha, as premultiplied
  // pixels require: with a = 100 a channel is 0 to 100.
  const uint32_t r = BilinearNext(state) % (a + 1), g = BilinearNext(state) % (a + 1), b = BilinearNext(state) % (a + 1);
  return a << 24 | r << 16 | g << 8 | b;
}

TexturePtr BilinearPicture(int w, int h, BilinearArt art, uint32_t seed) {
  TexturePtr t = Texture::Create(w, h).value();
  uint32_t state = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetArgb(x, y, BilinearPixel(state, art, x, y));
  t->MarkDirty();
  return t;
}

// Copies width * 4 bytes from each row, so padding between rows stays out of the comparison. It
// assumes four bytes a pixel, so an A8 texture must not be passed.
std::vector<uint8_t> BilinearBytes(const Texture& t) {
  std::vector<uint8_t> bytes;
  for (int y = 0; y < t.Height(); ++y) bytes.insert(bytes.end(), t.Row(y), t.Row(y) + size_t(t.Width()) * 4);
  return bytes;
}

// The first pixel where two same-sized textures differ, for the failure message.
std::string BilinearFirstDifference(const Texture& a, const Texture& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.ArgbAt(x, y) != b.ArgbAt(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "first difference at %d,%d: %08x (pixman) vs %08x", x, y, a.ArgbAt(x, y),
                      b.ArgbAt(x, y));
        return text;
      }
  return "none";
}

// One scaled draw: a source point x lands at x * sx + tx, and y likewise. The cases fill the
// fields by position, so a new field belongs at the end with a default, like the target size.
struct BilinearCase {
  const char* name;
  int sourceW, sourceH;
  Rect rect;  // of the source texture; empty: all of it
  float sx, sy, tx, ty;
  float alpha;
  std::vector<PixelRect> clip;  // none: unclipped
  BilinearArt art;
  int targetW = 150, targetH = 120;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name instead of
// a dump of its bytes.
void PrintTo(const BilinearCase& c, std::ostream* os) { *os << c.name; }

// Sets this machine lacks are left out, so their kernels go untested there instead of failing.
std::vector<SimdIsa> BilinearIsas() {
  std::vector<SimdIsa> isas;
  for (SimdIsa isa : {SimdIsa::Scalar, SimdIsa::Sse2, SimdIsa::Avx2})
    if (SimdIsaAvailable(isa)) isas.push_back(isa);
  return isas;
}

// Draws the case once through pixman and once through the kernels of `isa` onto copies of one
// picture; returns both targets.
std::pair<TexturePtr, TexturePtr> BilinearDrawBoth(const BilinearCase& c, std::optional<SimdIsa> isa,
                                                   int* kernelSprites) {
  // The seed follows from the size, so a case gets the same source on each run: 160 x 130 gives 7
  // + 4960 + 130 = 5097.
  TexturePtr source = BilinearPicture(c.sourceW, c.sourceH, c.art, 7u + uint32_t(c.sourceW * 31 + c.sourceH));
  Sprite sprite = Sprite::FromTexture(source);
  if (c.rect.width > 0) sprite.rect = c.rect;
  TexturePtr targets[2];
  for (int k = 0; k < 2; ++k) {
    // Both targets use seed 99, and the test builds its `before` picture the same way; a different
    // seed in one place would make the comparisons meaningless.
    targets[k] = BilinearPicture(c.targetW, c.targetH, BilinearArt::Mixed, 99);
    Compositor draw(targets[k]);
    // The first pass runs without kernels and is the reference; the second runs with `isa`.
    draw.SetScaledDrawKernels(k == 0 ? std::nullopt : isa);
    if (!c.clip.empty()) draw.PushClipRects(c.clip);
    draw.DrawSprite(sprite, Affine{c.sx, 0, 0, c.sy, c.tx, c.ty}, Color::White(), c.alpha);
    if (k == 1) *kernelSprites = draw.GetStats().kernelSprites;
    if (k == 0) {
      EXPECT_EQ(draw.GetStats().kernelSprites, 0);
    }
  }
  return {targets[0], targets[1]};
}

class BilinearScaleCases : public ::testing::TestWithParam<BilinearCase> {};

TEST_P(BilinearScaleCases, EveryInstructionSetGivesPixmansBytes) {
  const BilinearCase& c = GetParam();
  const std::vector<uint8_t> before = BilinearBytes(*BilinearPicture(c.targetW, c.targetH, BilinearArt::Mixed, 99));
  for (SimdIsa isa : BilinearIsas()) {
    int kernelSprites = 0;
    auto [pixman, ours] = BilinearDrawBoth(c, isa, &kernelSprites);
    // Without this check a declined draw would compare pixman with pixman and pass.
    EXPECT_EQ(kernelSprites, 1) << SimdIsaName(isa) << ": the draw was left to pixman";
    const std::vector<uint8_t> expected = BilinearBytes(*pixman);
    EXPECT_NE(expected, before) << "the case draws nothing";
    // Compared inside EXPECT_TRUE so that a failure names the first differing pixel and not a run
    // of bytes.
    EXPECT_TRUE(BilinearBytes(*ours) == expected) << SimdIsaName(isa) << ", " << BilinearFirstDifference(*pixman, *ours);
  }
}

// The rectangles hold left, top, right, bottom. The first two overlap at x 30-50, y 20-40, where
// translucent art blended once per rectangle would come out too strong.
const std::vector<PixelRect> kBilinearClips = {{10, 10, 50, 40}, {30, 20, 70, 60}, {60, 5, 100, 70}, {20, 80, 149, 110}};

// The cases vary scale, offset, source shape, clip and opacity. JustOffWholePixels stretches 140
// pixels to 140.042, which must still count as scaling. WholeFrameZoomingIn runs from -38.2 to 724
// * 1.1 - 38.2 = 758.2, so it covers the full 720 pixel width.
INSTANTIATE_TEST_SUITE_P(
    Draws, BilinearScaleCases,
    ::testing::Values(
        BilinearCase{"StepLayerZoomingOut", 160, 130, {}, 0.82f, 0.82f, 3.3f, -2.7f, 1, {}, BilinearArt::Opaque},
        BilinearCase{"StepLayerZoomingIn", 120, 100, {}, 1.22f, 1.22f, -5.6f, 1.4f, 1, {}, BilinearArt::Holes},
        BilinearCase{"StepLayerNearlyStill", 152, 122, {}, 0.991f, 1.007f, -1.37f, -0.61f, 1, {}, BilinearArt::Holes},
        BilinearCase{"Half", 200, 180, {}, 0.5f, 0.5f, 10.25f, 7.75f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"Double", 60, 50, {}, 2.0f, 2.0f, 0.5f, 0.5f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"ThirdAndFourfold", 300, 30, {}, 0.31f, 4.1f, 1.9f, -3.3f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"JustOffWholePixels", 140, 110, {}, 1.0003f, 0.9996f, 4.5f, 5.49f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"EachAxisItsOwnScale", 90, 70, {}, 1.37f, 0.71f, 12.9f, 30.1f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"OneColumn", 1, 40, {}, 3.3f, 1.1f, 20.2f, 10.7f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"OneRow", 45, 1, {}, 1.1f, 5.0f, 4.4f, 50.5f, 1, {}, BilinearArt::Opaque},
        BilinearCase{"OnePixel", 1, 1, {}, 7.5f, 7.5f, 33.3f, 44.4f, 1, {}, BilinearArt::Opaque},
        BilinearCase{"OddSizes", 13, 11, {}, 1.9f, 1.7f, 5.1f, 6.9f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"PartlyOffTheTarget", 100, 100, {}, 1.1f, 0.9f, -40.3f, 80.6f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"OffTheTopLeft", 100, 90, {}, 1.6f, 1.8f, -60.2f, -70.9f, 1, {}, BilinearArt::Holes},
        BilinearCase{"SeveralClipRectangles", 150, 120, {}, 0.93f, 1.04f, 2.2f, 3.3f, 1, kBilinearClips, BilinearArt::Mixed},
        BilinearCase{"PartClip", 140, 110, {}, 1.15f, 1.15f, -4.4f, -3.3f, 1, {{7, 9, 131, 93}}, BilinearArt::Holes},
        BilinearCase{"HalfOpacity", 120, 90, {}, 1.21f, 1.19f, 1.1f, 2.2f, 0.5f, {}, BilinearArt::Mixed},
        BilinearCase{"FaintAndClipped", 110, 100, {}, 0.83f, 0.87f, 9.9f, 8.8f, 0.13f, kBilinearClips, BilinearArt::Opaque},
        BilinearCase{"NearlyOpaque", 130, 100, {}, 1.05f, 1.1f, 0.3f, 0.7f, 0.997f, {}, BilinearArt::Holes},
        BilinearCase{"PartOfATexture", 80, 60, {7, 5, 50, 40}, 1.7f, 1.45f, 3.6f, 4.1f, 1, {}, BilinearArt::Mixed},
        BilinearCase{"WholeFrameZoomingOut", 724, 1282, {}, 0.9f, 0.9f, 36.4f, 63.9f, 1, {}, BilinearArt::Holes, 720, 1280},
        BilinearCase{"WholeFrameZoomingIn", 724, 1282, {}, 1.1f, 1.1f, -38.2f, -65.1f, 1, {}, BilinearArt::Opaque, 720,
                     1280}),
    [](const ::testing::TestParamInfo<BilinearCase>& info) { return std::string(info.param.name); });

// Banded composition: several compositors, each clipped to rows of its own, draw the same call at
// once; together they must give the one-thread picture.
TEST(BilinearScaleTest, BandsDrawnOnThreadsMatchOneDraw) {
  TexturePtr source = BilinearPicture(170, 150, BilinearArt::Mixed, 5);
  const Affine m{1.13f, 0, 0, 0.88f, -3.7f, 2.9f};
  TexturePtr whole = BilinearPicture(160, 150, BilinearArt::Mixed, 17);
  // Same seed as `whole`, so both start from equal pixels.
  TexturePtr banded = BilinearPicture(160, 150, BilinearArt::Mixed, 17);
  {
    Compositor draw(whole);
    draw.DrawSprite(Sprite::FromTexture(source), m, Color::White(), 0.8f);
    EXPECT_EQ(draw.GetStats().kernelSprites, 1);
  }
  std::vector<std::thread> threads;
  // Consecutive pairs are the bands: 37, 1, 52 and 60 rows, 150 in all. The single-row band tests
  // the smallest split.
  const int bands[] = {0, 37, 38, 90, 150};
  // Each thread has its own compositor but writes to the shared texture, which works because the
  // row ranges do not meet. `b` is captured by value since the loop goes on changing it.
  for (int b = 0; b + 1 < int(std::size(bands)); ++b)
    threads.emplace_back([&, b] {
      Compositor draw(banded);
      draw.SetMarksTarget(false);
      const PixelRect rows{0, bands[b], 160, bands[b + 1]};
      draw.PushClipRects({&rows, 1});
      draw.DrawSprite(Sprite::FromTexture(source), m, Color::White(), 0.8f);
    });
  // Joining comes before the pixels are read, and before the vector goes away, as destroying a
  // joinable std::thread ends the program.
  for (std::thread& t : threads) t.join();
  EXPECT_TRUE(BilinearBytes(*whole) == BilinearBytes(*banded)) << BilinearFirstDifference(*whole, *banded);
}

// The kernels decline what they do not take, and draw nothing then; the compositor draws those
// through pixman.
TEST(BilinearScaleTest, MapsOutsideWhatTheKernelsTakeAreDeclined) {
  TexturePtr source = BilinearPicture(20, 20, BilinearArt::Opaque, 3);
  TexturePtr target = BilinearPicture(30, 30, BilinearArt::Mixed, 4);
  const std::vector<uint8_t> before = BilinearBytes(*target);
  const BilinearSource from{source->Row(0), size_t(source->Stride()), 20, 20};
  const BilinearTarget to{target->MutableRow(0), size_t(target->Stride()), 30, 30};
  const PixelRect all{0, 0, 30, 30};
  for (SimdIsa isa : BilinearIsas()) {
    // These maps each spoil one value of the map accepted below: a zero first value, a negative
    // third, and a second so near INT32_MAX that adding 65536 would overflow. The fourth call has
    // a null source of no size.
    EXPECT_FALSE(DrawBilinearOver(from, {0, 0, 65536, 0}, 255, to, {&all, 1}, isa));
    EXPECT_FALSE(DrawBilinearOver(from, {65536, 0, -65536, 0}, 255, to, {&all, 1}, isa));
    EXPECT_FALSE(DrawBilinearOver(from, {65536, INT32_MAX - 10, 65536, 0}, 255, to, {&all, 1}, isa));
    EXPECT_FALSE(DrawBilinearOver({nullptr, 0, 0, 0}, {65536, 0, 65536, 0}, 255, to, {&all, 1}, isa));
    // Taken, but nothing to draw: rectangles off the target, or no opacity.
    const PixelRect off{40, 40, 60, 60};
    EXPECT_TRUE(DrawBilinearOver(from, {65536, 0, 65536, 0}, 255, to, {&off, 1}, isa));
    EXPECT_TRUE(DrawBilinearOver(from, {65536, 0, 65536, 0}, 0, to, {&all, 1}, isa));
  }
  // One check after the loop is enough, since a pixel written by an earlier call would still be
  // there.
  EXPECT_TRUE(BilinearBytes(*target) == before);
}

// Masked and rotated draws stay with pixman.
TEST(BilinearScaleTest, MaskedAndRotatedDrawsAreLeftToPixman) {
  TexturePtr source = BilinearPicture(40, 40, BilinearArt::Opaque, 8);
  TexturePtr mask = BilinearPicture(40, 40, BilinearArt::Mixed, 9);
  TexturePtr target = Texture::Create(64, 64).value();
  Compositor draw(target);
  draw.DrawMaskedSprite(Sprite::FromTexture(source), *mask, Affine{1.3f, 0, 0, 1.3f, 2.5f, 2.5f});
  draw.DrawSprite(Sprite::FromTexture(source), Affine::TRS({30, 30}, 17, {1.2f, 1.2f}));
  draw.DrawSprite(Sprite::FromTexture(source), Affine{-1.2f, 0, 0, 1.2f, 60.5f, 1.5f});
  // Three filtered sprites show that the masked, turned and mirrored draws were really drawn, and
  // not skipped or snapped to whole pixels.
  EXPECT_EQ(draw.GetStats().filteredSprites, 3);
  EXPECT_EQ(draw.GetStats().kernelSprites, 0);

  // A coverage-only target keeps one byte a pixel: the kernels write four.
  TexturePtr coverage = Texture::Create(64, 64, PixelFormat::A8).value();
  Compositor alphaOnly(coverage);
  alphaOnly.DrawSprite(Sprite::FromTexture(source), Affine{1.3f, 0, 0, 1.3f, 2.5f, 2.5f});
  EXPECT_EQ(alphaOnly.GetStats().kernelSprites, 0);
  // The sprite spans 2.5 to 54.5 in both directions, so (20, 20) is well inside it and must have
  // received coverage.
  EXPECT_GT(coverage->AlphaAt(20, 20), 0);
}

}  // namespace
}  // namespace bw
