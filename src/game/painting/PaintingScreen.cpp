#include "game/painting/PaintingScreen.h"

#include "game/common/ReferenceManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace game::painting {

bw::Vec2 ScreenSize(bw::World& world) {
  if (bw::Input* input = bw::Input::Of(world)) return input->screenSize();
  if (bw::RenderSystem* render = bw::RenderSystem::Of(world)) return render->frameSize();
  return {float(bw::RenderSystem::kDesignWidth), float(bw::RenderSystem::kDesignHeight)};
}

// The camera maps world units to target pixels with the origin at the top-left (y down); the
// input's screen has its origin at the bottom-left (y up). Flip between the two here only.
bw::Vec3 ScreenToWorld(const bw::Camera& camera, bw::Vec2 screen) {
  bw::Vec2 size = ScreenSize(camera.world());
  return camera.ScreenToWorldPoint({screen.x, size.y - screen.y}, size);
}

bw::Vec2 WorldToScreen(const bw::Camera& camera, bw::Vec3 world) {
  bw::Vec2 size = ScreenSize(camera.world());
  bw::Vec2 p = camera.WorldToScreenPoint(world, size);
  return {p.x, size.y - p.y};
}

bw::Camera* ToolsCamera(bw::World& world) {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (bw::Camera* c = refs->ToolsCamera.get()) return c;
  return bw::Camera::Main(world);
}

bw::Camera* MainCamera(bw::World& world) { return bw::Camera::Main(world); }

}  // namespace game::painting
