/*
 * Draws canvases by walking their objects depth first: a parent's graphics go down before its
 * children's, so children cover them. Transform, opacity and clipping are worked out on the way
 * down. The canvases must have been laid out for the target's size beforehand, because an object
 * without a layout draws nothing itself.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/Compositor.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"

namespace bw {

namespace {

void DrawObject(GameObject& o, const UiDrawContext& ctx, const Affine& canvasToTarget, float alpha) {
  if (!o.activeSelf()) return;
  for (auto* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; with ignoreParentGroups the inner
    // group stays at its own 0.5.
    alpha = g->ignoreParentGroups ? Clamp01(g->alpha) : alpha * Clamp01(g->alpha);
  }
  if (alpha <= 0) return;
  RectTransform* rt = o.GetComponent<RectTransform>();
  Affine localToTarget;
  bool placed = rt && rt->laidOut();
  // An unplaced object still has its children visited, since canvasMatrix is relative to the
  // canvas and not to the parent.
  if (placed) {
    localToTarget = canvasToTarget * rt->canvasMatrix();
    for (Graphic* g : o.GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) g->DrawGraphic(ctx, localToTarget, rt->rect(), alpha);
  }
  auto* mask = o.GetComponent<RectMask2D>();
  bool clip = placed && mask && mask->enabled();
  // Pushed after the object's own graphics, so the mask cuts its children but not itself; the
  // matching pop keeps siblings unclipped.
  if (clip) ctx.compositor.PushClip(rt->rect(), localToTarget);
  for (const auto& child : o.children()) DrawObject(*child, ctx, canvasToTarget, alpha);
  if (clip) ctx.compositor.PopClip();
}

}  // namespace

void PrepareCanvases(World& world, Vec2 screenSize) {
  LayoutAllCanvases(world, screenSize);
  for (Selectable* s : world.FindObjectsOfType<Selectable>()) s->RefreshLook();
}

void DrawCanvases(World& world, Compositor& compositor) {
  Texture& target = compositor.Target();
  PrepareCanvases(world, {static_cast<float>(target.Width()), static_cast<float>(target.Height())});
  DrawLaidOutCanvases(world, compositor);
}

void DrawLaidOutCanvases(World& world, Compositor& compositor) {
  Texture& target = compositor.Target();
  Vec2 screen{static_cast<float>(target.Width()), static_cast<float>(target.Height())};
  for (Canvas* canvas : SortedCanvases(world)) {
    // With a scale of 2 and a target 2560 high, canvas y = 100 lands at 2560 - 200 = 2360 from the
    // top.
    float s = canvas->scaleFactor();
    // Canvas units (origin bottom-left, y up) to target pixels (origin top-left, y down).
    Affine canvasToTarget{s, 0, 0, -s, 0, screen.y};
    UiDrawContext ctx{compositor, world, s, world.clock().realTime};
    DrawObject(*canvas->gameObject(), ctx, canvasToTarget, 1);
  }
}

}  // namespace bw
