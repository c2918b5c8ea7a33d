#pragma once
// PhotoCamera_Target: on the photo camera's object (ReferenceManager.ScreenshotCam), the
// off-screen picture the camera draws into, of the size the scene sets. The thumbnail and the
// photo post's picture are that picture. Made the first time it is asked for (the camera's object
// stays hidden until a photo is taken) and kept for the life of the object.
#include <memory>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Camera;
class Texture;
}  // namespace bw

namespace game {

class PhotoCamera_Target : public bw::Component {
  BW_COMPONENT(PhotoCamera_Target, bw::Component)
 public:
  int Width = 512;   // pixels
  int Height = 512;  // pixels
  BW_FIELDS(Width, Height)
  bw::Status ValidateFields() const override;

  // The camera's picture, made (and handed to the camera) when it has none yet; null when the
  // picture cannot be made (logged).
  std::shared_ptr<bw::Texture> Picture();

  // The picture of `camera`: its own target, else the one its object's PhotoCamera_Target makes.
  static std::shared_ptr<bw::Texture> PictureOf(bw::Camera& camera);
};

}  // namespace game
