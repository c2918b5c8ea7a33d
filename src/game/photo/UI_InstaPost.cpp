/*
 * Runs the photo post from its opening to the return to the main menu. Activate() resets the
 * payment state, then ShowInstaImage() draws the cash amount and starts two timed routines, one
 * for the likes and one for the no-thanks button. A direct collect and an advertisement answer
 * both end in noThanks_ButtonPressed(), where credit_ lets only the first call pay. That call also
 * schedules Delay(), which closes the panels and reloads the scene.
 */
#include "game/photo/UI_InstaPost.h"

#include <algorithm>

#include "game/camera/CameraStates_Manager.h"
#include "game/character/Character.h"
#include "game/character/CharacterSettings.h"
#include "game/common/ItemMenuHost.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/core/LevelManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/photo/UI_DayComplete.h"
#include "game/photo/PhotoCamera_Target.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "game/settings/MusicManager.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_InstaPost)

namespace game {

void UI_InstaPost::SetButton(bw::Button* button, bool shown, bool interactable) {
  if (!button) return;
  button->gameObject()->SetActive(shown);
  button->interactable = interactable;
}

void UI_InstaPost::Activate() {
  // Reset before anything is shown, so the buttons and routines below work on the new post's
  // state.
  credit_.Reset();
  paid_ = 0;
  noThanksShown_ = false;
  // Stops this component's routines from an earlier opening, so an old count or button timer
  // cannot run into the new post.
  StopAllRoutines();
  if (Name) Name->text = UI_Handler::PlayerName;
  SetButton(LositItButton.get(), false, false);
  SetButton(GetMore_Button.get(), true, true);
  if (ItemMenuHost* menus = ItemMenuHost::Current) menus->DeAllActiavateMenu();
  if (UI_Handler* hub = UI_Handler::Instance) hub->ActiavteCashObj();
  gameObject()->SetActive(true);
  ShowInstaImage();
}

void UI_InstaPost::DeActivate() { gameObject()->SetActive(false); }

void UI_InstaPost::ShowInstaImage() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (Instaimage) {
    bw::Camera* photoCam = refs ? refs->ScreenshotCam.get() : nullptr;
    Instaimage->texture = photoCam ? PhotoCamera_Target::PictureOf(*photoCam) : nullptr;
  }
  // The + 1 lets kMaxCash itself be drawn.
  SetupLevelCash(world().RandomRange(kMinCash, kMaxCash + 1));
  const int hearts = refs && refs->CurrentLevel ? refs->CurrentLevel->LevelHeartCount() : 0;
  // A missing level or a negative heart count shows as 0 likes.
  StartRoutine(LikesRoutine(std::max(hearts, 0)));
  StartRoutine(NoThanksRoutine());
}

void UI_InstaPost::SetupLevelCash(int cashAmount) {
  CashRecieved = cashAmount;
  if (CashRecieved_text) CashRecieved_text->text = "COLLECTED: " + std::to_string(CashRecieved);
}

bw::Routine UI_InstaPost::LikesRoutine(int Max) {
  if (HeartsText) HeartsText->text.clear();
  co_await bw::Seconds(kLikesDelay);
  PlaySound(SoundType::CashAdded);
  float T = 0;
  while (T <= 1) {
    T += world().clock().deltaTime;
    // The cast drops the fraction: with 25 hearts, T = 0.5 shows 12. T is clamped, so the last
    // pass, where it exceeds 1, shows exactly Max.
    if (HeartsText) HeartsText->text = std::to_string(static_cast<int>(Max * std::min(T, 1.0f))) + " Likes";
    co_await bw::NextFrame();
  }
  if (CameraStates_Manager* cams = CameraStates_Manager::Instance)
    cams->UpdateCamState_Routine(CamStates::FullFace, nullptr);
  ReferenceManager* refs = ReferenceManager::Instance;
  if (Character* character = refs ? refs->_Character.get() : nullptr)
    if (CharacterSettings* settings = character->_CharacterSettings.get())
      settings->Activate(CharacterItems::FullBody_Clothes, kClothesItem);
}

bw::Routine UI_InstaPost::NoThanksRoutine() {
  co_await bw::Seconds(kNoThanksDelay);
  // Tells AdCallBack() that the button is on screen. If the answer comes at 3 s, the callback
  // leaves the button alone, the collect runs at 3.5 s, and at 5 s the button appears disabled.
  noThanksShown_ = true;
  // Off while an advertisement is pending, and for good once the cash is paid.
  SetButton(LositItButton.get(), true, credit_.CanCollect());
}

