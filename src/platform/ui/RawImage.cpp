#include "platform/ui/RawImage.h"

#include "platform/render/Compositor.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(bw::RawImage)

namespace bw {

void RawImage::DrawGraphic(const UiDrawContext& ctx, const Affine& localToTarget, const Rect& rect, float alpha) {
  if (!texture || rect.width <= 0 || rect.height <= 0 || uvRect.width <= 0 || uvRect.height <= 0) return;
  float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  // uv has y up from the bottom; texture rows run down from the top.
  Rect px{uvRect.x * tw, (1 - uvRect.y - uvRect.height) * th, uvRect.width * tw, uvRect.height * th};
  Rect clamped{std::max(0.0f, px.x), std::max(0.0f, px.y), 0, 0};
  clamped.width = std::min(tw, px.xMax()) - clamped.x;
  clamped.height = std::min(th, px.yMax()) - clamped.y;
  if (clamped.width <= 0 || clamped.height <= 0) return;
  // The clamped part lands where it sits inside the requested uv rect.
  Rect dest{rect.x + (clamped.x - px.x) / px.width * rect.width,
            rect.y + (px.yMax() - clamped.yMax()) / px.height * rect.height, clamped.width / px.width * rect.width,
            clamped.height / px.height * rect.height};
  Sprite s;
  s.texture = texture;
  s.rect = clamped;
  Affine spriteToLocal{dest.width / clamped.width, 0, 0, -dest.height / clamped.height, dest.x, dest.yMax()};
  ctx.compositor.DrawSprite(s, localToTarget * spriteToLocal, EffectiveColor(), alpha);
}

}  // namespace bw
