#include "game/screens/UI_GamePlay.h"

#include "game/common/ItemMenuHost.h"

#include <algorithm>
#include <cmath>
#include <array>

#include "game/character/Character.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/common/StudioSession.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/persistence/AB_TestingManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/resources/ResourcesLoader.h"
#include "game/screens/UI_GameplayExit.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_GamePlay)

namespace game {
namespace {

// Item-menu kinds by their stored values (the item menu's ItemType): the two style menus, and the
// colour menus whose choices are not reported when Next is pressed.
constexpr int kEyekmakeUp_Style = 2;
constexpr int kLipStickmakeUp_Style = 15;
constexpr std::array<int, 13> kColourKinds = {
    0,   // None
    4,   // EyeColor_Shades
    5,   // EyeColor_Gradient
    6,   // EyeColor_Texture
    9,   // EyeLiner_Color
    91,  // EyeLiner_Glitter
    92,  // EyeLiner_Gradient
    10,  // EyeStartLike_Adons
    14,  // BlushOnColor_Shades
    16,  // LipStick_Shades
    17,  // LipStick_FairyDust_Shades
    25,  // LipStick_GradientColorShades
    23,  // DynamicScroolMenu
};

// The record with its last value replaced by the style name, marked "_rwd" when the replaced
// value came through an advertisement.
std::vector<std::string> WithStyle(std::vector<std::string> record, const std::string& style) {
  if (record.empty()) return record;
  bool rewarded = record.back().find("rwd") != std::string::npos;
  record.back() = style + (rewarded ? "_rwd" : "");
  return record;
}

}  // namespace

void UI_GamePlay::OnEnable() {
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->is_Betweenlevel = true;
  if (!previousWired_ && PreviousTaskButton) {
    previousWired_ = true;
    bw::Ref<UI_GamePlay> self(this);
    PreviousTaskButton->onClick.AddListener([self] {
      if (self) self->PreviousPressed();
    });
  }
}

void UI_GamePlay::Start() {
  if (ExitGamePlay_Button) {
    bw::Ref<UI_GamePlay> self(this);
    ExitGamePlay_Button->onClick.AddListener([self] {
      if (self) self->ExitGamePlay();
    });
  }
  Set_SkipBtnWith_AB_Config();
}

void UI_GamePlay::OnDisable() {
  // Hiding the screen stops the delayed showing with every other routine on it.
  pendingShow_ = {};
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->is_Betweenlevel = false;
}

void UI_GamePlay::SetNextVisible(bool visible) {
  if (NextButton) NextButton->gameObject()->SetActive(visible);
}

bool UI_GamePlay::NextShown() const { return NextButton && NextButton->gameObject()->activeSelf(); }

void UI_GamePlay::SetSkipVisible(bool visible) {
  if (SkipButton) SkipButton->gameObject()->SetActive(visible);
}

bool UI_GamePlay::SkipShown() const { return SkipButton && SkipButton->gameObject()->activeSelf(); }

void UI_GamePlay::EnableNextButton() {
  if (pendingShow_) StopRoutine(pendingShow_);
  pendingShow_ = {};
  if (!gameObject()->activeInHierarchy()) return;  // a hidden screen runs no routine
  pendingShow_ = StartRoutine(ShowNextAfterDelay());
}

bw::Routine UI_GamePlay::ShowNextAfterDelay() {
  co_await bw::Seconds(kNextShowDelay);
  pendingShow_ = {};
  SetNextVisible(true);
}

void UI_GamePlay::DisEnableNextButton() {
  if (pendingShow_) StopRoutine(pendingShow_);
  pendingShow_ = {};
  SetNextVisible(false);
}

bool UI_GamePlay::shouldSendEventForCurrentUICatagory() const {
  ReferenceManager* refs = ReferenceManager::Instance;
  int kind = refs ? refs->UIItemType : 0;
  return std::find(kColourKinds.begin(), kColourKinds.end(), kind) == kColourKinds.end();
}

void UI_GamePlay::TrackEyeSelectionEvent() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    analytics::ReportGameDataV3(refs->WithShadeName(WithStyle(refs->appliedItemInfoo, refs->EyeMakeupStyle)));
}

