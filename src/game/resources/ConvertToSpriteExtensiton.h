#pragma once
// The conversion of a texture into a sprite used by the dating screens: the whole texture, pivot
// at the centre. A null texture gives a sprite that draws nothing.
#include <memory>

#include "platform/render/Sprite.h"

namespace game::ConvertToSpriteExtensiton {

inline bw::Sprite ConvertToSprite(std::shared_ptr<bw::Texture> texture) {
  return bw::Sprite::FromTexture(std::move(texture), 100, {0.5f, 0.5f});
}

}  // namespace game::ConvertToSpriteExtensiton
