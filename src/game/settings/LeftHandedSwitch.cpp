/*
 * Pictures the stored layout setting and flips it on a tap, reading the preference afresh instead
 * of keeping a copy.
 */
#include "game/settings/LeftHandedSwitch.h"

#include "game/settings/LeftHanded.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"

BW_REGISTER_COMPONENT(game::LeftHandedSwitch)

namespace game {

void LeftHandedSwitch::OnEnable() {
  Show();
  // OnEnable can run many times; a second listener would flip the setting twice per tap, back to
  // where it was.
  if (bound_ || !Switch) return;
  bound_ = true;
  bw::Ref<LeftHandedSwitch> self(this);
  Switch->onClick.AddListener([self] {
    if (self) self->Toggle();
  });
}

void LeftHandedSwitch::Show() {
  const bool on = lefthand::IsOn();
  if (On) On->SetActive(on);
  if (Off) Off->SetActive(!on);
}

void LeftHandedSwitch::Toggle() {
  lefthand::Set(!lefthand::IsOn());
  Show();
}

}  // namespace game
