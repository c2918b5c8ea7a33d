/*
 * Shows game-wide messages and guards rewards behind a rewarded advertisement. A reward request is
 * kept in AdComp_Status until the facade's callback, a substitute button or a newer request
 * settles it, and those routes meet in Answer(). The counter request_ ties a facade callback to
 * the request that started it. Message panels are independent of this and simply set a text and
 * show an object.
 */
#include "game/settings/WarningPanel.h"

#include "game/settings/ServiceSeams.h"
#include "game/settings/UI_PanelBase.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::WarningPanel)

namespace game {

namespace {

void SetText(const bw::Ref<bw::Text>& text, const std::string& message) {
  if (bw::Text* t = text.get()) t->text = message;
}

void ShowWarningObject(const bw::Ref<bw::GameObject>& object, bool show) {
  if (bw::GameObject* o = object.get()) o->SetActive(show);
}

// Hides and shows a panel so its appearance plays again from the start.
void Reshow(const bw::Ref<bw::GameObject>& object) {
  bw::GameObject* o = object.get();
  if (!o) return;
  o->SetActive(false);
  o->SetActive(true);
  // Our animator keeps its state across a hide; the appearance is its default state.
  if (auto* animator = o->GetComponent<bw::Animator>())
    if (!animator->defaultState.empty()) animator->Play(animator->defaultState);
}

}  // namespace

void WarningPanel::Awake() {
  if (Instance && Instance != this) {
    // Marks this copy so that its OnDestroy() leaves the first panel's Instance alone.
    duplicate_ = true;
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
}

void WarningPanel::OnDestroy() {
  if (!duplicate_ && Instance == this) Instance = nullptr;
}

void WarningPanel::ShowWarning_WithOk_Button(const std::string& Msg) {
  SetText(WarningMessage_WithOK, Msg);
  ShowWarningObject(Warningpanel_WithOk_button, true);
}

void WarningPanel::Ok_button() { ShowWarningObject(Warningpanel_WithOk_button, false); }

void WarningPanel::ShowWarning_With(const std::string& Msg) {
  SetText(WarningMessage, Msg);
  Reshow(Warningpanel_With);
}

void WarningPanel::ShowPrompt(const std::string& Msg) {
  SetText(PromptMessage, Msg);
  Reshow(Prompt);
}

void WarningPanel::ShowSubstitute(bool show) {
  // The panel component is preferred over the bare object because a subclass may override
  // Activate() and Deactivate().
  if (UI_PanelBase* panel = _UI_DummyRewardedAdPanel.get()) {
    if (show)
      panel->Activate();
    else
      panel->Deactivate();
    return;
  }
  ShowWarningObject(DummyRewardedPanel, show);
}

bool WarningPanel::SubstituteShown() const {
  if (UI_PanelBase* panel = _UI_DummyRewardedAdPanel.get()) return panel->gameObject()->activeInHierarchy();
  bw::GameObject* o = DummyRewardedPanel.get();
  // Tests the whole hierarchy, so a substitute under a hidden parent does not count as shown.
  return o && o->activeInHierarchy();
}

void WarningPanel::ShowDummy_AdPanel(AdStatus adStatus, const std::string& placementName) {
  if (AdComp_Status) {
    // The caller of the replaced request hears "no reward" rather than waiting for ever.
    bw::Log::Warn("rewarded gate: \"", placement_, "\" was still waiting; replaced by \"", placementName, "\"");
    // The old request is settled before the new callback is stored, because Answer() empties
    // AdComp_Status.
    ShowSubstitute(false);
    Answer(false);
  }
  AdComp_Status = std::move(adStatus);
  placement_ = placementName;
  // Raised even when advertisements are disabled, so older facade callbacks stop matching. If
  // request 4 is replaced by 5, a callback that captured 4 fails the comparison.
  const std::uint64_t request = ++request_;
  // The request is stored before this test so that the immediate grant also goes through Answer().
  if (seams::AdsDisabledByConfig()) {
    Answer(true);
    return;
  }
  bw::Ref<WarningPanel> self(this);
  // The facade answers through the same single-answer path as the substitute's buttons; an answer
  // for a request that was replaced meanwhile is dropped.
  bool shown = seams::ShowRewarded(placementName, [self, request](bool granted) {
    if (WarningPanel* panel = self.get(); panel && panel->request_ == request) panel->Answer(granted);
  });
  // Only a false return opens the substitute; after true, the request waits for the facade's
  // callback.
  if (!shown) ShowSubstitute(true);
}

void WarningPanel::Answer(bool granted) {
  AdStatus status = std::move(AdComp_Status);
  // Cleared before the call, so the callback can open a new request without it being taken for a
  // replacement or wiped afterwards. A second answer to the same request finds nothing here and
  // does nothing.
  AdComp_Status = nullptr;
  if (status) status(granted);
}

void WarningPanel::WatchedCompleteAd() {
  // Hidden before answering: if the callback asks for another advertisement, the substitute it
  // opens must stay visible.
  ShowSubstitute(false);
  Answer(true);
}

void WarningPanel::CancleAd() {
  ShowSubstitute(false);
  Answer(false);
}

bool WarningPanel::InternetConnectivity_WarningPanel() {
  ShowWarningObject(InternetWarningpanel_WithOk_button, false);
  ShowWarningObject(InternetWarningDelay, false);
  return true;
}

void WarningPanel::OK_Button_recheckingInternetConnectivirty_ButtonPressed() {
  ShowWarningObject(InternetWarningpanel_WithOk_button, false);
  ShowWarningObject(InternetWarningDelay, true);
  OneTime = true;
  // The method is looked up by its name, so this string has to change along with any renaming of
  // it.
  Invoke("InternetConnectivity_WarningPanel", kRecheckDelay);
}

}  // namespace game
