// The DIY definitions' rules: colour texts, gradients built from stops (once), the kind of a zone.
#include <gtest/gtest.h>

#include "game/diy/DIY_ZoneRecords.h"

namespace game::diy {
namespace {

// Each table row runs through ParseColorText and is compared channel by channel with a small
// tolerance. Failure has no separate signal: refused text comes back as four zeros, so a caller
// cannot tell it from a written 00000000.
TEST(DIYColourText, HexFormsParseAndAnythingElseIsTransparentBlack) {
  struct Case {
    const char* text;
    bw::Color want;
  };
  // Two-digit channels are divided by 255, so 80 gives 128/255. In the short forms a digit stands
  // for itself twice: the 8 in 0F08 is 88, or 136/255. FF00 is therefore not a broken six-digit
  // text but F, F, 0, 0: yellow with zero alpha. Five or ten digits, a leading # and a letter past
  // F are refused.
  const Case cases[] = {
      {"FF0000", {1, 0, 0, 1}},       {"00ff0080", {0, 1, 0, 128 / 255.0f}}, {"F00", {1, 0, 0, 1}},
      {"0F08", {0, 1, 0, 136 / 255.0f}}, {"", {0, 0, 0, 0}},                 {"#FF0000", {0, 0, 0, 0}},
      {"GG0000", {0, 0, 0, 0}},       {"FF00", {1, 1, 0, 0}},                {"FF000", {0, 0, 0, 0}},
      {"FF0000FF00", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    bw::Color got = ParseColorText(c.text);
    EXPECT_NEAR(got.r, c.want.r, 1e-4) << c.text;
    EXPECT_NEAR(got.g, c.want.g, 1e-4) << c.text;
    EXPECT_NEAR(got.b, c.want.b, 1e-4) << c.text;
    EXPECT_NEAR(got.a, c.want.a, 1e-4) << c.text;
  }
}

TEST(DIYGradient, TwoStopsBecomeFourKeysWithEvenAlphaTimes) {
  JianBian g;
  g.angle = 90;
  g.colors = {{"FF0000", 0.3f}, {"0000FF", 0.7f}};
  // The first stop is at 0.3 and the last at 0.7, so building adds a copy of the first colour at 0
  // and of the last at 1: two stops become four keys.
  ASSERT_TRUE(g.SetGradient());
  ASSERT_EQ(g.gradiant.colorKeys.size(), 4u);
  const float times[] = {0, 0.3f, 0.7f, 1};
  const bw::Color colours[] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(g.gradiant.colorKeys[i].time, times[i]) << i;
    EXPECT_EQ(g.gradiant.colorKeys[i].color, colours[i]) << i;
    EXPECT_FLOAT_EQ(g.gradiant.alphaKeys[i].alpha, 1) << i;
    // Alpha keys are spaced by their index, not by the stops: 0, 1/3, 2/3, 1 beside colour times
    // 0, 0.3, 0.7, 1.
    EXPECT_NEAR(g.gradiant.alphaKeys[i].time, i / 3.0f, 1e-6) << i;
  }
  EXPECT_EQ(g.colors.size(), 4u) << "the end stops are part of the entry now";
}

TEST(DIYGradient, IsBuiltOnceEvenWhenPreparedAgainOrCopied) {
  JianBian g;
  g.colors = {{"FF0000", 0.2f}, {"00FF00", 0.5f}, {"0000FF", 0.9f}};
  ASSERT_TRUE(g.SetGradient());
  const auto keys = g.gradiant.colorKeys.size();
  JianBian copy = g;  // a copied definition carries its built keys
  // A repeated call still answers true but adds nothing. Adding the end stops again would turn the
  // five colours into seven.
  EXPECT_TRUE(copy.SetGradient());
  EXPECT_TRUE(g.SetGradient());
  EXPECT_EQ(g.gradiant.colorKeys.size(), keys);
  EXPECT_EQ(g.colors.size(), 5u);
  EXPECT_EQ(copy.gradiant.colorKeys.size(), keys);
  EXPECT_EQ(copy.colors.size(), 5u);
  // The menu's entries are made from a copy of the list: the definition's own entry stays as it is.
  JianBian fresh;
  // A single stop in the middle gains both ends, which gives the three keys expected below.
  fresh.colors = {{"FFFFFF", 0.5f}};
  std::vector<JianBian> list{fresh};
  auto entries = MenuGradients(list);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].gradiant.colorKeys.size(), 3u);
  EXPECT_EQ(list[0].colors.size(), 1u);
}

TEST(DIYGradient, AnEntryWithoutStopsCannotBeBuilt) {
  JianBian g;
  EXPECT_FALSE(g.SetGradient());
  EXPECT_TRUE(g.gradiant.colorKeys.empty());
  EXPECT_TRUE(g.colors.empty());
}

// The zone's lists are looked at in a fixed order and the first one with content wins: tint
// colours and big pictures both come before gradients.
TEST(DIYZoneKind, TheFirstNonEmptyListDecides) {
  TintColor red;
  ImageSmall picture;
  picture.imagetex = bw::SpriteAsset{"art/x.svg"};
  JianBian grad;
  grad.colors = {{"FF0000", 0}};
  struct Case {
    const char* what;
    EyeZoneValue value;
    DIY_MaskType kind;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing", {}, DIY_MaskType::None});
  EyeZoneValue both;
  both.tintColor = {red};
  both.jianBian = {grad};
  cases.push_back({"colours and gradients", both, DIY_MaskType::CustomColor});
  EyeZoneValue big;
  big.imageBig = {picture};
  big.jianBian = {grad};
  cases.push_back({"big pictures and gradients", big, DIY_MaskType::CustomTexture});
  EyeZoneValue grads;
  grads.jianBian = {grad};
  // Shapes are filled here to show that they do not change the answer.
  grads.shapes = {"not read"};
  cases.push_back({"gradients", grads, DIY_MaskType::CustomGradient});
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.value), c.kind) << c.what;
}

}  // namespace
}  // namespace game::diy
