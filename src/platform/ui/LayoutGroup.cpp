/*
 * Computes preferred sizes and uses them to place children in a row or column, or to size an
 * object to its content. Arrange and Fit both ask the free PreferredSize, which calls a nested
 * group's own PreferredSize, which in turn asks for its children, so a query can run down the
 * tree. Sizes are worked out afresh on each call and the results are written to the
 * RectTransforms.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(bw::LayoutElement)
BW_REGISTER_COMPONENT(bw::HorizontalLayoutGroup)
BW_REGISTER_COMPONENT(bw::VerticalLayoutGroup)
BW_REGISTER_COMPONENT(bw::ContentSizeFitter)

namespace bw {

namespace {

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Fractions along x (left to right) and down y (top to bottom) of an anchor.
float AlignX(TextAnchor a) {
  // Reads the anchor as a cell in a grid of three columns, row by row: value 5 is column 2 and row
  // 1, so 1.0 across and 0.5 down. The enum's order must keep to this.
  int col = static_cast<int>(a) % 3;
  return col * 0.5f;
}
float AlignDown(TextAnchor a) {
  int row = static_cast<int>(a) / 3;
  return row * 0.5f;
}

LayoutElement* ElementOf(const GameObject& o) {
  auto* e = o.GetComponent<LayoutElement>();
  return e && e->enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(const GameObject& o) {
  auto* g = o.GetComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

Vec2 CurrentSize(const RectTransform& rt) { return rt.SizeIn(rt.lastParentSize()); }

}  // namespace

float PreferredSize(GameObject& o, int axis, bool driven) {
  if (auto* e = ElementOf(o)) {
    float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (p >= 0) return p;
  }
  if (auto* g = GroupOf(o)) return g->PreferredSize(axis);
  if (auto* t = o.GetComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
  // Reading the rect back here would take the spare room added by an earlier Arrange as content,
  // and the child could not shrink again.
  if (driven) return 0;
  if (auto* rt = o.GetComponent<RectTransform>()) return Get(CurrentSize(*rt), axis);
  return 0;
}

float FlexibleSize(GameObject& o, int axis) {
  if (auto* e = ElementOf(o)) return std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
  return 0;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& c : gameObject()->children()) {
    if (!c->activeSelf()) continue;
    auto* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* e = ElementOf(*c); e && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::PreferredSize(int axis) {
  const int along = vertical() ? 1 : 0;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  auto children = LayoutChildren();
  float total = 0;
  for (RectTransform* rt : children) {
    float s = control ? bw::PreferredSize(*rt->gameObject(), axis, true) : Get(CurrentSize(*rt), axis);
    // Sizes add up along the group and the largest counts across it. Widths 40 and 60 with spacing
    // 10 and padding 5 + 5 make a row 120 wide.
    total = axis == along ? total + s : std::max(total, s);
  }
  if (axis == along && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return pad + total;
}

void LayoutGroup::Arrange(Vec2 size) {
  // A is the axis the children follow, C the one across it; 0 is x and 1 is y.
  const int A = vertical() ? 1 : 0, C = 1 - A;
  auto children = LayoutChildren();
  if (children.empty()) return;
  const bool controlA = A == 0 ? childControlWidth : childControlHeight;
  const bool controlC = C == 0 ? childControlWidth : childControlHeight;
  const bool expandA = A == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandC = C == 0 ? childForceExpandWidth : childForceExpandHeight;
  // Start and end padding along each axis; vertical runs top to bottom.
  float startA = A == 0 ? padding.left : padding.top, endA = A == 0 ? padding.right : padding.bottom;
  float startC = C == 0 ? padding.left : padding.top, endC = C == 0 ? padding.right : padding.bottom;
  float innerA = Get(size, A) - startA - endA, innerC = Get(size, C) - startC - endC;
  float alignA = A == 0 ? AlignX(childAlignment) : AlignDown(childAlignment);
  float alignC = C == 0 ? AlignX(childAlignment) : AlignDown(childAlignment);

  size_t n = children.size();
  std::vector<float> sizeA(n), sizeC(n), slot(n), flex(n);
  float total = spacing * static_cast<float>(n - 1), flexSum = 0;
  for (size_t i = 0; i < n; ++i) {
    GameObject& o = *children[i]->gameObject();
    Vec2 current = CurrentSize(*children[i]);
    sizeA[i] = controlA ? bw::PreferredSize(o, A, true) : Get(current, A);
    if (controlC)
      sizeC[i] = expandC ? innerC : std::min(bw::PreferredSize(o, C, true), std::max(0.0f, innerC));
    else
      sizeC[i] = Get(current, C);
    flex[i] = std::max(FlexibleSize(o, A), expandA ? 1.0f : 0.0f);
    flexSum += flex[i];
    slot[i] = sizeA[i];
    total += sizeA[i];
  }
  // With 300 inside, two children of 50 and spacing 20, spare is 180. Flex 1 and 2 add 60 and 120,
  // so the slots are 110 and 170. A negative spare shrinks nothing: the children start at the
  // padding and run past the end.
  float spare = innerA - total;
  float offset = 0;
  if (spare > 0 && flexSum > 0) {
    for (size_t i = 0; i < n; ++i) {
      float extra = spare * flex[i] / flexSum;
      slot[i] += extra;
      if (controlA) sizeA[i] += extra;
    }
  } else if (spare > 0) {
    offset = spare * alignA;
  }

  float cursor = startA + offset;
  for (size_t i = 0; i < n; ++i) {
    // A child whose size is not controlled sits inside its widened slot by the alignment: size 50
    // in a slot of 110, centred, moves 30.
    float posA = cursor + (slot[i] - sizeA[i]) * alignA;
    float posC = startC + (innerC - sizeC[i]) * alignC;
    cursor += slot[i] + spacing;
    // Top-left corner of the child measured right and down from the group's top-left.
    float left = A == 0 ? posA : posC, down = A == 0 ? posC : posA;
    float w = A == 0 ? sizeA[i] : sizeC[i], h = A == 0 ? sizeC[i] : sizeA[i];
    RectTransform* rt = children[i];
    rt->anchorMin = {0, 1};
    rt->anchorMax = {0, 1};
    rt->sizeDelta = {w, h};
    // Position of the pivot from the group's top-left, y up. Left 10, down 20, size 100 by 40 and
    // a centred pivot give (60, -40).
    rt->anchoredPosition = {left + rt->pivot.x * w, -(down + (1 - rt->pivot.y) * h)};
  }
}

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // The width is written before the height is asked for, so the second query sees the new width.
  // An object with no element, group or text reports its own size and so keeps it.
  if (horizontalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredSize(*gameObject(), 0));
  if (verticalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredSize(*gameObject(), 1));
}

}  // namespace bw
