// The 8-bit mask with its running covered sum: exactness against a full recount, saturation,
// clipping, the alpha cut-off and brush scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/render/MaskStamp.h"

namespace bw {
namespace {

std::unique_ptr<CoverageMask> MakeMask(int w, int h) {
  auto made = CoverageMask::Create(w, h);
  EXPECT_TRUE(made.ok());
  return std::move(made).value();
}

TexturePtr SolidTexture(int w, int h, uint8_t alpha, PixelFormat format = PixelFormat::ARGB32) {
  TexturePtr t = Texture::Create(w, h, format).value();
  t->Fill(Color(1, 1, 1, alpha / 255.0f));
  return t;
}

int CountValue(const Texture& t, uint8_t value) {
  int n = 0;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) n += t.AlphaAt(x, y) == value;
  return n;
}

// A sprite-like source: alpha rising left to right, so the cut-off splits it in a known column.
TexturePtr RampSource(int w, int h) {
  TexturePtr t = Texture::Create(w, h, PixelFormat::A8).value();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetAlpha(x, y, uint8_t(x));
  t->MarkDirty();
  return t;
}

// Random stamps (hard and soft brushes, every operation, partly and wholly outside), fills,
// clears and copies: after every step the running sum equals a full recount. This is the test that
// catches an optimiser dropping the sum update, so it runs in every build.
TEST(CoverageMask, RunningSumEqualsFullRecountAfterRandomEdits) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    auto dim = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int w = dim(1, 70), h = dim(1, 50);
    auto mask = MakeMask(w, h);
    // A random sprite alpha decides which pixels count (some masks count everything).
    if (dim(0, 3) != 0) {
      TexturePtr source = Texture::Create(dim(1, 90), dim(1, 90), PixelFormat::A8).value();
      for (int y = 0; y < source->Height(); ++y)
        for (int x = 0; x < source->Width(); ++x)
          source->SetAlpha(x, y, uint8_t(dim(0, 3) == 0 ? 0 : dim(0, 255)));
      source->MarkDirty();
      mask->SetCountedFromAlpha(*source, Rect{0, 0, float(source->Width()), float(source->Height())}, 0.01f);
    }
    for (int step = 0; step < 40; ++step) {
      int kind = dim(0, 19);
      if (kind == 0) {
        mask->Fill();
      } else if (kind == 1) {
        mask->Clear();
      } else if (kind == 2) {
        TexturePtr src = Texture::Create(dim(1, 40), dim(1, 40), PixelFormat::A8).value();
        for (int y = 0; y < src->Height(); ++y)
          for (int x = 0; x < src->Width(); ++x) src->SetAlpha(x, y, uint8_t(dim(0, 255)));
        src->MarkDirty();
        mask->CopyAlphaFrom(*src, Rect{0, 0, float(src->Width()), float(src->Height())});
      } else {
        int bw = dim(1, 40), bh = dim(1, 40);
        ScaledBrush brush = ScaledBrush::Solid(bw, bh, uint8_t(dim(1, 255)));
        if (dim(0, 1)) {  // a soft brush: random values, zeros included
          TexturePtr img = Texture::Create(dim(1, 16), dim(1, 16), PixelFormat::A8).value();
          for (int y = 0; y < img->Height(); ++y)
            for (int x = 0; x < img->Width(); ++x) img->SetAlpha(x, y, uint8_t(dim(0, 255)));
          img->MarkDirty();
          brush = ScaledBrush::Build(*img, bw, bh).value();
        }
        const StampOp ops[] = {StampOp::Add, StampOp::ReverseSubtract, StampOp::Raise, StampOp::Lower};
        mask->Stamp(brush, dim(-bw - 10, w + 10), dim(-bh - 10, h + 10), ops[dim(0, 3)]);
      }
      ASSERT_EQ(mask->CoveredSum(), mask->RecountCoveredSum()) << "seed " << seed << " step " << step;
      ASSERT_LE(mask->CoveredSum(), mask->CountedPixels() * 255u);
    }
  }
}

