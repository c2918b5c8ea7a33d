#pragma once
// UI_GamePlay: the screen shown while a level runs, here with its Next protocol.
//
// Tasks and the level never advance by themselves: they call EnableNextButton() when the player
// may go on (the button appears 0.5 game seconds later; a second request restarts the wait) or
// DisEnableNextButton() (cancels a pending showing and hides the button at once), and set what
// Next does (nextAction: the level's NextTask, or a multi-step task's own step advance).
// ForcepressNextButton() is the press of Next, by the player or by a painting step that advances
// on its own: it reports the applied item, forgets the resource loader's release list, clears the
// item record, marks the painting step as pressed and, when nextAction is set, runs it and hides
// the button. Without an action the button stays as it is. nextAction stays set after a press.
//
// The screen belongs to the persistent hub (UI_Handler._UI_GamePlay) and survives scene reloads;
// actions that point into a level must not outlive it (the level's action holds a checked
// reference and does nothing once the level is gone).
#include <functional>
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

namespace bw {
class Button;
class Text;
}  // namespace bw

namespace game {

class UI_GamePlay : public bw::Component {
  BW_COMPONENT(UI_GamePlay, bw::Component)
 public:
  using Action = std::function<void()>;

  // Seconds between an enable request and the showing of Next.
  static constexpr float kNextShowDelay = 0.5f;

  int DayNumber = 0;
  bw::Ref<bw::Text> DaysInfo_Text;  // the level caption
  bw::Ref<bw::Button> ExitGamePlay_Button;
  bw::Ref<bw::Button> NextButton;  // its click is wired to ForcepressNextButton in the scene
  bw::Ref<bw::Button> SkipButton;
  bw::Ref<bw::Button> PreviousTaskButton;  // wired to PreviousPressed the first time the screen is enabled
  Action nextAction;  // what pressing Next does
  Action skipAction;  // what a granted skip does
  bool wantToEnableSkip = false;
  void VisitFields(bw::FieldVisitor& v) override;

  void EnableNextButton();
  void DisEnableNextButton();
  void SetNextButtonAction(Action action) { nextAction = std::move(action); }
  void ForcepressNextButton();
  // Runs nextAction (when set) and hides Next; then clears nextAction when ClearAction is set.
  void ForcepressNextButton(bool ClearAction);
  BW_METHODS(ForcepressNextButton, EnableNextButton, DisEnableNextButton, PreviousPressed)

  // Shows the screen and starts the loaded level (its first task begins 1 s later).
  void ActivatemainMenu();
  // Hides the screen and the character.
  void DeactivatemainMenu();
  // The level caption: "DIY" in a DIY level, else "Level " + the hub's day number.
  void InitializeLevel_UIInfo();
  const std::string& Caption() const { return caption_; }
  // Steps the running level back one task (Level_Base1::PriviousTask).
  void PreviousPressed();

  // Whether a press right now would report the applied item (colour choices are not reported).
  bool shouldSendEventForCurrentUICatagory() const;
  void TrackEyeSelectionEvent();
  void TrackLipsSelectionEvent();

  bool NextShown() const;
  bool NextPending() const { return static_cast<bool>(pendingShow_); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bw::Routine ShowNextAfterDelay();
  void SetNextVisible(bool visible);

  bw::RoutineHandle pendingShow_;
  std::string caption_;
  bool previousWired_ = false;
};

}  // namespace game
