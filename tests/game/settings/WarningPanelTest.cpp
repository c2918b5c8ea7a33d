// The warning panel: the rewarded gate (configuration shortcut, the facade, the in-game
// substitute and its single answer), restarted appearances, the no-connection recheck, and the
// one-instance rule.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/persistence/KV_ConfigManager.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/UI_PanelBase.h"
#include "game/settings/WarningPanel.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Wires a WarningPanel with hidden child panels, then drives it through its public calls and reads
// panel visibility, message texts and the recorded answers. A rewarded request meets the
// configuration flag first, then the handler set on the seam, and ends at the substitute panel
// when there is no handler or it returns false. Whichever route is taken, a request's callback
// runs at most once, and a new request settles the one still open. Instance and the rewarded
// handler are global state, which is why the fixture clears the handler after each test.
class WarningPanelTest : public GameSceneTest {
 protected:
  WarningPanelTest() {
    obj = Make("WarningPanel");
    panel = obj->AddComponent<WarningPanel>();
    // Creates one child panel, hides it so that a later check can see it open, and stores it
    // through the reference in the component's field. Passing null for the text means the panel
    // gets no message object.
    auto panelWithText = [&](const char* name, bw::Ref<bw::GameObject>& object, bw::Ref<bw::Text>* text) {
      bw::GameObject* o = MakeShown(name, obj);
      o->SetActive(false);
      object = o;
      if (text) *text = MakeShown("Message", o)->AddComponent<bw::Text>();
    };
    panelWithText("WithOk", panel->Warningpanel_WithOk_button, &panel->WarningMessage_WithOK);
    panelWithText("With", panel->Warningpanel_With, &panel->WarningMessage);
    panelWithText("Prompt", panel->Prompt, &panel->PromptMessage);
    panelWithText("DummyRewarded", panel->DummyRewardedPanel, nullptr);
    panelWithText("Internet", panel->InternetWarningpanel_WithOk_button, nullptr);
    panelWithText("InternetDelay", panel->InternetWarningDelay, nullptr);
    Show(obj);
  }
  // The handlers set by the tests refer to locals of their bodies, so none may remain for the next
  // test.
  ~WarningPanelTest() override { seams::SetRewardedHandler(nullptr); }

  // Opens the gate and records every answer.
  void Gate(const std::string& placement) {
    // Answers are kept in order, so an empty list means the request is still waiting and an extra
    // entry reveals a double answer.
    panel->ShowDummy_AdPanel([this](bool granted) { answers.push_back(granted); }, placement);
  }

  bw::GameObject* obj{};
  WarningPanel* panel{};
  std::vector<bool> answers;
};

