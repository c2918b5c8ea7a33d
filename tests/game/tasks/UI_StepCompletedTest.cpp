// The step-completed panel: game time held until collect, the shown amount credited, the
// interstitial rule, and game time given back however the panel goes (hidden, scene load).
#include <gtest/gtest.h>

#include "StepsFixture.h"
#include "platform/time/Routine.h"

namespace game::test {
namespace {

// Counts game-time waits and timed calls that came due.
class Waiter : public bw::Component {
  BW_COMPONENT(Waiter, bw::Component)
 public:
  int calls = 0;
  bool routineDone = false;
  void Call() { ++calls; }
  BW_METHODS(Call)
  bw::Routine WaitHalfSecond() {
    co_await bw::Seconds(0.5f);
    routineDone = true;
  }
};

TEST_F(StepsTest, TheRewardPanelHoldsGameTimeUntilCollected) {
  Step* eyes = AddStep("Eyes Done", 1, 1);
  Show(managerObj);
  Frames(1);
  Finish(eyes, 0);
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(world->clock().timeScale, 0);
  auto* waiter = MakeShown("Waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->WaitHalfSecond());
  waiter->Invoke("Call", 0.5f);
  Advance(3);
  EXPECT_FALSE(waiter->routineDone);
  EXPECT_EQ(waiter->calls, 0);

  const int cash = save->getCurrentCash();
  const int shown = panel->ShownAmount();
  EXPECT_GE(shown, Step::kMinReward);
  EXPECT_LE(shown, Step::kMaxReward);
  EXPECT_EQ(panel->AmountTxt->text, std::to_string(shown));
  Collect();
  EXPECT_EQ(world->clock().timeScale, 1);
  EXPECT_FALSE(panelObj->activeSelf());
  // The player gets what she was shown, not a fixed amount.
  EXPECT_EQ(save->getCurrentCash(), cash + shown);
  Advance(0.6f);
  EXPECT_TRUE(waiter->routineDone);
  EXPECT_EQ(waiter->calls, 1);
  // A second press (or a scene-bound listener beside the code one) pays nothing more.
  panel->CollectButtonPressed();
  EXPECT_EQ(save->getCurrentCash(), cash + shown);
}

TEST_F(StepsTest, EveryStepButFoundationAppliedAsksForAnInterstitial) {
  struct Case {
    const char* header;
    std::vector<std::string> expected;
  };
  const Case cases[] = {{"Foundation Applied", {}},
                        {"Eyes Done", {"step_Eyes Done"}},
                        {"foundation applied", {"step_foundation applied"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    interstitials.clear();
    int actions = 0;
    panel->ActivateStepCompetedPanel(c.header, 60, [&] { ++actions; });
    EXPECT_TRUE(interstitials.empty());  // only on collect
    Collect();
    EXPECT_EQ(interstitials, c.expected);
    EXPECT_EQ(actions, 1);
  }
}

TEST_F(StepsTest, GameTimeRunsWheneverThePanelIsHiddenAndStopsWhenItShowsAgain) {
  panel->ActivateStepCompetedPanel("Eyes Done", 50, nullptr);
  EXPECT_EQ(world->clock().timeScale, 0);
  screen->SetActive(false);  // the gameplay screen goes (Home)
  EXPECT_EQ(world->clock().timeScale, 1);
  screen->SetActive(true);
  EXPECT_EQ(world->clock().timeScale, 0);
  panelObj->SetActive(false);
  EXPECT_EQ(world->clock().timeScale, 1);
  // Opened under a hidden screen it does not stop time that nobody could restart.
  panelObj->SetActive(true);
  screen->SetActive(false);
  panel->ActivateStepCompetedPanel("Lips Done", 50, nullptr);
  EXPECT_EQ(world->clock().timeScale, 1);
}

TEST_F(StepsTest, ASceneLoadClosesThePanelWithoutPayingAndGivesTimeBack) {
  bw::test::WriteText(assets.path() / "scenes" / "game.json", R"({"name": "Game", "objects": []})");
  world->scenes().SetBuildList({"scenes/game.json"});
  world->AddSystem<UI_StepCompleted::SceneLoadGuard>();
  world->DontDestroyOnLoad(screen);  // the panel lives on the persistent hub
  Step* eyes = AddStep("Eyes Done", 1, 1);
  Show(managerObj);
  Frames(1);
  Finish(eyes, 0);
  ASSERT_EQ(world->clock().timeScale, 0);
  world->scenes().LoadScene(0);
  Frames(2);
  EXPECT_EQ(world->clock().timeScale, 1);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(panelObj->activeSelf());
  // Time stopped by anything else is freed by a load as well.
  world->clock().timeScale = 0;
  world->scenes().LoadScene(0);
  Frames(2);
  EXPECT_EQ(world->clock().timeScale, 1);
}

}  // namespace
}  // namespace game::test