// The exact sum with every instruction set the machine runs, painting's soft rule included.
TEST(CoverageMask, RunningSumStaysExactWithEveryInstructionSet) {
  const StampIsa before = CurrentStampIsa();
  for (StampIsa isa : {StampIsa::Scalar, StampIsa::Sse2, StampIsa::Avx2}) {
    if (!SetStampIsa(isa)) continue;
    std::mt19937 rng(11);
    auto dim = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto mask = MakeMask(97, 61);
    mask->SetCountedFromAlpha(*RampSource(97, 61), Rect{0, 0, 97, 61}, 0.2f);
    for (int step = 0; step < 400; ++step) {
      TexturePtr img = Texture::Create(dim(1, 12), dim(1, 12), PixelFormat::A8).value();
      for (int y = 0; y < img->Height(); ++y)
        for (int x = 0; x < img->Width(); ++x) img->SetAlpha(x, y, uint8_t(dim(0, 255)));
      img->MarkDirty();
      ScaledBrush brush = ScaledBrush::Build(*img, dim(1, 80), dim(1, 30)).value();
      mask->Stamp(brush, dim(-40, 100), dim(-20, 60), dim(0, 2) ? StampOp::Raise : StampOp::Lower);
      ASSERT_EQ(mask->CoveredSum(), mask->RecountCoveredSum()) << StampIsaName(isa) << " step " << step;
    }
  }
  SetStampIsa(before);
}

// The same through a mask in static storage, the shape in which an optimiser was once seen to drop
// a counter update as a no-op.
std::unique_ptr<CoverageMask> gStaticMask;

TEST(CoverageMask, RunningSumStaysExactForAMaskInStaticStorage) {
  gStaticMask = MakeMask(64, 48);
  std::mt19937 rng(7);
  auto dim = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const ScaledBrush brushes[] = {ScaledBrush::Solid(9, 9, 90), ScaledBrush::Solid(30, 5, 255),
                                 ScaledBrush::Solid(1, 1, 3)};
  for (int step = 0; step < 2000; ++step) {
    const ScaledBrush& b = brushes[dim(0, 2)];
    gStaticMask->Stamp(b, dim(-20, 70), dim(-20, 50), dim(0, 2) ? StampOp::Add : StampOp::ReverseSubtract);
    if (step % 500 == 499) gStaticMask->Clear();
    ASSERT_EQ(gStaticMask->CoveredSum(), gStaticMask->RecountCoveredSum()) << "step " << step;
  }
  gStaticMask.reset();
}

TEST(CoverageMask, SaturatesExactlyAtBothEnds) {
  auto mask = MakeMask(8, 8);
  ScaledBrush brush = ScaledBrush::Solid(4, 4, 200);
  ASSERT_TRUE(mask->Stamp(brush, 0, 0, StampOp::Add));
  ASSERT_TRUE(mask->Stamp(brush, 2, 2, StampOp::Add));
  EXPECT_EQ(mask->texture()->AlphaAt(3, 3), 255) << "200 + 200 saturates";
  EXPECT_EQ(mask->texture()->AlphaAt(1, 1), 200);
  // 12 single pixels at 200, 4 overlapped at 255.
  EXPECT_EQ(mask->CoveredSum(), 24u * 200u + 4u * 255u);

  ScaledBrush wipe = ScaledBrush::Solid(8, 8, 230);
  ASSERT_TRUE(mask->Stamp(wipe, 0, 0, StampOp::ReverseSubtract));
  EXPECT_EQ(mask->texture()->AlphaAt(3, 3), 25);
  EXPECT_EQ(mask->texture()->AlphaAt(1, 1), 0) << "200 - 230 stops at 0";
  EXPECT_EQ(mask->CoveredSum(), 4u * 25u);
  EXPECT_EQ(mask->CoveredSum(), mask->RecountCoveredSum());
}

TEST(CoverageMask, StampClipsAtEdgesAndIgnoresStampsWhollyOutside) {
  struct Case {
    int left, top;
    bool stamps;
    int covered;  // pixels written inside the 10 x 6 mask by a 4 x 4 brush
  };
  const Case cases[] = {
      {0, 0, true, 16},        {-2, -2, true, 4},
      {8, 4, true, 4},         {-4, 0, false, 0},
      {10, 0, false, 0},       {0, 6, false, 0},
      {0, -4, false, 0},       {-3, 5, true, 1},
      {-1000000, 3, false, 0}, {2000000000, 2000000000, false, 0},
  };
  for (const Case& c : cases) {
    auto mask = MakeMask(10, 6);
    uint64_t generation = mask->texture()->Generation();
    EXPECT_EQ(mask->Stamp(ScaledBrush::Solid(4, 4), c.left, c.top, StampOp::Add), c.stamps)
        << c.left << "," << c.top;
    EXPECT_EQ(CountValue(*mask->texture(), 255), c.covered) << c.left << "," << c.top;
    EXPECT_EQ(mask->CoveredSum(), uint64_t(c.covered) * 255u);
    if (!c.stamps) {
      EXPECT_EQ(mask->texture()->Generation(), generation) << "an outside stamp touches nothing";
    }
  }
}