TEST_F(WarningPanelTest, TheSubstituteAnswersOnceForWatchAndForCancel) {
  EXPECT_EQ(WarningPanel::Instance, panel);
  // No rewarded handler is set in this test, so the request falls through to the substitute.
  Gate("DailyReward");
  EXPECT_TRUE(panel->SubstituteShown());
  EXPECT_EQ(panel->PendingPlacement(), "DailyReward");
  EXPECT_TRUE(answers.empty());
  panel->WatchedCompleteAd();
  panel->WatchedCompleteAd();  // a second tap pays nothing more
  EXPECT_FALSE(panel->SubstituteShown());
  EXPECT_EQ(answers, std::vector<bool>{true});

  Gate("Get3X_Cash");
  panel->CancleAd();
  // The cancel has already used up this request's answer, so a watch tap after it must not turn
  // the refusal into a reward.
  panel->WatchedCompleteAd();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(WarningPanelTest, DisableAdsInTheConfigurationGrantsAtOnceWithoutShowingAnything) {
  auto* config = MakeShown("KV")->AddComponent<KV::KV_ConfigManager>();
  int facadeCalls = 0;
  seams::SetRewardedHandler(
      [&](const std::string&, std::function<void(bool)>) { return ++facadeCalls, true; });
  // Changed on the live component: the gate has to read the flag on each request, as clearing it
  // further down affects the very next one.
  config->kv_ConfigData.disableAds = true;
  for (const char* placement :
       {"DailyReward", "Get3X_Cash", "LeftEyeAutoCompleteMakeup", "itemSelectType3"}) {
    Gate(placement);
    EXPECT_FALSE(panel->SubstituteShown()) << placement;
  }
  EXPECT_EQ(answers, std::vector<bool>(4, true));
  // The shortcut comes before the facade, which must not even be asked.
  EXPECT_EQ(facadeCalls, 0);
  config->kv_ConfigData.disableAds = false;
  Gate("DailyReward");
  EXPECT_EQ(facadeCalls, 1);
  // The handler accepted the fifth request but never called its callback, so the count stays at
  // the four earlier grants.
  EXPECT_EQ(answers.size(), 4u);
}

TEST_F(WarningPanelTest, TheFacadeShowsTheAdvertisementWhenItCanAndItsAnswerComesThrough) {
  std::function<void(bool)> pending;
  bool canShow = true;
  // Returning true means the handler has taken over the request and will answer later through the
  // stored callback; returning false hands the request back to the panel.
  seams::SetRewardedHandler([&](const std::string& placement, std::function<void(bool)> granted) {
    if (!canShow) return false;
    EXPECT_EQ(placement, "Get3X_Cash");
    pending = std::move(granted);
    return true;
  });
  Gate("Get3X_Cash");
  EXPECT_FALSE(panel->SubstituteShown());
  pending(true);
  pending(true);  // the facade reporting twice still answers once
  EXPECT_EQ(answers, std::vector<bool>{true});
  canShow = false;  // not ready: the substitute stands in
  Gate("Get3X_Cash");
  EXPECT_TRUE(panel->SubstituteShown());
}

TEST_F(WarningPanelTest, AReplacedRequestIsAnsweredFalseAndALateAnswerForItIsDropped) {
  std::vector<std::function<void(bool)>> pending;
  seams::SetRewardedHandler([&](const std::string&, std::function<void(bool)> granted) {
    pending.push_back(std::move(granted));
    return true;
  });
  std::vector<std::string> got;
  panel->ShowDummy_AdPanel([&](bool g) { got.push_back(std::string("first ") + (g ? "true" : "false")); }, "DailyReward");
  // Arrives while the first request is still unanswered, which forces the panel to settle that one
  // with false.
  panel->ShowDummy_AdPanel([&](bool g) { got.push_back(std::string("second ") + (g ? "true" : "false")); }, "Get3X_Cash");
  EXPECT_EQ(got, std::vector<std::string>{"first false"}) << "the replaced caller does not wait for ever";
  ASSERT_EQ(pending.size(), 2u);
  // Each callback belongs to its own request. If this late true were taken for the current one,
  // the second caller would be paid before its own advertisement was answered.
  pending[0](true);  // the facade's late answer for the first request
  EXPECT_EQ(got, std::vector<std::string>{"first false"});
  pending[1](true);
  EXPECT_EQ(got, (std::vector<std::string>{"first false", "second true"}));
}

TEST_F(WarningPanelTest, ASubstitutePanelComponentIsShownThroughItsOwnOperations) {
  bw::GameObject* custom = MakeShown("CustomDummy", obj);
  custom->SetActive(false);
  // Once this component is set it takes the place of DummyRewardedPanel, which must stay hidden.
  panel->_UI_DummyRewardedAdPanel = custom->AddComponent<UI_PanelBase>();
  Gate("DailyReward");
  EXPECT_TRUE(custom->activeSelf());
  EXPECT_FALSE(panel->DummyRewardedPanel->activeSelf());
  panel->CancleAd();
  EXPECT_FALSE(custom->activeSelf());
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(WarningPanelTest, MessagesRestartTheirPanelsAppearance) {
  auto* animator = panel->Warningpanel_With->AddComponent<bw::Animator>();
  bw::AnimState appear;
  appear.name = "Appear";
  // With a length of one second, normalized time equals the seconds played, so 0.6 s reads as 0.6.
  appear.length = 1;
  animator->states.push_back(appear);
  animator->defaultState = "Appear";
  panel->ShowWarning_With("No more hearts");
  EXPECT_EQ(panel->WarningMessage->text, "No more hearts");
  Advance(0.6f);
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 0.02f);
  panel->ShowWarning_With("Still no hearts");
  EXPECT_EQ(panel->WarningMessage->text, "Still no hearts");
  // The panel was still open from the first message; without a restart the time would have stayed
  // near 0.6.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);

  panel->ShowPrompt("Unlock On Day 5");
  EXPECT_EQ(panel->PromptMessage->text, "Unlock On Day 5");
  EXPECT_TRUE(panel->Prompt->activeSelf());
  panel->ShowWarning_WithOk_Button("Coming Soon...");
  EXPECT_TRUE(panel->Warningpanel_WithOk_button->activeSelf());
  panel->Ok_button();
  EXPECT_FALSE(panel->Warningpanel_WithOk_button->activeSelf());
}

TEST_F(WarningPanelTest, TheNoConnectionOkRechecksAfterOneAndAHalfSeconds) {
  // Opened by hand to put the panel in the state in which its OK button can be pressed.
  panel->InternetWarningpanel_WithOk_button->SetActive(true);
  panel->OK_Button_recheckingInternetConnectivirty_ButtonPressed();
  EXPECT_FALSE(panel->InternetWarningpanel_WithOk_button->activeSelf());
  EXPECT_TRUE(panel->InternetWarningDelay->activeSelf());
  EXPECT_TRUE(panel->OneTime);
  // Checks both sides of the 1.5 s wait: at 1.4 s the delay panel is still up, and at 1.6 s it has
  // gone.
  Advance(1.4f);
  EXPECT_TRUE(panel->InternetWarningDelay->activeSelf());
  Advance(0.2f);
  EXPECT_FALSE(panel->InternetWarningDelay->activeSelf());
  EXPECT_TRUE(panel->InternetConnectivity_WarningPanel());
}

TEST_F(WarningPanelTest, ASecondPanelRemovesItself) {
  // Built hidden and then shown, as a scene load does: the copy removes itself when it wakes.
  bw::GameObject* second = Make("WarningPanel2");
  second->AddComponent<WarningPanel>();
  Show(second);
  Frames(1);
  EXPECT_EQ(world->Find("WarningPanel2"), nullptr);
  // The copy's removal must not clear or replace the reference to the first panel.
  EXPECT_EQ(WarningPanel::Instance, panel);
  // Destroying the panel that owns Instance has to reset it, or the pointer would dangle and a
  // later panel could take itself for a copy.
  world->Destroy(obj);
  EXPECT_EQ(WarningPanel::Instance, nullptr);
}

}  // namespace
}  // namespace game::test
