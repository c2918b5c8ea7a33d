#pragma once
// ZoomLens: a magnifier shown near the finger while the player paints a small zone (the liner and
// lash tools), when the player has turned it on in the settings; off by default. The choice is the
// integer preference "ZoomLens" (1 on, 0 or missing off), so it survives a restart.
//
// While it shows, a camera of its own (made on first use, below the lens) looks at the world point
// under the tool's tip, Magnification times closer than the main camera, and draws into the lens'
// picture (View, a RawImage); the lens stands Offset design pixels above the finger (below it
// near the top edge) and keeps inside the screen; it stays LingerSeconds after the finger lifts.
// At any other time the camera is off and costs nothing.
//
// ZoomLensSwitch is the settings panel's switch for it: a press flips the preference and shows
// its On or Off picture.
#include <memory>

#include "game/common/MakeupKinds.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Camera;
class RawImage;
class RectTransform;
class Texture;
}  // namespace bw

namespace game {

class ZoomLens : public bw::Component {
  BW_COMPONENT(ZoomLens, bw::Component)
 public:
  static constexpr const char* kPref = "ZoomLens";
  static bool Enabled();
  static void SetEnabled(bool on);
  // The tools the lens shows for: the fine ones.
  static bool SmallZoneTool(Tools tool);

  bw::Ref<bw::GameObject> Frame;  // the lens' visible parts (hidden while it does not show)
  bw::Ref<bw::RawImage> View;     // the magnified picture
  float Magnification = 2.5f;
  int PictureSize = 240;        // pixels a side of the lens' picture
  bw::Vec2 Offset{0, 230};      // from the finger, design pixels (y up)
  float LingerSeconds = 0.6f;   // real seconds the lens stays after the finger lifts
  BW_FIELDS(Frame, View, Magnification, PictureSize, Offset, LingerSeconds)

  bool Showing() const { return showing_; }
  // The world point the lens looks at (valid while it shows).
  bw::Vec2 LookAt() const { return lookAt_; }
  bw::Camera* LensCamera() const;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Show(bool on);
  bool EnsureCamera();
  bool showing_ = false;
  double lastTouch_ = -1e9;
  bw::Vec2 lookAt_{0, 0};
  bw::Ref<bw::GameObject> cameraObject_;
  std::shared_ptr<bw::Texture> picture_;
};

class ZoomLensSwitch : public bw::Component {
  BW_COMPONENT(ZoomLensSwitch, bw::Component)
 public:
  bw::Ref<bw::GameObject> On;
  bw::Ref<bw::GameObject> Off;
  BW_FIELDS(On, Off)
  void Flip();
  void Refresh();
  BW_METHODS(Flip, Refresh)

 protected:
  void OnEnable() override;
};

}  // namespace game
