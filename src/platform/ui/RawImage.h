#pragma once
// RawImage: a texture (a render target, a photo, a downloaded picture) filling its rect, set from
// code. uvRect picks the part shown, normalised over the texture with the origin at the
// BOTTOM-left (0, 0, 1, 1 is the whole texture); a rect reaching outside the texture shows the
// clamped part. Without a texture it draws nothing.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace bw {

class RawImage : public Graphic {
  BW_COMPONENT(RawImage, Graphic)
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void DrawGraphic(const UiDrawContext& ctx, const Affine& localToTarget, const Rect& rect, float alpha) override;
};

}  // namespace bw