void UI_GamePlay::TrackLipsSelectionEvent() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    analytics::ReportGameDataV3(refs->WithShadeName(WithStyle(refs->appliedItemInfoo, refs->LipsMakeupStyle)));
}

void UI_GamePlay::ForcepressNextButton() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && !refs->appliedItemInfoo.empty() && shouldSendEventForCurrentUICatagory()) {
    if (refs->UIItemType == kEyekmakeUp_Style)
      TrackEyeSelectionEvent();
    else if (refs->UIItemType == kLipStickmakeUp_Style)
      TrackLipsSelectionEvent();
    else
      analytics::ReportGameDataV3(refs->WithShadeName(refs->AnalyticsInfo_TaskName()));
  }
  // The dynamic-menu completion of the DIY eye style's running task is reported here once the
  // DIY collections join the scene.
  if (ResourcesLoader* loader = ResourcesLoader::Instance) loader->ClearAssetsList();
  if (refs) {
    refs->appliedItemInfoo.clear();
    refs->appliedItemShadeName.clear();
    refs->Allready_PressedBYPLayerInteraction = true;
  }
  if (nextAction) {
    Action action = nextAction;  // the action may replace nextAction while it runs
    action();
    SetNextVisible(false);
  }
}

void UI_GamePlay::ForcepressNextButton(bool ClearAction) {
  if (nextAction) {
    Action action = nextAction;
    action();
    SetNextVisible(false);
  }
  if (ClearAction) nextAction = nullptr;
}

void UI_GamePlay::EnableSkipButton() {
  // The studio offers nothing for an advertisement.
  if (wantToEnableSkip && !studio::Active()) SetSkipVisible(true);
}

void UI_GamePlay::DisEnableSkipButton() { SetSkipVisible(false); }

void UI_GamePlay::ForcepressSkipButton() {
  WarningPanel* gate = WarningPanel::Instance;
  if (!gate) {
    bw::Log::Warn("UI_GamePlay: no warning panel for the rewarded skip; nothing opens");
    return;
  }
  // The answer may come after this screen is gone (the player leaves while the gate is open).
  bw::Ref<UI_GamePlay> self(this);
  gate->ShowDummy_AdPanel(
      [self](bool status) {
        if (UI_GamePlay* screen = self.get()) screen->SkipLeftEyeMakeup(status);
      },
      "LeftEyeAutoCompleteMakeup");
}

void UI_GamePlay::SkipLeftEyeMakeup(bool status) {
  if (!status) return;
  if (skipAction) {
    // The level's outlines (OutLineManager_Local.DisableAll) are hidden here once they exist.
    Action action = skipAction;  // a copy: the action may touch skipAction while it runs
    action();
    SetSkipVisible(false);
    skipAction = nullptr;
  }
  analytics::ReportGameDataV3({LevelManagerForEvents::CurrentLevelEvent(), "LeftEyeAutoCompleteMakeup_rwd"});
}

void UI_GamePlay::Set_SkipBtnWith_AB_Config() {
  const std::string value = AB_TestingManager::getConfigPref();
  // No stored value yet (empty) is neither group's value: the button stays hidden.
  if (value == AB_TestingManager::defaultValue)
    wantToEnableSkip = false;
  else
    wantToEnableSkip = value == AB_TestingManager::enable_skip_btn;
}

void UI_GamePlay::ExitGamePlay() {
  UI_GameplayExit* panel = uI_GameplayExit.get();
  if (!panel) return;
  ReferenceManager* refs = ReferenceManager::Instance;
  panel->ShowLookState(refs && refs->CurrentLevel && refs->CurrentLevel->LookFinished());
  panel->Activate();
}

bool UI_GamePlay::ReloadPending() const { return reload_ && !reload_->isDone; }

void UI_GamePlay::GotoHome() {
  if (ReloadPending()) return;  // already on the way home: one exit, one reload
  if (UI_Handler* hub = UI_Handler::Instance; hub && hub->Is20_SecCompleted) {
    hub->Is20_SecCompleted = false;
    hub->StartRoutine(hub->DelayFor20Sec());
  }
  SetSkipVisible(false);
  DeactivatemainMenu();
  if (UI_Handler* hub = UI_Handler::Instance; hub && hub->_UI_mainMenu) hub->_UI_mainMenu->ActivatemainMenu();
  Reload_GameplayScene();
  OnGotoHome.Raise();
  analytics::ReportGameDataV3({"exit"});
}

