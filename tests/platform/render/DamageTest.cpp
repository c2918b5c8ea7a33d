// Damage: a brush stamp reports the mask pixels it changed, a recorded frame's damage follows its
// draws (a moved sprite, a stamp seen through a stretched, turned sprite), and redrawing only the
// damage, in one band or in four, gives the pixels of a full redraw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/BandPool.h"
#include "platform/render/Compositor.h"
#include "platform/render/DisplayList.h"
#include "platform/render/MaskStamp.h"

namespace bw {
namespace {

// The box around every pixel that differs between two A8 snapshots of a mask.
PixelRect ChangedBox(const std::vector<uint8_t>& before, const Texture& after) {
  PixelRect box;
  for (int y = 0; y < after.Height(); ++y)
    for (int x = 0; x < after.Width(); ++x)
      if (before[size_t(y) * after.Width() + x] != after.AlphaAt(x, y)) box = box.Union({x, y, x + 1, y + 1});
  return box;
}

std::vector<uint8_t> Snapshot(const Texture& t) {
  std::vector<uint8_t> out;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) out.push_back(t.AlphaAt(x, y));
  return out;
}

TEST(StampDamageTest, AStampReportsExactlyThePixelsItChanged) {
  struct Case {
    const char* what;
    int left, top, size;
    StampOp op;
  };
  const Case cases[] = {
      {"inside", 20, 30, 16, StampOp::Add},
      {"over the left and top edges", -5, -7, 16, StampOp::Add},
      {"over the right and bottom edges", 90, 52, 16, StampOp::Add},
      {"wiping out", 40, 10, 12, StampOp::ReverseSubtract},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto mask = CoverageMask::Create(100, 60).value();
    if (c.op == StampOp::ReverseSubtract) mask->Fill();
    const uint64_t generation = mask->texture()->Generation();
    const std::vector<uint8_t> before = Snapshot(*mask->texture());
    // Every brush pixel above zero, so every stamped pixel changes.
    ASSERT_TRUE(mask->Stamp(ScaledBrush::Solid(c.size, c.size, 100), c.left, c.top, c.op));
    const PixelRect changed = ChangedBox(before, *mask->texture());
    ASSERT_FALSE(changed.Empty());
    EXPECT_EQ(mask->texture()->ChangedSince(generation), changed);
  }

  // A stamp wholly outside changes nothing and reports nothing.
  auto mask = CoverageMask::Create(100, 60).value();
  const uint64_t generation = mask->texture()->Generation();
  EXPECT_FALSE(mask->Stamp(ScaledBrush::Solid(8, 8), 200, 200, StampOp::Add));
  EXPECT_TRUE(mask->texture()->ChangedSince(generation).Empty());
}

TEST(StampDamageTest, ChangesAddUpAndManyAreMergedNotForgotten) {
  auto t = Texture::Create(64, 64, PixelFormat::A8).value();
  const uint64_t g0 = t->Generation();
  t->MarkDirty(PixelRect{2, 3, 6, 8});
  const uint64_t g1 = t->Generation();
  t->MarkDirty(PixelRect{40, 1, 50, 4});
  EXPECT_EQ(t->ChangedSince(g1), (PixelRect{40, 1, 50, 4}));
  EXPECT_EQ(t->ChangedSince(g0), (PixelRect{2, 1, 50, 8}));
  EXPECT_TRUE(t->ChangedSince(t->Generation()).Empty());
  // A plain MarkDirty is the whole texture.
  t->MarkDirty();
  EXPECT_EQ(t->ChangedSince(g1), (PixelRect{0, 0, 64, 64}));
  // A frame of many stamps (more than the texture keeps apart) along a short stroke: what changed
  // since before them is still the stroke, not the whole texture, and earlier frames stay apart.
  const uint64_t g2 = t->Generation();
  for (int i = 0; i < 40; ++i) t->MarkDirty(PixelRect{10 + i % 20, 30, 13 + i % 20, 33});
  const uint64_t g3 = t->Generation();
  for (int i = 0; i < 100; ++i) t->MarkDirty(PixelRect{40 + i % 10, 50, 42 + i % 10, 52});
  const PixelRect second{40, 50, 51, 52};
  EXPECT_EQ(t->ChangedSince(g3), second);
  // The last few: at least their own pixels, at most the stroke's.
  const PixelRect lastFew = t->ChangedSince(t->Generation() - 3);
  EXPECT_EQ(lastFew.Intersect(PixelRect{47, 50, 51, 52}), (PixelRect{47, 50, 51, 52}));
  EXPECT_EQ(lastFew.Intersect(second), lastFew);
  // Older merged changes are never lost: since g2 is both strokes.
  EXPECT_EQ(t->ChangedSince(g2), (PixelRect{10, 30, 51, 52}));
  EXPECT_EQ(t->ChangedSince(g0), (PixelRect{0, 0, 64, 64}));
}

// A small scene drawn through a recording compositor: a backdrop, a panel, a turned and stretched
// painted sprite seen through its mask, a tinted moving sprite and a label.
class DamageSceneTest : public ::testing::Test {
 protected:
  static constexpr int kW = 240, kH = 200;

