/*
 * Opens the main menu, starts level loads and hands over to the gameplay screen when one succeeds.
 * The start paths end in StartLoadingLevel, which gives the hub's loading panel a callback;
 * CheckLoadLevelStatus then either reopens the menu or prepares the DIY root and switches screens.
 * The kind of level travels in the static ReferenceManager::IsDIYLevel, set before the load and
 * read after it.
 */
#include "game/screens/UI_mainMenu.h"

#include "game/character/Character.h"
#include "game/common/AN.h"
#include "game/common/ReferenceManager.h"
#include "game/common/StudioSession.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/GamePrefs.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_LoadingPanel.h"
#include "game/screens/UI_WelcomePanel.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/UI_SettingHandler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_mainMenu)

namespace game {

void UI_mainMenu::OnEnable() { StartRoutine(BannerRoutine()); }

bw::Routine UI_mainMenu::BannerRoutine() {
  // Ends with the menu: routines stop when their object is hidden.
  for (;;) {
    seams::HideBanner();
    co_await bw::RealSeconds(kBannerHideSeconds);
  }
}

void UI_mainMenu::ActivatemainMenu() {
  // The new-customer panel of room decoration is hidden here once it exists.
  studio::End();  // back on the menu, whatever was played was not the studio any more
  ReferenceManager::SixtySec_IdleTimer = true;
  gameObject()->SetActive(true);
  ShowCash();
  if (UI_Handler* hub = UI_Handler::Instance) {
    GameInfo_jsonData* save = HubSaveData();
    // The hub refreshes the labels of its main menu as part of this call, so the menu does it
    // directly only when there is no hub.
    hub->InitializeDayNumber_UIInfo(save ? save->GetUnlocked_Day() : UI_Handler::CurrentDayID);
  } else {
    InitializeLevel_UIInfo();
  }
  // The day-complete screen is hidden here once it exists.
  StartRoutine(ButtonRoutine());
  // The flag belongs to this menu object, so the signal goes out on its first opening and not when
  // it reopens after a level.
  if (!readyForAppOpen_) {
    readyForAppOpen_ = true;
    bw::Log::Info("UI_mainMenu: the main menu has appeared; app-open advertisements may show from now on");
    seams::MarkReadyForAppOpen();
  }
}

bw::Routine UI_mainMenu::ButtonRoutine() {
  UI_Handler* hub = UI_Handler::Instance;
  if (hub) hub->DisAbleEnable_Canvas();
  if (StartButton) StartButton->gameObject()->SetActive(false);
  co_await bw::Seconds(kStartButtonDelay);
  // Looked up again because the hub found before the wait may have been destroyed meanwhile.
  hub = UI_Handler::Instance;
  if (hub) hub->DisAbleEnable_Canvas();
  if (StartButton) StartButton->gameObject()->SetActive(true);
  UI_WelcomePanel* welcome = _UI_WelcomePanel.get();
  if (welcome && !welcome->IsPlayerNameSet()) {
    ShowWelcomePanel();
    analytics::ReportGameDataV3({AN::mainMenu, "WelcomePanel"});
  }
}

void UI_mainMenu::DeactivatemainMenu() { gameObject()->SetActive(false); }

void UI_mainMenu::ShowCash() {
  if (!CashText) return;
  GameInfo_jsonData* save = HubSaveData();
  CashText->text = std::to_string(save ? save->getCurrentCash() : 0);
}

void UI_mainMenu::StartButton_Pressed_FromButton() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (Character* character = refs->_Character.get()) character->ActivateEyeBrows();
  ReplayingLevel = false;
  Load_DIYLevel();
  analytics::ReportGameDataV3({"StartButtonPressed"});
  seams::ShowBanner();
  seams::StartBannerRefresh();
}

// Leaves ReplayingLevel as it was, whereas the button's version above clears it.
void UI_mainMenu::StartButton_Pressed() {
  analytics::ReportGameDataV3({"StartButtonPressed"});
  Load_DIYLevel();
}

