/*
 * Turns the component's positions into a flat line strip, picks its transform and texture, and
 * hands it to the compositor.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/Compositor.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace bw {

BW_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::Draw(const DrawContext& ctx) {
  if (positions.empty() || color.a <= 0) return;
  std::vector<Vec2> points;
  points.reserve(positions.size());
  // Only x and y are kept, so depth has no effect on the line's shape.
  for (const Vec3& p : positions) points.push_back(p.xy());
  // Widths are world units; a local line scales with its object.
  Affine toTarget = useWorldSpace ? ctx.worldToTarget : ctx.worldToTarget * gameObject()->LocalToWorld();
  LineStyle style;
  style.startWidth = startWidth;
  style.endWidth = endWidth;
  style.color = color;
  const Material& mat = *sharedMaterial();
  style.texture = mat.GetTexture("_MainTex");
  style.textureOffset = textureOffset;
  style.textureTiling = textureTiling;
  if (style.texture) {
    // A material texture brings its own offset and scale, which replace the component's fields set
    // above.
    style.textureOffset = mat.GetTextureOffset("_MainTex");
    style.textureTiling = mat.GetTextureScale("_MainTex");
  } else if (!texture.empty()) {
    // A failed lookup leaves style.texture unset, and the line is still drawn.
    if (auto s = world().Service<SpriteLibrary>().Get(texture)) style.texture = s->texture;
  }
  ctx.compositor.DrawLineStrip(points, style, toTarget);
}

}  // namespace bw
