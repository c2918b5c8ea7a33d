// Undo and wipe of the zone being painted: strokes are taken back exactly (the mask's pixels and
// its covered sum, so the painted share), only the damaged rectangle is stored, the history is
// bounded, and the undo button tells a tap from a hold on the world's clock.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "PaintingFixture.h"
#include "game/painting/StrokeHistory.h"
#include "game/painting/UndoButton.h"

namespace game::test {
namespace {

// Rows are copied one by one, Width bytes each, so the result holds pixels only, whatever the
// distance between rows in the texture. It is a copy, so later stamps leave it alone and it can
// serve as a snapshot to compare with.
std::vector<uint8_t> UndoTestPixels(const bw::CoverageMask& mask) {
  const bw::Texture& t = *mask.texture();
  std::vector<uint8_t> out;
  for (int y = 0; y < t.Height(); ++y) out.insert(out.end(), t.Row(y), t.Row(y) + t.Width());
  return out;
}

// One square dab. left and top may be negative or lie past the mask; UndoTestApply clips the
// rectangle it announces to the history.
struct UndoTestStamp {
  int left, top, side;
  bw::StampOp op;
};

// A mask with a ring of counted pixels (so partly counted rows are exercised) and some paint on it.
std::unique_ptr<bw::CoverageMask> UndoTestMask(int w, int h, uint32_t seed) {
  auto mask = bw::CoverageMask::Create(w, h).value();
  bw::TexturePtr source = bw::Texture::Create(w, h, bw::PixelFormat::A8).value();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The counted area is a filled disc around the middle. On the 7 by 5 mask, w * w / 5 is 9 in
      // whole numbers, so the pixel three columns left of the centre (9 < 9 fails) stays uncounted
      // while its neighbour (4 < 9) counts.
      const int dx = x - w / 2, dy = y - h / 2;
      source->SetAlpha(x, y, dx * dx + dy * dy < (w * w) / 5 ? 255 : 0);
    }
  mask->SetCountedFromAlpha(*source, {0, 0, float(w), float(h)}, 0.01f);
  std::mt19937 rng(seed);
  for (int i = 0; i < 12; ++i) {
    bw::ScaledBrush b = bw::ScaledBrush::Solid(9, 9, uint8_t(rng() % 256));
    // Subtracting 4, half of the 9-pixel brush, puts the dab's centre somewhere inside the mask,
    // while its edges may hang over the border.
    mask->Stamp(b, int(rng() % w) - 4, int(rng() % h) - 4, bw::StampOp::Raise);
  }
  return mask;
}

// Plays one whole stroke in the order the history needs: BeginStroke, then BeforeWrite ahead of
// each stamp, then EndStroke. The same seed gives the same brush pixels again.
void UndoTestApply(bw::CoverageMask& mask, StrokeHistory& history, const std::vector<UndoTestStamp>& stroke,
                   uint32_t seed) {
  std::mt19937 rng(seed);
  history.BeginStroke(mask);
  for (const UndoTestStamp& s : stroke) {
    // A soft brush: values vary, so saturation and partial changes both happen.
    bw::ScaledBrush b = bw::ScaledBrush::Solid(s.side, s.side, 0);
    bw::TexturePtr t = bw::Texture::Create(s.side, s.side, bw::PixelFormat::A8).value();
    for (int y = 0; y < s.side; ++y)
      for (int x = 0; x < s.side; ++x) t->SetAlpha(x, y, uint8_t(rng() % 256));
    b = bw::ScaledBrush::Build(*t, s.side, s.side).value();
    // This must come before Stamp, because the old pixels can only be saved while they are still
    // in the mask. The rectangle is clipped first, so a dab at -8 with side 20 announces columns 0
    // to 11 only.
    history.BeforeWrite(mask, bw::ClipStamp(mask.Width(), mask.Height(), s.left, s.top, s.side, s.side));
    mask.Stamp(b, s.left, s.top, s.op);
  }
  history.EndStroke(mask);
}

TEST(StrokeHistoryTest, UndoGivesBackEveryPixelAndTheExactSum) {
  using Op = bw::StampOp;
  struct Case {
    const char* name;
    int w, h;
    std::vector<UndoTestStamp> stroke;
  };
  // The table varies where the rectangle falls and which operations meet in one stroke. Raise,
  // Lower and Add over the same pixels mean that the values from before the first dab must return,
  // not those between dabs.
  const std::vector<Case> cases = {
      {"one dab painting in", 90, 70, {{30, 20, 17, Op::Raise}}},
      {"a drag wiping out", 90, 70, {{5, 5, 20, Op::Lower}, {15, 9, 20, Op::Lower}, {25, 13, 20, Op::Lower}}},
      {"both ways in one stroke", 90, 70, {{10, 10, 30, Op::Raise}, {20, 20, 30, Op::Lower}, {12, 14, 9, Op::Add}}},
      {"clipped at every edge", 90, 70, {{-8, -8, 20, Op::Raise}, {80, 60, 20, Op::Raise}, {-5, 60, 15, Op::Lower}}},
      {"across many tiles", 130, 100, {{0, 0, 100, Op::Raise}, {31, 33, 64, Op::Lower}}},
      {"a mask smaller than a tile", 7, 5, {{-2, -2, 6, Op::Raise}, {3, 1, 9, Op::Lower}}},
  };
  uint32_t seed = 1;
  for (const Case& c : cases) {
    auto mask = UndoTestMask(c.w, c.h, seed);
    StrokeHistory history;
    const std::vector<uint8_t> before = UndoTestPixels(*mask);
    const uint64_t sumBefore = mask->CoveredSum();
    UndoTestApply(*mask, history, c.stroke, seed + 100);
    // However many dabs a stroke has, it makes one entry, so a single Undo must take back all of
    // them.
    ASSERT_EQ(history.Count(), 1u) << c.name;
    ASSERT_NE(UndoTestPixels(*mask), before) << c.name << ": the stroke changed nothing to take back";
    ASSERT_TRUE(history.Undo(*mask)) << c.name;
    EXPECT_EQ(UndoTestPixels(*mask), before) << c.name;
    EXPECT_EQ(mask->CoveredSum(), sumBefore) << c.name;
    // The running sum is checked against a full recount, since matching the earlier sum alone
    // would not show that this sum agreed with the pixels.
    EXPECT_EQ(mask->CoveredSum(), mask->RecountCoveredSum()) << c.name << ": the running sum went stale";
    EXPECT_EQ(history.Count(), 0u) << c.name;
    EXPECT_FALSE(history.Undo(*mask)) << c.name;
    ++seed;
  }
}

TEST(StrokeHistoryTest, StrokesComeBackNewestFirstAndOnlyTheDamagedRectangleIsKept) {
  auto mask = UndoTestMask(200, 160, 7);
  StrokeHistory history;
  // states[i] is the mask before stroke i + 1. The result of the third stroke is not stored, as no
  // undo leads to it.
  std::vector<std::vector<uint8_t>> states{UndoTestPixels(*mask)};
  // Two dabs far apart in one stroke keep the rectangle spanning both, not the whole mask.
  UndoTestApply(*mask, history, {{10, 10, 12, bw::StampOp::Raise}, {50, 30, 12, bw::StampOp::Raise}}, 1);
  // The dabs cover columns 10 to 21 and 50 to 61, and rows 10 to 21 and 30 to 41. The rectangle
  // around both is 52 by 32, at one byte a pixel 1664 bytes, against 32000 for the whole mask.
  EXPECT_EQ(history.Bytes(), size_t(52 * 32));
  states.push_back(UndoTestPixels(*mask));
  UndoTestApply(*mask, history, {{100, 100, 40, bw::StampOp::Lower}}, 2);
  EXPECT_EQ(history.Bytes(), size_t(52 * 32 + 40 * 40));
  states.push_back(UndoTestPixels(*mask));
  // This stroke overlaps the previous one in columns and rows 100 to 119, so undoing them in the
  // wrong order would leave wrong pixels there.
  UndoTestApply(*mask, history, {{90, 90, 30, bw::StampOp::Raise}}, 3);
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(history.Undo(*mask));
    EXPECT_EQ(UndoTestPixels(*mask), states[size_t(i)]) << "after taking back stroke " << i + 1;
  }
  EXPECT_EQ(mask->CoveredSum(), mask->RecountCoveredSum());
}