void UI_mainMenu::LoadMostRecentLevel() {
  if (UI_Handler* hub = UI_Handler::Instance) {
    GameInfo_jsonData* save = HubSaveData();
    // Puts the day back to the unlocked one before loading, so an earlier choice of day does not
    // carry over.
    hub->InitializeDayNumber_UIInfo(save ? save->GetUnlocked_Day() : UI_Handler::CurrentDayID);
  }
  StartButton_Pressed();
}

void UI_mainMenu::Load_DIYLevel() {
  ReferenceManager::IsDIYLevel = true;
  StartLoadingLevel(true);
}

void UI_mainMenu::LoadLevel() {
  ReferenceManager::IsDIYLevel = false;
  StartLoadingLevel(false);
}

void UI_mainMenu::StartLoadingLevel(bool isDIY) {
  UI_Handler* hub = UI_Handler::Instance;
  UI_LoadingPanel* panel = hub ? hub->_UI_LoadingPanel.get() : nullptr;
  if (!panel) {
    bw::Log::Warn("UI_mainMenu: no loading panel on the hub; the level cannot load");
    return;
  }
  // The result arrives some time after this call, so the callback tracks the menu and ignores the
  // result if it is gone.
  bw::Ref<UI_mainMenu> self(this);
  panel->StartLoading(
      [self](bool ok) {
        if (self) self->CheckLoadLevelStatus(ok);
      },
      isDIY);
}

void UI_mainMenu::CheckLoadLevelStatus(bool isSuccess) {
  if (!isSuccess) {
    ActivatemainMenu();
    return;
  }
  if (ReferenceManager* refs = ReferenceManager::Instance) {
    if (refs->DIY_Parent) world().Destroy(refs->DIY_Parent.get());
    if (bw::GameObject* root = refs->Root_DIY.get()) {
      // The root serves as a template: it stays hidden, and a fresh copy under the same parent is
      // shown instead, so what happens in a DIY level falls on the copy. For other levels the root
      // is just hidden.
      root->SetActive(false);
      if (ReferenceManager::IsDIYLevel) {
        auto copy = world().Instantiate(*root, root->parent());
        if (copy)
          copy.value()->SetActive(true);
        else
          bw::Log::Warn("UI_mainMenu: the DIY root could not be copied: ", copy.message());
      }
    }
  }
  DeactivatemainMenu();
  // This ActivatemainMenu is the gameplay screen's own method, not the one of this menu.
  if (UI_Handler* hub = UI_Handler::Instance)
    if (UI_GamePlay* screen = hub->_UI_GamePlay.get()) screen->ActivatemainMenu();
}

void UI_mainMenu::InitializeLevel_UIInfo() {
  // The level number is separate from the day label below. Without a level manager it comes from
  // the stored preference, or is 1 when none is stored.
  const int level = LevelManagerForEvents::Instance ? LevelManagerForEvents::Instance->GetLevelID()
                                                    : prefs::GetInt(LevelManagerForEvents::LevelPref, 1);
  if (levelTxt) levelTxt->text = "Level " + std::to_string(level);
  if (DayNumber_text) DayNumber_text->text = UI_Handler::CurrentDayID_String;
}

void UI_mainMenu::ShowWelcomePanel() {
  if (UI_WelcomePanel* welcome = _UI_WelcomePanel.get()) welcome->Actiavte();
}

void UI_mainMenu::SettingButton_Pressed() {
  if (UI_SettingHandler* settings = _UI_SettingHandler.get()) settings->ActivateSetting_Menu();
}

void UI_mainMenu::addCash(bool status) {
  if (!status) return;
  if (GameInfo_jsonData* save = HubSaveData()) save->AddMoreCash(50, CoinAnimBehaviour::AnimateWaithCoinsAnimation);
  // Read back after the change, so this menu's number is updated at once while the hub's counter
  // is left to the coins.
  ShowCash();
}

}  // namespace game
