/*
 * Checks how filled, plain and raw images look, first as geometry and then as pixels. The geometry
 * tests ask UiImage::FillPolygon for an outline and measure it with two small polygon helpers, so
 * they need neither a world nor fonts. The picture tests build widgets in the fixture's world,
 * draw them onto a small frame and compare that with a stored golden picture. The last test
 * instantiates a copy of an image object and checks that its settings survive.
 */
#include <gtest/gtest.h>

#include "../render/Golden.h"
#include "UiFixture.h"
#include "platform/render/Compositor.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace bw::test {
namespace {

// Shoelace formula: j trails i by one and starts at the last point, so the closing edge is
// included. Taking the absolute value makes the result independent of winding, which matters
// because clockwise and counter-clockwise fills are both measured. For an empty polygon p.size() -
// 1 wraps round, but the loop body never runs and the area is 0.
float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(a) * 0.5f;
}

// Even-odd test: counts the edges crossed by a ray going right from q, and an odd count means
// inside. The strict comparison on both ends counts a vertex level with q once, and it skips
// horizontal edges, so the division by the height difference never sees zero.
bool Inside(const std::vector<Vec2>& p, Vec2 q) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < p[i].x + (q.y - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y))
      in = !in;
  return in;
}

TEST(ImageFill, ShowsTheAskedShareOfTheRectForEveryMethodAndOrigin) {
  // The area is 100 x 50 = 5000, the factor used for the straight fills below. The negative corner
  // puts the origin at the centre of the rect.
  const Rect r{-50, -25, 100, 50};
  const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                                FillMethod::Radial360};
  for (FillMethod m : methods)
    for (int origin = 0; origin < 4; ++origin)
      for (bool cw : {true, false})
        for (float amount : {0.1f, 0.25f, 0.5f, 0.73f, 0.99f}) {
          auto poly = UiImage::FillPolygon(r, m, origin, amount, cw);
          // Radial fills sweep angles, so their share of a non-square rect is not the amount;
          // on a square it is, for the centred ones at the quarter marks.
          if (m == FillMethod::Horizontal || m == FillMethod::Vertical)
            EXPECT_NEAR(Area(poly), amount * 5000, 0.5f) << int(m) << " " << origin << " " << amount;
          else
            EXPECT_GT(Area(poly), 0) << int(m);
        }
  // On a 100 x 100 square the area can be checked for radial fills too: half of the sweep must
  // cover 5000 and the whole 10000, whichever corner or edge it starts from.
  const Rect sq{0, 0, 100, 100};
  for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360})
    for (int origin = 0; origin < 4; ++origin)
      for (float amount : {0.5f, 1.0f}) EXPECT_NEAR(Area(UiImage::FillPolygon(sq, m, origin, amount, true)), amount * 10000, 1) << int(m);
  // Nothing filled must mean no points at all, not a flat polygon with zero area.
  EXPECT_TRUE(UiImage::FillPolygon(r, FillMethod::Radial360, 0, 0, true).empty());
  EXPECT_NEAR(Area(UiImage::FillPolygon(r, FillMethod::Horizontal, 0, 7, true)), 5000, 1e-3f) << "clamped";
}

TEST(ImageFill, StartsFromTheOriginAndTurnsTheRightWay) {
  const Rect sq{0, 0, 100, 100};
  // Origin 1 fills from the far side: 0.3 covers x from 70 to 100, so 90 is in and 10 is out. The
  // vertical case below does the same from the top, covering y from 70 to 100.
  auto right = UiImage::FillPolygon(sq, FillMethod::Horizontal, 1, 0.3f, true);
  EXPECT_TRUE(Inside(right, {90, 50}));
  EXPECT_FALSE(Inside(right, {10, 50}));
  auto top = UiImage::FillPolygon(sq, FillMethod::Vertical, 1, 0.3f, true);
  EXPECT_TRUE(Inside(top, {50, 90}));
  // From the bottom, clockwise on screen (y up): towards the left first.
  auto cw = UiImage::FillPolygon(sq, FillMethod::Radial360, 0, 0.25f, true);
  // A quarter turn from straight down to the left covers the square's lower-left quadrant, x and y
  // from 0 to 50. Turning the other way gives the lower-right one, which holds (80, 30).
  EXPECT_TRUE(Inside(cw, {20, 30}));
  EXPECT_FALSE(Inside(cw, {80, 30}));
  auto ccw = UiImage::FillPolygon(sq, FillMethod::Radial360, 0, 0.25f, false);
  EXPECT_TRUE(Inside(ccw, {80, 30}));
  // A quarter about the bottom-left corner, clockwise from the top edge.
  auto corner = UiImage::FillPolygon(sq, FillMethod::Radial90, 0, 0.5f, true);
  // Half of the 90 degree sweep stops at the diagonal, leaving the triangle above it: (20, 80)
  // lies inside and (80, 20) on the other side.
  EXPECT_TRUE(Inside(corner, {20, 80}));
  EXPECT_FALSE(Inside(corner, {80, 20}));
}

// Golden pictures of widgets, drawn through the canvas onto a half-size frame.
class WidgetPictureTest : public UiFixture {
 protected:
  // Renders the world as it stands when called, so widgets must be fully set up first. A font
  // loading failure is recorded as a test failure, but drawing goes on with null fonts instead of
  // calling value() on a failed result.
  std::shared_ptr<Texture> Draw() {
    auto frame = Texture::Create(360, 640).value();
    frame->Fill(Color{1, 0.96f, 0.97f, 1});
    auto fonts = Fonts::LoadFolder(BW_DEFAULT_FONTS);
    EXPECT_TRUE(fonts.ok());
    Compositor c(frame, fonts.ok() ? fonts.value() : nullptr);
    DrawCanvases(world, c);
    return frame;
  }
};

