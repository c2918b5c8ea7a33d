/*
 * Adds up the time the name field stays empty and shows a pointing hand once the wait is over;
 * typing and a tap both set that time back to zero.
 */
#include "game/screens/UI_WelcomePanel_Help.h"

#include "platform/scene/Registry.h"
#include "platform/ui/InputField.h"

BW_REGISTER_COMPONENT(game::UI_WelcomePanel_Help)

namespace game {

void UI_WelcomePanel_Help::Update() {
  if (inputField && !inputField->text.empty()) {
    if (Hand_Animation) Hand_Animation->SetActive(false);
    CurrentwaitTime = 0;
    return;
  }
  if (CurrentwaitTime < waitTime) {
    CurrentwaitTime += world().clock().deltaTime;
    return;
  }
  if (Hand_Animation) Hand_Animation->SetActive(true);
}

void UI_WelcomePanel_Help::HideHint() {
  if (Hand_Animation) Hand_Animation->SetActive(false);
  CurrentwaitTime = 0;
}

}  // namespace game
