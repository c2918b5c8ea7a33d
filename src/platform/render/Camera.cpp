/*
 * Maps between world units and target pixels from the object's position and view height, and picks
 * the main camera.
 */
#include "platform/render/Camera.h"

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace bw {

BW_REGISTER_COMPONENT(Camera)

Affine Camera::WorldToScreen(Vec2 size) const {
  float ppu = PixelsPerUnit(size);
  Vec2 pos = gameObject()->position().xy();
  // Applied right to left: with orthographicSize 5 on an 800 by 600 target, a point one unit above
  // the camera lands at (400, 240).
  return Affine::Translate({size.x / 2, size.y / 2}) * Affine::Scale({ppu, -ppu}) * Affine::Translate(-pos);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 size) const {
  Vec2 w = WorldToScreen(size).Inverse().Apply(screen);
  return {w.x, w.y, 0};
}

Rect Camera::ViewRect(Vec2 size) const {
  float halfH = orthographicSize, halfW = orthographicSize * size.x / size.y;
  Vec2 pos = gameObject()->position().xy();
  return {pos.x - halfW, pos.y - halfH, 2 * halfW, 2 * halfH};
}

Camera* Camera::Main(World& world) {
  Camera* best = nullptr;
  // The strict comparison keeps the first found among equal depths; the result stays null if none
  // qualifies.
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && !c->targetTexture() && (!best || c->depth < best->depth)) best = c;
  return best;
}

}  // namespace bw
