/*
 * Enabling applies the current setting and subscribes to changes; disabling only unsubscribes, so
 * mirrored_ still describes the controls at the next enable.
 */
#include "game/screens/LeftHandedLayout.h"

#include "game/settings/LeftHanded.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(game::LeftHandedLayout)

namespace game {

void LeftHandedLayout::MirrorHorizontally(bw::RectTransform& rect) {
  // Saved because the next line overwrites it; the ends swap so min stays below max: 0.1 to 0.3
  // becomes 0.7 to 0.9.
  const float minX = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - minX;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

void LeftHandedLayout::Apply(bool leftHanded) {
  // Mirroring is a toggle, so repeating it for the same setting would undo it.
  if (leftHanded == mirrored_) return;
  mirrored_ = leftHanded;
  for (const auto& control : Controls)
    if (bw::RectTransform* rect = control.get()) MirrorHorizontally(*rect);
}

void LeftHandedLayout::OnEnable() {
  Apply(lefthand::IsOn());
  bw::Ref<LeftHandedLayout> self(this);
  listener_ = lefthand::OnChanged().Add(
      [self](bool on) {
        if (self) self->Apply(on);
      },
      this);
}

void LeftHandedLayout::OnDisable() {
  if (listener_ >= 0) lefthand::OnChanged().Remove(listener_);
  listener_ = -1;
}

}  // namespace game