  DamageSceneTest() {
    target = Texture::Create(kW, kH).value();
    art = Texture::Create(60, 40).value();
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) art->SetArgb(x, y, PackPremultiplied(uint8_t(200 + x % 50), uint8_t(90 + y * 3), 120, 255));
    art->MarkDirty();
    mask = CoverageMask::Create(128, 128).value();
    fonts = Fonts::LoadFolder(BW_DEFAULT_FONTS).value();
  }

  DisplayList Record(Vec2 moving) {
    DisplayList list;
    Compositor c(target, fonts);
    c.StartRecording(&list);
    c.Clear(Color(0.95f, 0.9f, 0.92f, 1));
    c.FillRoundedRect(Rect{10, 150, 150, 40}, 12, Color(0.4f, 0.3f, 0.8f, 0.9f));
    Sprite s = Sprite::FromTexture(art);
    // Turned and stretched: every sample is filtered, and the mask is stretched over the sprite.
    c.DrawMaskedSprite(s, *mask->texture(), Affine::TRS({120, 80}, 17, {2.1f, 1.7f}) * Affine::Translate({-30, -20}),
                       Color(1, 0.8f, 0.9f, 1));
    c.DrawSprite(s, Affine::Translate(moving) * Affine::Scale({0.63f, 0.63f}), Color(0.5f, 1, 0.7f, 0.8f));
    c.DrawText("Step #2", {20, 178}, TextStyle{22, Color::White()});
    c.StopRecording();
    return list;
  }

  static bool Same(const Texture& a, const Texture& b) {
    for (int y = 0; y < a.Height(); ++y)
      if (std::memcmp(a.Row(y), b.Row(y), size_t(a.Width()) * 4) != 0) return false;
    return true;
  }

  // The frame composed from `before`, then only the damage redrawn from `after`, in `bands` bands,
  // must equal `after` drawn in full.
  void ExpectDamageRedrawIsFull(const DisplayList& before, const DisplayList& after, int bands) {
    Compositor one(target, fonts);
    before.ReplayAll(one);
    std::vector<PixelRect> damage = DisplayList::Damage(before, after, {0, 0, kW, kH});
    BandPool pool(bands);
    std::vector<std::unique_ptr<Compositor>> band;
    for (int b = 0; b < bands; ++b) {
      band.push_back(std::make_unique<Compositor>(target, fonts));
      band.back()->SetMarksTarget(false);
    }
    const std::vector<int> edges = BandEdges(after, damage, kH, bands);
    pool.Run([&](int b) {
      PixelRect rows{0, edges[size_t(b)], kW, edges[size_t(b) + 1]};
      std::vector<PixelRect> region;
      for (const PixelRect& r : damage)
        if (!r.Intersect(rows).Empty()) region.push_back(r.Intersect(rows));
      after.Replay(*band[size_t(b)], region);
    });
    auto full = Texture::Create(kW, kH).value();
    Compositor all(full, fonts);
    after.ReplayAll(all);
    EXPECT_TRUE(Same(*target, *full)) << bands << " band(s)";
  }

