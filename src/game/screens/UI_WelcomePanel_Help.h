#pragma once
// UI_WelcomePanel_Help: the hint hand of the name entry. While the name field is empty the hand
// appears after waitTime seconds (game time); typing hides it and starts the wait again. A tap on
// the hint (HideHint, wired to its button) hides it and restarts the wait.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class InputField;
}

namespace game {

class UI_WelcomePanel_Help : public bw::Component {
  BW_COMPONENT(UI_WelcomePanel_Help, bw::Component)
 public:
  bw::Ref<bw::InputField> inputField;
  float waitTime = 2.0f;
  float CurrentwaitTime = 0;
  bw::Ref<bw::GameObject> Hand_Animation;
  BW_FIELDS(inputField, waitTime, CurrentwaitTime, Hand_Animation)

  void HideHint();
  BW_METHODS(HideHint)

 protected:
  void Update() override;
};

}  // namespace game
