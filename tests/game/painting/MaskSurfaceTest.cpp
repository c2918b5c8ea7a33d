// The scene's mask surface and its meter, driven through MaskManager as the tasks drive them.
#include <gtest/gtest.h>

#include <random>

#include "PaintingFixture.h"
#include "platform/render/Material.h"

namespace game::test {
namespace {

using Surface = PaintingTest;

TEST_F(Surface, FreshSurfacesAndTheirFinishedLook) {
  MakePaintingScene();
  struct Case {
    ScratchMode mode;
    // The meter holds the mask's covered share, not the distance to the goal, so Restore starts at
    // 1 and is finished at 0, the reverse of Erase.
    float fresh, finished;
  };
  for (Case c : {Case{ScratchMode::Erase, 0, 1}, Case{ScratchMode::Restore, 1, 0}}) {
    bw::SpriteRenderer* sprite = MakeSprite("Zone", 40, 30);
    // Both cases share one scene and one meter, so the meter is reset before the second sprite is
    // chosen; otherwise the Erase case's finished state could carry over.
    meter->Reset();
    masks->SetScratchAbleTexture(sprite, c.mode, ExtraScratchMode::None);
    masks->ResetProgress(c.mode);
    EXPECT_EQ(meter->currentProgress, c.fresh) << "read in the same frame, mode " << int(c.mode);
    Frames(2);
    EXPECT_EQ(meter->currentProgress, c.fresh);
    masks->UpdateprogressTo_Full(c.mode);
    EXPECT_EQ(meter->currentProgress, c.finished);
    // The progress value must be right straight after the call above, while completion is checked
    // only once a frame has run.
    Frames(1);
    EXPECT_TRUE(meter->isCompleted) << "the finished look completes the meter";
  }
}

// A brush image 64 pixels wide at scale 3 covers a square 192 image pixels wide centred on the
// tip, at full and at half mask resolution.
TEST_F(Surface, A64PixelBrushAtScale3StampsA192PixelSquareCentredOnTheTip) {
  struct Case {
    Quality quality;
    bw::Vec3 tip;         // world point; the 400 x 400 sprite spans -2..2 units
    // Worked for the second case: 400 pixels over 4 units is 100 pixels a unit, so the tip is at
    // (200 + 50, 200 - 25) = (250, 175). Half of the 192-pixel square is 96, which puts its corner
    // at (154, 79). At Medium both centre and side halve: 100 - 48 = 52, side 96.
    int left, top, side;  // expected square in mask pixels
  };
  const Case cases[] = {
      {Quality::High, {0, 0, 0}, 104, 104, 192},        // image pixel (200, 200)
      {Quality::High, {0.5f, 0.25f, 0}, 154, 79, 192},  // image pixel (250, 175): y runs down
      {Quality::Medium, {0, 0, 0}, 52, 52, 96},         // mask 200 x 200
  };
  for (const Case& c : cases) {
    MakePaintingScene();
    surface->quality = c.quality;
    bw::SpriteRenderer* sprite = MakeSprite("Face", 400, 400);
    masks->SetScratchAbleTexture(sprite, ScratchMode::Erase, ExtraScratchMode::None);
    masks->SetEraseTexture(SolidBrush(64), 3);
    ASSERT_TRUE(surface->ScratchHole(ScreenOf(c.tip)));
    const bw::Texture& mask = *surface->MaskTexture();
    // The count alone would accept a shifted square of the right size. Two opposite corners inside
    // and the pixels just left of and just below the square outside also fix its position.
    EXPECT_EQ(MaskCount(255), c.side * c.side);
    EXPECT_EQ(mask.AlphaAt(c.left, c.top), 255);
    EXPECT_EQ(mask.AlphaAt(c.left + c.side - 1, c.top + c.side - 1), 255);
    EXPECT_EQ(mask.AlphaAt(c.left - 1, c.top), 0);
    EXPECT_EQ(mask.AlphaAt(c.left, c.top + c.side), 0);
    int full = mask.Width() * mask.Height();
    // The share doesn't depend on the mask's resolution: 36864 / 160000 and 9216 / 40000 are both
    // 0.2304.
    EXPECT_FLOAT_EQ(meter->currentProgress, float(c.side * c.side) / float(full));
  }
}

TEST_F(Surface, StampsOutsideTheImageAreIgnoredAndEdgesClip) {
  MakePaintingScene();
  bw::SpriteRenderer* sprite = MakeSprite("Face", 400, 400);
  masks->SetScratchAbleTexture(sprite, ScratchMode::Erase, ExtraScratchMode::None);
  masks->SetEraseTexture(SolidBrush(64), 3);
  // The change count is taken after the setup calls, so it can move only through the stamps that
  // follow.
  const uint64_t before = surface->ChangeCount();
  // Image pixel (-97, 200): the 192-pixel stamp ends one pixel short of the image.
  EXPECT_FALSE(surface->ScratchHole(ScreenOf({-2.97f, 0, 0})));
  EXPECT_FALSE(surface->ScratchHole({-5000, 640}));
  // 1e30 doesn't fit in an int, so such a point has to be turned away before it is converted to a
  // pixel position.
  EXPECT_FALSE(surface->ScratchHole({1e30f, 1e30f}));
  EXPECT_EQ(surface->ChangeCount(), before) << "nothing stamped, nothing changed";
  EXPECT_EQ(meter->currentProgress, 0);
  // Image pixel (-50, 200): only the 46 columns inside the image are painted.
  EXPECT_TRUE(surface->ScratchHole(ScreenOf({-2.5f, 0, 0})));
  // The stamp spans columns -146 to 45, of which 0 to 45 lie inside. Its rows, 104 to 295, all
  // fit, so no height is lost.
  EXPECT_EQ(MaskCount(255), 46 * 192);
}

TEST_F(Surface, OnlyVisiblePixelsOfTheSpriteCount) {
  MakePaintingScene();
  // Left half transparent, then a column at alpha 2 (under the 0.01 cut-off), the rest visible.
  bw::SpriteRenderer* sprite = MakeSprite("Zone", 100, 100, {0, 0, 0}, [](int x, int) -> uint8_t {
    // Alpha 2 is below 0.01 * 255 = 2.55, so column 50 doesn't count. That leaves 49 columns of
    // 100 pixels, 4900 in all, as the whole of the meter.
    return x < 50 ? 0 : x == 50 ? 2 : 255;
  });
  masks->SetScratchAbleTexture(sprite, ScratchMode::Erase, ExtraScratchMode::None);
  // The brush is exactly as wide as the visible part: centred on 75.5 with a half width of 24.5,
  // it starts at column 51. If hidden pixels counted, the share would be 0.49 instead of 1.
  masks->SetEraseTexture(SolidBrush(49, 100), 1);
  // Covering exactly the visible columns 51..99 paints the whole sprite.
  ASSERT_TRUE(surface->ScratchAtImagePixel({51 + 24.5f, 50}));
  EXPECT_EQ(meter->currentProgress, 1.0f);
  masks->ResetProgress(ScratchMode::Erase);
  masks->SetEraseTexture(SolidBrush(51, 100), 1);
  // The stamp still returns true because it lands on the image; only the measured share ignores
  // the pixels it writes.
  ASSERT_TRUE(surface->ScratchAtImagePixel({25.5f, 50}));  // columns 0..50: nothing visible
  EXPECT_EQ(meter->currentProgress, 0.0f);
}

// Whatever happens to the surface, the meter holds the exact share a full recount gives, at once.
TEST_F(Surface, MeterEqualsAFullRecountAfterRandomPainting) {
  MakePaintingScene();
  std::vector<bw::SpriteRenderer*> sprites;
  for (int i = 0; i < 3; ++i)
    sprites.push_back(
        MakeSprite("Zone" + std::to_string(i), 60 + 17 * i, 45 + 9 * i, {0, 0, 0},
                   [i](int x, int y) -> uint8_t { return uint8_t((x * 7 + y * 13 + i * 31) % 256); }));
  std::vector<bw::TexturePtr> brushes;
  // These alphas start at 0 in the corner, so the one-pixel brush is wholly transparent and covers
  // the case of a stamp that adds nothing.
  for (int side : {1, 5, 16, 33}) {
    bw::TexturePtr b = bw::Texture::Create(side, side, bw::PixelFormat::A8).value();
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) b->SetAlpha(x, y, uint8_t((x * 41 + y * 17) % 256));
    b->MarkDirty();
    brushes.push_back(b);
  }
  // The scene, sprites and surface are carried over from seed to seed, so later seeds also test
  // going back to a sprite that was painted before. Fixed seeds make a failure repeatable.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    surface->quality = pick(0, 2) == 0 ? Quality::Medium : Quality::High;
    ScratchMode mode = pick(0, 1) ? ScratchMode::Erase : ScratchMode::Restore;
    masks->SetScratchAbleTexture(sprites[size_t(pick(0, 2))], mode, ExtraScratchMode::None);
    for (int step = 0; step < 30; ++step) {
      // Values 0 to 3 each pick one special step, and the other six stamp, so about 60 percent of
      // the steps paint.
      switch (pick(0, 9)) {
        case 0:
          masks->ResetProgress(pick(0, 1) ? ScratchMode::Erase : ScratchMode::Restore);
          break;
        case 1:
          masks->UpdateprogressTo_Full(pick(0, 1) ? ScratchMode::Erase : ScratchMode::Restore);
          break;
        case 2:
          // This changes the mode without choosing the sprite again, so the meter must stay right
          // on a mask that is already partly painted.
          masks->SetScratchMode(pick(0, 1) ? ScratchMode::Erase : ScratchMode::Restore);
          break;
        case 3:
          masks->SetEraseTexture(brushes[size_t(pick(0, 3))], float(pick(1, 4)));
          break;
        default: {
          // A stamp can be drawn before case 3 has ever chosen a brush, so a default one is set
          // here.
          if (!surface->BrushTexture) masks->SetEraseTexture(brushes[2], 2);
          // Points reach up to 40 pixels past each side, which gives clipped stamps and, with
          // small brushes, complete misses. The result is therefore not checked.
          bw::Vec2 size = surface->ImageSize();
          surface->ScratchAtImagePixel(
              {float(pick(-40, int(size.x) + 40)), float(pick(-40, int(size.y) + 40))});
        }
      }
      // The comparison is exact, with no tolerance and no frame in between, so a running sum that
      // drifts by even a little is caught at the step that caused it.
      ASSERT_EQ(meter->currentProgress, float(RecountedShare())) << "seed " << seed << " step " << step;
    }
  }
}