TEST(StrokeHistoryTest, StrokesThatWriteNothingLeaveNoEntry) {
  auto mask = UndoTestMask(40, 40, 3);
  StrokeHistory history;
  UndoTestApply(*mask, history, {{100, 100, 10, bw::StampOp::Raise}}, 1);  // wholly outside
  history.BeginStroke(*mask);
  history.EndStroke(*mask);  // a tap that stamped nothing
  EXPECT_EQ(history.Count(), 0u);
  // A write announced for another mask is not this stroke's.
  auto other = UndoTestMask(40, 40, 4);
  // The stroke is opened on one mask and the write announced for the other. EndStroke returns
  // false because no entry came of it.
  history.BeginStroke(*mask);
  history.BeforeWrite(*other, {0, 0, 10, 10});
  EXPECT_FALSE(history.EndStroke(*mask));
}

TEST(StrokeHistoryTest, TheHistoryIsBoundedByCountAndBytes) {
  auto mask = UndoTestMask(64, 64, 5);
  StrokeHistory history;
  std::vector<std::vector<uint8_t>> states;
  for (int i = 0; i < 25; ++i) {
    states.push_back(UndoTestPixels(*mask));
    // Offsets reach at most 49, so a 14-pixel dab ends by pixel 63 and always fits the 64 by 64
    // mask.
    UndoTestApply(*mask, history, {{(i * 7) % 50, (i * 11) % 50, 14, i % 2 ? bw::StampOp::Lower : bw::StampOp::Raise}},
                  uint32_t(i));
  }
  EXPECT_EQ(history.Count(), StrokeHistory::kMaxEntries);
  EXPECT_TRUE(history.Dropped());
  for (size_t i = 0; i < StrokeHistory::kMaxEntries; ++i) ASSERT_TRUE(history.Undo(*mask));
  EXPECT_FALSE(history.Undo(*mask));
  // states[i] was taken before stroke i, counting from 0. With 25 strokes and 20 entries kept,
  // undo stops at states[5]: the five oldest strokes stay in the mask for good.
  EXPECT_EQ(UndoTestPixels(*mask), states[25 - StrokeHistory::kMaxEntries]) << "the 20 newest strokes came back";

  // A mask too large for the byte budget: its whole-mask entry is refused, nothing else is kept.
  auto big = bw::CoverageMask::Create(4096, 4096).value();
  StrokeHistory bigHistory;
  UndoTestApply(*big, bigHistory, {{0, 0, 8, bw::StampOp::Raise}}, 1);
  // The refusal empties the history, the small stroke before it included. An older entry put back
  // over a whole-mask change that was never recorded would give a picture that never existed.
  EXPECT_FALSE(bigHistory.RecordWhole(*big));
  EXPECT_EQ(bigHistory.Count(), 0u);
  EXPECT_LE(bigHistory.Bytes(), StrokeHistory::kMaxBytes);
}

