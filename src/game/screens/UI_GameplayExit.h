#pragma once
// UI_GameplayExit: the "leave the level?" confirmation on the gameplay screen.
//
// Initialize() replaces the code listeners of both buttons (so setting it up again never doubles
// them): Yes goes home through the hub's gameplay screen (UI_Handler::Instance->_UI_GamePlay,
// looked up at the press), No hides the panel. It leaves the panel hidden. Listeners wired in
// the scene file are not touched.
#include "game/settings/UI_PanelBase.h"

#include <string>

namespace bw {
class Button;
class Text;
}

namespace game {

class UI_GameplayExit : public UI_PanelBase {
  BW_COMPONENT(UI_GameplayExit, UI_PanelBase)
 public:
  bw::Ref<bw::Button> YesButton;
  bw::Ref<bw::Button> NoButton;
  // The panel's message, and what it says for a look left half-done and for a finished one.
  bw::Ref<bw::Text> BodyText;
  std::string UnfinishedText = "This look isn't finished.\nIt won't be kept.";
  std::string FinishedText = "This look is finished.\nYour rewards are saved.";
  BW_FIELDS(YesButton, NoButton, BodyText, UnfinishedText, FinishedText)

  // Sets the message for the look as it stands (the gameplay screen calls it before showing).
  void ShowLookState(bool finished);

  void Initialize() override;
  // Yes: the hub's gameplay screen goes home (logged and ignored without a hub or screen).
  void YesPressed();
  BW_METHODS(YesPressed)
};

}  // namespace game
