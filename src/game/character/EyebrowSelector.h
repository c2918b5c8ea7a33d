#pragma once
// EyebrowSelector: marks an eyebrow sprite. The painting surface's idle hint does not pulse a
// sprite whose object carries it (MaskManager). The marked sprite wears the eyebrow of the current
// character: when it becomes enabled, and whenever the character choice dresses a character
// (CharacterSelection::ActiveCharacterTheme calls Apply on every marker of the character), it
// takes the eyebrow CurrentEyebrow answers, else CharacterSelection::currEyebrow. An empty answer
// puts the sprite it was authored with back, so a character without an eyebrow of her own never
// keeps the previous one's.
//
// The marked sprite is the viewer's left brow: the right brow's renderer draws the same art with
// flipX.
#include <functional>
#include <optional>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class EyebrowSelector : public bw::Component {
  BW_COMPONENT(EyebrowSelector, bw::Component)
 public:
  // Stands in for the character choice (tests); unset, CharacterSelection::Instance answers.
  static inline std::function<bw::SpriteAsset()> CurrentEyebrow;

  // Puts the current character's eyebrow on the sprite (the authored one when there is none).
  void Apply();

 protected:
  void OnEnable() override;

 private:
  std::optional<bw::SpriteAsset> authored_;  // the sprite before any character's eyebrow
};

}  // namespace game