// ---- the scene's surface and the undo button ----------------------------------------------------

class UndoWipeSurfaceTest : public PaintingTest {
 protected:
  // Builds a new scene on each call, so a test can go through several modes without strokes
  // carrying over.
  void Zone(ScratchMode mode) {
    MakePaintingScene();
    sprite = MakeSprite("Zone", 300, 200, {0, 0, 0}, [](int x, int y) {
      return uint8_t((x - 150) * (x - 150) / 4 + (y - 100) * (y - 100) < 90 * 90 ? 255 : 0);
    });
    masks->SetScratchAbleTexture(sprite, mode, ExtraScratchMode::None);
    masks->SetEraseTexture(SolidBrush(20), 1);
  }
  // One stroke along a line of world points, as the driver makes it.
  void Stroke(std::initializer_list<bw::Vec3> points) {
    surface->BeginStroke();
    for (bw::Vec3 p : points) surface->ScratchHole(ScreenOf(p));
    surface->EndStroke();
  }
  bw::SpriteRenderer* sprite = nullptr;
};

TEST_F(UndoWipeSurfaceTest, UndoAndWipeKeepThePaintedShareExactInBothModes) {
  struct Case {
    ScratchMode mode;
    float fresh;
  };
  for (Case c : {Case{ScratchMode::Erase, 0}, Case{ScratchMode::Restore, 1}}) {
    Zone(c.mode);
    EXPECT_FALSE(surface->CanWipe()) << "nothing painted yet";
    Stroke({{-0.5f, 0, 0}, {-0.3f, 0, 0}});
    const float afterOne = meter->currentProgress;
    Stroke({{0.4f, 0.2f, 0}, {0.5f, 0.3f, 0}, {0.6f, 0.3f, 0}});
    // The second stroke has to move the meter; otherwise the equality after the undo would prove
    // nothing.
    ASSERT_NE(meter->currentProgress, afterOne);
    EXPECT_EQ(surface->UndoCount(), 2u);
    ASSERT_TRUE(surface->UndoStroke());
    // Exact comparison of floats is intended: the same mask must give the very same share, not one
    // close to it.
    EXPECT_EQ(meter->currentProgress, afterOne) << "the meter reads the share of the mask as it was";
    EXPECT_EQ(surface->Mask()->CoveredSum(), surface->Mask()->RecountCoveredSum());
    // The history now holds the first stroke and the wipe, which is why two undos succeed below
    // and the third returns false.
    ASSERT_TRUE(surface->WipeZone());
    EXPECT_EQ(meter->currentProgress, c.fresh) << "wiped back to the zone's start";
    EXPECT_FALSE(surface->CanWipe());
    ASSERT_TRUE(surface->UndoStroke()) << "the wipe itself is one step back";
    EXPECT_EQ(meter->currentProgress, afterOne);
    ASSERT_TRUE(surface->UndoStroke());
    EXPECT_EQ(meter->currentProgress, c.fresh);
    EXPECT_FALSE(surface->UndoStroke());
    EXPECT_EQ(surface->Mask()->CoveredSum(), surface->Mask()->RecountCoveredSum());
  }
}

