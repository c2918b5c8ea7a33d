// Reference pictures of the drawing layer (tests/golden/*.png). Each scene uses the game's palette
// and small art from tests/data/render, so a picture shows at a glance what went wrong.
#include <gtest/gtest.h>

#include "Golden.h"
#include "platform/render/Compositor.h"
#include "platform/render/SvgRaster.h"

namespace bw {
namespace {

Color Hex(const char* text) {
  Color c;
  EXPECT_TRUE(Color::FromHex(text, c)) << text;
  return c;
}

class GoldenPictures : public ::testing::Test {
 protected:
  std::shared_ptr<Texture> Art(const char* name, float scale = 1) {
    Result<TexturePtr> t = svgs.GetScaled(std::filesystem::path(BW_TEST_DATA) / "render" / name, scale);
    EXPECT_TRUE(t.ok()) << t.message();
    return t.ok() ? *t : Texture::Create(1, 1).value();
  }
  Compositor Canvas(int w, int h) {
    target = Texture::Create(w, h).value();
    return Compositor(target, Fonts::LoadFolder(BW_DEFAULT_FONTS).value());
  }
  // Grey checks, so transparency shows.
  static void Checker(Compositor& draw, int w, int h, int cell = 16) {
    draw.Clear(Color(0.85f, 0.85f, 0.88f, 1));
    for (int y = 0; y < h; y += cell)
      for (int x = (y / cell % 2) * cell; x < w; x += 2 * cell)
        draw.FillRect({float(x), float(y), float(cell), float(cell)}, Color(0.7f, 0.7f, 0.74f, 1));
  }
  // Places a sprite with its pivot at a target pixel, turned and scaled about the pivot.
  static Affine Place(const Sprite& s, Vec2 at, float degrees = 0, Vec2 scale = {1, 1}) {
    return Affine::TRS(at, degrees, scale) * Affine::Translate(-s.PivotPixels());
  }

