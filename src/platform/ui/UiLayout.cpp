/*
 * Computes interface rects from the top down, one live root canvas after another. LayoutCanvas
 * sets up the root's rect and matrix, and LayoutObject carries them through the active children,
 * each level finished before the next because a child's rect is derived from its parent's.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {

// An object without a RectTransform hands its parent's rect and matrix on to its children
// unchanged.
void LayoutObject(GameObject& o, const Rect& parentRect, const Affine& parentMatrix, Canvas* canvas) {
  Rect rect = parentRect;
  Affine matrix = parentMatrix;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    rt->ApplyLayout(parentRect, parentMatrix, canvas);
    if (auto* fitter = o.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
      fitter->Fit();
      // The first pass gives the fitter a current rect, since a text's preferred height depends on
      // its width; this one recomputes the rect after fitting.
      rt->ApplyLayout(parentRect, parentMatrix, canvas);
    }
    rect = rt->rect();
    matrix = rt->canvasMatrix();
  }
  if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange({rect.width, rect.height});
  for (const auto& child : o.children())
    if (child->activeSelf()) LayoutObject(*child, rect, matrix, canvas);
}

}  // namespace

void LayoutCanvas(Canvas& canvas, Vec2 screenSize) {
  canvas.SetScreenSize(screenSize);
  Vec2 size = canvas.size();
  GameObject& root = *canvas.gameObject();
  // The root's origin is its centre: a size of 800 by 600 gives a rect from (-400, -300), and the
  // matrix shifts by (400, 300).
  Rect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  Affine matrix = Affine::Translate(size * 0.5f);
  if (auto* rt = root.GetComponent<RectTransform>()) rt->ApplyCanvasLayout(size, &canvas);
  if (auto* group = root.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange(size);
  for (const auto& child : root.children())
    if (child->activeSelf()) LayoutObject(*child, rect, matrix, &canvas);
}

std::vector<Canvas*> SortedCanvases(World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void LayoutAllCanvases(World& world, Vec2 screenSize) {
  for (Canvas* c : SortedCanvases(world)) LayoutCanvas(*c, screenSize);
}

}  // namespace bw
