// Golden pictures of the composed makeup looks (gradient and pattern), one cell per case of a table:
// angles, unsorted and alpha-only keys, tiling and offsets (negative ones too), an atlas sprite,
// tints, faded hints and a turned sprite. A wrong angle, operator or pattern matrix shows at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../platform/render/Golden.h"
#include "game/painting/MaskPrograms.h"
#include "platform/render/Compositor.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

namespace game::test {
namespace {

constexpr int kCell = 64;  // each case draws into one kCell x kCell cell
constexpr int kArt = 56;   // the sprite's side, in texture pixels
constexpr int kColumns = 4;

// Art-like pixels: a soft-edged disc over a faint square, colour changing across it, so a look
// that loses the sprite's shape or colour shows. Drawn at (ox, oy) inside a larger texture.
void PaintArt(bw::Texture& t, int ox, int oy) {
  for (int y = 0; y < kArt; ++y)
    for (int x = 0; x < kArt; ++x) {
      double dx = x + 0.5 - kArt / 2.0, dy = y + 0.5 - kArt / 2.0;
      double edge = std::clamp((kArt / 2.0 - std::sqrt(dx * dx + dy * dy)) / 4.0, 0.0, 1.0);
      auto a = uint8_t(std::lround(40 + 215 * edge));
      t.SetArgb(ox + x, oy + y, bw::PackPremultiplied(uint8_t(120 + 2 * x), uint8_t(230 - 3 * y), 200, a));
    }
}

// A small pattern with every texel different, so a shifted or flipped tiling shows.
bw::TexturePtr Glitter(int w, int h) {
  bw::TexturePtr t = bw::Texture::Create(w, h).value();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetArgb(x, y,
                 bw::PackPremultiplied(uint8_t(255 - 60 * x), uint8_t(50 + 70 * y), uint8_t(40 * (x + y)),
                                       uint8_t(160 + 20 * x)));
  t->MarkDirty();
  return t;
}

struct Case {
  const char* program;
  std::function<void(bw::Material&)> set;
  bw::Color tint = bw::Color::White();
  float turnDegrees = 0;      // 0: drawn on whole pixels; otherwise turned about the cell centre
  bool wholeTexture = false;  // the sprite is a whole texture rather than a rect of an atlas
};

void Gradient(bw::Material& m, float angle, std::vector<std::pair<float, bw::Color>> colours,
              std::vector<std::pair<float, float>> alphas) {
  m.SetFloat("_Angle", angle);
  m.SetInt("_Colors", int(colours.size()));
  for (size_t j = 0; j < colours.size(); ++j) {
    m.SetFloat("_ColorTime" + std::to_string(j), colours[j].first);
    m.SetColor("_Color" + std::to_string(j), colours[j].second);
  }
  m.SetInt("_Alphas", int(alphas.size()));
  for (size_t k = 0; k < alphas.size(); ++k) {
    m.SetFloat("_AlphaTime" + std::to_string(k), alphas[k].first);
    m.SetFloat("_Alpha" + std::to_string(k), alphas[k].second);
  }
}

class MaskProgramPictures : public ::testing::Test {
 protected:
  MaskProgramPictures() {
    MaskPrograms::RegisterAll();
    // The sprite sits inside a larger atlas, so the looks must keep to its rect.
    atlas = bw::Texture::Create(kArt + 10, kArt + 6).value();
    atlas->Fill(bw::Color(1, 0, 1, 1));
    PaintArt(*atlas, 7, 3);
    atlas->MarkDirty();
    sprite.texture = atlas;
    sprite.rect = bw::Rect{7, 3, kArt, kArt};
    // Painted on the left, fading to nothing on the right, at a coarser resolution than the sprite.
    mask = bw::Texture::Create(28, 28, bw::PixelFormat::A8).value();
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 28; ++x) mask->SetAlpha(x, y, uint8_t(std::clamp(300 - 12 * x - 2 * y, 0, 255)));
    mask->MarkDirty();
    bw::TexturePtr alone = bw::Texture::Create(kArt, kArt).value();
    PaintArt(*alone, 0, 0);
    alone->MarkDirty();
    whole = bw::Sprite::FromTexture(alone);
  }

