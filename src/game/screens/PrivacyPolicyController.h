#pragma once
// PrivacyPolicyController: the privacy prompt of the first start-up scene. Once the player has
// accepted ("PolicyAgreed" = 1) it is never shown again: the scene at build position 1 loads at
// once. Otherwise the panel shows, the age panel is set up 0.5 s later and the accept button
// appears 1 s after that; accepting stores "PolicyAgreed" = 1 and loads build position 1.
//
// Pages: the privacy button opens PrivacyPolicyLink (the page privacyLink selects: WL the
// publisher's privacy-policy page, KV the maker's terms page), the terms button always opens the
// terms page. Both addresses are settings ("/policyPages/privacy" and "/policyPages/terms" of
// assets/config/settings.json) unless the scene sets WL_Privacy / KV_Privacy; they open in the
// system browser, which refuses anything but http and https addresses.
#include <string>
#include <string_view>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Button;
}

namespace game {

class UI_AgePanel;

enum class PrivacyLink : int { KV = 0, WL = 1 };

class PrivacyPolicyController : public bw::Component {
  BW_COMPONENT(PrivacyPolicyController, bw::Component)
 public:
  static constexpr std::string_view PolicyAgreedPref = "PolicyAgreed";
  static constexpr int kGameBuildIndex = 1;  // the scene loaded after the prompt
  static constexpr float kAgePanelDelay = 0.5f;
  static constexpr float kAcceptDelay = 1.0f;

  PrivacyLink privacyLink = PrivacyLink::WL;
  std::string WL_Privacy;  // the privacy-policy page; empty: the setting
  std::string KV_Privacy;  // the terms page; empty: the setting
  std::string PrivacyPolicyLink;
  bw::Ref<bw::GameObject> PrivacyPanel;
  bw::Ref<bw::GameObject> Accept_Btn;
  bw::Ref<bw::Button> Privacy_Btn;
  bw::Ref<bw::Button> TermsOfUse_Btn;
  bw::Ref<UI_AgePanel> uI_AgePanel;
  BW_FIELDS(privacyLink, WL_Privacy, KV_Privacy, PrivacyPolicyLink, PrivacyPanel, Accept_Btn, Privacy_Btn,
            TermsOfUse_Btn, uI_AgePanel)

  void SetPrivacyLink();
  void OnClickContinueButton();
  void OnClickPrivayButton();
  void OnClickTermsOfUseButton();
  void OnClickQuitButton();
  BW_METHODS(OnClickContinueButton, OnClickPrivayButton, OnClickTermsOfUseButton, OnClickQuitButton)

  // The terms page's address (KV_Privacy after the settings are read).
  const std::string& TermsLink() const { return KV_Privacy; }

 protected:
  void Start() override;

 private:
  bw::Routine Run();
  void OpenPage(const std::string& url);
  bool leaving_ = false;
};

}  // namespace game

BW_ENUM(game::PrivacyLink, KV, WL)
