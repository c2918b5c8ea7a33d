/*
 * Checks how SVG files become textures, directly and through a cache. A small drawing with known
 * colours in known places is written to a temporary directory, rasterised at several scales or
 * boxes, and probed at single pixels, so a wrong size, offset or stretch shows up as a wrong
 * colour. The cache tests compare texture pointers and the running raster count to tell a hit from
 * fresh work. Their order of calls matters, because each expected count builds on the requests
 * before it. The last part feeds bad files and bad scales and expects errors, not textures.
 */
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "platform/render/SvgRaster.h"

namespace bw {
namespace {

// Left half red, right half opaque blue, with a transparent band at the bottom quarter.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">
  <rect x="0" y="0" width="20" height="15" fill="#FF0000"/>
  <rect x="20" y="0" width="20" height="15" fill="#0000FF"/>
</svg>)";

// SetUp writes the drawing before each test, and GoogleTest builds a new fixture per test, so a
// file one test adds or changes is not seen by another.
class SvgRasterTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteText(dir / "halves.svg", kHalves); }
  test::TempDir dir;
};

TEST_F(SvgRasterTest, ViewBoxGivesTheSizeAndScaleMultipliesIt) {
  EXPECT_EQ(SvgIntrinsicSize(dir / "halves.svg").value(), Vec2(40, 20));
  for (float scale : {1.0f, 2.0f, 0.5f}) {
    Result<TexturePtr> t = RasteriseSvg(dir / "halves.svg", scale);
    ASSERT_TRUE(t.ok()) << t.message();
    const Texture& tex = **t;
    ASSERT_EQ(tex.Width(), int(40 * scale));
    ASSERT_EQ(tex.Height(), int(20 * scale));
    // The probes scale with the raster and stay clear of the colour edges: at scale 0.5 the
    // texture is 20x10 and the red probe is pixel (2, 2), well inside the 10 by 7.5 red area.
    EXPECT_EQ(tex.ArgbAt(int(5 * scale), int(5 * scale)), 0xFFFF0000u) << scale;
    EXPECT_EQ(tex.ArgbAt(int(35 * scale), int(5 * scale)), 0xFF0000FFu) << scale;
    EXPECT_EQ(tex.ArgbAt(int(20 * scale), tex.Height() - 1), 0u) << "outside the drawing stays transparent";
  }
}

TEST_F(SvgRasterTest, PixelWidthAndHeightWinOverTheViewBox) {
  test::WriteText(dir / "sized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="10"
      viewBox="0 0 3 1"><rect width="3" height="1" fill="#00FF00"/></svg>)");
  // The width and height attributes give 30x10, not the viewBox's 3x1. The drawing is stretched
  // ten times to fill that, then 1.5 times more for a 45x15 raster.
  EXPECT_EQ(SvgIntrinsicSize(dir / "sized.svg").value(), Vec2(30, 10));
  TexturePtr t = RasteriseSvg(dir / "sized.svg", 1.5f).value();
  EXPECT_EQ(t->Width(), 45);
  EXPECT_EQ(t->Height(), 15);
  // The last pixel of the last row is green only if the drawing was stretched over the full
  // raster.
  EXPECT_EQ(t->ArgbAt(44, 14), 0xFF00FF00u);
}

TEST_F(SvgRasterTest, ToSizeKeepsAspectAndCentres) {
  // 40x20 art in a 40x40 box: drawn 40x20, centred vertically (rows 10..30).
  TexturePtr t = RasteriseSvgToSize(dir / "halves.svg", PixelSize{40, 40}).value();
  // Row 5 is above the art, which starts at row 10. Row 12 is art row 2, row 24 is art row 14, the
  // last coloured one, and row 27 is art row 17, in the drawing's own transparent band.
  EXPECT_EQ(t->ArgbAt(5, 5), 0u);
  EXPECT_EQ(t->ArgbAt(5, 12), 0xFFFF0000u);
  EXPECT_EQ(t->ArgbAt(35, 24), 0xFF0000FFu);
  EXPECT_EQ(t->ArgbAt(35, 27), 0u);
}