TEST_F(WidgetPictureTest, TextAndRichText) {
  GameObject* panel = Panel("Panel", {40, 700, 640, 540});
  auto* img = panel->GetComponent<UiImage>();
  img->color = Color{1, 1, 1, 0.92f};
  img->cornerRadius = 24;
  // Makes a text box whose rect is relative to the panel, not the canvas, and returns the
  // component so that a caller can adjust it further.
  auto label = [&](const char* name, Rect r, const char* text, TextAnchor a, int size) {
    auto* t = Box(name, r, panel)->AddComponent<Text>();
    t->text = text;
    t->alignment = a;
    t->fontSize = size;
    return t;
  };
  label("Caption", {20, 440, 600, 80}, "<b>Today's look</b>", TextAnchor::MiddleCenter, 40);
  label("Body", {20, 230, 600, 200},
        "Pick a <color=#FF5C9A>pink</color> shade, then <b>rub</b> it on gently. <size=22>(small print)</size>",
        TextAnchor::UpperLeft, 28);
  label("Right", {20, 130, 600, 90}, "aligned right\nsecond line", TextAnchor::LowerRight, 28);
  // The two-line label above has 90 units of height; this one has 60, so its second line is
  // expected to drop out of the picture.
  auto* cut = label("Truncated", {20, 20, 600, 60}, "only this line shows\nnot this one", TextAnchor::UpperLeft, 28);
  cut->color = Color{0.3f, 0.3f, 0.3f, 1};
  // The frame returned by Draw is a temporary, but it lives until the end of the whole expression,
  // so the reference passed on stays valid during the comparison.
  EXPECT_TRUE(MatchesGolden(*Draw(), "ui_text"));
}

TEST_F(WidgetPictureTest, FillAmounts) {
  struct Bar {
    FillMethod method;
    int origin;
    float amount;
    Color color;
  };
  const Bar bars[] = {
      {FillMethod::Horizontal, 0, 0.3f, {1, 0.36f, 0.6f, 1}},  {FillMethod::Horizontal, 1, 0.6f, {0.7f, 0.62f, 0.86f, 1}},
      {FillMethod::Vertical, 0, 0.45f, {0.3f, 0.82f, 0.66f, 1}}, {FillMethod::Radial90, 0, 0.4f, {1, 0.36f, 0.6f, 1}},
      {FillMethod::Radial180, 0, 0.7f, {0.7f, 0.62f, 0.86f, 1}}, {FillMethod::Radial360, 2, 0.65f, {0.3f, 0.82f, 0.66f, 1}},
  };
  // The bound must match the number of entries in bars.
  for (int i = 0; i < 6; ++i) {
    // Three to a row, with integer division choosing the row: i = 4 gives x = 60 + 210 = 270 and y
    // = 800 - 240 = 560.
    Rect r{60.0f + (i % 3) * 210, 800.0f - (i / 3) * 240, 180, 180};
    GameObject* back = Panel("Back", r);
    back->GetComponent<UiImage>()->color = Color{0.78f, 0.78f, 0.82f, 1};
    // The fill shares its rect with the grey panel, so the part it leaves uncovered shows as grey.
    auto* fill = Panel("Fill", r)->GetComponent<UiImage>();
    fill->type = ImageType::Filled;
    fill->fillMethod = bars[i].method;
    fill->fillOrigin = bars[i].origin;
    fill->fillAmount = bars[i].amount;
    fill->color = bars[i].color;
  }
  // A raw image showing the right half of a two-colour texture.
  auto tex = Texture::Create(128, 32).value();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x) tex->SetArgb(x, y, x < 64 ? 0xFF4A2545u : 0xFFFF5C9Au);
  tex->MarkDirty();
  auto* raw = Box("Raw", {60, 200, 600, 100})->AddComponent<RawImage>();
  raw->texture = tex;
  // Offset and size are fractions of the texture: starting at 0.5 with width 0.5 selects columns
  // 64 to 127.
  raw->uvRect = {0.5f, 0, 0.5f, 1};
  auto frame = Draw();
  // The raw image shows only the pink half.
  EXPECT_EQ(frame->ArgbAt(180, 640 - 125), 0xFFFF5C9Au);
  EXPECT_TRUE(MatchesGolden(*frame, "ui_fill"));
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

class ImageCopyTest : public UiFixture {};

TEST_F(ImageCopyTest, ACopiedImageKeepsItsTypeAndLooks) {
  // "type" names a component's class in scene data, so an image's own type must travel under
  // another key: otherwise copying any image (flying coins, list entries) fails.
  GameObject* o = Panel("Coin", {10, 10, 40, 40});
  auto* image = o->GetComponent<UiImage>();
  image->type = ImageType::Filled;
  image->fillAmount = 0.4f;
  image->cornerRadius = 6;
  image->color = Color{1, 0.5f, 0.25f, 1};
  auto copy = world.Instantiate(*o, o->parent());
  // Fatal, because value() is read on the next line; the null check after it guards the reads of
  // the copied component in the same way.
  ASSERT_TRUE(copy.ok()) << copy.message();
  auto* copied = copy.value()->GetComponent<UiImage>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(copied->fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(copied->cornerRadius, 6);
  // Exact comparison works here because 1, 0.5 and 0.25 have exact binary forms. 0.4 has none, so
  // the fill amount is compared with a float tolerance.
  EXPECT_EQ(copied->color, image->color);
}

}  // namespace
}  // namespace bw::test
