#pragma once
// CameraScript: keeps one camera framed on one sprite. Every frame while active, when `rink` is
// set: `Cam` sits at the sprite's world position moved 5 units toward the viewer (z - 5), and its
// orthographic size is the sprite's bounds width * screen height / screen width * 0.5, so the
// sprite's width fills the screen's. Without `Cam`, or with a sprite that has no art, nothing moves.
#include "platform/scene/Reflection.h"

namespace bw {
class Camera;
class SpriteRenderer;
}  // namespace bw

namespace game {

class CameraScript : public bw::Component {
  BW_COMPONENT(CameraScript, bw::Component)
 public:
  bw::Ref<bw::SpriteRenderer> rink;  // the sprite to frame
  bw::Ref<bw::Camera> Cam;           // the camera that frames it
  BW_FIELDS(rink, Cam)

 protected:
  void Update() override;
};

}  // namespace game