TEST(CoverageMask, CountsOnlyPixelsAboveTheAlphaCutOff) {
  auto mask = MakeMask(10, 1);
  // Source alpha 0..9: 0.01 * 255 = 2.55, so alpha 3 and above counts.
  mask->SetCountedFromAlpha(*RampSource(10, 1), Rect{0, 0, 10, 1}, 0.01f);
  EXPECT_EQ(mask->CountedPixels(), 7u);
  EXPECT_FALSE(mask->Counts(2, 0));
  EXPECT_TRUE(mask->Counts(3, 0));
  // Covering only the invisible pixels paints nothing.
  mask->Stamp(ScaledBrush::Solid(3, 1), 0, 0, StampOp::Add);
  EXPECT_EQ(mask->CoveredShare(), 0.0);
  mask->Fill();
  EXPECT_EQ(mask->CoveredShare(), 1.0);
  mask->Clear();
  EXPECT_EQ(mask->CoveredShare(), 0.0);
}

TEST(CoverageMask, ShareIsExactInQuarters) {
  auto mask = MakeMask(2, 2);
  mask->Stamp(ScaledBrush::Solid(1, 1), 0, 0, StampOp::Add);
  EXPECT_EQ(float(mask->CoveredShare()), 0.25f);
  mask->Stamp(ScaledBrush::Solid(1, 1, 1), 1, 0, StampOp::Add);
  EXPECT_GT(float(mask->CoveredShare()), 0.25f);
}

TEST(CoverageMask, CountedFlagsFollowALowerResolutionMask) {
  // A 4 x 2 mask over an 8 x 4 source: each mask pixel samples the source at its centre.
  TexturePtr source = Texture::Create(8, 4, PixelFormat::A8).value();
  source->SetAlpha(1, 1, 255);  // centre of mask pixel (0, 0)
  source->SetAlpha(7, 3, 255);  // centre of mask pixel (3, 1)
  source->SetAlpha(4, 0, 255);  // not a sampled centre
  source->MarkDirty();
  auto mask = MakeMask(4, 2);
  mask->SetCountedFromAlpha(*source, Rect{0, 0, 8, 4}, 0.01f);
  EXPECT_EQ(mask->CountedPixels(), 2u);
  EXPECT_TRUE(mask->Counts(0, 0));
  EXPECT_TRUE(mask->Counts(3, 1));
}

TEST(CoverageMask, TransparentSourceCountsEveryPixel) {
  auto mask = MakeMask(5, 5);
  mask->SetCountedFromAlpha(*SolidTexture(5, 5, 0), Rect{0, 0, 5, 5}, 0.01f);
  EXPECT_EQ(mask->CountedPixels(), 25u);
  mask->Fill();
  EXPECT_EQ(mask->CoveredShare(), 1.0);
}

TEST(CoverageMask, CopyTakesTheSourceAlphaStretched) {
  auto mask = MakeMask(4, 4);
  mask->Fill();
  TexturePtr src = Texture::Create(2, 2, PixelFormat::A8).value();
  src->SetAlpha(0, 0, 100);
  src->MarkDirty();
  mask->CopyAlphaFrom(*src, Rect{0, 0, 2, 2});
  EXPECT_EQ(CountValue(*mask->texture(), 100), 4) << "the top-left quarter";
  EXPECT_EQ(CountValue(*mask->texture(), 0), 12);
  EXPECT_EQ(mask->CoveredSum(), 400u);
}

TEST(ScaledBrush, ScalesASolidBrushToASolidSquare) {
  // A 64-pixel brush at scale 3 is 192 pixels, solid to its border.
  Result<ScaledBrush> b = ScaledBrush::Build(*SolidTexture(64, 64, 255), 192, 192);
  ASSERT_TRUE(b.ok()) << b.message();
  ASSERT_EQ(b->Width(), 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) ASSERT_EQ(b->At(x, y), 255) << x << "," << y;
}

