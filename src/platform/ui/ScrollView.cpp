/*
 * Scrolls by rewriting the content's anchoredPosition, from drag events while a finger holds it
 * and from LateUpdate otherwise. Bounds measures the content in the view's local space, EndsOffset
 * derives from that the correction back to the ends, and SetContentPosition applies the moves and
 * reports them. The matrices date from the last layout, so moves made since then are added as a
 * shift. While dragging, LateUpdate only measures the speed that the glide after release starts
 * from.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(bw::ScrollView)

namespace bw {

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The content's parent space -> canvas (the content's own matrix without its local part).
Affine ParentMatrix(const RectTransform& rt) {
  // Layout builds the canvas matrix as parent times local, so the inverse local matrix cancels
  // out. This needs the local transform to be as the layout left it.
  return rt.canvasMatrix() * rt.gameObject()->LocalMatrix().Inverse();
}

// Past an end, the content follows the finger less and less: at most 0.55 of a view further.
float Soft(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // For a view of 100, a pull of 100 past the end moves the content about 35, and no pull reaches
  // more than 55.
  float s = viewSize * 0.55f * (1 - std::exp(-std::fabs(over) / viewSize));
  return over < 0 ? -s : s;
}

// A critically damped approach to target, reaching it in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // The approach alone would never quite arrive, so the last hundredth is snapped and the motion
  // ends.
  if (std::fabs(result - target) < 0.01f) {
    velocity = 0;
    return target;
  }
  return result;
}

}  // namespace

RectTransform* ScrollView::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollView::LocalPointer(Vec2 screen) const {
  RectTransform* v = View();
  return v ? v->ScreenToLocal(screen) : screen;
}

bool ScrollView::Bounds(Vec2 position, Rect& cb, Rect& view) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v || !c->laidOut() || !v->laidOut()) return false;
  Affine toView = v->canvasMatrix().Inverse() * c->canvasMatrix();
  Rect r = c->rect();
  Vec2 pts[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.xMax(), r.y}), toView.Apply({r.x, r.yMax()}),
                 toView.Apply({r.xMax(), r.yMax()})};
  // The difference is a direction, not a point, so ApplyVector leaves translation out. This gives
  // correct bounds for a position that has not been laid out yet.
  Vec2 shift = (v->canvasMatrix().Inverse() * ParentMatrix(*c)).ApplyVector(position - c->laidOutAnchoredPosition());
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  cb = {x0 + shift.x, y0 + shift.y, x1 - x0, y1 - y0};
  view = v->rect();
  return true;
}

Vec2 ScrollView::EndsOffset(Vec2 position) {
  Rect cb, view;
  if (!Bounds(position, cb, view)) return {0, 0};
  Vec2 off{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cmin = axis == 0 ? cb.x : cb.y, cmax = axis == 0 ? cb.xMax() : cb.yMax();
    float vmin = axis == 0 ? view.x : view.y, vmax = axis == 0 ? view.xMax() : view.yMax();
    float diff = (vmax - vmin) - (cmax - cmin);
    // The bounds are padded to the view's size according to the pivot. With a view of 0 to 300,
    // content at 150 to 250 and pivot 1, they become -50 to 250, and the offset of 50 brings the
    // top to 300.
    if (diff > 0) {  // smaller than the view: it rests at its pivot's side
      float pivot = At(content->pivot, axis);
      cmin -= diff * pivot;
      cmax += diff * (1 - pivot);
    }
    // The bounds are now at least as long as the view, so a gap can open at one side only. Content
    // at 20 to 220 in a view of 0 to 100 yields -20.
    if (cmin > vmin)
      At(off, axis) = vmin - cmin;
    else if (cmax < vmax)
      At(off, axis) = vmax - cmax;
  }
  // View units to the content's parent units.
  RectTransform* c = content.get();
  return (ParentMatrix(*c).Inverse() * View()->canvasMatrix()).ApplyVector(off);
}

void ScrollView::SetContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  // Setting the same position sends no event, so listeners stay quiet while the content rests.
  if (!c || c->anchoredPosition == p) return;
  c->anchoredPosition = p;
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() {
  Rect cb, view;
  if (!content || !Bounds(content->anchoredPosition, cb, view)) return {0, 0};
  Vec2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float csize = axis == 0 ? cb.width : cb.height, vsize = axis == 0 ? view.width : view.height;
    float cmin = axis == 0 ? cb.x : cb.y, vmin = axis == 0 ? view.x : view.y;
    // Content at -50 to 250 in a view of 0 to 100 gives 50 / 200 = 0.25. An axis with nothing to
    // scroll reports 0, which also avoids dividing by zero.
    if (csize - vsize > 1e-3f) At(out, axis) = (vmin - cmin) / (csize - vsize);
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  Rect cb, view;
  RectTransform* c = content.get();
  if (!c || !Bounds(c->anchoredPosition, cb, view)) return;
  Vec2 shift{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float csize = axis == 0 ? cb.width : cb.height, vsize = axis == 0 ? view.width : view.height;
    float cmin = axis == 0 ? cb.x : cb.y, vmin = axis == 0 ? view.x : view.y;
    if (csize <= vsize) continue;
    // The inverse of normalizedPosition: 0.25 with 200 to spare puts the content's low edge 50
    // below the view's.
    At(shift, axis) = (vmin - Clamp01(At(p, axis)) * (csize - vsize)) - cmin;
  }
  // Leftover speed would carry the content away from the new position in the next LateUpdate.
  velocity_ = springVelocity_ = {0, 0};
  SetContentPosition(c->anchoredPosition + (ParentMatrix(*c).Inverse() * View()->canvasMatrix()).ApplyVector(shift));
}

void ScrollView::ScrollTo(const RectTransform& item) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v || !item.laidOut() || !v->laidOut()) return;
  Rect ir = item.rect();
  // The item's centre where it is now, moved by any scroll since the last layout.
  Affine toView = v->canvasMatrix().Inverse() * item.canvasMatrix();
  Vec2 moved = (v->canvasMatrix().Inverse() * ParentMatrix(*c)).ApplyVector(c->anchoredPosition - c->laidOutAnchoredPosition());
  Vec2 centre = toView.Apply({ir.x + ir.width * 0.5f, ir.y + ir.height * 0.5f}) + moved;
  Rect vr = v->rect();
  Vec2 shift{horizontal ? vr.x + vr.width * 0.5f - centre.x : 0, vertical ? vr.y + vr.height * 0.5f - centre.y : 0};
  Vec2 pos = c->anchoredPosition + (ParentMatrix(*c).Inverse() * v->canvasMatrix()).ApplyVector(shift);
  // Near an end the item cannot be centred without opening a gap, so the position is pulled back
  // to that end.
  if (movementType != ScrollMovement::Unrestricted) pos += EndsOffset(pos);
  velocity_ = springVelocity_ = {0, 0};
  SetContentPosition(pos);
}

// A touch stops a glide at once. Elastic content past its end starts springing back from rest
// until a drag begins.
void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = springVelocity_ = {0, 0}; }

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  // From where the finger went down, so the content stays under it (the drag threshold is not lost).
  pointerStart_ = LocalPointer(e.pressPosition);
  contentStart_ = content->anchoredPosition;
  velocity_ = springVelocity_ = {0, 0};
}

void ScrollView::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  // The move is measured from the drag's start, not summed from deltas, so distance lost to
  // clamping or resistance is regained when the finger comes back.
  Vec2 deltaView = LocalPointer(e.position) - pointerStart_;
  Vec2 delta = (ParentMatrix(*c).Inverse() * View()->canvasMatrix()).ApplyVector(deltaView);
  Vec2 pos = c->anchoredPosition;
  if (horizontal) pos.x = contentStart_.x + delta.x;
  if (vertical) pos.y = contentStart_.y + delta.y;
  if (movementType != ScrollMovement::Unrestricted) {
    Vec2 off = EndsOffset(pos);
    if (movementType == ScrollMovement::Clamped) {
      pos += off;
    } else {
      Rect vr = View()->rect();
      // Adding off puts the content exactly at its end, and Soft then adds the damped part of the
      // overshoot in the opposite direction.
      if (off.x != 0) pos.x += off.x + Soft(-off.x, vr.width);
      if (off.y != 0) pos.y += off.y + Soft(-off.y, vr.height);
    }
  }
  SetContentPosition(pos);
}

// The velocity is kept, since LateUpdate glides on with it.
void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = springVelocity_ = {0, 0};
  // Otherwise the first drag frame after enabling could take a speed from a position recorded
  // before the disable.
  hasPrevious_ = false;
}

void ScrollView::LateUpdate() {
  RectTransform* c = content.get();
  float dt = world().clock().unscaledDeltaTime;
  // A zero dt would divide by zero in the speed measurement below.
  if (!c || dt <= 0) return;
  Vec2 pos = c->anchoredPosition;
  if (!dragging_) {
    Vec2 off = movementType == ScrollMovement::Unrestricted ? Vec2{0, 0} : EndsOffset(pos);
    Vec2 next = pos;
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) {
        At(velocity_, axis) = 0;
        continue;
      }
      // Past an end the spring replaces the glide, so only one of the two velocities drives an
      // axis at a time.
      if (movementType == ScrollMovement::Elastic && At(off, axis) != 0) {
        At(velocity_, axis) = 0;
        At(next, axis) = SmoothDamp(At(pos, axis), At(pos, axis) + At(off, axis), At(springVelocity_, axis), elasticity, dt);
      } else if (inertia) {
        At(springVelocity_, axis) = 0;
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 falls to about 367 after half a second. Below 1 unit per second it stops.
        At(velocity_, axis) *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(next, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) next += EndsOffset(next);
    SetContentPosition(next);
  } else if (inertia && hasPrevious_) {
    Vec2 now = (pos - previous_) / dt;
    // Blending evens out jerky frames: at 0.02 seconds the new speed counts for a fifth. A finger
    // held still lets the speed fade, so a release then hardly glides.
    velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10));
  }
  previous_ = c->anchoredPosition;
  hasPrevious_ = true;
}

}  // namespace bw
