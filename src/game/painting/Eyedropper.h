#pragma once
// A colour-sampling demo: while the screen is pressed, Eyedropper tints its own sprite with the
// colour of its CoordinateMap's sprite under the finger (main camera). CoordinateMap maps a world
// point to the texture coordinate of the sprite on its object.
#include <optional>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

class CoordinateMap : public bw::Component {
  BW_COMPONENT(CoordinateMap, bw::Component)
 public:
  // Texture coordinate (0..1 over the whole texture, origin bottom-left, y up) of a world point on
  // this object's sprite; none when the object has no sprite or the point is outside it.
  std::optional<bw::Vec2> TextureSpaceCoord(bw::Vec3 worldPoint) const;
};

class Eyedropper : public bw::Component {
  BW_COMPONENT(Eyedropper, bw::Component)
 public:
  bw::Ref<CoordinateMap> _CoordinateMap;
  BW_FIELDS(_CoordinateMap)

  // The colour of a sprite's texture at a texture coordinate (straight alpha); clear outside.
  static bw::Color SampleColor(const bw::Sprite& sprite, bw::Vec2 uv);

 protected:
  void Start() override;
  void Update() override;

 private:
  bw::Ref<bw::SpriteRenderer> own_;
  std::optional<bw::Sprite> sampled_;
};

}  // namespace game
