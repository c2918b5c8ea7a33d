/*
 * Checks textures, their tinted copies, sprite geometry and the golden-picture comparison helper.
 * Pixels are written as packed premultiplied ARGB values and read back exactly, while sprite
 * positions are compared with a small tolerance. Code that writes pixels directly calls MarkDirty
 * afterwards, and the tint test relies on that to see a cached copy replaced. The golden test
 * works in a temporary directory and changes one environment variable, which it puts back at the
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "../../support/TempDir.h"
#include "Golden.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace bw {
namespace {

TEST(Texture, FormatsAreListedAndCreatable) {
  std::span<const PixelFormat> formats = SupportedFormats();
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats[0], PixelFormat::ARGB32);
  EXPECT_EQ(formats[1], PixelFormat::A8);
  for (PixelFormat f : formats) {
    Result<TexturePtr> t = Texture::Create(5, 3, f);
    ASSERT_TRUE(t.ok()) << FormatName(f) << ": " << t.message();
    EXPECT_EQ((*t)->Format(), f);
    EXPECT_EQ((*t)->Width(), 5);
    EXPECT_EQ((*t)->Height(), 3);
    // A row needs at least 5 bytes in A8 and 5 x 4 = 20 in ARGB32. The check is a lower bound
    // because rows may be padded.
    EXPECT_GE((*t)->Stride(), f == PixelFormat::A8 ? 5 : 20);
    EXPECT_EQ((*t)->ArgbAt(4, 2), 0u) << "new textures are transparent";
  }
  EXPECT_STREQ(FormatName(PixelFormat::A8), "A8");
}

TEST(Texture, RejectsImpossibleSizes) {
  // Zero and negative sides, and one pixel past the largest side, must be refused with an error
  // rather than give an empty or clamped texture.
  for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-1, 4}, {Texture::kMaxSide + 1, 1}}) {
    Result<TexturePtr> t = Texture::Create(w, h);
    ASSERT_FALSE(t.ok()) << w << "x" << h;
    EXPECT_NE(t.message().find("outside"), std::string::npos) << t.message();
  }
  EXPECT_FALSE(Texture::FromImage(Image()).ok());
}

TEST(Texture, RoundTripsImagesInBothFormats) {
  Image image(7, 3);  // odd width: A8 rows are padded to 8 bytes
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      image.Set(x, y, PackPremultiplied(uint8_t(x * 30), uint8_t(y * 80), 200, uint8_t(40 * x)));
  TexturePtr argb = Texture::FromImage(image).value();
  EXPECT_EQ(argb->ToImage(), image);
  EXPECT_EQ(argb->ArgbAt(6, 2), image.At(6, 2));

  TexturePtr mask = Texture::FromImage(image, PixelFormat::A8).value();
  // Only alpha survives in a mask: at x = 3 it is 40 x 3 = 120, which is 0x78. Premultiplied white
  // at that alpha repeats 0x78 in all four channels.
  EXPECT_EQ(mask->AlphaAt(3, 1), 120);
  // A mask reads back as white with its coverage as alpha.
  EXPECT_EQ(mask->ToImage().At(3, 1), 0x78787878u);
  mask->SetAlpha(0, 0, 255);
  EXPECT_EQ(mask->ArgbAt(0, 0), 0xFFFFFFFFu);
}

TEST(Texture, CopyIsIndependent) {
  TexturePtr a = Texture::Create(2, 2).value();
  a->Fill(Color(1, 0, 0, 1));
  TexturePtr b = a->Copy();
  b->SetArgb(0, 0, 0xFF00FF00u);
  b->MarkDirty();
  EXPECT_EQ(a->ArgbAt(0, 0), 0xFFFF0000u);
  EXPECT_EQ(b->ArgbAt(0, 0), 0xFF00FF00u);
  EXPECT_NE(a->Id(), b->Id());
}

TEST(Texture, TintedCopyMultipliesAndIsCachedUntilTheTextureChanges) {
  TexturePtr t = Texture::Create(4, 1).value();
  // Pixel 3 is left unset, so it stays clear and shows that tinting adds no colour to transparent
  // pixels.
  t->SetArgb(0, 0, 0xFFFFFFFFu);
  t->SetArgb(1, 0, 0x80808080u);  // white at half alpha
  t->SetArgb(2, 0, 0xFF204060u);
  t->MarkDirty();

  EXPECT_EQ(t->Tinted(Color::White()).get(), t.get()) << "white is free";
  std::shared_ptr<const Texture> pink = t->Tinted(Color(1, 0.5f, 0, 1));
  ASSERT_NE(pink.get(), t.get());
  // Half of 0xFF is 127.5 and rounds up to 0x80. The next pixel is already premultiplied, so its
  // green goes from 0x80 to 0x40 while its alpha stays.
  EXPECT_EQ(pink->ArgbAt(0, 0), 0xFFFF8000u);
  EXPECT_EQ(pink->ArgbAt(1, 0), 0x80804000u);
  EXPECT_EQ(pink->ArgbAt(2, 0), 0xFF202000u);
  EXPECT_EQ(pink->ArgbAt(3, 0), 0u);
  // Tint alpha scales every channel, so the result stays valid premultiplied colour.
  std::shared_ptr<const Texture> faded = t->Tinted(Color(1, 1, 1, 0.5f));
  EXPECT_EQ(faded->ArgbAt(0, 0), 0x80808080u);

  EXPECT_EQ(t->Tinted(Color(1, 0.5f, 0, 1)).get(), pink.get()) << "a steady tint is made once";
  t->SetArgb(0, 0, 0xFF0000FFu);
  t->MarkDirty();
  std::shared_ptr<const Texture> again = t->Tinted(Color(1, 0.5f, 0, 1));
  // pink is still held, so its address cannot be reused and the pointers differ only if a new copy
  // was made. The blue pixel times a tint without blue gives opaque black.
  EXPECT_NE(again.get(), pink.get()) << "a changed texture is tinted afresh";
  EXPECT_EQ(again->ArgbAt(0, 0), 0xFF000000u);
}

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Sprite, SizesAndPivotsFollowTheEngineConvention) {
  TexturePtr t = Texture::Create(200, 100).value();
  Sprite s = Sprite::FromTexture(t, 50);
  // At 50 pixels per unit, 200x100 pixels span 4x2 units. The default pivot is the centre, pixel
  // (100, 50).
  ExpectNear(s.WorldSize(), Vec2(4, 2));
  EXPECT_EQ(s.PivotPixels(), Vec2(100, 50));

  // Pivot (0,0) is the bottom-left corner: the bottom-left pixel corner lands on the origin and
  // the top edge is at +height in y-up world units.
  s.pivot = {0, 0};
  Affine m = s.LocalPixelsToWorld();
  // Pixel rows count downwards, so (0, 100) is the bottom-left corner and (200, 0) the top-right;
  // the transform flips y.
  ExpectNear(m.Apply({0, 100}), Vec2(0, 0));
  ExpectNear(m.Apply({200, 0}), Vec2(4, 2));
  EXPECT_EQ(s.LocalBounds(), (Rect{0, 0, 4, 2}));

  s.pivot = {1, 1};  // top-right
  ExpectNear(s.LocalPixelsToWorld().Apply({200, 0}), Vec2(0, 0));
  ExpectNear(s.LocalPixelsToWorld().Apply({0, 100}), Vec2(-4, -2));

  Sprite part = s;
  // The size follows the sprite's rect, not the whole texture: 100 pixels at 50 per unit is 2
  // units.
  part.rect = {50, 0, 100, 100};
  ExpectNear(part.WorldSize(), Vec2(2, 2));
  EXPECT_FALSE(Sprite{}.Valid());
}

// The golden helper itself: it must pass near-identical pictures and catch real changes.
TEST(Golden, ToleratesRoundingButCatchesChanges) {
  test::TempDir dir;
  Image golden(100, 100);
  golden.Fill(0xFF336699u);
  ASSERT_TRUE(WritePngFile(dir / "pic.png", golden).ok());

  Image nearly = golden;
  // Blue goes from 0x99 to 0x9C, a difference of 3.
  nearly.Set(5, 5, 0xFF33669Cu);  // within the channel tolerance
  nearly.Set(6, 6, 0xFF000000u);  // one pixel of 10000 off: within the share
  EXPECT_TRUE(test::CompareToGoldenFile(nearly, dir / "pic.png", dir / "out"));

  Image changed = golden;
  for (int x = 0; x < 100; ++x) changed.Set(x, 50, 0xFFFFFFFFu);  // a 1% line
  ::testing::AssertionResult r = test::CompareToGoldenFile(changed, dir / "pic.png", dir / "out");
  EXPECT_FALSE(r);
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "pic.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "pic.diff.png"));
  // The diff picture marks a changed pixel in opaque red; (3, 50) lies on the white line.
  EXPECT_EQ(ReadImageFile(dir / "out" / "pic.diff.png")->At(3, 50), 0xFFFF0000u);

  EXPECT_FALSE(test::CompareToGoldenFile(Image(100, 99), dir / "pic.png", dir / "out"));
  // A missing golden fails unless updating was asked for (which this test must not inherit).
  const char* update = std::getenv("BW_UPDATE_GOLDEN");
  // The value is copied before unsetenv, since the pointer from getenv may not stay valid after
  // the environment changes.
  std::string saved = update ? update : "";
  unsetenv("BW_UPDATE_GOLDEN");
  EXPECT_FALSE(test::CompareToGoldenFile(golden, dir / "missing.png", dir / "out"));
  // The actual picture is written to the output directory for inspection, but no golden is created
  // from it. These checks are EXPECTs, so a failure still reaches the line that restores the
  // variable.
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "missing.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.png"));
  if (update) setenv("BW_UPDATE_GOLDEN", saved.c_str(), 1);
}

}  // namespace
}  // namespace bw
