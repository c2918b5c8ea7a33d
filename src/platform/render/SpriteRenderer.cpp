/*
 * Draws a sprite component by choosing its sprite, building the transform from sprite pixels to
 * the target and handing both to the pixel program named by its material. A sprite set from code
 * is used as it is; otherwise the asset is fetched from the world's sprite library at the scale it
 * will be drawn.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/render/Compositor.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace bw {

BW_REGISTER_COMPONENT(SpriteRenderer)

std::optional<Sprite> SpriteRenderer::CurrentSprite() {
  if (runtime_) return runtime_;
  if (sprite.empty()) return std::nullopt;
  auto s = world().Service<SpriteLibrary>().Get(sprite, 1);
  if (!s) return std::nullopt;
  return s.value();
}

std::optional<Rect> SpriteRenderer::WorldBounds() {
  auto s = CurrentSprite();
  if (!s) return std::nullopt;
  Rect local = s->LocalBounds();
  Affine m = gameObject()->LocalToWorld();
  Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.xMax(), local.y}), m.Apply({local.x, local.yMax()}),
                     m.Apply({local.xMax(), local.yMax()})};
  // Starting from a real corner rather than zero keeps the origin out of the box when the sprite
  // lies away from it.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
  if (!hasSprite() || color.a <= 0) return;
  Affine objectToTarget = ctx.worldToTarget * gameObject()->LocalToWorld();
  std::optional<Sprite> drawn = runtime_;
  if (!drawn) {
    // Rasterise art at the size it lands on the target: target pixels per design pixel.
    float scale = std::sqrt(std::fabs(objectToTarget.Determinant())) / sprite.pixelsPerUnit;
    // The root of the determinant's size averages both axes and ignores rotation and mirroring:
    // 150 target pixels per world unit at 100 pixels per unit asks for scale 1.5.
    auto s = world().Service<SpriteLibrary>().Get(sprite, scale);
    if (!s) return;
    drawn = s.value();
  }
  Affine flip = Affine::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  // Applied right to left: pixels become world units around the pivot, then the flip mirrors about
  // that pivot, then the object is placed on the target. Flipping after placement would move the
  // sprite.
  Affine localToTarget = objectToTarget * flip * drawn->LocalPixelsToWorld();
  const Material& mat = *sharedMaterial();
  PixelPrograms::Find(mat.program()).Draw(ctx.compositor, SpriteDraw{*drawn, localToTarget, color, mat, ctx.world});
}

}  // namespace bw
