#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by `color`, optionally flipped.
// The sprite comes from content (`sprite`, an asset path) or from code (SetSprite, e.g. a
// downloaded image or a photo); code wins until ClearSprite.
#include <optional>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Tintable.h"

namespace bw {

class SpriteRenderer : public Renderer, public Tintable {
  BW_COMPONENT(SpriteRenderer, Renderer)
 public:
  SpriteAsset sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  BW_FIELDS(sprite, color, flipX, flipY)

  void SetSprite(Sprite s) { runtime_ = std::move(s); }
  void SetSpriteAsset(SpriteAsset asset) {
    sprite = std::move(asset);
    runtime_.reset();
  }
  void ClearSprite() {
    runtime_.reset();
    sprite = {};
  }
  bool hasSprite() const { return runtime_.has_value() || !sprite.empty(); }
  // The sprite as drawn at raster scale 1 (loads it if needed); null without one.
  std::optional<Sprite> CurrentSprite();
  // World-space bounds of the sprite (axis-aligned around the transformed corners).
  std::optional<Rect> WorldBounds();

  void Draw(const DrawContext& ctx) override;
  Color GetTint() const override { return color; }
  void SetTint(Color c) override { color = c; }

 private:
  std::optional<Sprite> runtime_;
};

}  // namespace bw
