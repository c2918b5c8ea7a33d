#include "game/screens/UI_GamePlay.h"

#include <algorithm>
#include <array>

#include "game/character/Character.h"
#include "game/core/AnalyticsCalls.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_Base1.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UI_Handler.h"
#include "game/resources/ResourcesLoader.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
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

void UI_GamePlay::VisitFields(bw::FieldVisitor& v) {
  bw::Component::VisitFields(v);
  v("DayNumber", DayNumber);
  v("DaysInfo_Text", DaysInfo_Text);
  v("ExitGamePlay_Button", ExitGamePlay_Button);
  v("NextButton", NextButton);
  v("SkipButton", SkipButton);
  v("PreviousTaskButton", PreviousTaskButton);
  v("wantToEnableSkip", wantToEnableSkip);
}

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

void UI_GamePlay::OnDisable() {
  // Hiding the screen stops the delayed showing with every other routine on it.
  pendingShow_ = {};
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->is_Betweenlevel = false;
}

void UI_GamePlay::SetNextVisible(bool visible) {
  if (NextButton) NextButton->gameObject()->SetActive(visible);
}

bool UI_GamePlay::NextShown() const { return NextButton && NextButton->gameObject()->activeSelf(); }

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
    analytics::ReportGameDataV3(WithStyle(refs->appliedItemInfoo, refs->EyeMakeupStyle));
}

void UI_GamePlay::TrackLipsSelectionEvent() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    analytics::ReportGameDataV3(WithStyle(refs->appliedItemInfoo, refs->LipsMakeupStyle));
}

void UI_GamePlay::ForcepressNextButton() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && !refs->appliedItemInfoo.empty() && shouldSendEventForCurrentUICatagory()) {
    if (refs->UIItemType == kEyekmakeUp_Style)
      TrackEyeSelectionEvent();
    else if (refs->UIItemType == kLipStickmakeUp_Style)
      TrackLipsSelectionEvent();
    else
      analytics::ReportGameDataV3(refs->AnalyticsInfo_TaskName());
  }
  // The dynamic-menu completion of the DIY eye style's running task is reported here once the
  // DIY collections join the scene.
  if (ResourcesLoader* loader = ResourcesLoader::Instance) loader->ClearAssetsList();
  if (refs) {
    refs->appliedItemInfoo.clear();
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

void UI_GamePlay::ActivatemainMenu() {
  // The hub's cash display and the skin-tone button are hidden here once they exist.
  gameObject()->SetActive(true);
  if (LevelManager* levels = LevelManager::Instance) levels->StartLevel();
  InitializeLevel_UIInfo();
  // The day-complete panel and the photo panel are hidden here once they exist.
}

void UI_GamePlay::DeactivatemainMenu() {
  gameObject()->SetActive(false);
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character) refs->_Character->gameObject()->SetActive(false);
  // The skin-tone button and every item menu (MakeUp_ScrolMenu.DeAllActiavateMenu) are hidden
  // here once they exist.
}

void UI_GamePlay::InitializeLevel_UIInfo() {
  caption_ = ReferenceManager::IsDIYLevel ? std::string("DIY") : "Level " + std::to_string(UI_Handler::CurrentDayID);
  if (DaysInfo_Text) DaysInfo_Text->text = caption_;
  // The exit confirmation panel (uI_GameplayExit.Initialize) is set up here once it exists.
}

void UI_GamePlay::PreviousPressed() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->CurrentLevel) refs->CurrentLevel->PriviousTask();
}

}  // namespace game
