#pragma once
// ConsentManager: gathers the player's advertising consent before any advertisement is requested.
// The consent form is an in-game panel (ConsentForm) with two answers: Accept (personalised
// advertisements) and Decline (non-personalised ones).
//
// GatherConsent(debugConsent, targetUnderAge, onComplete):
//   - while a gathering runs (IsFetching) it returns without calling onComplete;
//   - the consent information is requested: a player tagged under the age of consent, or one whose
//     region asks no consent (the settings' "consentRequired" false), needs none (NotRequired); an
//     answer given on an earlier run is kept (Obtained); otherwise the form is Required;
//   - Required: the form shows, the game's time scale is 0 while it is open and 1 afterwards, and
//     onComplete(Obtained, "Consent showed successfully") follows the answer; without a form to show,
//     onComplete(Required, <the error>) at once;
//   - otherwise onComplete(status, "Consent has already been gathered or not required.").
// With debugConsent the request carries the debug settings (geography off, the test devices
// "SIMULATOR" and the settings' test device), which are logged.
//
// The answer is the consent service's own record, kept in the preferences "ConsentLibrary_Status"
// and "ConsentLibrary_Personalised" (as a consent SDK keeps its record on the device).
#include <functional>
#include <string>

#include "platform/scene/Reflection.h"

namespace game {

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };

class ConsentManager : public bw::Component {
  BW_COMPONENT(ConsentManager, bw::Component)
 public:
  using OnComplete = std::function<void(ConsentStatus, const std::string& message)>;
  static constexpr const char* kStatusKey = "ConsentLibrary_Status";
  static constexpr const char* kPersonalisedKey = "ConsentLibrary_Personalised";

  static inline bool IsFetching = false;

  bw::Ref<bw::GameObject> ConsentForm;
  BW_FIELDS(ConsentForm)

  void GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete);
  // The consent status is still unknown: not gathered in this run, or it ended Required (no form).
  bool ConsentStillRequired() const;
  // How the last gathering of this run ended (Unknown before one ended).
  ConsentStatus LastStatus() const { return lastStatus_; }
  // The player agreed to personalised advertisements (false until a form was answered so).
  bool PersonalisedConsent() const;
  // The debug settings the request carries with debugConsent.
  std::string GetDebugSettings() const;

  void ConsentAccepted();
  void ConsentDeclined();
  BW_METHODS(ConsentAccepted, ConsentDeclined)

  bool FormShown() const;

 protected:
  void OnDestroy() override;

 private:
  void ShowConsentForm(OnComplete onComplete);
  void Answer(bool personalised);
  void Complete(ConsentStatus status, const std::string& message);
  OnComplete pending_;
  bool formOpen_ = false;
  ConsentStatus lastStatus_ = ConsentStatus::Unknown;
};

}  // namespace game

BW_ENUM(game::ConsentStatus, Unknown, Required, NotRequired, Obtained)