TEST(ScaledBrush, KeepsTheShapeOfASoftBrush) {
  // A brush opaque only in its left half stays so, in both formats.
  for (PixelFormat f : {PixelFormat::ARGB32, PixelFormat::A8}) {
    TexturePtr img = Texture::Create(8, 8, f).value();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 4; ++x) {
        if (f == PixelFormat::A8)
          img->SetAlpha(x, y, 255);
        else
          img->SetArgb(x, y, 0xFFFFFFFFu);
      }
    img->MarkDirty();
    ScaledBrush b = ScaledBrush::Build(*img, 32, 16).value();
    EXPECT_EQ(b.At(2, 8), 255) << FormatName(f);
    EXPECT_EQ(b.At(29, 8), 0) << FormatName(f);
  }
}

TEST(ScaledBrush, RejectsImpossibleSizes) {
  TexturePtr img = SolidTexture(4, 4, 255);
  for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-3, 4}, {Texture::kMaxSide + 1, 4}}) {
    Result<ScaledBrush> b = ScaledBrush::Build(*img, w, h);
    EXPECT_FALSE(b.ok()) << w << "x" << h;
  }
}

TEST(CoverageMask, RaiseAndLowerNeverGoPastTheBrush) {
  struct Case {
    StampOp op;
    uint8_t before, brush, after;
  };
  const Case cases[] = {
      {StampOp::Raise, 0, 120, 120},   {StampOp::Raise, 120, 120, 120}, {StampOp::Raise, 200, 120, 200},
      {StampOp::Raise, 119, 120, 120}, {StampOp::Raise, 0, 0, 0},       {StampOp::Raise, 10, 255, 255},
      {StampOp::Lower, 255, 120, 135}, {StampOp::Lower, 135, 120, 135}, {StampOp::Lower, 100, 120, 100},
      {StampOp::Lower, 255, 255, 0},   {StampOp::Lower, 255, 0, 255},   {StampOp::Add, 200, 120, 255},
      {StampOp::ReverseSubtract, 100, 120, 0},
  };
  for (const Case& c : cases) {
    auto mask = MakeMask(3, 1);
    ASSERT_TRUE(mask->Stamp(ScaledBrush::Solid(3, 1, c.before), 0, 0, StampOp::Add));
    ASSERT_TRUE(mask->Stamp(ScaledBrush::Solid(3, 1, c.brush), 0, 0, c.op));
    EXPECT_EQ(mask->texture()->AlphaAt(1, 0), c.after)
        << "op " << int(c.op) << " on " << int(c.before) << " with " << int(c.brush);
    EXPECT_EQ(mask->CoveredSum(), 3u * c.after);
  }
}

// A soft round brush: opaque in the middle, falling to clear at its rim.
ScaledBrush SoftRound(int side) {
  TexturePtr img = Texture::Create(64, 64, PixelFormat::A8).value();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float r = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      img->SetAlpha(x, y, uint8_t(255.0f * std::clamp(1.0f - r, 0.0f, 1.0f)));
    }
  img->MarkDirty();
  return ScaledBrush::Build(*img, side, side).value();
}

// A stroke of 40 closely spaced dabs: across the stroke, the mask's profile is the brush's own
// (at a dab's centre column it is the brush's middle column exactly), however many dabs overlap
// there; adding the dabs instead would turn the soft edge into a hard band.
TEST(CoverageMask, AStrokeOfFortyDabsKeepsTheBrushFalloffAcrossItsEdge) {
  const int side = 48;
  ScaledBrush brush = SoftRound(side);
  const StampIsa before = CurrentStampIsa();
  for (StampIsa isa : {StampIsa::Scalar, StampIsa::Sse2, StampIsa::Avx2}) {
    if (!SetStampIsa(isa)) continue;
    auto soft = MakeMask(200, 80);
    auto added = MakeMask(200, 80);
    for (int i = 0; i < 40; ++i) {
      soft->Stamp(brush, 10 + i * 3, 16, StampOp::Raise);
      added->Stamp(brush, 10 + i * 3, 16, StampOp::Add);
    }
    const int column = 10 + 20 * 3 + side / 2;  // the centre column of dab 20, deep inside the stroke
    int hardRows = 0;
    for (int y = 16; y < 16 + side; ++y) {
      ASSERT_EQ(soft->texture()->AlphaAt(column, y), brush.At(side / 2, y - 16)) << StampIsaName(isa) << " row " << y;
      hardRows += added->texture()->AlphaAt(column, y) == 255;
    }
    EXPECT_GT(hardRows, side / 2) << "adding the dabs saturates most of the stroke's width";
    // A fresh dab on top of the stroke changes nothing where the stroke is already as strong.
    const uint64_t sum = soft->CoveredSum();
    soft->Stamp(brush, 10 + 20 * 3, 16, StampOp::Raise);
    EXPECT_EQ(soft->CoveredSum(), sum);
    EXPECT_EQ(soft->CoveredSum(), soft->RecountCoveredSum());
  }
  SetStampIsa(before);
}

