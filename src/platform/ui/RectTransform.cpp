/*
 * Turns anchors, pivot and sizeDelta into a local rectangle, an object position and a
 * local-to-canvas matrix, which the queries then read. A layout needs the parent's finished
 * rectangle and matrix, so parents must be laid out before children. Each layout remembers the
 * position it wrote, so the next one can tell an outside move from its own. Changed fields reach
 * the queries only with the next layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Registry.h"
#include "platform/ui/Canvas.h"

BW_REGISTER_COMPONENT(bw::RectTransform)

namespace bw {

Vec2 RectTransform::screenPosition() const {
  Vec2 c = canvasPosition();
  return canvas_ ? canvas_->CanvasToScreen(c) : c;
}

Rect RectTransform::canvasRect() const {
  // Rotation can make any corner the outermost one, so all four are compared.
  Vec2 c[4] = {matrix_.Apply({rect_.x, rect_.y}), matrix_.Apply({rect_.xMax(), rect_.y}),
               matrix_.Apply({rect_.x, rect_.yMax()}), matrix_.Apply({rect_.xMax(), rect_.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  Vec2 c = canvas_ ? canvas_->ScreenToCanvas(screen) : screen;
  return matrix_.Inverse().Apply(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // With anchors 0 and 1 in a parent 400 wide, a size of 300 stores -100, which SizeIn turns back
  // into 300.
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize_.x;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize_.y;
}

void RectTransform::ApplyLayout(const Rect& parent, const Affine& parentMatrix, Canvas* canvas) {
  GameObject* obj = gameObject();
  // Someone moved the object through its transform since the last layout: keep that move.
  if (hasWritten_) {
    Vec2 now = obj->localPosition().xy();
    if (now != written_) anchoredPosition += now - written_;
  }
  parentSize_ = {parent.width, parent.height};
  Vec2 size = SizeIn(parentSize_);
  // The parent's local origin is its pivot: a centred parent 200 wide starts at x -100, so anchor
  // 0.5 lands at 0.
  Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  Vec2 pivotPos{Lerp(aMin.x, aMax.x, pivot.x) + anchoredPosition.x, Lerp(aMin.y, aMax.y, pivot.y) + anchoredPosition.y};
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Vec3 lp = obj->localPosition();
  obj->SetLocalPosition({pivotPos.x, pivotPos.y, lp.z});
  written_ = pivotPos;
  hasWritten_ = true;
  laidOutAnchored_ = anchoredPosition;
  // LocalMatrix must be read after SetLocalPosition, or the matrix would hold the old position.
  matrix_ = parentMatrix * obj->LocalMatrix();
  canvas_ = canvas;
}

void RectTransform::ApplyCanvasLayout(Vec2 canvasSize, Canvas* canvas) {
  GameObject* obj = gameObject();
  // These fields, the rotation and the scale are overwritten at each canvas layout, so edits to
  // them on the canvas object do not last; only z is kept.
  anchorMin = {0, 0};
  anchorMax = {0, 0};
  pivot = {0.5f, 0.5f};
  sizeDelta = canvasSize;
  anchoredPosition = canvasSize * 0.5f;
  parentSize_ = canvasSize;
  rect_ = {-canvasSize.x * 0.5f, -canvasSize.y * 0.5f, canvasSize.x, canvasSize.y};
  Vec3 lp = obj->localPosition();
  obj->SetLocalPosition({canvasSize.x * 0.5f, canvasSize.y * 0.5f, lp.z});
  obj->SetLocalRotation(0);
  obj->SetLocalScale({1, 1, 1});
  written_ = canvasSize * 0.5f;
  hasWritten_ = true;
  laidOutAnchored_ = anchoredPosition;
  matrix_ = Affine::Translate(canvasSize * 0.5f);
  canvas_ = canvas;
}

}  // namespace bw
