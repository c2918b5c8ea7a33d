#pragma once
// UI_mainMenu: the home screen of the game scene, on the persistent hub. Start loads the level
// behind the loading panel; Settings opens the settings panel; it shows the level ("Level " + the
// event level number), the day label and the cash.
//
// ActivatemainMenu (the hub's last start-up step, going home, a failed load): the 60-second idle
// timer on, the menu and its labels shown from the saved day, then the start button reappears
// 0.1 s later; a player without a name gets the welcome panel then ("eyeStyleSelect",
// "WelcomePanel" is reported). The first time the menu appears in a run, app-open advertisements
// are allowed (never earlier: not during consent, not in a level).
//
// While the menu is active it hides the banner every 3 real seconds (starting when it is
// enabled). Start: the character's placeholder brows, not a replay, the DIY load, the
// "StartButtonPressed" report, and the banner with its delayed refresh. The loading panel's end
// (CheckLoadLevelStatus): on failure the menu again; on success the DIY root renewed (when the
// scene has one), the menu hidden and the gameplay screen shown.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Button;
class Text;
}  // namespace bw

namespace game {

class UI_SettingHandler;
class UI_WelcomePanel;

class UI_mainMenu : public bw::Component {
  BW_COMPONENT(UI_mainMenu, bw::Component)
 public:
  static constexpr float kBannerHideSeconds = 3.0f;
  static constexpr float kStartButtonDelay = 0.1f;

  bw::Ref<bw::Button> StartButton;
  bw::Ref<bw::Button> SettingButton;
  bw::Ref<bw::Text> levelTxt;
  static inline bool ReplayingLevel = false;
  bw::Ref<bw::Text> DayNumber_text;
  bw::Ref<UI_SettingHandler> _UI_SettingHandler;
  bw::Ref<UI_WelcomePanel> _UI_WelcomePanel;
  bw::Ref<bw::Text> CashText;  // the menu's cash counter
  bool IsDailyRewardAvalible = false;
  BW_FIELDS(StartButton, SettingButton, levelTxt, DayNumber_text, _UI_SettingHandler, _UI_WelcomePanel,
            CashText, IsDailyRewardAvalible)

  void ActivatemainMenu();
  void DeactivatemainMenu();
  void StartButton_Pressed_FromButton();
  void StartButton_Pressed();
  void LoadMostRecentLevel();
  void Load_DIYLevel();
  // The day's look (the DAY card): not a DIY level; the loading panel asks for the hub's day.
  void LoadLevel();
  void CheckLoadLevelStatus(bool isSuccess);
  void InitializeLevel_UIInfo();
  void ShowWelcomePanel();
  void SettingButton_Pressed();
  void ShowArtButton_Pressed() {}
  void addCash(bool status);
  void GetCashPressed() {}
  void CheckDailyReward() {}
  BW_METHODS(ActivatemainMenu, DeactivatemainMenu, StartButton_Pressed_FromButton, StartButton_Pressed,
             LoadMostRecentLevel, Load_DIYLevel, LoadLevel, InitializeLevel_UIInfo, ShowWelcomePanel,
             SettingButton_Pressed, ShowArtButton_Pressed)

  // True once app-open advertisements were allowed in this run.
  static bool ReadyForAppOpenMarked() { return readyForAppOpen_; }
  // Tests start a new run.
  static void ResetRunForTests() { readyForAppOpen_ = false; }

 protected:
  void OnEnable() override;

 private:
  bw::Routine ButtonRoutine();
  bw::Routine BannerRoutine();
  void ShowCash();
  void StartLoadingLevel(bool isDIY);
  static inline bool readyForAppOpen_ = false;
};

}  // namespace game
