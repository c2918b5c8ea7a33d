#pragma once
// EyebrowSelector: marks an eyebrow sprite. The painting surface's idle hint does not pulse a
// sprite whose object carries it (MaskManager). When it becomes enabled its sprite takes the
// eyebrow of the current character, when the character choice names one (OnEyebrow answers).
#include <functional>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class EyebrowSelector : public bw::Component {
  BW_COMPONENT(EyebrowSelector, bw::Component)
 public:
  // The eyebrow sprite of the current character (the character choice installs it); without it,
  // or when it gives an empty sprite, the authored sprite stays.
  static inline std::function<bw::SpriteAsset()> CurrentEyebrow;

 protected:
  void OnEnable() override;
};

}  // namespace game
