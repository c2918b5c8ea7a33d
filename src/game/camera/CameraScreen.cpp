/*
 * Gives camera code a screen size it can divide by, and the arithmetic that turns a sprite's world
 * width into an orthographic size.
 */
#include "game/camera/CameraScreen.h"

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace game {

bw::Vec2 CameraScreenSize(bw::World& world) {
  if (bw::Input* input = bw::Input::Of(world)) {
    bw::Vec2 s = input->screenSize();
    if (s.x >= 1 && s.y >= 1) return s;
  }
  if (bw::RenderSystem* render = bw::RenderSystem::Of(world)) {
    bw::Vec2 s = render->frameSize();
    if (s.x >= 1 && s.y >= 1) return s;
  }
  return {bw::RenderSystem::kDesignWidth, bw::RenderSystem::kDesignHeight};
}

float SizeToFitWidth(float width, float margin, bw::Vec2 screen) {
  // The 0.5 is there because orthographic size is half the view's height: width 9 plus margin 1 on
  // 720 x 1280 gives about 8.89.
  return (width + margin) * screen.y / screen.x * 0.5f;
}

std::optional<float> SpriteWorldWidth(bw::SpriteRenderer& sprite) {
  std::optional<bw::Rect> bounds = sprite.WorldBounds();
  if (!bounds) return std::nullopt;
  return bounds->width;
}

}  // namespace game
