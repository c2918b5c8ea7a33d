/*
 * Runs the prompt as one routine: it resolves the page addresses, wires the buttons, then either
 * loads the game scene at once for a player who has agreed or reveals the prompt in timed steps.
 * Agreement is stored only when the accept button is pressed, so quitting earlier brings the
 * prompt back at the next start.
 */
#include "game/screens/PrivacyPolicyController.h"

#include "game/persistence/GamePrefs.h"
#include "game/screens/UI_AgePanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/services/AppSettings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Button.h"

BW_REGISTER_COMPONENT(game::PrivacyPolicyController)

namespace game {

void PrivacyPolicyController::SetPrivacyLink() {
  // Only empty fields are filled, so addresses set in the scene win and a repeated call keeps what
  // was already found.
  if (WL_Privacy.empty()) WL_Privacy = bw::AppSettings::Text(world(), "/policyPages/privacy");
  if (KV_Privacy.empty()) KV_Privacy = bw::AppSettings::Text(world(), "/policyPages/terms");
  // Replaces whatever the scene gave PrivacyPolicyLink, even with an empty address.
  PrivacyPolicyLink = privacyLink == PrivacyLink::WL ? WL_Privacy : KV_Privacy;
}

void PrivacyPolicyController::Start() { StartRoutine(Run()); }

bw::Routine PrivacyPolicyController::Run() {
  SetPrivacyLink();
  if (Accept_Btn) Accept_Btn->SetActive(false);
  bw::Ref<PrivacyPolicyController> self(this);
  if (Privacy_Btn)
    Privacy_Btn->onClick.AddListener([self] {
      if (self) self->OnClickPrivayButton();
    });
  if (TermsOfUse_Btn)
    TermsOfUse_Btn->onClick.AddListener([self] {
      if (self) self->OnClickTermsOfUseButton();
    });
  if (Accept_Btn)
    if (auto* accept = Accept_Btn->GetComponent<bw::Button>())
      accept->onClick.AddListener([self] {
        if (self) self->OnClickContinueButton();
      });
  if (prefs::GetInt(PolicyAgreedPref, 0) == 1) {
    // Set on this path too, so an accept press before the scene changes cannot request a second
    // load.
    leaving_ = true;
    world().scenes().LoadScene(kGameBuildIndex);
    co_return;
  }
  if (PrivacyPanel) PrivacyPanel->SetActive(true);
  co_await bw::Seconds(kAgePanelDelay);
  if (UI_AgePanel* age = uI_AgePanel.get()) age->Initialize();
  // The waits add up: the accept button appears 0.5 + 1.0 = 1.5 s after the panel.
  co_await bw::Seconds(kAcceptDelay);
  if (Accept_Btn) Accept_Btn->SetActive(true);
}

void PrivacyPolicyController::OnClickContinueButton() {
  if (leaving_) return;  // a second tap before the scene changes
  leaving_ = true;
  prefs::SetInt(PolicyAgreedPref, 1);
  if (PrivacyPanel) PrivacyPanel->SetActive(false);
  world().scenes().LoadScene(kGameBuildIndex);
}

void PrivacyPolicyController::OpenPage(const std::string& url) {
  if (url.empty()) {
    bw::Log::Warn("PrivacyPolicyController: no page address is configured");
    return;
  }
  (void)bw::SystemBrowser::Of(world()).Open(url);  // a refused address is logged by the browser
}

void PrivacyPolicyController::OnClickPrivayButton() {
  // An address that was empty at start is looked up once more at the press; if it is still empty,
  // OpenPage logs a warning and opens nothing.
  if (PrivacyPolicyLink.empty()) SetPrivacyLink();
  OpenPage(PrivacyPolicyLink);
}

void PrivacyPolicyController::OnClickTermsOfUseButton() {
  if (KV_Privacy.empty()) SetPrivacyLink();
  OpenPage(KV_Privacy);
}

void PrivacyPolicyController::OnClickQuitButton() { world().Quit(); }

}  // namespace game
