/*
 * Runs one level load at a time as a routine that requests the content, lets the bar creep while
 * it waits and reports the outcome through the caller's callback. The request and the wait meet
 * only in KeepWaiting and LoadingWasSuccess, which EndLoading writes and the routine polls each
 * frame.
 */
#include "game/screens/UI_LoadingPanel.h"

#include <algorithm>

#include "game/common/ReferenceManager.h"
#include "game/screens/LevelContentLoader.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(game::UI_LoadingPanel)

namespace game {

void UI_LoadingPanel::StartLoading(EndAction EndAction, bool IsDIY) {
  ReferenceManager::SixtySec_IdleTimer = false;
  KeepWaiting = true;
  LoadingWasSuccess = false;
  closing_ = false;
  StopAllRoutines();
  LoadingEndEndAction = std::move(EndAction);
  // The object has to be active before the routine starts, since hiding it stops its routines.
  gameObject()->SetActive(true);
  StartRoutine(Loading(IsDIY));
}

void UI_LoadingPanel::Show(float t) {
  if (LipStickImage) LipStickImage->anchoredPosition = StartPos + (EndPos - StartPos) * std::min(t, 1.0f);
  if (LoadingBar) LoadingBar->fillAmount = t;
}

bw::Routine UI_LoadingPanel::Loading(bool IsDIY) {
  float t = 0;
  Show(0);
  co_await bw::Seconds(kAskDelay);
  WarningPanel* warnings = WarningPanel::Instance;
  if (UI_Handler::CurrentDayID >= 2 && warnings && !warnings->InternetConnectivity_WarningPanel()) {
    // Clears KeepWaiting before the loop is reached, so the wait is skipped and the failure branch
    // closes the panel.
    EndLoading(false);
  } else if (LevelContentLoader* loader = LevelContentLoader::Current) {
    if (IsDIY)
      loader->LoadCustomLevel();
    else
      loader->LoadContent(UI_Handler::CurrentDayID);
  } else {
    bw::Log::Warn("UI_LoadingPanel: no content loader in this scene; the load fails");
    EndLoading(false);
  }
  const float duration = LoadingFinishTime > 0 ? LoadingFinishTime : 1e-3f;
  while (KeepWaiting) {
    // Tested before the step, so the fill may end just above the limit: 0.89 plus a step of 0.02
    // stops at 0.91.
    if (t <= MaxFillLimit) {
      t += world().clock().deltaTime / duration;
      Show(t);
    }
    co_await bw::NextFrame();
  }
  if (!LoadingWasSuccess) {
    PlayAction();
    co_return;
  }
  if (LipStickImage) LipStickImage->anchoredPosition = EndPos;
  if (LoadingBar) LoadingBar->fillAmount = 1;
  co_await bw::Seconds(kSuccessHold);
  PlayAction();
}

void UI_LoadingPanel::EndLoading(bool IsSuccess) {
  KeepWaiting = false;
  LoadingWasSuccess = IsSuccess;
  ReferenceManager::SixtySec_IdleTimer = true;
}

void UI_LoadingPanel::PlayAction() {
  if (closing_) return;
  closing_ = true;
  // Running a copy keeps the function alive if the member is replaced during the call.
  EndAction action = LoadingEndEndAction;
  if (action) action(LoadingWasSuccess);
  gameObject()->SetActive(false);
}

}  // namespace game
