#pragma once
// WarningPanel: messages, short prompts, the no-connection warning and the rewarded-advertisement
// gate for the whole game. One instance (Instance, set when it wakes; a second one destroys
// itself when it wakes).
//
// Messages: ShowWarning_WithOk_Button(Msg) sets the text and shows that panel (Ok_button() hides
// it); ShowWarning_With(Msg) and ShowPrompt(Msg) set the text, then hide and show their panel so
// its appearance restarts (an Animator on the panel plays its default state from the start).
// Prompts the game uses include "Coming Soon..." and "Unlock On Day " + the day.
//
// The rewarded gate, ShowDummy_AdPanel(adStatus, placementName): every reward that needs an
// advertisement goes through it. With the remote configuration's disableAds set, adStatus(true)
// at once and nothing shows. Otherwise the advertisement facade shows a rewarded advertisement
// when it can (and reports the reward); when it cannot (or there is none yet) the in-game
// substitute opens: its watch button (WatchedCompleteAd) hides it and answers true, its cancel
// button (CancleAd) hides it and answers false. Each request is answered exactly once: a new
// request while one is waiting replaces it, and the replaced one is answered false (logged); a
// late facade answer for a replaced request is dropped.
//
// No connection: InternetConnectivity_WarningPanel() reports a connection (true) and hides the
// warning and its waiting indicator. The warning's OK button hides it, shows the waiting
// indicator, sets OneTime and 1.5 s later checks again by name.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Reflection.h"

namespace bw {
class Text;
}

namespace game {

class UI_PanelBase;

class WarningPanel : public bw::Component {
  BW_COMPONENT(WarningPanel, bw::Component)
 public:
  using AdStatus = std::function<void(bool)>;

  static constexpr float kRecheckDelay = 1.5f;
  static inline WarningPanel* Instance = nullptr;

  bw::Ref<bw::GameObject> Warningpanel_WithOk_button;
  bw::Ref<bw::Text> WarningMessage_WithOK;
  bw::Ref<bw::GameObject> Warningpanel_With;
  bw::Ref<bw::Text> WarningMessage;
  bw::Ref<bw::GameObject> Prompt;
  bw::Ref<bw::Text> PromptMessage;
  bw::Ref<bw::GameObject> DummyRewardedPanel;      // the in-game substitute's object
  bw::Ref<UI_PanelBase> _UI_DummyRewardedAdPanel;  // its panel, when it has one (shown through it)
  bw::Ref<bw::GameObject> InternetWarningpanel_WithOk_button;
  bw::Ref<bw::GameObject> InternetWarningDelay;  // waiting indicator
  bool OneTime = false;
  AdStatus AdComp_Status;  // the request waiting for an answer
  BW_FIELDS(Warningpanel_WithOk_button, WarningMessage_WithOK, Warningpanel_With, WarningMessage, Prompt,
            PromptMessage, DummyRewardedPanel, _UI_DummyRewardedAdPanel, InternetWarningpanel_WithOk_button,
            InternetWarningDelay, OneTime)

  void ShowWarning_WithOk_Button(const std::string& Msg);
  void Ok_button();
  void ShowWarning_With(const std::string& Msg);
  void ShowPrompt(const std::string& Msg);

  void ShowDummy_AdPanel(AdStatus adStatus, const std::string& placementName);
  void WatchedCompleteAd();
  void CancleAd();
  // The placement of the request last opened in the substitute (for its caption), "" before any.
  const std::string& PendingPlacement() const { return placement_; }
  bool SubstituteShown() const;

  bool InternetConnectivity_WarningPanel();
  void OK_Button_recheckingInternetConnectivirty_ButtonPressed();
  BW_METHODS(Ok_button, WatchedCompleteAd, CancleAd, OK_Button_recheckingInternetConnectivirty_ButtonPressed,
             InternetConnectivity_WarningPanel)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowSubstitute(bool show);
  void Answer(bool granted);
  bool duplicate_ = false;
  std::string placement_;
  std::uint64_t request_ = 0;  // the request waiting in AdComp_Status
};

}  // namespace game