  SvgCache svgs;
  TexturePtr target;
};

TEST_F(GoldenPictures, SpriteCompositingOrder) {
  Compositor draw = Canvas(240, 160);
  draw.FillRect({0, 0, 240, 160},
                Gradient::Linear({0, 0}, {0, 160}, {{0, Hex("#FCE4EC")}, {1, Hex("#F8BBD0")}}));
  Sprite heart = Sprite::FromTexture(Art("heart.svg"));
  Sprite card = Sprite::FromTexture(Art("card.svg", 0.75f));
  // Back to front: card, then three hearts each over the previous one, then a faded heart on top.
  draw.DrawSprite(card, Place(card, {120, 80}));
  draw.DrawSprite(heart, Place(heart, {70, 70}));
  draw.DrawSprite(heart, Place(heart, {120, 90}), Hex("#B39DDB"));
  draw.DrawSprite(heart, Place(heart, {170, 70}), Hex("#4DD0A8"));
  draw.DrawSprite(heart, Place(heart, {120, 40}, 0, {0.5f, 0.5f}), Color::White(), 0.6f);
  EXPECT_TRUE(test::MatchesGolden(*target, "sprite_order"));
}

TEST_F(GoldenPictures, TintAndAlpha) {
  Compositor draw = Canvas(560, 200);
  Checker(draw, 560, 200);
  Sprite zone = Sprite::FromTexture(Art("zone.svg"));
  const char* tints[] = {"#FFFFFF", "#FF5C9A", "#4DD0A8", "#B39DDB"};
  for (int i = 0; i < 4; ++i) {
    draw.DrawSprite(zone, Place(zone, {72.0f + 138 * i, 50}), Hex(tints[i]));
    draw.DrawSprite(zone, Place(zone, {72.0f + 138 * i, 148}), Hex("#FF5C9A"), 1.0f - 0.25f * i);
  }
  EXPECT_TRUE(test::MatchesGolden(*target, "tint_alpha"));
}

TEST_F(GoldenPictures, RotationAndScale) {
  Compositor draw = Canvas(400, 240);
  Checker(draw, 400, 240);
  Sprite card = Sprite::FromTexture(Art("card.svg"));
  // Straight in target pixels (y down), so a positive angle turns clockwise here; through a y-up
  // world (Sprite::LocalPixelsToWorld) the same angle turns counter-clockwise.
  draw.DrawSprite(card, Place(card, {50, 120}));                       // as authored
  draw.DrawSprite(card, Place(card, {140, 120}, 30));                  // a turn about the centre
  draw.DrawSprite(card, Place(card, {225, 120}, 0, {0.5f, 0.5f}));     // half size
  draw.DrawSprite(card, Place(card, {300, 120}, -90, {1.25f, 0.6f}));  // squashed, quarter turn back
  draw.DrawSprite(card, Place(card, {370, 120}, 0, {-0.6f, 0.6f}));    // mirrored
  Sprite pivoted = card;
  pivoted.pivot = {0, 0};  // bottom-left: turns about that corner
  draw.DrawSprite(pivoted, Place(pivoted, {10, 236}, 8, {0.4f, 0.4f}));
  EXPECT_TRUE(test::MatchesGolden(*target, "rotate_scale"));
}

TEST_F(GoldenPictures, MaskedSprite) {
  Compositor draw = Canvas(320, 160);
  Checker(draw, 320, 160);
  Sprite heart = Sprite::FromTexture(Art("heart.svg", 1.5f));  // 144 x 144
  // A coarse 12x12 mask with a soft round window, stretched over the whole heart.
  TexturePtr soft = Texture::Create(12, 12, PixelFormat::A8).value();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      float d = Vec2::Distance({x + 0.5f, y + 0.5f}, {4, 5}) / 5.0f;
      soft->SetAlpha(x, y, uint8_t(255 * Clamp01(1.3f - d)));
    }
  soft->MarkDirty();
  draw.DrawMaskedSprite(heart, *soft, Place(heart, {80, 80}));
  // A full-resolution mask of diagonal stripes, like a half-painted zone, tinted and turned.
  TexturePtr stripes = Texture::Create(144, 144, PixelFormat::A8).value();
  for (int y = 0; y < 144; ++y)
    for (int x = 0; x < 144; ++x) stripes->SetAlpha(x, y, ((x + y) / 12) % 2 ? 255 : 40);
  stripes->MarkDirty();
  draw.DrawMaskedSprite(heart, *stripes, Place(heart, {240, 80}, 12, {0.9f, 0.9f}), Hex("#B39DDB"));
  EXPECT_TRUE(test::MatchesGolden(*target, "masked_sprite"));
}

TEST_F(GoldenPictures, LineStrip) {
  Compositor draw = Canvas(320, 220);
  draw.Clear(Hex("#FCE4EC"));
  // A tapering liner stroke.
  std::vector<Vec2> zigzag = {{20, 60}, {70, 20}, {120, 60}, {170, 20}, {220, 60}, {300, 30}};
  LineStyle liner;
  liner.startWidth = 14;
  liner.endWidth = 2;
  liner.color = Hex("#4A2545");
  draw.DrawLineStrip(zigzag, liner);
  // A translucent loop crossing itself: one shape, so crossings are not darker.
  std::vector<Vec2> loop = {{30, 150}, {110, 90}, {150, 150}, {70, 190}, {40, 110}, {120, 120}};
  LineStyle glow;
  glow.startWidth = glow.endWidth = 18;
  glow.color = Color(1.0f, 0.36f, 0.6f, 0.6f);
  draw.DrawLineStrip(loop, glow);
  // A textured ribbon: candy stripes repeating four times along, tinted mint.
  TexturePtr candy = Texture::Create(32, 16).value();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) candy->SetArgb(x, y, ((x + y) / 8) % 2 ? 0xFFFFFFFFu : 0xFF909090u);
  candy->MarkDirty();
  LineStyle ribbon;
  ribbon.startWidth = 10;
  ribbon.endWidth = 26;
  ribbon.color = Hex("#4DD0A8");
  ribbon.texture = candy;
  ribbon.textureTiling = {4, 1};
  std::vector<Vec2> wave = {{180, 190}, {210, 130}, {250, 170}, {290, 110}};
  draw.DrawLineStrip(wave, ribbon);
  // A single point is a dot.
  std::vector<Vec2> dot = {{300, 200}};
  draw.DrawLineStrip(dot, liner);
  EXPECT_TRUE(test::MatchesGolden(*target, "line_strip"));
}

