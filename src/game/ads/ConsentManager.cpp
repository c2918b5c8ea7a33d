/*
 * Settles the advertising consent and reports it to one waiting callback. GatherConsent() either
 * answers at once from the stored status, the age tag and the deployment, or opens the form and
 * freezes game time until a button answers. Each outcome goes through Complete(), which ends the
 * gathering; the choice itself is kept in the preferences.
 */
#include "game/ads/ConsentManager.h"

#include "game/ads/AdsDeployment.h"
#include "game/persistence/GamePrefs.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::ConsentManager)

namespace game {

void ConsentManager::GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) {
  if (IsFetching) {
    bw::Log::Info("consent: a gathering is already running; this request is ignored");
    return;
  }
  IsFetching = true;
  // Stored before any path can reach Complete(), which takes the callback from here and not from
  // an argument.
  pending_ = std::move(onComplete);
  if (debugConsent) bw::Log::Info("consent: debug settings ", GetDebugSettings());

  const auto stored = static_cast<ConsentStatus>(prefs::GetInt(kStatusKey, 0));
  ConsentStatus status = ConsentStatus::Required;
  // A stored answer is tested first, so it wins over the age tag: Obtained with targetUnderAge set
  // still reports Obtained. The caller has to apply the age rule to personalisation itself.
  if (stored == ConsentStatus::Obtained)
    status = ConsentStatus::Obtained;
  else if (targetUnderAge || !AdsDeployment::Read(world()).consentRequired)
    status = ConsentStatus::NotRequired;
  bw::Log::Info("consent: status ", bw::EnumName(status), targetUnderAge ? " (tagged under the age of consent)" : "");
  if (status != ConsentStatus::Required) {
    Complete(status, "Consent has already been gathered or not required.");
    return;
  }
  ShowConsentForm(pending_);
}

std::string ConsentManager::GetDebugSettings() const {
  std::string device = AdsDeployment::Read(world()).testDeviceId;
  return "{geography: disabled, testDeviceHashedIds: [SIMULATOR" + (device.empty() ? "" : ", " + device) + "]}";
}

void ConsentManager::ShowConsentForm(OnComplete) {
  bw::GameObject* form = ConsentForm.get();
  if (!form) {
    // Reported as Required, so ConsentStillRequired() stays true and a later gathering can try
    // again.
    Complete(ConsentStatus::Required, "Consent form could not be shown: there is no form");
    return;
  }
  formOpen_ = true;
  form->SetActive(true);
  world().clock().timeScale = 0;
}

bool ConsentManager::FormShown() const { return formOpen_; }

void ConsentManager::ConsentAccepted() { Answer(true); }
void ConsentManager::ConsentDeclined() { Answer(false); }

void ConsentManager::Answer(bool personalised) {
  // Ignores a second press, or a press with no form open, so one form gives one answer.
  if (!formOpen_) return;
  formOpen_ = false;
  if (bw::GameObject* form = ConsentForm.get()) form->SetActive(false);
  world().clock().timeScale = 1;
  // Both preferences are written before Complete(), so the callback already sees the new choice
  // through PersonalisedConsent().
  prefs::SetInt(kPersonalisedKey, personalised ? 1 : 0);
  prefs::SetInt(kStatusKey, static_cast<int>(ConsentStatus::Obtained));
  Complete(ConsentStatus::Obtained, "Consent showed successfully");
}

void ConsentManager::Complete(ConsentStatus status, const std::string& message) {
  IsFetching = false;
  lastStatus_ = status;
  // The callback is moved out and IsFetching cleared before the call, so it may start another
  // gathering from inside without being refused or overwritten.
  OnComplete done = std::move(pending_);
  pending_ = nullptr;
  if (done) done(status, message);
}

bool ConsentManager::ConsentStillRequired() const {
  return formOpen_ || lastStatus_ == ConsentStatus::Unknown || lastStatus_ == ConsentStatus::Required;
}

// Needs both preferences: a declined form also counts as Obtained, with the second one at 0.
bool ConsentManager::PersonalisedConsent() const {
  return prefs::GetInt(kStatusKey, 0) == static_cast<int>(ConsentStatus::Obtained) &&
         prefs::GetInt(kPersonalisedKey, 0) == 1;
}

void ConsentManager::OnDestroy() {
  // A form left open must not keep the game paused, nor block the next gathering.
  if (formOpen_) {
    world().clock().timeScale = 1;
    formOpen_ = false;
  }
  // The waiting callback is dropped without being called, so its owner gets no answer when this
  // component goes.
  if (pending_) {
    pending_ = nullptr;
    IsFetching = false;
  }
}

}  // namespace game