TEST_F(UndoWipeSurfaceTest, ANewZoneOrAFinishedLayerForgetsTheStrokes) {
  Zone(ScratchMode::Erase);
  Stroke({{0, 0, 0}});
  ASSERT_EQ(surface->UndoCount(), 1u);
  // Completing the layer empties the history, so a later undo cannot pull the meter back below 1.
  masks->UpdateprogressTo_Full(ScratchMode::Erase);  // Next completes the layer
  EXPECT_EQ(surface->UndoCount(), 0u);
  EXPECT_FALSE(surface->UndoStroke());
  EXPECT_EQ(meter->currentProgress, 1.0f) << "a finished layer stays finished";
  EXPECT_FALSE(surface->CanWipe());

  Stroke({{0, 0, 0}});
  bw::SpriteRenderer* next = MakeSprite("Next", 100, 100, {2, 2, 0});
  masks->SetScratchAbleTexture(next, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_EQ(surface->UndoCount(), 0u);
  EXPECT_FALSE(surface->UndoStroke()) << "the last zone's stroke cannot reach into this mask";
  EXPECT_EQ(meter->currentProgress, 0.0f);
}

TEST_F(UndoWipeSurfaceTest, ATapUndoesAHoldWipesOnTheWorldsClock) {
  Zone(ScratchMode::Erase);
  bw::GameObject* o = world->CreateObject("UndoButton");
  bw::GameObject* icon = world->CreateObject("Icon", o);
  auto* button = o->AddComponent<UndoButton>();
  button->Icon.Reset(icon);
  button->LongPressSeconds = 0.8f;
  // The icon is brought up to date as frames run, so a frame has to pass before its state is
  // checked, here and further down.
  Frames(1);
  EXPECT_FALSE(icon->activeSelf()) << "nothing to take back: the screen looks as before";

  Stroke({{-0.5f, 0, 0}});
  const float one = meter->currentProgress;
  Stroke({{0.5f, 0, 0}});
  Frames(1);
  EXPECT_TRUE(icon->activeSelf());

  struct Press {
    int frames;  // held this many 1/10 s frames
    float expected;
    const char* what;
  };
  const bw::PointerEventData e;
  // A short press takes back the second stroke; a hold past 0.8 s wipes at once, while held, and
  // letting go then takes nothing back.
  for (Press p : {Press{3, one, "tap"}, Press{9, 0.0f, "hold"}}) {
    // The tap lasts 0.3 s and acts on release. The hold lasts 0.9 s and wipes while the frames
    // run; if the release then also undid a step, the wipe would be taken back and the meter would
    // show the first stroke's share instead of 0.
    button->OnPointerDown(e);
    Frames(p.frames, 0.1f);
    button->OnPointerUp(e);
    EXPECT_EQ(meter->currentProgress, p.expected) << p.what;
  }
  EXPECT_EQ(surface->UndoCount(), 2u) << "the first stroke and the wipe remain";
  Frames(1);
  EXPECT_TRUE(icon->activeSelf()) << "the wipe can still be taken back";

  // Held just under the threshold across many frames is still a tap.
  button->OnPointerDown(e);
  // Seven frames make 0.7 s, under the 0.8 s limit, so the release undoes the newest entry, the
  // wipe, and the first stroke's share returns.
  Frames(7, 0.1f);
  button->OnPointerUp(e);
  EXPECT_EQ(meter->currentProgress, one);
  // ScriptPress takes back one step without pointer events and returns whether there was one. The
  // first call removes the remaining stroke, the second finds the history empty.
  EXPECT_TRUE(button->ScriptPress());
  EXPECT_EQ(meter->currentProgress, 0.0f);
  EXPECT_FALSE(button->ScriptPress()) << "nothing left to take back";
  Frames(1);
  EXPECT_FALSE(icon->activeSelf());
}

}  // namespace
}  // namespace game::test