TEST_F(GoldenPictures, Text) {
  Compositor draw = Canvas(420, 220);
  draw.Clear(Hex("#F8BBD0"));
  draw.FillRoundedRect({10, 10, 400, 200}, 24, Color(1, 1, 1, 0.92f));
  const Fonts& fonts = *draw.GetFonts();
  const Color plum = Hex("#4A2545");
  draw.DrawText("DAY 07", {30, 60}, TextStyle{40, plum, FontWeight::Bold});
  draw.DrawText("Pick a lipstick shade", {30, 100}, TextStyle{28, plum});
  draw.DrawText("Tap the lips to paint \xE2\x80\x94 caf\xC3\xA9 nude", {30, 130},
                TextStyle{22, Hex("#8A6A86")});
  // A button: white bold text centred with the measured advance.
  Rect button{30, 146, 180, 52};
  draw.FillRoundedRect(button, 26, Hex("#FF5C9A"));
  TextMetrics m = fonts.Measure("NEXT", 28, FontWeight::Bold);
  draw.DrawText("NEXT",
                {button.x + (button.width - m.advance) / 2, button.y + 26 + (m.ascent - m.descent) / 2},
                TextStyle{28, Color::White(), FontWeight::Bold});
  // Scaled text (a pressed button shrinks to 90 %).
  draw.FillRoundedRect(
      {230, 146, 160, 52}, 26, Hex("#B39DDB"),
      Affine::Translate({310, 172}) * Affine::Scale({0.9f, 0.9f}) * Affine::Translate({-310, -172}));
  draw.DrawText(
      "Skip", {282, 182}, TextStyle{28, Color::White(), FontWeight::Bold},
      Affine::Translate({310, 172}) * Affine::Scale({0.9f, 0.9f}) * Affine::Translate({-310, -172}));
  EXPECT_TRUE(test::MatchesGolden(*target, "text"));
}

TEST_F(GoldenPictures, RoundedRectPanels) {
  Compositor draw = Canvas(360, 300);
  draw.FillRect({0, 0, 360, 300},
                Gradient::Linear({0, 0}, {0, 300}, {{0, Hex("#FCE4EC")}, {1, Hex("#F8BBD0")}}));
  // A soft shadow from a few stacked translucent rounded rects, then the panel.
  for (int i = 4; i >= 1; --i) {
    float g = 2.0f * i;
    draw.FillRoundedRect({30 - g, 34 - g + 4, 300 + 2 * g, 200 + 2 * g}, 24 + g,
                         Color(0.29f, 0.15f, 0.27f, 0.04f));
  }
  draw.FillRoundedRect({30, 34, 300, 200}, 24, Color(1, 1, 1, 0.92f));
  draw.FillRoundedRect({50, 54, 260, 60}, 16,
                       Gradient::Linear({0, 54}, {0, 114}, {{0, Hex("#FF8FB8")}, {1, Hex("#FF5C9A")}}));
  draw.FillRoundedRect({50, 130, 120, 44}, 22, Hex("#B39DDB"));
  draw.FillRoundedRect({190, 130, 120, 44}, 22, Hex("#4DD0A8"));
  draw.FillRoundedRect({50, 186, 260, 30}, 40, Hex("#C8C8D0"));  // radius clamps to a pill
  draw.FillRoundedRect({130, 248, 100, 44}, 12,
                       Gradient::Radial({180, 270}, 60, {{0, Color(1, 1, 1, 1)}, {1, Hex("#FF5C9A")}}));
  EXPECT_TRUE(test::MatchesGolden(*target, "rounded_rect"));
}

}  // namespace
}  // namespace bw
