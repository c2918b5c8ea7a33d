#pragma once
// FixedWidthCamera: on narrow screens, widens the camera's view so that exactly `width` (9) world
// units fit across. When its object wakes, with aspect = screen width / screen height: at an
// aspect of 0.68 or more nothing changes; below, the orthographic size becomes
// width / (2 * aspect) (4.5 / aspect), e.g. 10 on a 1080 x 2400 screen.
//
// The camera is the one on this object, else the main camera. A camera whose size a
// VirtualCameraBrain sets every frame takes the brain's size instead: put this on a camera that
// frames by itself.
#include "platform/scene/Reflection.h"

namespace bw {
class Camera;
}

namespace game {

class FixedWidthCamera : public bw::Component {
  BW_COMPONENT(FixedWidthCamera, bw::Component)
 public:
  static constexpr float width = 9;  // world units of horizontal view to keep
  static constexpr float kMinAspect = 0.68f;

  // The size for a screen of this aspect, or `size` unchanged when the screen is wide enough.
  static float SizeFor(float size, float aspect);

 protected:
  void Awake() override;
};

}  // namespace game