void UI_InstaPost::WatchAdButton_Get3X_Cash() {
  if (!credit_.BeginAd()) return;  // a second tap, or the cash already paid
  if (GetMore_Button) GetMore_Button->interactable = false;
  if (LositItButton) LositItButton->interactable = false;
  // The answer may come after this post is gone, so the callback goes through a reference that it
  // checks first.
  bw::Ref<UI_InstaPost> self(this);
  auto answer = [self](bool granted) {
    if (UI_InstaPost* post = self.get()) post->AdCallBack(granted);
  };
  if (WarningPanel* gate = WarningPanel::Instance) {
    gate->ShowDummy_AdPanel(answer, kRewardPlacement);
  } else {
    bw::Log::Warn("UI_InstaPost: no rewarded gate; the cash is collected untripled");
    // Takes the same path as a refused advertisement, so credit_ leaves its pending state and the
    // collect can follow.
    answer(false);
  }
}

void UI_InstaPost::AdCallBack(bool GiveReward) {
  if (!credit_.AnswerAd(GiveReward)) {
    bw::Log::Info("UI_InstaPost: an advertisement answer after the cash was paid is ignored");
    return;
  }
  if (GiveReward) {
    // Must happen before the collect, which pays whatever CashRecieved holds: 100 becomes 300.
    SetupLevelCash(CashRecieved * 3);
    SetButton(GetMore_Button.get(), false, false);
  }
  // Lets the player collect without waiting for the timer below; whichever comes second is turned
  // away by credit_.
  if (noThanksShown_ && LositItButton) LositItButton->interactable = true;
  // Runs on the hub, so it collects even if the post is hidden meanwhile.
  if (UI_Handler* hub = UI_Handler::Instance) {
    bw::Ref<UI_InstaPost> self(this);
    hub->StartRoutine(hub->PerformActionAfterDeley(kCollectAfterAd, [self] {
      if (UI_InstaPost* post = self.get()) post->noThanks_ButtonPressed();
    }));
  } else {
    StartRoutine(CollectAfter(kCollectAfterAd));
  }
}

bw::Routine UI_InstaPost::CollectAfter(float seconds) {
  co_await bw::Seconds(seconds);
  noThanks_ButtonPressed();
}

void UI_InstaPost::noThanks_ButtonPressed() {
  // Taps and timers both arrive here, so this check must stay ahead of every effect below.
  if (!credit_.Collect()) return;
  // Passing the button's current active state keeps its visibility and only turns off interaction.
  SetButton(LositItButton.get(), LositItButton && LositItButton->gameObject()->activeSelf(), false);
  SetButton(GetMore_Button.get(), GetMore_Button && GetMore_Button->gameObject()->activeSelf(), false);
  paid_ = CashRecieved;
  UI_Handler* hub = UI_Handler::Instance;
  if (GameInfo_jsonData* save = HubSaveData()) {
    const int before = save->getCurrentCash();
    save->AddMoreCash(CashRecieved, CoinAnimBehaviour::AnimateWaithCoinsAnimation);
    // The division recovers the amount before tripling without a remainder: 300 gives 100.
    bw::Log::Info("UI_InstaPost: collected ", CashRecieved,
                  credit_.Tripled() ? " (x3 of " + std::to_string(CashRecieved / 3) + ")" : std::string(),
                  "; balance ", before, " -> ", save->getCurrentCash());
  } else {
    bw::Log::Error("UI_InstaPost: no save data; the post's cash cannot be kept");
  }
  // Without CashgeneratePos the effect starts from the post itself.
  if (hub) hub->PlayCashAddedEffect(CashgeneratePos ? CashgeneratePos->position() : gameObject()->position());
  if (LevelManager* levels = LevelManager::Instance) levels->DisableActiveLevel();
  seams::ShowInterstitial(kInterstitialPlacement);
  if (hub) {
    bw::Ref<UI_InstaPost> self(this);
    // Waits on the hub, so hiding the post does not hold up the return to the menu.
    hub->StartRoutine(hub->PerformActionAfterDeley(kReloadDelay, [self] {
      if (UI_InstaPost* post = self.get()) post->Delay();
    }));
  } else {
    StartRoutine(DelayAfter(kReloadDelay));
  }
}

bw::Routine UI_InstaPost::DelayAfter(float seconds) {
  co_await bw::Seconds(seconds);
  Delay();
}

// Without a hub there is no panel or menu to reach, so nothing is done. Otherwise the day-complete
// panel closes first, which also hides its post, and the menu opens last, after the day number has
// been refreshed from the save.
void UI_InstaPost::CheckFor_unlockable_Tools() {
  UI_Handler* hub = UI_Handler::Instance;
  if (!hub) return;
  if (UI_DayComplete* panel = hub->_UI_DayComplete.get()) panel->DeActivate();
  // The menu shows the balance on its own counter; two counters could disagree on the next change.
  hub->DeActiavteCashObj();
  if (GameInfo_jsonData* save = HubSaveData()) hub->InitializeDayNumber_UIInfo(save->GetUnlocked_Day());
  if (UI_mainMenu* menu = hub->_UI_mainMenu.get()) menu->ActivatemainMenu();
}

void UI_InstaPost::Delay() {
  // The menu is opened before the reload is requested.
  CheckFor_unlockable_Tools();
  UI_Handler* hub = UI_Handler::Instance;
  if (UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr) screen->Reload_GameplayScene();
}

}  // namespace game
