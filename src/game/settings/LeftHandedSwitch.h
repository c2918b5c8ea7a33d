#pragma once
// LeftHandedSwitch: the settings panel's left-handed row. Each time it is shown it pictures the
// stored setting (On or Off); a tap on Switch flips it (lefthand::Set), which the gameplay screen
// and the painting driver follow at once. The setting lives in the preferences, so it survives a
// restart.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Button;
}

namespace game {

class LeftHandedSwitch : public bw::Component {
  BW_COMPONENT(LeftHandedSwitch, bw::Component)
 public:
  bw::Ref<bw::GameObject> On;
  bw::Ref<bw::GameObject> Off;
  bw::Ref<bw::Button> Switch;
  BW_FIELDS(On, Off, Switch)

  void Toggle();
  // Pictures the stored setting.
  void Show();
  BW_METHODS(Toggle)

 protected:
  void OnEnable() override;

 private:
  bool bound_ = false;
};

}  // namespace game
