#pragma once
// UI_Handler: the persistent user-interface hub. One instance lives across scene loads (a second
// copy, brought by a reload of the game scene, removes itself and the first keeps its state). It
// owns the panels, holds the day number and its label, the player's name and the cash display,
// and reads the saved progress at start-up in five steps 0.1 s apart; the last opens the main menu
// (_UI_mainMenu; without one nothing opens and a warning says so).
//
// Day label: "DAY " followed by the day in decimal with at least two digits (DAY 07, DAY 12,
// DAY 100). It is also the key of the day's look in the save data and the base name of its
// thumbnail.
//
// The save component (GameInfo_jsonData) sits on the hub's object; the hub answers it (day, day
// label, hearts of the running level, player name, total hearts) through GameInfo_Hub. Put the
// hub before the save component on the object so the hub is in place when the save first loads.
// Without a save component the hub plays day 1 with no player name.
#include <functional>
#include <string>

#include "game/camera/AnimationCurve.h"
#include "game/persistence/GameInfo_Hub.h"
#include "game/resources/UI_AssetsLoading.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

namespace bw {
class Canvas;
class Text;
}  // namespace bw

namespace game {

class GameInfo_jsonData;
class MakeUp_ScrolMenu;
class StaggeredMenu;
class UI_DayComplete;
class UI_GamePlay;
class UI_LoadingPanel;
class UI_mainMenu;

class UI_Handler : public bw::Component, public AssetsLoadingHost {
  BW_COMPONENT(UI_Handler, bw::Component)
 public:
  using Action = std::function<void()>;

  static inline UI_Handler* Instance = nullptr;
  static inline std::string PlayerName;
  static inline int CurrentDayID = 0;              // the day number = level being played
  static inline std::string CurrentDayID_String;   // the day label
  static inline int TotalHeartCount = 0;
  static inline bool IsrewardAvalible = false;

  static constexpr int TotalNumberOfLevels = 30;
  static constexpr int UnlockGalley_Day = 2;
  static constexpr int Unlock_DIY_Day = 30;
  static constexpr int Unlock_RoomDecore_Day = 5;

  bool Is20_SecCompleted = true;
  bool isPersistant = true;
  bw::Ref<UI_GamePlay> _UI_GamePlay;
  bw::Ref<UI_mainMenu> _UI_mainMenu;
  bw::Ref<UI_LoadingPanel> _UI_LoadingPanel;
  bw::Ref<UI_AssetsLoading> uI_AssetsLoading;
  bw::Ref<GameInfo_jsonData> _GameInfo_JsonData;  // found on the hub's object in the first start-up step
  bw::Ref<bw::GameObject> Cashtext_Obj;
  bw::Ref<bw::GameObject> DummyCashPos;
  bw::Ref<bw::GameObject> CashImage;  // the picture of one flying coin; copies fly under its parent
  float Raius = 40;                   // coins appear within this radius of their start point
  bw::Ref<bw::Canvas> _Canvas;        // the canvas the hub's interface draws on (the gameplay screen's)
  bw::Ref<bw::GameObject> ResourcesWaitPanel;  // shown while resources are fetched
  bw::Ref<::game::MakeUp_ScrolMenu> MakeUp_ScrolMenu;  // the item menu (reached as ItemMenuHost::Current)
  // The hub's cash counter and the end-of-level panel.
  bw::Ref<bw::Text> Cashtext_text;          // the counter's number (inside Cashtext_Obj)
  AnimationCurve BubbleEffect_Curve;        // the counter's scale over the 1 s bubble
  bw::Ref<UI_DayComplete> _UI_DayComplete;  // opens the photo post
  BW_FIELDS(Is20_SecCompleted, isPersistant, _UI_GamePlay, _UI_mainMenu, _UI_LoadingPanel, uI_AssetsLoading, _GameInfo_JsonData, Cashtext_Obj,
            CashImage, Raius, DummyCashPos, _Canvas, ResourcesWaitPanel, MakeUp_ScrolMenu, Cashtext_text,
            BubbleEffect_Curve, _UI_DayComplete)

  // "DAY " + the day with at least two digits.
  static std::string DayLabel(int day);
  // CurrentDayID = day and the day label follows; the main menu's labels too.
  void InitializeDayNumber_UIInfo(int day);
  void OnOff_ResourcesWaitPanel(bool show);
  // The loading panel the resource loader shows (AssetsLoadingHost::Current is the hub in office).
  UI_AssetsLoading* AssetsLoadingPanel() const override { return uI_AssetsLoading.get(); }
  // Puts the hub's canvas (_Canvas) at sorting order 2; without one, logged and nothing changes.
  void DisAbleEnable_Canvas();

