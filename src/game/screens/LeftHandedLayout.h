#pragma once
// LeftHandedLayout: on the gameplay screen. While the left-handed setting is on, each rectangle of
// Controls sits mirrored across its parent's vertical middle line (Next and Skip under the left
// thumb, Previous on the right); while it is off they sit as authored. It follows the setting
// when the screen is shown and whenever the setting changes while it is shown.
//
// Mirroring flips the anchors, the pivot and the horizontal offset, and is its own inverse, so
// the controls go back exactly, wherever they were placed at run time in between.
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class RectTransform;
}

namespace game {

class LeftHandedLayout : public bw::Component {
  BW_COMPONENT(LeftHandedLayout, bw::Component)
 public:
  std::vector<bw::Ref<bw::RectTransform>> Controls;
  BW_FIELDS(Controls)

  // Puts the controls on the side for `leftHanded`.
  void Apply(bool leftHanded);
  bool Mirrored() const { return mirrored_; }

  // The rectangle's place mirrored across its parent's vertical middle line.
  static void MirrorHorizontally(bw::RectTransform& rect);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool mirrored_ = false;
  int listener_ = -1;
};

}  // namespace game
