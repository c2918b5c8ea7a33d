// The in-level cash counter: a reward counts up in real time (game time is stopped while the
// reward panel is open), and a reward that comes in while an earlier one is still counting goes
// on from the value on screen, so the counter never jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/screens/UI_GamePlay.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

class CashCounterTest : public GameSceneTest {
 protected:
  CashCounterTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    screenObj = MakeShown("GamePlay");
    screen = screenObj->AddComponent<UI_GamePlay>();
    text = MakeShown("Cash", screenObj)->AddComponent<bw::Text>();
    screen->CashText = text;
  }
  int Shown() const { return std::stoi(text->text); }

  ReferenceManager* refs{};
  bw::GameObject* screenObj{};
  UI_GamePlay* screen{};
  bw::Text* text{};
};

TEST_F(CashCounterTest, ARewardCountsUpInRealTimeEvenWhileGameTimeIsStopped) {
  screen->ShowCash(300, false);
  EXPECT_EQ(text->text, "300");
  // The reward panel has stopped game time when its collect button pays.
  world->clock().timeScale = 0;
  screen->ShowCash(350, true);
  Advance(UI_GamePlay::kCashCountSeconds / 2);
  int halfway = std::stoi(text->text);
  EXPECT_GT(halfway, 300);
  EXPECT_LT(halfway, 350);
  Advance(UI_GamePlay::kCashCountSeconds / 2 + 0.1f);
  EXPECT_EQ(text->text, "350") << "ends exactly on the balance";
  // A second reward while counting starts from what is shown and ends on the new balance.
  screen->ShowCash(400, true);
  screen->ShowCash(450, true);
  Advance(UI_GamePlay::kCashCountSeconds + 0.1f);
  EXPECT_EQ(text->text, "450");
}

// Rewards coming in at given frames (the balance grows by `amount` each time), the clock stepped
// by hand one frame of 1/60 s at a time, game time stopped as the reward panel stops it.
struct Reward {
  int frame;
  int amount;
};
struct CashCase {
  const char* name;
  int start;
  std::vector<Reward> rewards;
};
void PrintTo(const CashCase& c, std::ostream* os) { *os << c.name; }

class CashCountTableTest : public CashCounterTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashCountTableTest, TheShownValueNeverJumpsAndEndsOnTheSum) {
  const CashCase& c = GetParam();
  constexpr float dt = 1.0f / 60;
  world->clock().timeScale = 0;
  screen->ShowCash(c.start, false);
  int balance = c.start;
  for (const Reward& r : c.rewards) balance += r.amount;
  // One frame of a count spans at most (target - start) * dt / kCashCountSeconds; no count spans
  // more than the whole sum. One more for rounding.
  const int step = static_cast<int>(std::ceil((balance - c.start) * dt / UI_GamePlay::kCashCountSeconds)) + 1;
  const int lastReward = c.rewards.back().frame;
  const int frames = lastReward + static_cast<int>(UI_GamePlay::kCashCountSeconds / dt) + 2;

  int paid = c.start;
  int shown = Shown();
  size_t next = 0;
  for (int frame = 0; frame <= frames; ++frame) {
    while (next < c.rewards.size() && c.rewards[next].frame == frame) {
      paid += c.rewards[next++].amount;
      screen->ShowCash(paid, true);  // as the save reports a credited reward
      ASSERT_LE(std::abs(Shown() - shown), step)
          << "a reward at frame " << frame << " moved the counter from " << shown << " to " << Shown()
          << " at once";
      shown = Shown();
    }
    world->Step(dt);
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_GE(Shown(), shown) << "rewards only count up";
    ASSERT_LE(Shown() - shown, step) << "from " << shown << " to " << Shown() << " in one frame";
    shown = Shown();
  }
  EXPECT_EQ(Shown(), balance);
}

INSTANTIATE_TEST_SUITE_P(Rewards, CashCountTableTest,
                         ::testing::Values(
                             // The second step's reward is collected while the first is still counting up.
                             CashCase{"RewardDuringCountUp", 280, {{0, 80}, {18, 72}}},
                             // The first count has finished when the second reward comes.
                             CashCase{"RewardAfterItFinished", 280, {{0, 80}, {90, 72}}},
                             // Two rewards in quick succession: one frame apart, and in the same frame (with
                             // a third while those two still count).
                             CashCase{"TwoQuickRewards", 330, {{0, 45}, {1, 94}}},
                             CashCase{"TwoInOneFrame", 100, {{5, 60}, {5, 60}, {30, 50}}}),
                         [](const ::testing::TestParamInfo<CashCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game::test
