/*
 * Gives the photo camera a texture to draw into, created on first request and held by the camera
 * itself. Picture() and PictureOf() both look at the camera's target first, so repeated calls
 * share one texture.
 */
#include "game/photo/PhotoCamera_Target.h"

#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::PhotoCamera_Target)

namespace game {

bw::Status PhotoCamera_Target::ValidateFields() const {
  // Both sides are checked against the largest texture side; a zero or negative size is refused as
  // well.
  if (Width < 1 || Height < 1 || Width > bw::Texture::kMaxSide || Height > bw::Texture::kMaxSide)
    return bw::MakeError("the photo's size must be 1.." + std::to_string(bw::Texture::kMaxSide) + " pixels a side");
  return bw::Ok();
}

std::shared_ptr<bw::Texture> PhotoCamera_Target::Picture() {
  bw::Camera* camera = GetComponent<bw::Camera>();
  if (!camera) {
    bw::Log::Error("PhotoCamera_Target: no camera on \"", gameObject()->name(), "\"");
    return nullptr;
  }
  // A target already on the camera wins, whatever Width and Height say.
  if (camera->targetTexture()) return camera->targetTexture();
  auto made = bw::Texture::Create(Width, Height);
  if (!made) {
    bw::Log::Error("PhotoCamera_Target: ", made.message());
    return nullptr;
  }
  camera->SetTargetTexture(made.value());
  return camera->targetTexture();
}

std::shared_ptr<bw::Texture> PhotoCamera_Target::PictureOf(bw::Camera& camera) {
  if (camera.targetTexture()) return camera.targetTexture();
  // Without this component nothing is created and the caller gets null.
  if (auto* target = camera.GetComponent<PhotoCamera_Target>()) return target->Picture();
  return nullptr;
}

}  // namespace game