  // A routine for the caller to start: waits `delay` game seconds, then runs the action.
  bw::Routine PerformActionAfterDeley(float delay, Action action);
  // Starts the staggered activation of an item sub-menu on the hub (see AsyncActivation).
  void AsyncActivationMethod(StaggeredMenu* menu, bool activate, Action callback);
  // Coins fly from StartPos to EndPos (world positions; canvas units for interface objects), on the
  // hub (see game/economy/CashEffects.h). Without a coin picture nothing flies.
  void BubbleEffect_WithCash(bw::Vec3 StartPos, bw::Vec3 EndPos);

  // The cash counter (Cashtext_text) shows a balance: None sets it at once, JustAnimateText counts
  // it to the saved balance over about 1 s, AnimateWaithCoinsAnimation leaves it to the coins'
  // bubble that ends their flight. Called by the save data after every change.
  void UpdateCashValue(int amount, CoinAnimBehaviour coinAnimBehaviour);
  // The same on the gameplay screen's counter.
  void UpdateCashValueInGame(int amount, CoinAnimBehaviour coinAnimBehaviour);
  // Counts `text` from the number it shows (0 when it shows none) to the saved balance, a frame at
  // a time over about 1 s, ending on the balance exactly.
  bw::Routine MoneyIncreasing_Animation(bw::Ref<bw::Text> text);
  // Show / hide the counter (the main menu and the photo post show it, play hides it).
  void ActiavteCashObj();
  void DeActiavteCashObj();
  // The bubble alone; coins from StarPos to the counter; coins from StarPos to EndPos. Each runs
  // on the hub; the coins end with the bubble.
  void PlayCashAddedEffect();
  void PlayCashAddedEffect(bw::Vec3 StarPos);
  void PlayCashAddedEffect(bw::Vec3 StarPos, bw::Vec3 EndPos);
  // The cash-added sound, the count on the counter, and its scale following BubbleEffect_Curve for 1 s.
  bw::Routine BubbleEffect();
  // Developer operations: +500 / -500 counted, coins from DummyCashPos.
  void CashPlusPlus();
  void CashMinusmInus();
  void test_CashMovement();
  BW_METHODS(ActiavteCashObj, DeActiavteCashObj, CashPlusPlus, CashMinusmInus, test_CashMovement)
  // The number the counter shows now (mid-count too); -1 without a counter.
  int ShownCash() const;

  // Waits 10 s, then sets Is20_SecCompleted (started by the home button).
  bw::Routine DelayFor20Sec();

  // The staggered activation: the scroll view off and the sub-menu off screen to the right; then,
  // for each entry in order, its button deselected and the entry moved down, counted, and the
  // sub-menu shown once the count reaches the enable index (5, or entries - 1 for menus of 4
  // entries or fewer) when `activate` is set; one frame between entries when the menu asks for
  // it. The callback runs at the end. A menu of one entry or none is therefore not shown here.
  bw::Routine AsyncActivation(StaggeredMenu* menu, bool activate, Action callback);

  // The routine of the five start-up steps (running on the hub while its object is active).
  bw::Routine SetUpAllaGameData();
  // True once the five steps have run.
  bool setUpDone() const { return setUpDone_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // What the save component asks of the hub. A separate object: the hub's class-wide CurrentDayID
  // and CurrentDayID_String take the names GameInfo_Hub uses for its questions.
  class SaveHub : public GameInfo_Hub {
   public:
    int CurrentDayID() const override { return UI_Handler::CurrentDayID; }
    std::string CurrentDayID_String() const override { return UI_Handler::CurrentDayID_String; }
    int CurrentLevelHeartCount() const override;
    void UpdateCashValue(int cash, CoinAnimBehaviour behaviour) override;
    void UpdateCashValueInGame(int cash, CoinAnimBehaviour behaviour) override;
    void SetPlayerName(const std::string& name) override { UI_Handler::PlayerName = name; }
    void SetTotalHeartCount(int hearts) override { UI_Handler::TotalHeartCount = hearts; }
  };

  void LinkSaveComponent();
  int SavedCurrentDay() const;
  bw::RoutineHandle cashCount_;
  bw::RoutineHandle bubble_;
  SaveHub saveHub_;
  bool duplicate_ = false;
  bool setUpDone_ = false;
};

// The running hub's save data and gameplay screen; null while no hub is up (tests, teardown).
GameInfo_jsonData* HubSaveData();
UI_GamePlay* HubGamePlay();

}  // namespace game
