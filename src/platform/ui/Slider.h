#pragma once
// Slider: a value between minValue and maxValue that the player sets by touching and dragging.
//
//   value, minValue, maxValue   value is kept inside [min, max] (a reversed range is swapped)
//   wholeNumbers                value is rounded to whole numbers
//   direction                   LeftToRight, RightToLeft, BottomToTop, TopToBottom
//   fillRect                    stretched from the start to the value (its anchors are set)
//   handleRect                  placed at the value (its anchors are set)
//   onValueChanged              after every change, by touch or SetValue (not SetValueWithoutNotify)
//
// The touch maps to a value along the handle's parent rect (the slide area) when there is a
// handle, else along the fill's parent rect, else along the slider's own rect.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public PointerDownHandler, public PointerUpHandler, public DragHandler {
  BW_COMPONENT(Slider, Selectable)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;
  BW_FIELDS(minValue, maxValue, wholeNumbers, value, direction, fillRect, handleRect, onValueChanged)

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // Places the fill and the handle for the current value.
  void UpdateVisuals();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 protected:
  void Awake() override;
  // Keeps the fill and handle in step with a value assigned directly.
  void LateUpdate() override { UpdateVisuals(); }

 private:
  float Clamped(float v) const;
  void FollowPointer(Vec2 screen);
  bool Vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
  bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
};

}  // namespace bw

BW_ENUM(bw::SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
