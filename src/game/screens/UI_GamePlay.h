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
// Skip lets the player have the second eye made up for her after a rewarded advertisement: the eye
// task sets skipAction and asks for the button (EnableSkipButton, shown only when the player's A/B
// group wants it). ForcepressSkipButton opens the rewarded gate; SkipLeftEyeMakeup(true) runs
// skipAction once, hides the button and reports the skip; a refused advertisement changes nothing.
// The A/B wish (Set_SkipBtnWith_AB_Config) is read when the screen first starts and again each
// time a level is shown, so a group assigned during the session counts from the next level on.
//
// Exit: the exit button (wired when the screen first starts) opens the confirmation panel, whose
// Yes goes home: the screen hides, the main menu opens, the tools are put away (OnGotoHome, which
// the tool registry answers), "exit" is reported and the game scene reloads in the background. While that reload is on its way a second GotoHome does nothing, so
// a double press reports one exit and starts one reload.
//
// The screen belongs to the persistent hub (UI_Handler._UI_GamePlay) and survives scene reloads;
// actions that point into a level must not outlive it (the level's action holds a checked
// reference and does nothing once the level is gone).
#include <functional>
#include <memory>
#include <string>

#include "game/common/GameEvent.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

namespace bw {
class Button;
class RectTransform;
class Text;
struct AsyncSceneLoad;
}  // namespace bw

namespace game {

class LoveBar;
class CaptureImage;
class UI_GameplayExit;
class UI_StepCompleted;
class UI_Steps;

class UI_GamePlay : public bw::Component {
  BW_COMPONENT(UI_GamePlay, bw::Component)
 public:
  using Action = std::function<void()>;

  // Seconds between an enable request and the showing of Next.
  static constexpr float kNextShowDelay = 0.5f;

  int DayNumber = 0;
  bw::Ref<bw::Text> DaysInfo_Text;  // the level caption
  // _UI_SkinToneSelection (the skin-tone panel) goes here once it exists.
  // _ProgressIcon_Manager (the level progress bar) goes here once it exists.
  bw::Ref<UI_Steps> _uI_Steps;                  // the step bar
  bw::Ref<UI_StepCompleted> _uI_StepCompleted;  // the step reward panel
  bw::Ref<CaptureImage> _CaptureImage;          // the photo panel
  bw::Ref<LoveBar> _LoveBar;                    // the love meter of the date
  bw::Ref<UI_GameplayExit> uI_GameplayExit;  // the exit confirmation
  bw::Ref<bw::Button> ExitGamePlay_Button;   // opens the confirmation; wired when the screen first starts
  bw::Ref<bw::Button> NextButton;  // its click is wired to ForcepressNextButton in the scene
  bw::Ref<bw::Button> SkipButton;  // its click is wired to ForcepressSkipButton in the scene
  bw::Ref<bw::Button> PreviousTaskButton;  // wired to PreviousPressed the first time the screen is enabled
  bw::Ref<bw::RectTransform> CashImage;    // where flying coins land
  bw::Ref<bw::Text> CashText;              // the in-level cash counter
  Action nextAction;  // what pressing Next does
  Action skipAction;  // what a granted skip does
  bool wantToEnableSkip = false;  // the player's A/B group wants the Skip button
  BW_FIELDS(DayNumber, DaysInfo_Text, _uI_Steps, _uI_StepCompleted, _CaptureImage, uI_GameplayExit, ExitGamePlay_Button,
            NextButton, SkipButton, PreviousTaskButton, CashImage, CashText, wantToEnableSkip, _LoveBar)

  void EnableNextButton();
  void DisEnableNextButton();
  void SetNextButtonAction(Action action) { nextAction = std::move(action); }
  void ForcepressNextButton();
  // Runs nextAction (when set) and hides Next; then clears nextAction when ClearAction is set.
  void ForcepressNextButton(bool ClearAction);

  // Shows Skip, only when the A/B group wants it.
  void EnableSkipButton();
  void DisEnableSkipButton();
  void SetSkipButtonAction(Action action) { skipAction = std::move(action); }
  // The press of Skip: opens the rewarded gate ("LeftEyeAutoCompleteMakeup") with SkipLeftEyeMakeup
  // as its answer. Without the warning panel nothing opens (logged).
  void ForcepressSkipButton();
  // The gate's answer: when granted, runs skipAction once (if set), hides Skip and reports the skip.
  void SkipLeftEyeMakeup(bool status);
  // wantToEnableSkip from the stored A/B value: only the "enable skip" group wants the button.
  void Set_SkipBtnWith_AB_Config();
  bool SkipShown() const;

  // Opens the exit confirmation.
  void ExitGamePlay();
  // Leaves the level for home and reloads the game scene; ignored while an earlier reload is on its way.
  void GotoHome();
  // Raised by GotoHome after the reload is asked for, before "exit" is reported: the tools go away.
  static inline GameEvent<> OnGotoHome;
  // Hides the character and reloads the active scene in the background.
  void Reload_GameplayScene();
  // True from a GotoHome until its reload has happened (or failed).
  bool ReloadPending() const;

  // Shows the screen and starts the loaded level (its first task begins 1 s later).
  void ActivatemainMenu();
  // Hides the screen and the character.
  void DeactivatemainMenu();
  // The level caption ("DIY" in a DIY level, else "Level " + the hub's day number), and the exit
  // confirmation set up (and hidden).
  void InitializeLevel_UIInfo();
  const std::string& Caption() const { return caption_; }
  // Steps the running level back one task (Level_Base1::PriviousTask); ignored where it cannot.
  void PreviousPressed();
  // Previous is interactable (else shown dimmed, by its disabled colour) only while the running
  // level can step back; kept up to date every frame.
  void RefreshPreviousButton();

  // Whether a press right now would report the applied item (colour choices are not reported).
  bool shouldSendEventForCurrentUICatagory() const;
  void TrackEyeSelectionEvent();
  void TrackLipsSelectionEvent();

  // What scene files may wire buttons and timed calls to.
  BW_METHODS(ForcepressNextButton, EnableNextButton, DisEnableNextButton, PreviousPressed, ForcepressSkipButton,
             EnableSkipButton, DisEnableSkipButton, Set_SkipBtnWith_AB_Config, ExitGamePlay, GotoHome,
             ActivatemainMenu, DeactivatemainMenu, InitializeLevel_UIInfo)

  // The in-level cash counter shows `cash`; counted up from the shown value over kCashCountSeconds
  // when animated (a reward coming in), set at once otherwise.
  void ShowCash(int cash, bool animate);
  static constexpr float kCashCountSeconds = 1.0f;

  bool NextShown() const;
  bool NextPending() const { return static_cast<bool>(pendingShow_); }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bw::Routine ShowNextAfterDelay();
  void SetNextVisible(bool visible);
  void SetSkipVisible(bool visible);

  bw::RoutineHandle pendingShow_;
  bw::RoutineHandle cashCount_;
  void SetShownCash(int cash);
  int shownCash_ = -1;  // what CashText shows now (mid-count too); -1 before anything was shown
  bw::Routine CountCashTo(int from, int to);
  std::shared_ptr<bw::AsyncSceneLoad> reload_;  // the reload GotoHome started
  std::string caption_;
  bool previousWired_ = false;
};

}  // namespace game
