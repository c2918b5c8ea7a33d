/*
 * Checks where interface objects end up after layout: anchors and pivots, rotation and scale,
 * canvas scaling, layout groups and size fitters. The tests build objects in the fixture's world,
 * run Layout and compare the resulting canvas rects, whose y axis points up. Changes to a
 * RectTransform or group reach those rects through a layout pass, so each change is followed by
 * one before anything is read. Tests with groups or fitters run two passes, as one pass may
 * compute sizes or places that only the next one applies.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiLayout.h"

namespace bw::test {
namespace {

class LayoutTest : public UiFixture {
 protected:
  // The default screen equals the design size, so the scale is 1 and canvas units coincide with
  // screen pixels.
  void Layout(Vec2 screen = {720, 1280}) { LayoutAllCanvases(world, screen); }
  // Uses non-fatal checks, so one wrong rect reports all of its bad fields together, labelled with
  // the case.
  static void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
  }
};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRect) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas units, inside a 400 x 200 parent at (100, 300)
  };
  // Size is the anchor span plus sizeDelta; the pivot sits at its share of that span plus
  // anchoredPosition. For the stretched case the span is 400 x 200, giving 380 x 160, and the
  // pivot is at (300, 400), so the corner is (300 - 190, 400 - 80) = (110, 320). For the top-right
  // case the pivot is at (490, 490), and taking off the whole size gives (390, 440).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {390, 440, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 320, 380, 160}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 440, 400, 60}},
      {"left half moved", {0, 0}, {0.5f, 1}, {0, 0}, {5, 7}, {0, 0}, {105, 307, 200, 200}},
  };
  GameObject* parent = Box("Parent", {100, 300, 400, 200});
  for (const auto& c : cases) {
    GameObject* o = world.CreateObject(c.name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin, rt->anchorMax = c.anchorMax, rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition, rt->sizeDelta = c.sizeDelta;
    Layout();
    ExpectRect(rt->canvasRect(), c.expected, c.name);
    // Removes the child so that the parent is free again for the next case.
    world.Destroy(o);
  }
}

TEST_F(LayoutTest, RotationAndScaleTurnAboutThePivot) {
  GameObject* o = Box("Turned", {100, 100, 200, 100});
  auto* rt = o->GetComponent<RectTransform>();
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {200, 150};  // pivot at the same place as before
  o->SetLocalRotation(90);
  o->SetLocalScale({0.5f, 0.5f, 1});
  Layout();
  // Half size makes 100 x 50, and the quarter turn makes it 50 wide and 100 high around (200,
  // 150).
  ExpectRect(rt->canvasRect(), {175, 100, 50, 100}, "half size, on its side, same centre");
  // The two points tell a turned box from an unturned one: without the rotation it would span x
  // 150 to 250 and y 125 to 175, and both answers would flip.
  EXPECT_TRUE(rt->ContainsScreenPoint({200, 190}));
  EXPECT_FALSE(rt->ContainsScreenPoint({240, 150}));
}

TEST_F(LayoutTest, CanvasScalesFromTheDesignSize) {
  GameObject* top = Box("TopBar", {0, 0, 0, 140});
  auto* rt = top->GetComponent<RectTransform>();
  // Anchored across the full top edge, so the box's width of 0 becomes the canvas width, while the
  // height stays 140.
  rt->anchorMin = {0, 1}, rt->anchorMax = {1, 1}, rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, 0};

  Layout({360, 640});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->size(), (Vec2{720, 1280}));
  ExpectRect(rt->canvasRect(), {0, 1140, 720, 140}, "half-size screen");
  // The pivot is on the top edge: canvas y 1280 times the scale of 0.5 gives 640 screen pixels.
  EXPECT_NEAR(rt->screenPosition().y, 640, 1e-3f);

  Layout({720, 1600});  // a taller phone: the canvas grows, the bar stays at the top
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  ExpectRect(rt->canvasRect(), {0, 1460, 720, 140}, "taller screen");
}

TEST_F(LayoutTest, MovingTheObjectMovesItsAnchoredPosition) {
  GameObject* o = Box("Coin", {100, 100, 50, 50});
  auto* rt = o->GetComponent<RectTransform>();
  Layout();
  EXPECT_EQ(o->position().xy(), (Vec2{100, 100})) << "world positions of interface objects are canvas units";
  // The first pass gave the object its world position. The next one must carry a position set from
  // outside back into anchoredPosition, not overwrite it with the old place.
  o->SetPosition({300, 400, 0});
  Layout();
  EXPECT_EQ(rt->anchoredPosition, (Vec2{300, 400}));
  ExpectRect(rt->canvasRect(), {300, 400, 50, 50}, "after the move");
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenInsideThePadding) {
  GameObject* list = Box("List", {0, 0, 300, 400});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: 300 - 10 - 20 leaves the inner width of 270, and 30 is
  // taken off the top.
  group->padding = {10, 20, 30, 0};
  group->spacing = 5;
  group->childAlignment = TextAnchor::UpperCenter;
  std::vector<RectTransform*> rows;
  for (float h : {50.0f, 60.0f, 70.0f}) rows.push_back(Box("Row", {0, 0, 100, h}, list)->GetComponent<RectTransform>());
  GameObject* ignored = Box("Badge", {0, 0, 10, 10}, list);
  ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
  Layout();
  Layout();  // a group's placements show in its children's rects on the next pass
  // Inner width 270 from x 10: a 100-wide row centres at x 95. Rows go down from y 400 - 30.
  ExpectRect(rows[0]->canvasRect(), {95, 320, 100, 50}, "first");
  // Each row starts below the one before it, less the spacing: 320 - 5 - 60 = 255, then 255 - 5 -
  // 70 = 180.
  ExpectRect(rows[1]->canvasRect(), {95, 255, 100, 60}, "second");
  ExpectRect(rows[2]->canvasRect(), {95, 180, 100, 70}, "third");
  ExpectRect(ignored->GetComponent<RectTransform>()->canvasRect(), {0, 0, 10, 10}, "ignored child keeps its place");
  // Axis 1 is the vertical one. The sum of 220 has no share for the ignored badge, which would
  // otherwise add its height and another gap.
  EXPECT_FLOAT_EQ(group->PreferredSize(1), 30 + 50 + 60 + 70 + 2 * 5);

  // With control on, the group sets the rows' sizes itself, so their own 100 width and 50, 60 and
  // 70 heights stop counting; force-expand then hands out the space left over.
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  group->childControlHeight = true;
  group->childForceExpandHeight = true;
  rows[1]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
  Layout();
  Layout();
  // Controlled rows without a size of their own prefer 0; the second prefers 40. With 10 of
  // spacing, 320 of the 370 are spare and shared equally.
  for (int pass = 0; pass < 3; ++pass) Layout();  // and it stays put: no growth pass after pass
  // Inner height is 400 - 30 = 370. Less 10 of spacing and the 40 preferred by the second row, 320
  // remains, or 106.6667 for each of the three rows.
  ExpectRect(rows[0]->canvasRect(), {10, 370 - 106.6667f, 270, 106.6667f}, "expanded first");
  EXPECT_NEAR(rows[1]->rect().height, 40 + 106.6667f, 1e-3f);
  EXPECT_NEAR(rows[2]->rect().height, 106.6667f, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupWithFitterGrowsWithItsItems) {
  GameObject* row = Box("Items", {0, 0, 10, 120});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->padding = {5, 5, 0, 0};
  group->spacing = 10;
  group->childAlignment = TextAnchor::MiddleLeft;
  // Only the width is fitted; the height stays 120, which centres the 80-high items at y = 20.
  row->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 4; ++i) items.push_back(Box("Item", {0, 0, 80, 80}, row)->GetComponent<RectTransform>());
  Layout();
  Layout();
  // Two paddings, four items and the three gaps between them make 360, far from the starting width
  // of 10.
  EXPECT_NEAR(row->GetComponent<RectTransform>()->rect().width, 5 + 4 * 80 + 3 * 10 + 5, 1e-3f);
  ExpectRect(items[3]->canvasRect(), {5 + 3 * 90, 20, 80, 80}, "fourth item, centred vertically");
  // An inactive item must take its gap with it: 5 + 240 + 20 + 5 = 270.
  items[1]->gameObject()->SetActive(false);
  Layout();
  Layout();
  EXPECT_NEAR(row->GetComponent<RectTransform>()->rect().width, 5 + 3 * 80 + 2 * 10 + 5, 1e-3f) << "hidden items leave";
}

TEST_F(LayoutTest, FitterSizesABubbleToItsText) {
  GameObject* bubble = Box("Bubble", {0, 0, 300, 10});
  // Only the height follows the text. The width stays at 300, which is what makes the longer text
  // wrap.
  bubble->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto* text = bubble->AddComponent<Text>();
  text->fontSize = 28;
  text->text = "one";
  Layout();
  Layout();
  float oneLine = bubble->GetComponent<RectTransform>()->rect().height;
  EXPECT_GT(oneLine, 28);
  text->text = "a few words that will not fit on one line of three hundred pixels";
  Layout();
  Layout();
  // More than twice one line means that at least three lines were made room for.
  EXPECT_GT(bubble->GetComponent<RectTransform>()->rect().height, 2 * oneLine);
}

}  // namespace
}  // namespace bw::test
