// Underlay: a draw that keeps changing is redrawn over the pixels kept beneath it, and every frame
// still equals its full redraw: while it pulses, when something beneath it changes, when it moves,
// in one band or in three.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/BandPool.h"
#include "platform/render/Compositor.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Underlay.h"

namespace bw {
namespace {

// What a frame of the little scene is drawn from.
struct UnderlayFrame {
  float pulse = 1;          // the zone's alpha: what changes frame after frame
  Vec2 zoneAt{60, 50};      // where the zone lies
  float backdropX = 0;      // a change beneath the zone when not 0
};

class UnderlaySceneTest : public ::testing::Test {
 protected:
  static constexpr int kW = 260, kH = 220;

  UnderlaySceneTest() {
    target = Texture::Create(kW, kH).value();
    art = Texture::Create(64, 48).value();
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        art->SetArgb(x, y, PackPremultiplied(uint8_t(120 + x * 2), uint8_t(80 + y * 3), uint8_t(200 - x), 255));
    art->MarkDirty();
    fonts = Fonts::LoadFolder(BW_DEFAULT_FONTS).value();
  }

  // Backdrop, hair, a rounded panel reaching into the zone from below its edge (its edge pixels
  // depend on a clip), then the zone, lashes over it and a label.
  DisplayList Record(const UnderlayFrame& f) {
    DisplayList list;
    Compositor c(target, fonts);
    c.StartRecording(&list);
    c.Clear(Color(0.95f, 0.9f, 0.92f, 1));
    Sprite s = Sprite::FromTexture(art);
    c.DrawSprite(s, Affine::Translate({f.backdropX, 0}) * Affine::Scale({4, 4.5f}));
    c.DrawSprite(s, Affine::Translate({30, 20}) * Affine::Scale({2.7f, 2.9f}), Color(0.7f, 0.6f, 0.5f, 0.85f));
    c.FillRoundedRect(Rect{40.5f, 140.5f, 120, 70}, 14, Color(0.3f, 0.2f, 0.7f, 0.8f));
    c.DrawSprite(s, Affine::Translate(f.zoneAt) * Affine::Scale({2, 2}), Color(1, 0.7f, 0.8f, f.pulse));
    c.DrawSprite(s, Affine::Translate(f.zoneAt + Vec2{20, 10}) * Affine::Scale({0.8f, 0.6f}), Color(0.2f, 0.1f, 0.1f, 0.9f));
    c.DrawText("Blend", {70, 200}, TextStyle{20, Color::White()});
    c.StopRecording();
    return list;
  }

  // Composes the frames one after another as the render system does, from the damage, over the
  // kept pixels where the underlay serves; each must equal its full redraw. Counts the frames the
  // underlay redrew.
  int ComposeFrames(const std::vector<UnderlayFrame>& frames, int bands, Underlay& underlay) {
    std::unique_ptr<BandPool> pool = bands > 1 ? std::make_unique<BandPool>(bands) : nullptr;
    std::vector<std::unique_ptr<Compositor>> band;
    DisplayList previous;
    int served = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      DisplayList list = Record(frames[i]);
      const PixelRect screen{0, 0, kW, kH};
      size_t lowest = SIZE_MAX;
      std::vector<PixelRect> damage =
          i == 0 ? std::vector<PixelRect>{screen} : DisplayList::Damage(previous, list, screen, 12, &lowest);
      if (i > 0 && underlay.Prepare(list, damage, lowest, target, fonts, pool.get())) {
        underlay.Replay(list, damage, target, fonts, pool.get(), band);
        ++served;
      } else {
        ReplayInBands(list, damage, target, fonts, pool.get(), band);
      }
      auto full = Texture::Create(kW, kH).value();
      Compositor all(full, fonts);
      list.ReplayAll(all);
      long differ = 0;
      for (int y = 0; y < kH; ++y) differ += std::memcmp(target->Row(y), full->Row(y), size_t(kW) * 4) != 0;
      EXPECT_EQ(differ, 0) << "frame " << i << ", " << bands << " band(s): rows differing from a full redraw";
      previous = std::move(list);
    }
    return served;
  }

  static std::vector<UnderlayFrame> Pulsing(int count, Vec2 at = {60, 50}) {
    std::vector<UnderlayFrame> frames;
    for (int i = 0; i < count; ++i) frames.push_back({0.4f + 0.1f * float(i % 6), at, 0});
    return frames;
  }

  std::shared_ptr<Texture> target, art;
  std::shared_ptr<const Fonts> fonts;
};

TEST_F(UnderlaySceneTest, APulsingDrawIsRedrawnOverTheKeptPixelsAsAFullRedrawDrawsIt) {
  for (int bands : {1, 3}) {
    Underlay underlay;
    // The first frame is drawn whole; the zone is seen changing in the next two, and kept from the
    // second of them on.
    const int served = ComposeFrames(Pulsing(8), bands, underlay);
    EXPECT_EQ(served, 6) << bands << " band(s)";
    ASSERT_TRUE(underlay.kept());
    EXPECT_EQ(underlay.made(), 1);
    // The panel below, whose rounded edge the zone's rectangle cuts, is kept whole.
    EXPECT_GE(underlay.rect().y1, 211) << "the panel's bottom edge";
  }
}

TEST_F(UnderlaySceneTest, AChangeBeneathDropsTheKeptPixelsAndAMovedDrawIsKeptAnew) {
  std::vector<UnderlayFrame> frames = Pulsing(5);
  // The backdrop under the zone changes and stays changed, the zone pulsing on.
  for (UnderlayFrame f : Pulsing(5)) frames.push_back({f.pulse, f.zoneAt, -3});
  // The zone moves, then pulses there.
  for (UnderlayFrame f : Pulsing(5, {90, 30})) frames.push_back({f.pulse, f.zoneAt, -3});
  for (int bands : {1, 3}) {
    Underlay underlay;
    const int served = ComposeFrames(frames, bands, underlay);
    // Served: frames 2-4; the change beneath is redrawn as it is, and the zone's pixels are kept
    // anew once it has changed twice more (7-9); the move is redrawn as it is, and the zone kept
    // anew where it went for the last four.
    EXPECT_EQ(served, 10) << bands << " band(s)";
    EXPECT_EQ(underlay.made(), 3) << bands << " band(s)";
    ASSERT_TRUE(underlay.kept());
    EXPECT_TRUE(underlay.rect().Intersect(PixelRect{90, 30, 218, 126}) == PixelRect({90, 30, 218, 126}));
  }
}

TEST_F(UnderlaySceneTest, ADrawWithLittleBeneathIsNotKept) {
  // Over a clear frame alone there is nothing worth keeping.
  Underlay underlay;
  DisplayList previous;
  for (int i = 0; i < 5; ++i) {
    DisplayList list;
    Compositor c(target, fonts);
    c.StartRecording(&list);
    c.Clear(Color(1, 1, 1, 1));
    c.DrawSprite(Sprite::FromTexture(art), Affine::Translate({10, 10}), Color(1, 1, 1, 0.3f + 0.1f * float(i)));
    c.StopRecording();
    if (i > 0) {
      size_t lowest = SIZE_MAX;
      std::vector<PixelRect> damage = DisplayList::Damage(previous, list, {0, 0, kW, kH}, 12, &lowest);
      EXPECT_EQ(lowest, 1u);
      EXPECT_FALSE(underlay.Prepare(list, damage, lowest, target, fonts, nullptr));
    }
    previous = std::move(list);
  }
  EXPECT_EQ(underlay.made(), 0);
}

}  // namespace
}  // namespace bw
