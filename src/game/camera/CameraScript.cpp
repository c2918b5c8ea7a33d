#include "game/camera/CameraScript.h"

#include "game/camera/CameraScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::CameraScript)

namespace game {

void CameraScript::Update() {
  bw::SpriteRenderer* sprite = rink.get();
  bw::Camera* camera = Cam.get();
  if (!sprite || !camera) return;
  std::optional<float> spriteWidth = SpriteWorldWidth(*sprite);
  if (!spriteWidth) return;
  // The world's forward axis is +z (into the screen); the camera stands 5 units before the sprite.
  bw::Vec3 p = sprite->gameObject()->position();
  camera->gameObject()->SetPosition({p.x, p.y, p.z - 5});
  camera->orthographicSize = SizeToFitWidth(*spriteWidth, 0, CameraScreenSize(world()));
}

}  // namespace game
