#pragma once
// The screen the camera framing is computed for, in pixels: the input's screen size when the
// world has input, else the size of the frame the renderer draws, else the design size 720 x 1280.
// Never zero.
#include <optional>

#include "platform/base/Math.h"

namespace bw {
class SpriteRenderer;
class World;
}  // namespace bw

namespace game {

bw::Vec2 CameraScreenSize(bw::World& world);

// The orthographic size at which a sprite `width` world units wide (plus `margin`) fills the
// screen's width: (width + margin) * screen height / screen width * 0.5, in that order.
float SizeToFitWidth(float width, float margin, bw::Vec2 screen);

// The world-space width of a sprite's bounds; none when it has no sprite to measure.
std::optional<float> SpriteWorldWidth(bw::SpriteRenderer& sprite);

}  // namespace game