  std::shared_ptr<Texture> target, art;
  std::unique_ptr<CoverageMask> mask;
  std::shared_ptr<const Fonts> fonts;
};

TEST_F(DamageSceneTest, AnUnchangedFrameHasNoDamage) {
  mask->Fill();
  DisplayList a = Record({30, 20}), b = Record({30, 20});
  EXPECT_TRUE(DisplayList::Damage(a, b, {0, 0, kW, kH}).empty());
}

TEST_F(DamageSceneTest, AMovedSpriteDamagesWhereItWasAndWhereItIs) {
  DisplayList a = Record({30, 20});
  DisplayList b = Record({33.4f, 26.2f});
  std::vector<PixelRect> damage = DisplayList::Damage(a, b, {0, 0, kW, kH});
  ASSERT_FALSE(damage.empty());
  PixelRect all;
  int64_t area = 0;
  for (const PixelRect& r : damage) all = all.Union(r), area += r.Area();
  // Both places (a 38 x 25 sprite), and not much more.
  EXPECT_LE(all.x0, 30);
  EXPECT_LE(all.y0, 20);
  EXPECT_GE(all.x1, 33 + 38);
  EXPECT_GE(all.y1, 26 + 25);
  EXPECT_LT(area, 60 * 45);
  for (int bands : {1, 4}) ExpectDamageRedrawIsFull(a, b, bands);
}

TEST_F(DamageSceneTest, AStampDamagesWhereItLandsOnTheScreenNotTheWholeSprite) {
  DisplayList a = Record({30, 20});
  ASSERT_TRUE(mask->Stamp(ScaledBrush::Solid(10, 10, 200), 60, 50, StampOp::Add));
  DisplayList b = Record({30, 20});
  std::vector<PixelRect> damage = DisplayList::Damage(a, b, {0, 0, kW, kH});
  ASSERT_EQ(damage.size(), 1u);
  // Ten mask pixels are about 10 * 60 / 128 * 2.1 = 10 screen pixels wide, turned: a box of
  // about 15 plus the filter's margins; the sprite itself covers some 140 x 130.
  EXPECT_LT(damage[0].Width(), 30);
  EXPECT_LT(damage[0].Height(), 30);
  // The stamp's middle, mask (65, 55), is inside it.
  Affine maskToScreen = Affine::TRS({120, 80}, 17, {2.1f, 1.7f}) * Affine::Translate({-30, -20}) *
                        Affine::Scale({60.0f / 128, 40.0f / 128});
  Vec2 middle = maskToScreen.Apply({65, 55});
  EXPECT_TRUE(damage[0].Intersects({int(middle.x), int(middle.y), int(middle.x) + 1, int(middle.y) + 1}));
  for (int bands : {1, 4}) ExpectDamageRedrawIsFull(a, b, bands);
}

TEST_F(DamageSceneTest, ASpriteThatChangesPlaceInTheOrderDamagesBothPlaces) {
  DisplayList a = Record({100, 60});  // the moving sprite over the painted one
  DisplayList b;
  {
    // The same draws with the two sprites swapped in order.
    Compositor c(target, fonts);
    c.StartRecording(&b);
    c.Clear(Color(0.95f, 0.9f, 0.92f, 1));
    c.FillRoundedRect(Rect{10, 150, 150, 40}, 12, Color(0.4f, 0.3f, 0.8f, 0.9f));
    Sprite s = Sprite::FromTexture(art);
    c.DrawSprite(s, Affine::Translate({100, 60}) * Affine::Scale({0.63f, 0.63f}), Color(0.5f, 1, 0.7f, 0.8f));
    c.DrawMaskedSprite(s, *mask->texture(), Affine::TRS({120, 80}, 17, {2.1f, 1.7f}) * Affine::Translate({-30, -20}),
                       Color(1, 0.8f, 0.9f, 1));
    c.DrawText("Step #2", {20, 178}, TextStyle{22, Color::White()});
    c.StopRecording();
  }
  mask->Fill();  // the painted sprite shows, so the order shows
  EXPECT_FALSE(DisplayList::Damage(a, b, {0, 0, kW, kH}).empty());
  for (int bands : {1, 4}) ExpectDamageRedrawIsFull(a, b, bands);
}

