// The service locator: the eye-state event, the analytics record with the task name, and the
// class-wide values reset by a new game scene.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/core/LevelHeartCount_Info.h"

namespace game::test {
namespace {

// Checks the state that ReferenceManager shares through static members: the eye state and its
// event, a few class-wide values and the current instance. Each test adds a manager to a live
// object, which sets Instance and resets those values, and then acts through it. Objects are
// destroyed through the world, and a frame must pass before the effect is checked.
class ReferenceManagerTest : public GameSceneTest {};

TEST_F(ReferenceManagerTest, UpdateEyeStateStoresAndRaisesTheEvent) {
  auto* refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Blinking);
  std::vector<EyesState> seen;
  // Added without an owner, so this listener is not tied to the life of any object.
  ReferenceManager::OnEyeStateChange.Add([&](EyesState s) { seen.push_back(s); });
  refs->UpdateEyeState(EyesState::Close);
  refs->UpdateEyeState(EyesState::Open);
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Open);
  EXPECT_EQ(seen, (std::vector<EyesState>{EyesState::Close, EyesState::Open}));
}

// The owner passed to Add ties the listener to a component. Once that component is gone the event
// drops the entry itself, so nobody has to unsubscribe.
TEST_F(ReferenceManagerTest, AListenerOfAnUnloadedObjectIsNeverCalled) {
  auto* refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
  bw::GameObject* blinker = MakeShown("Blinker");
  auto* owner = blinker->AddComponent<LevelHeartCount_Info>();  // any component will do as owner
  int calls = 0;
  ReferenceManager::OnEyeStateChange.Add([&](EyesState) { ++calls; }, owner);
  refs->UpdateEyeState(EyesState::Close);
  EXPECT_EQ(calls, 1);
  world->Destroy(blinker);
  Frames(1);
  refs->UpdateEyeState(EyesState::Open);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ReferenceManager::OnEyeStateChange.HasListeners());
}

TEST_F(ReferenceManagerTest, AnalyticsRecordGetsTheTaskNameBeforeItsLastValue) {
  auto* refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
  refs->appliedItemInfoo = {"Level_3", "Eyes", "EyeLenses_id_2"};
  // The name goes in just before the last entry, so three values become four, and an empty name
  // still takes its place at index 2.
  EXPECT_EQ(refs->AnalyticsInfo_TaskName(), (std::vector<std::string>{"Level_3", "Eyes", "", "EyeLenses_id_2"}))
      << "no DIY eye style runs, so the task name is empty";
  refs->allowUseTaskName = false;
  EXPECT_EQ(refs->AnalyticsInfo_TaskName(), refs->appliedItemInfoo);
  refs->allowUseTaskName = true;
  // With no last value to insert before, the result must stay empty instead of holding a lone task
  // name.
  refs->appliedItemInfoo.clear();
  EXPECT_TRUE(refs->AnalyticsInfo_TaskName().empty());
}

TEST_F(ReferenceManagerTest, ANewGameSceneResetsItsClassWideValues) {
  // These are set before the manager exists, so the values seen below can only come from its
  // start.
  ReferenceManager::LayerIndex_Count = 7;
  ReferenceManager::IsWalkingTowardsDate = true;
  ReferenceManager::eyesState_Static = EyesState::Close;
  ReferenceManager::EyeBlinkingDelay = 1.5f;
  auto* refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
  EXPECT_EQ(ReferenceManager::Instance, refs);
  EXPECT_EQ(ReferenceManager::LayerIndex_Count, 0);
  EXPECT_FALSE(ReferenceManager::IsWalkingTowardsDate);
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Blinking);
  world->Destroy(refs->gameObject());
  Frames(1);
  EXPECT_EQ(ReferenceManager::Instance, nullptr);
}

}  // namespace
}  // namespace game::test
