#pragma once
// Automatic layout: groups that place their children in a row or a column, sizes that follow
// their content, and per-child overrides.
//
// HorizontalLayoutGroup / VerticalLayoutGroup place the active children that have a
// RectTransform (and no LayoutElement with ignoreLayout) one after another in tree order, left to
// right / top to bottom, inside the padding, `spacing` apart. They pin each child's anchors to
// the group's top-left and set its anchoredPosition (and its size where they control it).
//   childAlignment      where the children sit when they do not fill the group (TextAnchor)
//   childControlWidth/Height   the group sets the child's size to its preferred size (plus its
//                       share of spare room when force-expanded); otherwise the child keeps its own
//   childForceExpandWidth/Height  spare room along the row goes to the children equally (their
//                       size grows if controlled, else their slots do); across the row a
//                       force-expanded, controlled child fills the row's height (width)
//
// Preferred sizes: a LayoutElement's preferredWidth/Height when set (>= 0); else a layout group's
// padding + children + spacing; else a Text's preferred size; else, for a child whose size a group
// controls, 0 (it only takes a share of spare room), and for anything else the rect's own size.
//
// ContentSizeFitter sets its own rect's size to the preferred size along the axes asked for, e.g.
// a scroll view's content that grows with its list, or a chat bubble that grows with its text.
#include "platform/scene/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bw {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  BW_RECORD_FIELDS(left, right, top, bottom)
};

class LayoutElement : public Component {
  BW_COMPONENT(LayoutElement, Component)
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;  // -1: not set
  float preferredHeight = -1;
  float flexibleWidth = 0;  // > 0: takes a share of spare room along a row, in proportion
  float flexibleHeight = 0;
  BW_FIELDS(ignoreLayout, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight)
};

class LayoutGroup : public Component {
  BW_COMPONENT(LayoutGroup, Component)
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  BW_FIELDS(padding, spacing, childAlignment, childControlWidth, childControlHeight, childForceExpandWidth,
            childForceExpandHeight)

  virtual bool vertical() const = 0;
  // Places the children inside this object's rect (of the given size). Called by the layout pass.
  void Arrange(Vec2 size);
  // The group's own preferred size along an axis (0 horizontal, 1 vertical).
  float PreferredSize(int axis);
  std::vector<RectTransform*> LayoutChildren() const;
};

class HorizontalLayoutGroup : public LayoutGroup {
  BW_COMPONENT(HorizontalLayoutGroup, LayoutGroup)
 public:
  bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
  BW_COMPONENT(VerticalLayoutGroup, LayoutGroup)
 public:
  bool vertical() const override { return true; }
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
  BW_COMPONENT(ContentSizeFitter, Component)
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  BW_FIELDS(horizontalFit, verticalFit)

  // Sets the rect's size from the preferred size. Called by the layout pass.
  void Fit();
};

// The preferred size of an object's rect along an axis (0 horizontal, 1 vertical), as above.
// driven: a group sets this size, so the rect's current size (which the group wrote) is no source.
float PreferredSize(GameObject& object, int axis, bool driven = false);
float FlexibleSize(GameObject& object, int axis);

}  // namespace bw

BW_ENUM(bw::FitMode, Unconstrained, PreferredSize)
