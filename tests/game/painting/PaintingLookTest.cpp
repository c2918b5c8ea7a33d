// What the player sees: the makeup programs drawing a sprite through its mask, and the idle hint.
#include <gtest/gtest.h>

#include "PaintingFixture.h"
#include "game/painting/MaskPrograms.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

namespace game::test {
namespace {

// Renders real frames and compares single pixels, to check how the mask programs draw a sprite for
// each scratch mode and how the idle hint changes that drawing. Each test hands a sprite to the
// mask manager, which gives it the material for the mode; stamps on the surface then change the
// mask, and the next frame shows the result. A frame has to be stepped after each change before a
// pixel is read, since the pixels come from the last drawn frame. The hint works through the
// sprite material's "_Blend" value, where 1 means no hint.
class PaintingLook : public PaintingTest {
 protected:
  void SetUp() override {
    render = world->AddSystem<bw::RenderSystem>(*world);
    // With a black background, a pixel where the sprite is masked out or absent reads exactly
    // kBlack, so a white sprite gives the strongest contrast.
    camera->backgroundColor = bw::Color::Black();
    MakePaintingScene();
    zone = MakeSprite("Zone", 100, 100);  // frame pixels 310..409 x 590..689
  }
  uint32_t Pixel(int x, int y) const { return render->frame()->ArgbAt(x, y); }
  static int Red(uint32_t p) { return bw::PixelR(p); }
  static int Blue(uint32_t p) { return bw::PixelB(p); }

