#pragma once
// VirtualCamera: a framing that a real camera can show. It has a lens (orthographicSize, half the
// view's height in world units, as Camera) and a place: the world position of its follow target
// plus followOffset, or its own object's world position when it follows nothing.
//
// A VirtualCamera draws nothing by itself. A VirtualCameraBrain on a real camera picks the live
// one (VirtualCameraBrain.h) and moves its camera to it, blending when the live one changes.
// Moving the follow target or changing orthographicSize moves the framing in the same frame.
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace bw {

class GameObject;

// What a real camera takes from a virtual one: where it sits and how much it sees.
struct CameraPose {
  Vec3 position;
  float orthographicSize = 5;
};

// a + (b - a) * t, position and size alike.
CameraPose LerpPose(const CameraPose& a, const CameraPose& b, float t);

class VirtualCamera : public Component {
  BW_COMPONENT(VirtualCamera, Component)
 public:
  float orthographicSize = 5;    // world units; values below 0.01 are treated as 0.01
  Ref<GameObject> follow;        // null: the camera's own object is the place
  Vec3 followOffset{0, 0, -10};  // added to the follow target's world position
  int priority = 10;             // without a state driver, the highest live priority wins
  BW_FIELDS(orthographicSize, follow, followOffset, priority)

  CameraPose Pose() const;
  // Increases each time a virtual camera becomes enabled: among equal priorities the one enabled
  // last wins, as a newly shown framing should.
  uint64_t activationOrder() const { return activation_; }

 protected:
  void OnEnable() override;

 private:
  uint64_t activation_ = 0;
};

}  // namespace bw
