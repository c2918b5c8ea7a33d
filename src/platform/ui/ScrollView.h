#pragma once
// ScrollView: moves its content inside a viewport when the player drags it.
//
//   content           the rect that moves (a child of the viewport, usually with a layout group
//                     and a content size fitter); its anchoredPosition is what scrolls
//   viewport          the visible window (this object's rect when unset); give it a RectMask2D so
//                     content outside is neither drawn nor touched
//   horizontal, vertical   the axes that scroll
//   movementType      Unrestricted; Elastic: the content may be pulled past its ends, with growing
//                     resistance, and springs back after release in about `elasticity` seconds;
//                     Clamped: the content never leaves its ends
//   inertia           the content keeps moving after a release and slows by decelerationRate
//                     (the share of speed left after one second)
//   onValueChanged    normalizedPosition after every move
//
// Ends: the content's edge may not come inside the viewport's edge; content smaller than the
// viewport stays at its own pivot's side (a top-pivoted list stays at the top).
// normalizedPosition: x 0 = left end, 1 = right end; y 0 = bottom end, 1 = top end.
// Motion uses real time, so a paused game (time scale 0) still scrolls.
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace bw {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Component, public DragHandler, public PointerDownHandler {
  BW_COMPONENT(ScrollView, Component)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  UiEvent<Vec2> onValueChanged;
  BW_FIELDS(content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
            onValueChanged)

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  // Moves the content at once so the item (a rect inside it) is centred in the viewport along the
  // scrolling axes, as far as the ends allow (Unrestricted: exactly centred). Stops any motion.
  void ScrollTo(const RectTransform& item);

  // How far the content is past its ends (viewport units): adding it brings it back.
  Vec2 EndsOffset(Vec2 contentPosition);

  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  // The content's bounds and the view's rect, in the view's local units, with the content at
  // `position` (its anchoredPosition).
  bool Bounds(Vec2 position, Rect& contentBounds, Rect& view);
  void SetContentPosition(Vec2 p);
  Vec2 LocalPointer(Vec2 screen) const;

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 springVelocity_;
  Vec2 previous_;
  bool hasPrevious_ = false;
};

}  // namespace bw

BW_ENUM(bw::ScrollMovement, Unrestricted, Elastic, Clamped)
