/*
 * Wires the exit confirmation's two buttons and picks its text. The buttons get their actions in
 * Initialize: Yes hands over to the hub's gameplay screen, No only hides the panel.
 */
#include "game/screens/UI_GameplayExit.h"

#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_GameplayExit)

namespace game {

void UI_GameplayExit::Initialize() {
  bw::Ref<UI_GameplayExit> self(this);
  if (bw::Button* yes = YesButton.get()) {
    // Initialize runs again whenever a level is shown, so the earlier listeners go first;
    // otherwise one click would call YesPressed several times. Listeners added by other code are
    // dropped too.
    yes->onClick.RemoveAllListeners();
    yes->onClick.AddListener([self] {
      if (self) self->YesPressed();
    });
  }
  if (bw::Button* no = NoButton.get()) {
    no->onClick.RemoveAllListeners();
    no->onClick.AddListener([self] {
      if (self) self->Deactivate();
    });
  }
  Deactivate();
}

void UI_GameplayExit::ShowLookState(bool finished) {
  if (bw::Text* text = BodyText.get()) text->text = finished ? FinishedText : UnfinishedText;
}

void UI_GameplayExit::YesPressed() {
  UI_Handler* hub = UI_Handler::Instance;
  UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr;
  if (!screen) {
    bw::Log::Warn("UI_GameplayExit: no gameplay screen on the hub to go home from");
    return;
  }
  screen->GotoHome();
}

}  // namespace game