  bw::TexturePtr Draw(const std::vector<Case>& cases) {
    int rows = int(cases.size() + kColumns - 1) / kColumns;
    bw::TexturePtr frame = bw::Texture::Create(kColumns * kCell, rows * kCell).value();
    frame->Fill(bw::Color(0.1f, 0.12f, 0.2f, 1));
    bw::Compositor c(frame);
    for (size_t i = 0; i < cases.size(); ++i) {
      bw::Material m;
      m.SetTexture("_MaskTex", mask);
      cases[i].set(m);
      float cx = float(int(i) % kColumns) * kCell + kCell / 2.0f,
            cy = float(int(i) / kColumns) * kCell + kCell / 2.0f;
      bw::Affine place = bw::Affine::Translate({cx, cy}) * bw::Affine::RotateDeg(cases[i].turnDegrees) *
                         bw::Affine::Translate({-kArt / 2.0f, -kArt / 2.0f});
      const bw::Sprite& art = cases[i].wholeTexture ? whole : sprite;
      bw::PixelPrograms::Find(cases[i].program).Draw(c, bw::SpriteDraw{art, place, cases[i].tint, m, world});
    }
    return frame;
  }

  bw::World world;
  bw::TexturePtr atlas, mask;
  bw::Sprite sprite, whole;
};

TEST_F(MaskProgramPictures, GradientLooks) {
  const bw::Color pink(1, 0.4f, 0.7f), gold(1, 0.85f, 0.2f), teal(0.1f, 0.7f, 0.7f);
  std::vector<Case> cases = {
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 0, {{0, pink}, {1, teal}}, {});
       }},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 90, {{0, pink}, {1, teal}}, {});
       }},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 37, {{0.8f, gold}, {0.1f, pink}, {0.5f, teal}}, {});
       }},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 200, {{0, gold}, {1, pink}}, {{0, 1}, {1, 0.2f}});
       }},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, -45, {}, {{0.2f, 0}, {0.6f, 1}, {1, 0.5f}});
       }},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 135, {{0.3f, teal}}, {{0.7f, 0.6f}});
       }},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 10, {{0, pink}, {1, gold}}, {});
         m.SetFloat("_Blend", 0.45f);
       }},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 60, {{0, pink}, {1, teal}}, {{0, 0.3f}, {1, 1}});
       },
       bw::Color(0.6f, 0.9f, 1, 0.8f)},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 300, {{0, gold}, {1, teal}}, {});
       },
       bw::Color::White(), 23},
      {MaskPrograms::kGradient,
       [&](bw::Material& m) {
         Gradient(m, 75, {{0, teal}, {1, pink}}, {{1, 0.4f}});
       },
       bw::Color::White(), 0, true},
  };
  EXPECT_TRUE(bw::test::MatchesGolden(*Draw(cases), "painting_gradient"));
}

TEST_F(MaskProgramPictures, PatternLooks) {
  bw::TexturePtr glitter = Glitter(5, 3);
  auto tiled = [&](const char* name, bw::Vec2 tiling, bw::Vec2 offset) {
    return [=](bw::Material& m) {
      m.SetTexture(name, glitter);
      m.SetTextureScale(name, tiling);
      m.SetTextureOffset(name, offset);
    };
  };
  std::vector<Case> cases = {
      {MaskPrograms::kPattern, tiled("_GlitterTex", {1, 1}, {0, 0})},
      {MaskPrograms::kPattern, tiled("_GlitterTex", {2.5f, 1.5f}, {0, 0})},
      {MaskPrograms::kPattern, tiled("_GlitterTex", {3, 3}, {0.25f, -0.3f})},
      {MaskPrograms::kPattern, tiled("_GlitterTex", {-1, 2}, {0.5f, 0})},
      {MaskPrograms::kPattern, tiled("_GlitterTex", {0.4f, 0.7f}, {-1.2f, 2.6f})},
      {MaskPrograms::kPattern, tiled("_Patern", {4, 2}, {0.1f, 0.1f})},
      {MaskPrograms::kPattern,
       [&](bw::Material& m) {
         tiled("_GlitterTex", {2, 2}, {0, 0})(m);
         m.SetFloat("_Blend", 0.5f);
       },
       bw::Color(1, 0.7f, 0.8f)},
      {MaskPrograms::kPattern, tiled("_GlitterTex", {6, 5}, {0.33f, 0.66f}), bw::Color::White(), -31},
      {MaskPrograms::kPattern, tiled("_GlitterTex", {1.5f, 2}, {0.2f, 0}), bw::Color::White(), 0, true},
  };
  EXPECT_TRUE(bw::test::MatchesGolden(*Draw(cases), "painting_pattern"));
}

}  // namespace
}  // namespace game::test
