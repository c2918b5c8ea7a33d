/*
 * Checks when delayed method calls and coroutines run, and what stops them. Tests drive a World by
 * hand in steps of one sixtieth of a second, so every delay can be counted in frames and nothing
 * depends on the clock of the machine. A delayed call finds its method by name and leaves a mark
 * in the component, while routines count or trace their progress in local variables. Pausing,
 * hiding and destroying are then applied between steps to see which of the two goes on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
namespace {

class Ticker : public Component {
  BW_COMPONENT(Ticker, Component)
 public:
  std::vector<std::string> calls;
  // The frame number in the entry lets a test check when the call ran, not just that it did.
  void Ping() { calls.push_back("Ping@" + std::to_string(world().clock().frameCount)); }
  void Pong() { calls.push_back("Pong"); }
  // Makes the two methods known by name, which Invoke needs to find them.
  BW_METHODS(Ping, Pong)
};

class SchedulerTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  static constexpr float kDt = 1.0f / 60.0f;
  World world;
  GameObject* object = world.CreateObject("T");
  // world, object and ticker build on one another, so their order of declaration matters.
  Ticker* ticker = object->AddComponent<Ticker>();
};

TEST_F(SchedulerTest, InvokeFiresAfterItsDelayInGameTime) {
  ticker->Invoke("Ping", 1.0f);
  // One second is 60 frames. The call must still be waiting after 59.
  Frames(59);
  EXPECT_TRUE(ticker->calls.empty());
  Frames(1);
  EXPECT_EQ(ticker->calls, std::vector<std::string>{"Ping@60"});
  EXPECT_FALSE(ticker->IsInvoking("Ping"));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsTimedCallsAndGameWaitsButNotRealWaits) {
  int gameDone = 0, realDone = 0;
  // The lambda has to stay alive while its routine runs: captures live in the lambda object, not
  // in the coroutine frame.
  auto game = [&]() -> Routine {
    co_await Seconds(0.5f);
    ++gameDone;
  };
  auto real = [&]() -> Routine {
    co_await RealSeconds(0.5f);
    ++realDone;
  };
  world.clock().timeScale = 0;
  ticker->Invoke("Ping", 0.5f);
  ticker->StartRoutine(game());
  ticker->StartRoutine(real());
  // With the time scale at zero, 60 frames add one second of real time and no game time. That
  // covers the real wait of half a second and leaves the other two untouched.
  Frames(60);
  EXPECT_TRUE(ticker->calls.empty());
  EXPECT_EQ(gameDone, 0);
  EXPECT_EQ(realDone, 1);
  world.clock().timeScale = 1;
  // 30 frames are the half second of game time that both still need, so the pause cost them
  // nothing.
  Frames(30);
  EXPECT_EQ(ticker->calls.size(), 1u);
  EXPECT_EQ(gameDone, 1);
}

TEST_F(SchedulerTest, HidingStopsRoutinesButNotTimedCalls) {
  int steps = 0;
  auto loop = [&]() -> Routine {
    while (true) {
      ++steps;
      co_await NextFrame();
    }
  };
  ticker->StartRoutine(loop());
  // Due at the sixth frame. The object is hidden after two, so the call comes while it is hidden.
  ticker->Invoke("Ping", 0.1f);
  Frames(2);
  int before = steps;
  object->SetActive(false);
  EXPECT_EQ(world.scheduler().RunningRoutines(ticker), 0u);
  Frames(10);
  EXPECT_EQ(steps, before) << "the routine stopped with its object";
  EXPECT_EQ(ticker->calls.size(), 1u) << "the timed call still ran on the hidden object";
  object->SetActive(true);
  Frames(3);
  // Had the routine been merely suspended, three frames would have raised the count.
  EXPECT_EQ(steps, before) << "showing the object again does not restart a stopped routine";
}

TEST_F(SchedulerTest, DestroyingCancelsTimedCallsAndRoutines) {
  bool resumed = false;
  auto wait = [&]() -> Routine {
    co_await Seconds(0.1f);
    resumed = true;
  };
  ticker->StartRoutine(wait());
  ticker->Invoke("Ping", 0.1f);
  world.Destroy(object);
  // Far beyond the six frames after which both would have run.
  Frames(20);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(world.scheduler().PendingCalls(), 0u);
}

TEST_F(SchedulerTest, SecondTimedCallOfTheSameNameRunsToo) {
  ticker->Invoke("Ping", 0.1f);
  ticker->Invoke("Ping", 0.2f);
  Frames(6);
  // The second call neither replaces the first nor moves it: one is due at frame 6, the other at
  // frame 12.
  EXPECT_EQ(ticker->calls.size(), 1u);
  Frames(6);
  EXPECT_EQ(ticker->calls.size(), 2u);
  ticker->Invoke("Ping", 0.1f);
  ticker->Invoke("Ping", 0.1f);
  ticker->CancelInvoke("Ping");
  Frames(12);
  EXPECT_EQ(ticker->calls.size(), 2u) << "CancelInvoke by name cancels every pending call of that name";
}

TEST_F(SchedulerTest, RepeatingCallAndUnknownMethod) {
  ticker->InvokeRepeating("Pong", 0, 0.25f);
  // 61 frames are just over one second, so the call at 1.0 falls inside and the one at 1.25 does
  // not.
  Frames(61);
  EXPECT_EQ(ticker->calls.size(), 5u);  // 0, .25, .5, .75, 1.0
  ticker->CancelInvoke();
  // An unknown name must not stay in the queue, where IsInvoking would go on reporting it.
  ticker->Invoke("NoSuchMethod", 0);
  Frames(2);
  EXPECT_FALSE(ticker->IsInvoking());
}

TEST_F(SchedulerTest, RoutineAwaitsAnotherRoutineAndAPredicate) {
  std::vector<std::string> trace;
  bool gate = false;
  auto child = [&]() -> Routine {
    trace.push_back("child begins");
    co_await Seconds(0.25f);
    trace.push_back("child ends");
  };
  auto parent = [&]() -> Routine {
    trace.push_back("parent begins");
    co_await child();
    trace.push_back("after child");
    co_await Until([&] { return gate; });
    trace.push_back("after gate");
  };
  ticker->StartRoutine(parent());
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins"})) << "runs at once to its first wait";
  // The child waits 15 frames. When it ends, the parent goes on and stops at the closed gate.
  Frames(20);
  EXPECT_EQ(trace.back(), "after child");
  Frames(5);
  // The four entries are both beginnings, the child's end and "after child". A waiting predicate
  // adds none.
  EXPECT_EQ(trace.size(), 4u);
  gate = true;
  Frames(1);
  EXPECT_EQ(trace.back(), "after gate");
  EXPECT_EQ(world.scheduler().RunningRoutines(ticker), 0u);
}

// What an idle window may sleep for: each kind of wait alone, then the soonest of several.
TEST_F(SchedulerTest, SecondsUntilDueIsTheSoonestWaitAndAConditionIsPolled) {
  struct Case {
    const char* wait;
    std::vector<std::function<Routine()>> routines;
    double expected;
  };
  bool never = false;
  // The inner lambdas take parameters instead of captures. They are temporaries that die before
  // the routine resumes, whereas parameters are copied into the coroutine frame. The case with a
  // sooner timer expects 0.01, so it holds only while kConditionPollSeconds is not shorter than
  // that.
  const std::vector<Case> cases = {
      {"nothing", {}, std::numeric_limits<double>::infinity()},
      {"game seconds", {[] { return [](float s) -> Routine { co_await Seconds(s); }(2.0f); }}, 2.0},
      {"a condition", {[&] { return [](bool* b) -> Routine { co_await Until([b] { return *b; }); }(&never); }},
       Scheduler::kConditionPollSeconds},
      {"a condition and a sooner timer",
       {[&] { return [](bool* b) -> Routine { co_await Until([b] { return *b; }); }(&never); },
        [] { return [](float s) -> Routine { co_await Seconds(s); }(0.01f); }},
       0.01},
      {"a frame", {[] { return []() -> Routine { co_await NextFrame(); }(); }}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    // A new world for each case, as waits left from an earlier one could be the soonest.
    World w;
    auto* t = w.CreateObject("T")->AddComponent<Ticker>();
    for (const auto& make : c.routines) t->StartRoutine(make());
    const double due = w.scheduler().SecondsUntilDue();
    // Infinity needs its own check, because the difference of two infinities is not a number and
    // EXPECT_NEAR would fail.
    if (std::isinf(c.expected))
      EXPECT_TRUE(std::isinf(due)) << due;
    else
      EXPECT_NEAR(due, c.expected, 1e-6);
  }
}

TEST_F(SchedulerTest, RoutineCanStopItselfAndStartingOnAHiddenObjectDoesNothing) {
  int after = 0;
  auto selfStop = [&]() -> Routine {
    co_await NextFrame();
    // The call comes from inside the routine it stops, whose frame is still in use until the next
    // co_await. From there it must not be resumed.
    ticker->StopAllRoutines();
    co_await NextFrame();
    ++after;
  };
  ticker->StartRoutine(selfStop());
  Frames(5);
  EXPECT_EQ(after, 0);
  object->SetActive(false);
  auto never = [&]() -> Routine {
    ++after;
    co_return;
  };
  // The refused routine does not run even up to its first wait, and the result tests as false.
  EXPECT_FALSE(ticker->StartRoutine(never()));
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace bw
