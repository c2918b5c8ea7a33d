/*
 * Gates a timed scene load on the stored policy choice. Both _Start, when it finds a stored 1, and
 * Accept lead to OnPolicyAccepted, which starts the LoadNextLevel routine. That routine reports
 * progress to the splash panel each frame and then lets the scene activate.
 */
#include "game/screens/SplashPopup.h"

#include "game/persistence/GamePrefs.h"
#include "game/screens/SplashBase.h"
#include "game/settings/ServiceSeams.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/storage/Preferences.h"

BW_REGISTER_COMPONENT(game::SplashPopup)

namespace game {

void SplashPopup::_Start() {
  if (prefs::GetInt(PrivacyPolicyPref, 0) == 1) {
    OnPolicyAccepted();
    return;
  }
  if (PolicyPanel) PolicyPanel->SetActive(true);
}

void SplashPopup::Accept() {
  prefs::SetInt(PrivacyPolicyPref, 1);
  if (bw::Preferences* p = world().preferences()) (void)p->Save();
  OnPolicyAccepted();
}

void SplashPopup::OnPolicyAccepted() {
  // loading_ is set before the load starts and is not cleared again, so one component starts at
  // most one load.
  if (loading_) return;
  loading_ = true;
  if (SplashBase* splash = m_SplashBase.get()) splash->OnAccept();
  StartRoutine(LoadNextLevel());
  if (PolicyPanel) PolicyPanel->SetActive(false);
  bw::Log::Info("SplashPopup: the privacy policy is accepted; the advertising consent starts");
  seams::InitializeConsent();
}

void SplashPopup::VisitWebsite() { seams::VisitWebsite(); }

bw::Routine SplashPopup::LoadNextLevel() {
  std::shared_ptr<bw::AsyncSceneLoad> load = world().scenes().LoadSceneAsync(LevelToLoadIndex);
  load->allowSceneActivation = false;
  float timer = 0;
  while (timer < 1.0f) {
    // A zero duration would divide by zero and a negative one would run timer backwards. At 2 s, a
    // 0.02 s frame adds 0.01.
    const float duration = LoadingDuration > 0 ? LoadingDuration : 1e-3f;
    timer += world().clock().deltaTime / duration;
    if (SplashBase* splash = m_SplashBase.get()) splash->OnLoadingLevel(timer);
    co_await bw::NextFrame();
  }
  load->allowSceneActivation = true;
}

}  // namespace game