  bw::RenderSystem* render = nullptr;
  bw::SpriteRenderer* zone = nullptr;
};

// Both are opaque ARGB values. The black one has full alpha because it is compared with the
// finished frame, not with a transparent pixel.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

TEST_F(PaintingLook, AnEraseLayerShowsOnlyWhatIsPaintedAndTheHintShowsTheRestFaintly) {
  masks->SetScratchAbleTexture(zone, ScratchMode::Erase, ExtraScratchMode::None);
  Frames(1);
  EXPECT_EQ(Pixel(360, 640), kBlack) << "nothing painted yet";
  // The brush is 20 x 20, so a stamp at the sprite's centre covers only a small square and leaves
  // x = 340 unpainted for comparison.
  masks->SetEraseTexture(SolidBrush(20), 1);
  surface->ScratchAtImagePixel({50, 50});  // frame pixels 350..369 x 630..649
  Frames(1);
  EXPECT_EQ(Pixel(360, 640), kWhite);
  EXPECT_EQ(Pixel(340, 640), kBlack);
  hint->DoHighlight = false;  // hold the hint still at this value
  zone->material().SetFloat("_Blend", 0.5f);
  Frames(1);
  EXPECT_EQ(Pixel(360, 640), kWhite);
  // Half of 255 is 127.5; the tolerance of 2 leaves room for rounding while blending.
  EXPECT_NEAR(Red(Pixel(340, 640)), 128, 2) << "the unpainted part at half strength";
  EXPECT_EQ(Pixel(300, 640), kBlack) << "outside the sprite nothing is drawn";
}

TEST_F(PaintingLook, ARestoreLayerIsWipedAway) {
  masks->SetScratchAbleTexture(zone, ScratchMode::Restore, ExtraScratchMode::None);
  Frames(1);
  EXPECT_EQ(Pixel(360, 640), kWhite) << "a fresh Restore layer shows whole";
  masks->SetEraseTexture(SolidBrush(20), 1);
  // The same stamp as in the Erase test with the opposite result: here the painted square vanishes
  // and the rest stays.
  surface->ScratchAtImagePixel({50, 50});
  Frames(1);
  EXPECT_EQ(Pixel(360, 640), kBlack);
  EXPECT_EQ(Pixel(340, 640), kWhite);
}

TEST_F(PaintingLook, TheGradientVariantColoursTheSpriteAcrossItsWidth) {
  masks->SetScratchAbleTexture(zone, ScratchMode::Restore, ExtraScratchMode::RestoreWith_Gradient);
  bw::Material& m = zone->material();
  // Two keys, red at time 0 and blue at time 1; with angle 0 the colours run from the left edge to
  // the right.
  m.SetInt("_Colors", 2);
  m.SetColor("_Color0", bw::Color(1, 0, 0));
  m.SetFloat("_ColorTime0", 0);
  m.SetColor("_Color1", bw::Color(0, 0, 1));
  m.SetFloat("_ColorTime1", 1);
  m.SetFloat("_Angle", 0);
  Frames(1);
  // These lie 2 and 97 pixels into the 100-pixel sprite, just inside its edges. About 2.5% of the
  // other colour is mixed in there, roughly 6 of 255, well within the limits of 25 and 230.
  uint32_t left = Pixel(312, 640), right = Pixel(407, 640);
  EXPECT_GT(Red(left), 230);
  EXPECT_LT(Blue(left), 25);
  EXPECT_GT(Blue(right), 230);
  EXPECT_LT(Red(right), 25);
  EXPECT_EQ(Pixel(300, 640), kBlack);
}

TEST_F(PaintingLook, ThePatternVariantLaysItsPatternInsideTheSprite) {
  masks->SetScratchAbleTexture(zone, ScratchMode::Restore, ExtraScratchMode::RestoreWith_ExtraTexture);
  bw::TexturePtr glitter = bw::Texture::Create(4, 4).value();
  glitter->Fill(bw::Color(0, 1, 0, 1));  // opaque green
  zone->material().SetTexture("_GlitterTex", glitter);
  Frames(1);
  // The sprite's own pixels are white, so pure green means the opaque pattern covers them
  // completely.
  EXPECT_EQ(Pixel(360, 640), 0xFF00FF00u);
  EXPECT_EQ(Pixel(300, 640), kBlack);
  masks->SetEraseTexture(SolidBrush(20), 1);
  surface->ScratchAtImagePixel({50, 50});
  Frames(1);
  EXPECT_EQ(Pixel(360, 640), kBlack) << "and it is wiped like any Restore layer";
}

TEST_F(PaintingLook, TheHintPulsesAfterTheIdleDelayAndStopsAtATouch) {
  // The curve dips from 1 to 0.4 halfway and returns to 1, so the hint is strongest at the lowest
  // value.
  hint->animationCurve = {{0, 1}, {0.5f, 0.4f}, {1, 1}};
  hint->speed = 1;
  masks->SetScratchAbleTexture(zone, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_TRUE(hint->DoHighlight);
  EXPECT_EQ(zone->material().GetFloat("_Blend", -1), 1);
  Frames(110);  // 1.83 s: still waiting
  EXPECT_EQ(zone->material().GetFloat("_Blend", -1), 1);
  Frames(40);  // 2.5 s: pulsing
  float blend = zone->material().GetFloat("_Blend", -1);
  EXPECT_LT(blend, 1);
  // Just under the curve's lowest key of 0.4, so the blend must stay within the curve.
  EXPECT_GT(blend, 0.39f);
  // Far outside the sprite, which starts at x = 310: a touch anywhere stops the pulse, not only
  // one on the layer.
  input->PushTouch({bw::TouchAction::Down, {10, 10}});
  Frames(1);
  EXPECT_EQ(zone->material().GetFloat("_Blend", -1), 1) << "a touch puts it back at once";
  EXPECT_EQ(hint->CurrentDelay, 0);
  input->PushTouch({bw::TouchAction::Up, {10, 10}});
  Frames(1);

  bw::SpriteRenderer* brow = MakeSprite("EyebrowLeft", 40, 10);
  masks->SetScratchAbleTexture(brow, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_FALSE(hint->DoHighlight) << "an eyebrow gets no pulse";
  // 200 frames are 3.3 s, longer than the 2.5 s after which the zone was already pulsing.
  Frames(200);
  EXPECT_EQ(brow->material().GetFloat("_Blend", -1), 1);
}

TEST_F(PaintingLook, LeavingARestoreLayerGivesItItsDefaultLookAndAnEraseLayerStaysPainted) {
  // At 100 pixels per unit this centre lies 300 pixels left of and above the screen centre, at
  // frame pixel (60, 340), clear of the zone.
  bw::SpriteRenderer* lids = MakeSprite("Lids", 40, 40, {-3, 3, 0});
  masks->SetScratchAbleTexture(zone, ScratchMode::Restore, ExtraScratchMode::None);
  EXPECT_EQ(zone->sharedMaterial()->program(), MaskPrograms::kRestore);
  masks->SetScratchAbleTexture(lids, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_EQ(zone->sharedMaterial()->program(), "Sprites/Default");
  // Fills the mask of the current layer, the lids, as if the player had painted all of it. This
  // has to happen before the next call makes the zone current.
  masks->UpdateprogressTo_Full(ScratchMode::Erase);
  masks->SetScratchAbleTexture(zone, ScratchMode::Erase, ExtraScratchMode::None);
  // An Erase layer keeps its mask program when left, unlike the Restore layer above, so its pixels
  // still depend on its own mask.
  EXPECT_EQ(lids->sharedMaterial()->program(), MaskPrograms::kErase);
  Frames(1);
  EXPECT_EQ(Pixel(60, 340), kWhite) << "the painted lids stay painted";
}

}  // namespace
}  // namespace game::test