// Every instruction set the machine runs writes the same bytes and the same sums as the scalar
// loops, for every operation, at widths that exercise every tail length.
TEST(CoverageMask, EveryInstructionSetGivesTheScalarBytes) {
  const StampIsa before = CurrentStampIsa();
  const StampOp ops[] = {StampOp::Add, StampOp::ReverseSubtract, StampOp::Raise, StampOp::Lower};
  auto run = [&](StampIsa isa, std::vector<uint8_t>& bytes, std::vector<uint64_t>& sums, std::vector<uint8_t>& plain) {
    EXPECT_TRUE(SetStampIsa(isa));
    std::mt19937 rng(5);
    auto dim = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto mask = MakeMask(131, 40);
    mask->SetCountedFromAlpha(*RampSource(131, 40), Rect{0, 0, 131, 40}, 0.3f);
    TexturePtr other = Texture::Create(131, 40, PixelFormat::A8).value();
    for (int step = 0; step < 300; ++step) {
      const int w = dim(1, 131), h = dim(1, 12);
      TexturePtr img = Texture::Create(w, h, PixelFormat::A8).value();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->SetAlpha(x, y, uint8_t(dim(0, 255)));
      img->MarkDirty();
      ScaledBrush brush = ScaledBrush::Build(*img, w, h).value();
      const StampOp op = ops[dim(0, 3)];
      const int left = dim(-w, 131), top = dim(-h, 40);
      mask->Stamp(brush, left, top, op);
      StampAlpha(*other, brush, left, top, op);
      sums.push_back(mask->CoveredSum());
    }
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 131; ++x) {
        bytes.push_back(mask->texture()->AlphaAt(x, y));
        plain.push_back(other->AlphaAt(x, y));
      }
  };
  std::vector<uint8_t> scalarBytes, scalarPlain;
  std::vector<uint64_t> scalarSums;
  run(StampIsa::Scalar, scalarBytes, scalarSums, scalarPlain);
  int compared = 0;
  for (StampIsa isa : {StampIsa::Sse2, StampIsa::Avx2}) {
    if (!StampIsaAvailable(isa)) continue;
    std::vector<uint8_t> bytes, plain;
    std::vector<uint64_t> sums;
    run(isa, bytes, sums, plain);
    EXPECT_EQ(bytes, scalarBytes) << StampIsaName(isa);
    EXPECT_EQ(plain, scalarPlain) << StampIsaName(isa);
    EXPECT_EQ(sums, scalarSums) << StampIsaName(isa);
    ++compared;
  }
#if defined(__x86_64__)
  EXPECT_GE(compared, 1) << "an x86-64 machine runs SSE2 at least";
#endif
  SetStampIsa(before);
}

TEST(StampAlpha, StampsAnyA8TextureAndRefusesColour) {
  TexturePtr t = Texture::Create(6, 6, PixelFormat::A8).value();
  EXPECT_TRUE(StampAlpha(*t, ScaledBrush::Solid(3, 3, 100), 1, 1, StampOp::Add));
  EXPECT_TRUE(StampAlpha(*t, ScaledBrush::Solid(3, 3, 200), 2, 2, StampOp::Add));
  EXPECT_EQ(t->AlphaAt(1, 1), 100);
  EXPECT_EQ(t->AlphaAt(2, 2), 255);
  EXPECT_TRUE(StampAlpha(*t, ScaledBrush::Solid(6, 6, 150), 0, 0, StampOp::ReverseSubtract));
  EXPECT_EQ(t->AlphaAt(2, 2), 105);
  EXPECT_EQ(t->AlphaAt(1, 1), 0);
  TexturePtr colour = Texture::Create(6, 6).value();
  EXPECT_FALSE(StampAlpha(*colour, ScaledBrush::Solid(3, 3), 0, 0, StampOp::Add));
}

}  // namespace
}  // namespace bw
