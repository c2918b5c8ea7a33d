/*
 * Turns touches and script calls into a clamped value and mirrors it in the anchors of the fill
 * and the handle. A press or drag passes through FollowPointer, which makes a 0 to 1 fraction of
 * the screen point, then through SetNormalizedValue to SetValue, the one place that tells
 * listeners. UpdateVisuals works the other way, from value to anchors.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(bw::Slider)

namespace bw {

void Slider::Awake() {
  value = Clamped(value);
  UpdateVisuals();
}

float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp lets NaN through, so any value that is not finite becomes the low end first,
  // +infinity included.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Rounding can step outside a range with fractional ends: with a maximum of 2.6, 2.6 rounds to 3
  // and is brought back to 2.6.
  return std::clamp(v, lo, hi);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float next = Clamped(v);
  // Compares after clamping, so dragging on past an end stays silent.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  return hi > lo ? (value - lo) / (hi - lo) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  SetValue(Lerp(lo, hi, Clamp01(t)));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = Vertical() ? 1 : 0;
  auto set = [axis](Vec2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
  if (RectTransform* fill = fillRect.get()) {
    // A reversed fill grows from the far edge: t = 0.25 spans the anchors 0.75 to 1.
    if (Reversed()) {
      set(fill->anchorMin, 1 - t);
      set(fill->anchorMax, 1);
    } else {
      set(fill->anchorMin, 0);
      set(fill->anchorMax, t);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = Reversed() ? 1 - t : t;
    set(handle->anchorMin, at);
    set(handle->anchorMax, at);
  }
}

void Slider::FollowPointer(Vec2 screen) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get(); h && h->gameObject()->parent())
    area = h->gameObject()->parent()->GetComponent<RectTransform>();
  if (!area)
    if (RectTransform* f = fillRect.get(); f && f->gameObject()->parent())
      area = f->gameObject()->parent()->GetComponent<RectTransform>();
  if (!area) area = GetComponent<RectTransform>();
  if (!area || !area->laidOut()) return;
  Rect r = area->rect();
  Vec2 local = area->ScreenToLocal(screen);
  // In a rect with x = -100 and width 200, a touch at local x = 50 gives 0.75, or 0.25 when
  // reversed. A rect without size gives 0 instead of a division by zero.
  float t = Vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (Reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  SetPressed(true);
  FollowPointer(e.position);
}

// Not guarded by IsInteractable, so a widget disabled during the press still gets released.
void Slider::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Slider::OnBeginDrag(const PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace bw
