#pragma once
// TouchInteractions: taps on touchable objects. In every frame in which the screen is newly
// pressed it casts a ray from the main camera through the touch, up to 1000 world units, and calls
// Action() of the Interaction_Base on the object hit (accessories, primer spots), once per tap.
// A touch that an interface widget took (a button over the object) is left alone; the painting
// element behind the buttons does not count as a widget here. The first one to wake is Instance.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class TouchInteractions : public bw::Component {
  BW_COMPONENT(TouchInteractions, bw::Component)
 public:
  static inline TouchInteractions* Instance = nullptr;
  static constexpr float kRayDistance = 1000;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace game
