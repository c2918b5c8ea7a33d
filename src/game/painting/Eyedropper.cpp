/*
 * Colours the eyedropper's own sprite with the pixel under the pointer while mouse button 0 is
 * held. Each frame the pointer goes from screen to world, CoordinateMap turns that point into a
 * texture coordinate, and SampleColor reads the texel there. Start must run first, as it captures
 * the sprite to sample, and Update does nothing without one.
 */
#include "game/painting/Eyedropper.h"

#include <cmath>

#include "game/painting/PaintingScreen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::CoordinateMap)
BW_REGISTER_COMPONENT(game::Eyedropper)

namespace game {

std::optional<bw::Vec2> CoordinateMap::TextureSpaceCoord(bw::Vec3 worldPoint) const {
  bw::SpriteRenderer* r = GetComponent<bw::SpriteRenderer>();
  if (!r) return std::nullopt;
  std::optional<bw::Sprite> s = r->CurrentSprite();
  if (!s || !s->Valid()) return std::nullopt;
  bw::Affine flip = bw::Affine::Scale({r->flipX ? -1.0f : 1.0f, r->flipY ? -1.0f : 1.0f});
  // Read right to left: sprite pixels to local units, then the flip, then the object's transform.
  // The inverse takes a world point back to a pixel, and a zero scale has no inverse, hence the
  // determinant test.
  bw::Affine m = gameObject()->LocalToWorld() * flip * s->LocalPixelsToWorld();
  if (m.Determinant() == 0) return std::nullopt;
  bw::Vec2 px = m.Inverse().Apply(worldPoint.xy());
  // The negated test also rejects NaN. The far edges are outside: with a width of 64, 63.9 passes
  // and 64 does not.
  if (!(px.x >= 0 && px.y >= 0 && px.x < s->rect.width && px.y < s->rect.height)) return std::nullopt;
  const float tw = float(s->texture->Width()), th = float(s->texture->Height());
  // The sprite's offset in its texture is added first: rect.x 64 plus px.x 16 in a texture 128
  // wide gives u = 0.625. Rows count downwards while v counts upwards, so row 32 of 128 gives v =
  // 0.75.
  return bw::Vec2{(s->rect.x + px.x) / tw, 1.0f - (s->rect.y + px.y) / th};
}

bw::Color Eyedropper::SampleColor(const bw::Sprite& sprite, bw::Vec2 uv) {
  if (!sprite.texture || !(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return bw::Color::Clear();
  const int w = sprite.texture->Width(), h = sprite.texture->Height();
  // A coordinate of exactly 1 would land one past the last column, so it is clamped to w - 1; the
  // row below is treated likewise for v = 0.
  int x = std::min(int(uv.x * w), w - 1);
  int y = std::min(int((1.0f - uv.y) * h), h - 1);
  uint32_t p = sprite.texture->ArgbAt(x, y);
  uint8_t a = bw::PixelA(p);
  // Texels hold colour multiplied by alpha, so it is divided out again: red 64 at alpha 128 comes
  // back as about 0.5.
  return bw::Color(bw::UnmultiplyAlpha(bw::PixelR(p), a) / 255.0f,
                   bw::UnmultiplyAlpha(bw::PixelG(p), a) / 255.0f,
                   bw::UnmultiplyAlpha(bw::PixelB(p), a) / 255.0f, a / 255.0f);
}

void Eyedropper::Start() {
  own_.Reset(GetComponent<bw::SpriteRenderer>());
  if (CoordinateMap* map = _CoordinateMap.get())
    if (auto* r = map->GetComponent<bw::SpriteRenderer>()) sampled_ = r->CurrentSprite();
}

void Eyedropper::Update() {
  bw::Input* input = bw::Input::Of(world());
  CoordinateMap* map = _CoordinateMap.get();
  bw::SpriteRenderer* own = own_.get();
  if (!input || !input->GetMouseButton(0) || !map || !own || !sampled_) return;
  bw::Camera* camera = painting::MainCamera(world());
  if (!camera) return;
  std::optional<bw::Vec2> uv =
      map->TextureSpaceCoord(painting::ScreenToWorld(*camera, input->mousePosition()));
  // Outside the sprite there is no coordinate, and the last colour picked stays.
  if (uv) own->color = SampleColor(*sampled_, *uv);
}

}  // namespace game