// Draws whose edge pixels change where a clip cuts them, laid across the edges an even four-band
// split would put at rows 180, 360 and 540: composed in bands, each is still drawn whole.
TEST(BandEdgesTest, DrawsAcrossAnEvenSplitComposeInBandsAsInOne) {
  constexpr int kW = 720, kH = 720;
  auto fonts = Fonts::LoadFolder(BW_DEFAULT_FONTS).value();
  auto target = Texture::Create(kW, kH).value();
  DisplayList list;
  {
    Compositor c(target, fonts);
    c.StartRecording(&list);
    c.Clear(Color(1, 0.97f, 0.98f, 1));
    // A large bold title whose lowest row of ink lies well below the split.
    c.DrawText("Glow Nail Studio", {18.94f, 51.98f}, TextStyle{56, Color(0.29f, 0.145f, 0.27f, 1), FontWeight::Bold},
               Affine::Translate({80, 517.41f}));
    c.DrawText("Tap to start", {40, 372}, TextStyle{30, Color(0.5f, 0.2f, 0.4f, 1)});
    c.FillRoundedRect(Rect{100.3f, 150.6f, 300, 80}, 18, Color(0.9f, 0.5f, 0.6f, 0.8f));
    c.StopRecording();
  }
  const std::vector<PixelRect> damage{{0, 0, kW, kH}};
  auto full = Texture::Create(kW, kH).value();
  {
    Compositor all(full, fonts);
    list.ReplayAll(all);
  }
  for (int bands : {1, 4}) {
    const std::vector<int> edges = BandEdges(list, damage, kH, bands);
    ASSERT_EQ(edges.size(), size_t(bands) + 1);
    EXPECT_EQ(edges.front(), 0);
    EXPECT_EQ(edges.back(), kH);
    for (size_t e = 1; e < edges.size(); ++e) EXPECT_LE(edges[e - 1], edges[e]);
    for (const DrawCommand& c : list.commands())
      for (int edge : edges)
        EXPECT_FALSE(c.clipSensitive && c.bounds.y0 < edge && edge < c.bounds.y1) << "an edge at " << edge;
    target->Fill(Color::Clear());
    BandPool pool(bands);
    std::vector<std::unique_ptr<Compositor>> band;
    for (int b = 0; b < bands; ++b) band.push_back(std::make_unique<Compositor>(target, fonts));
    pool.Run([&](int b) {
      const std::vector<PixelRect> rows{{0, edges[size_t(b)], kW, edges[size_t(b) + 1]}};
      list.Replay(*band[size_t(b)], rows);
    });
    long differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) differ += target->ArgbAt(x, y) != full->ArgbAt(x, y);
    EXPECT_EQ(differ, 0) << bands << " band(s)";
  }
}

// Edges move to the nearer end of what they would cut, and stay even where nothing is in the way.
TEST(BandEdgesTest, EdgesStepAroundClipSensitiveDrawsTheDamageTouches) {
  auto target = Texture::Create(100, 400).value();
  DisplayList list;
  {
    Compositor c(target);
    c.StartRecording(&list);
    c.FillRoundedRect(Rect{10.5f, 90.5f, 50, 40}, 8, Color(1, 0, 0, 1));   // over row 100, nearer its top
    c.FillRoundedRect(Rect{10.5f, 160.5f, 50, 60}, 8, Color(0, 1, 0, 1));  // over row 200, nearer its bottom
    c.FillRoundedRect(Rect{70.5f, 280.5f, 20, 40}, 8, Color(0, 0, 1, 1));  // over row 300, outside the damage
    c.StopRecording();
  }
  const std::vector<PixelRect> damage{{0, 0, 60, 400}};
  std::vector<int> edges = BandEdges(list, damage, 400, 4);
  const std::vector<DrawCommand>& c = list.commands();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(edges, (std::vector<int>{0, c[0].bounds.y0, c[1].bounds.y1, 300, 400}));
  EXPECT_EQ(BandEdges(list, {}, 400, 4), (std::vector<int>{0, 100, 200, 300, 400}));
}

}  // namespace
}  // namespace bw