TEST_F(SvgRasterTest, CacheRasterisesEachFileAndSizeOnce) {
  SvgCache cache;
  TexturePtr a = cache.GetScaled(dir / "halves.svg", 2).value();
  TexturePtr b = cache.Get(dir / "halves.svg", PixelSize{80, 40}).value();
  TexturePtr c = cache.GetScaled(dir / "./halves.svg", 2).value();
  EXPECT_EQ(a.get(), b.get()) << "scale 2 and 80x40 are the same pixel size";
  EXPECT_EQ(a.get(), c.get()) << "the same file by another spelling";
  EXPECT_EQ(cache.RasteriseCount(), 1);

  TexturePtr small = cache.GetScaled(dir / "halves.svg", 1).value();
  EXPECT_NE(small.get(), a.get());
  EXPECT_EQ(small->Width(), 40);
  EXPECT_EQ(cache.RasteriseCount(), 2);
  EXPECT_EQ(cache.Count(), 2u);

  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(a->Width(), 80) << "textures in use outlive the cache entry";
  // Holding a keeps its address in use, so a different pointer here proves a new texture. Clear
  // drops the entries but leaves the raster count running, hence 3 below.
  EXPECT_NE(cache.GetScaled(dir / "halves.svg", 2).value().get(), a.get());
  EXPECT_EQ(cache.RasteriseCount(), 3);
}

TEST_F(SvgRasterTest, CacheForgetsTheLeastRecentlyUsedPastItsBudget) {
  // Budget for two 40x20 textures (3,200 bytes each) but not three.
  SvgCache cache(7000);
  TexturePtr first = cache.Get(dir / "halves.svg", PixelSize{40, 20}).value();
  cache.Get(dir / "halves.svg", PixelSize{40, 21}).value();
  cache.Get(dir / "halves.svg", PixelSize{40, 20}).value();  // first is now the most recent
  // The sizes take 3,200, 3,360 and 3,520 bytes. The first two fit together (6,560), the third
  // would make 10,080, and dropping 40x21 leaves 6,720.
  cache.Get(dir / "halves.svg", PixelSize{40, 22}).value();  // evicts 40x21
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_LE(cache.Bytes(), 7000u);
  EXPECT_EQ(cache.RasteriseCount(), 3);
  // A hit returns the very same texture and leaves the count at 3, which shows that the earlier
  // repeat request refreshed this entry's place in the eviction order.
  EXPECT_EQ(cache.Get(dir / "halves.svg", PixelSize{40, 20}).value().get(), first.get());
  EXPECT_EQ(cache.RasteriseCount(), 3);
  cache.Get(dir / "halves.svg", PixelSize{40, 21}).value();
  EXPECT_EQ(cache.RasteriseCount(), 4) << "an evicted size is rasterised again";

  // The 80x40 raster needs 12,800 bytes against a budget of 10, yet it stays as the single entry:
  // eviction does not remove the texture just made.
  SvgCache tiny(10);
  EXPECT_TRUE(tiny.GetScaled(dir / "halves.svg", 2).ok()) << "one texture over the budget is still served";
  EXPECT_EQ(tiny.Count(), 1u);
}

// One rejected input. The name also becomes the test's name suffix, so it must be unique and use
// only letters, digits and underscores.
struct BadSvg {
  const char* name;
  const char* content;  // null: the file does not exist
  const char* messagePart;
};

class SvgRejects : public ::testing::TestWithParam<BadSvg> {};

TEST_P(SvgRejects, WithAMessageAndNothingCached) {
  test::TempDir dir;
  std::filesystem::path file = dir / "art.svg";
  if (GetParam().content) test::WriteText(file, GetParam().content);
  SvgCache cache;
  Result<TexturePtr> t = cache.GetScaled(file, 1);
  ASSERT_FALSE(t.ok());
  EXPECT_NE(t.message().find(GetParam().messagePart), std::string::npos) << t.message();
  EXPECT_NE(t.message().find("art.svg"), std::string::npos) << t.message();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_FALSE(RasteriseSvg(file, 1).ok());

  // Fixing the file makes the same cache succeed.
  test::WriteText(file, kHalves);
  EXPECT_TRUE(cache.GetScaled(file, 1).ok());
}

INSTANTIATE_TEST_SUITE_P(
    Svg, SvgRejects,
    ::testing::Values(
        BadSvg{"missing", nullptr, "not found"},
        BadSvg{"broken_xml", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"><rect",
               "cannot read SVG"},
        BadSvg{"not_svg", "hello, world", "cannot read SVG"},
        BadSvg{"no_size", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>",
               "no size"},
        BadSvg{"huge", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 90000 10\"/>", "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgRaster, RejectsBadScaleAndSize) {
  test::TempDir dir;
  test::WriteText(dir / "a.svg", kHalves);
  EXPECT_FALSE(RasteriseSvg(dir / "a.svg", 0).ok());
  EXPECT_FALSE(RasteriseSvg(dir / "a.svg", -1).ok());
  EXPECT_FALSE(RasteriseSvgToSize(dir / "a.svg", PixelSize{0, 10}).ok());
  SvgCache cache;
  // NaN compares false with everything, so a plain "scale <= 0" test would let it through; it
  // needs its own case.
  EXPECT_FALSE(cache.GetScaled(dir / "a.svg", std::numeric_limits<float>::quiet_NaN()).ok());
}

}  // namespace
}  // namespace bw
