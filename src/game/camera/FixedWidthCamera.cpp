/*
 * Sets a camera's orthographic size once, on waking, from the screen's aspect at that moment.
 */
#include "game/camera/FixedWidthCamera.h"

#include "game/camera/CameraScreen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::FixedWidthCamera)

namespace game {

float FixedWidthCamera::SizeFor(float size, float aspect) {
  // An aspect of zero or less must not reach the division. A 720 x 1280 screen has aspect 0.5625
  // and gets 9 / 1.125 = 8.
  if (aspect >= kMinAspect || aspect <= 0) return size;
  // s * (9 / (aspect * s * 2)) reduces to 9 / (2 * aspect); this form also holds for s = 0.
  return width / (2 * aspect);
}

void FixedWidthCamera::Awake() {
  bw::Camera* camera = gameObject()->GetComponent<bw::Camera>();
  if (!camera) camera = bw::Camera::Main(world());
  if (!camera) return;
  bw::Vec2 screen = CameraScreenSize(world());
  camera->orthographicSize = SizeFor(camera->orthographicSize, screen.x / screen.y);
}

}  // namespace game
