/*
 * Loads the next scene in the background while a timed routine fills the bar; the bar's clock, not
 * the load's progress, decides when activation is allowed.
 */
#include "game/screens/SceneSwitching.h"

#include "game/persistence/GamePrefs.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"

BW_REGISTER_COMPONENT(game::KV::SceneSwitching)

namespace game::KV {

void SceneSwitching::Start() {
  WaitForKV_API = true;
  StartLoading();
}

void SceneSwitching::StartLoading() {
  KeepWaiting = true;
  StopAllRoutines();
  StartRoutine(Loading());
}

bw::Routine SceneSwitching::Loading() {
  bw::SceneManager& scenes = world().scenes();
  async = scenes.LoadSceneAsync(scenes.activeSceneIndex() + 1);
  // Held back so that a load that finishes early cannot cut the bar short.
  async->allowSceneActivation = false;
  if (LoadingBar) LoadingBar->fillAmount = 0;
  float t = 0;
  // The floor avoids dividing by a zero or negative time.
  const float duration = LoadingFinishTime > 0 ? LoadingFinishTime : 1e-3f;
  // Tested before the step is added, so t can end past the limit; at 1.5 s, a 0.3 s frame adds
  // 0.2.
  while (t <= MaxFillLimit) {
    t += world().clock().deltaTime / duration;
    if (LoadingBar) LoadingBar->fillAmount = t;
    co_await bw::NextFrame();
  }
  if (LoadingBar) LoadingBar->fillAmount = 1;
  bw::Log::Info("[KV] loading screen done (waiting for the configuration: ", WaitForKV_API ? "yes" : "no",
                ")");
  // Stored before activation, so the loaded scene already reads "FALSE".
  setIsFirstLaunch_pref();
  async->allowSceneActivation = true;
}

void SceneSwitching::PlayAction() { gameObject()->SetActive(false); }

void SceneSwitching::setIsFirstLaunch_pref() { prefs::SetString(IsFirstLaunch_pref, FALSE); }

std::string SceneSwitching::getIsFirstLaunch_pref() {
  // A missing value, or one other than "FALSE", counts as a first launch.
  return prefs::GetString(IsFirstLaunch_pref, TRUE) == FALSE ? std::string(FALSE) : std::string(TRUE);
}

}  // namespace game::KV
