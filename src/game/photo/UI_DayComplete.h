#pragma once
// UI_DayComplete: the end-of-level panel (the hub's _UI_DayComplete). Activate() shows it, moves
// the character choice on to the next character (CharacterSelection::onlevelcomplete), opens
// the photo post and reports GameDataV3 ["complete"]; it opens when the finished look has been
// photographed (and, in a day level with a date, when the date ends). DeActivate() hides it and
// the post.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class UI_InstaPost;

class UI_DayComplete : public bw::Component {
  BW_COMPONENT(UI_DayComplete, bw::Component)
 public:
  bw::Ref<UI_InstaPost> _UI_InstaPost;
  BW_FIELDS(_UI_InstaPost)

  void Activate();
  void DeActivate();
  BW_METHODS(Activate, DeActivate)
};

}  // namespace game