void UI_GamePlay::Reload_GameplayScene() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character) refs->_Character->gameObject()->SetActive(false);
  bw::SceneManager& scenes = world().scenes();
  const int index = scenes.activeSceneIndex();
  reload_ = nullptr;  // a finished reload from an earlier visit home is not this one
  if (index < 0 || index >= scenes.sceneCount()) {
    bw::Log::Warn("UI_GamePlay: the active scene is not in the scene list; nothing to reload");
    return;
  }
  // The loader swaps scenes only at the end of a frame, so whatever asked for the reload (this
  // screen, a button's click) has returned before the old scene's objects go.
  reload_ = scenes.LoadSceneAsync(index);
}

void UI_GamePlay::ActivatemainMenu() {
  // The skin-tone button is hidden here once it exists.
  if (UI_Handler* hub = UI_Handler::Instance) hub->DeActiavteCashObj();  // play shows its own counter
  gameObject()->SetActive(true);
  Set_SkipBtnWith_AB_Config();
  if (UI_Handler* hub = UI_Handler::Instance)
    if (GameInfo_jsonData* save = hub->_GameInfo_JsonData.get()) ShowCash(save->getCurrentCash(), false);
  if (LevelStarter* starter = LevelStarter::Current) starter->StartLevel();
  InitializeLevel_UIInfo();
  // The day-complete panel and the photo panel are hidden here once they exist.
}

void UI_GamePlay::ShowCash(int cash, bool animate) {
  if (cashCount_) StopRoutine(cashCount_);
  cashCount_ = {};
  // From the value on screen: a reward that comes in mid-count goes on from there, not from the
  // earlier count's target, so the counter never jumps.
  const int from = shownCash_;
  if (animate && from >= 0 && from != cash && gameObject()->activeInHierarchy()) {
    cashCount_ = StartRoutine(CountCashTo(from, cash));
    return;
  }
  SetShownCash(cash);
}

void UI_GamePlay::SetShownCash(int cash) {
  shownCash_ = cash;
  if (CashText) CashText->text = std::to_string(cash);
}

bw::Routine UI_GamePlay::CountCashTo(int from, int to) {
  // Real time: rewards come in while the step panel has stopped game time.
  float t = 0;
  while (t < kCashCountSeconds) {
    SetShownCash(from + int(std::lround((to - from) * (t / kCashCountSeconds))));
    co_await bw::NextFrame();
    t += world().clock().unscaledDeltaTime;
  }
  SetShownCash(to);
  cashCount_ = {};
}

void UI_GamePlay::DeactivatemainMenu() {
  gameObject()->SetActive(false);
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character) refs->_Character->gameObject()->SetActive(false);
  HideItemMenus();
  // The skin-tone button is hidden here once it exists.
}

void UI_GamePlay::InitializeLevel_UIInfo() {
  caption_ = studio::Active()              ? std::string("Studio")
             : ReferenceManager::IsDIYLevel ? std::string("DIY")
                                            : "Level " + std::to_string(UI_Handler::CurrentDayID);
  if (DaysInfo_Text) DaysInfo_Text->text = caption_;
  if (UI_GameplayExit* panel = uI_GameplayExit.get()) panel->Initialize();
}

void UI_GamePlay::PreviousPressed() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->CurrentLevel && refs->CurrentLevel->CanStepBack()) refs->CurrentLevel->PriviousTask();
}

void UI_GamePlay::RefreshPreviousButton() {
  bw::Button* previous = PreviousTaskButton.get();
  if (!previous) return;
  ReferenceManager* refs = ReferenceManager::Instance;
  const bool can = refs && refs->CurrentLevel && refs->CurrentLevel->CanStepBack();
  if (previous->interactable != can) {
    previous->interactable = can;
    previous->RefreshLook();
  }
}

void UI_GamePlay::Update() { RefreshPreviousButton(); }

}  // namespace game