TEST_F(Surface, TheBrushIsScaledOnceNotPerStamp) {
  MakePaintingScene();
  bw::SpriteRenderer* sprite = MakeSprite("Face", 300, 300);
  masks->SetScratchAbleTexture(sprite, ScratchMode::Erase, ExtraScratchMode::None);
  bw::TexturePtr brush = SolidBrush(64);
  masks->SetEraseTexture(brush, 3);
  for (int i = 0; i < 50; ++i) surface->ScratchAtImagePixel({float(i * 6), 150});
  EXPECT_EQ(surface->BrushBuildCount(), 1);
  // Setting the same texture and scale again must not discard the scaled brush; only a real change
  // of size, from 3 to 2 below, may cost a second build.
  masks->SetEraseTexture(brush, 3);  // the same tool activated again
  masks->UpdateBrushSize(3);
  surface->ScratchAtImagePixel({10, 10});
  EXPECT_EQ(surface->BrushBuildCount(), 1);
  masks->UpdateBrushSize(2);
  for (int i = 0; i < 10; ++i) surface->ScratchAtImagePixel({float(i * 6), 50});
  EXPECT_EQ(surface->BrushBuildCount(), 2);
}

// Masks and material copies belong to the sprite they were made for.
TEST_F(Surface, MasksAreFreedWithTheirSpriteOrItsNextMask) {
  MakePaintingScene();
  bw::SpriteRenderer* a = MakeSprite("Lids", 50, 50);
  bw::SpriteRenderer* b = MakeSprite("Lips", 60, 40);
  masks->SetScratchAbleTexture(a, ScratchMode::Erase, ExtraScratchMode::None);
  // Weak pointers watch the mask and material without keeping them alive; a shared pointer held
  // here would make the expiry checks below fail.
  std::weak_ptr<bw::Texture> firstA = surface->MaskTexture();
  std::weak_ptr<bw::Material> materialA = a->sharedMaterial();
  masks->SetScratchAbleTexture(b, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_FALSE(firstA.expired()) << "an Erase layer keeps its mask and stays painted";
  EXPECT_EQ(a->sharedMaterial()->GetTexture("_MaskTex"), firstA.lock());
  masks->SetScratchAbleTexture(a, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_TRUE(firstA.expired()) << "a new mask for the same sprite frees the old one";
  EXPECT_EQ(a->sharedMaterial(), materialA.lock()) << "the sprite keeps one material copy";

  // A Restore layer returns to its default material when the next surface is chosen.
  bw::SpriteRenderer* c = MakeSprite("Blemish", 30, 30);
  masks->SetScratchAbleTexture(c, ScratchMode::Restore, ExtraScratchMode::None);
  std::weak_ptr<bw::Texture> maskC = surface->MaskTexture();
  masks->SetScratchAbleTexture(b, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_TRUE(maskC.expired());
  EXPECT_FALSE(c->sharedMaterial()->GetTexture("_MaskTex"));

  // The first mask of this sprite is already gone, so its second one is fetched from the material.
  std::weak_ptr<bw::Texture> maskA = a->sharedMaterial()->GetTexture("_MaskTex");
  std::weak_ptr<bw::Texture> maskB = surface->MaskTexture();
  std::weak_ptr<bw::Material> matB = b->sharedMaterial();
  // Without this check, the expiry tests after the unload would also pass for a mask that never
  // existed.
  ASSERT_FALSE(maskA.expired());
  // The sprite pointers must not be used after this call; only the weak pointers are read. The
  // mask of b is also the surface's current one, so its expiry shows that the surface lets go of
  // it too.
  world->UnloadSceneObjects();
  EXPECT_TRUE(maskA.expired()) << "unloading the scene frees every mask";
  EXPECT_TRUE(maskB.expired());
  EXPECT_TRUE(matB.expired());
  EXPECT_TRUE(materialA.expired());
}

TEST_F(Surface, AStampIsMeasuredWithoutWaitingForAFrameAndTheValueStaysWithoutStamps) {
  MakePaintingScene();
  bw::SpriteRenderer* sprite = MakeSprite("Face", 100, 100);
  masks->SetScratchAbleTexture(sprite, ScratchMode::Erase, ExtraScratchMode::None);
  masks->SetEraseTexture(SolidBrush(10), 1);
  surface->ScratchAtImagePixel({5, 5});
  // The 10 x 10 brush centred on (5, 5) fits wholly inside: 100 of 10000 pixels is 0.01.
  EXPECT_EQ(meter->currentProgress, 0.01f);
  // Frames without stamps must neither lose nor alter the value, before or after the meter is
  // reset.
  Frames(3);
  meter->Reset();
  Frames(1);
  EXPECT_EQ(meter->currentProgress, 0.01f) << "a reset of the meter keeps the value";
  EXPECT_FALSE(surface->changed) << "the surface's frame step clears the changed flag";
}

}  // namespace
}  // namespace game::test
