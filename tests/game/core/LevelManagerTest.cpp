// The level counters kept in preferences: "Selected_Prefe" (LevelManager) and "LevelPref"
// (LevelManagerForEvents), their first-run values, completion, the test navigation, and that they
// survive a restart.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/core/LevelManager.h"
#include "game/persistence/GamePrefs.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "platform/storage/Preferences.h"

namespace game::test {
namespace {

// Puts LevelManager and LevelManagerForEvents on one object and checks the separate preference
// counter that each of them keeps. Build leaves the object hidden, so a test can store preferences
// or fill levelInfos first; Show then wakes the components, which read their counters or create
// them at 1. Besides its counter, LevelManager uses TestingID as a zero-based index into
// levelInfos to pick DayID. The last test runs without the fixture, in a world that has no
// preferences.
class LevelManagerTest : public GameSceneTest {
 protected:
  void Build() {
    bw::GameObject* o = Make("Levels");
    manager = o->AddComponent<LevelManager>();
    events = o->AddComponent<LevelManagerForEvents>();
  }
  LevelManager* manager{};
  LevelManagerForEvents* events{};
};

TEST_F(LevelManagerTest, FirstRunCreatesBothCountersAtOneAndACompletedLevelMakesThemTwo) {
  ASSERT_FALSE(prefs::HasKey("Selected_Prefe"));
  Build();
  Show(manager->gameObject());
  // The fallback of -1 tells a stored 1 from a missing key.
  EXPECT_EQ(world->preferences()->GetInt("Selected_Prefe", -1), 1);
  EXPECT_EQ(world->preferences()->GetInt("LevelPref", -1), 1);
  EXPECT_EQ(manager->TestingID, 1);
  EXPECT_EQ(events->levelId, 1);
  EXPECT_EQ(events->levelEvent(), "Level_1");

  manager->onLevelComplete();
  events->onLevelComplete();
  EXPECT_EQ(manager->GetLevelID(), 2);
  EXPECT_EQ(events->GetLevelID(), 2);
  EXPECT_EQ(events->levelEvent(), "Level_2");
  EXPECT_EQ(LevelManagerForEvents::CurrentLevelEvent(), "Level_2");
}

TEST_F(LevelManagerTest, StoredCountersAreReadWhenEnabled) {
  world->preferences()->SetInt("Selected_Prefe", 4);
  world->preferences()->SetInt("LevelPref", 9);
  Build();
  Show(manager->gameObject());
  EXPECT_EQ(manager->TestingID, 4);
  EXPECT_EQ(events->levelId, 9);
  EXPECT_EQ(events->levelEvent(), "Level_9");
}

TEST_F(LevelManagerTest, CountersAreSavedAtOnce) {
  Build();
  Show(manager->gameObject());
  manager->onLevelComplete();
  events->onLevelComplete();
  // A second Preferences object reads the same folder while the world is still alive, so it sees
  // only what has already been written to disk, not what a shutdown would save.
  bw::Preferences reread(data.path());
  EXPECT_EQ(reread.GetInt("Selected_Prefe"), 2);
  EXPECT_EQ(reread.GetInt("LevelPref"), 2);
}

// With {5, 6, 7}, index 1 gives day 6 and index 2 gives day 7. Index 3 is past the end, so the day
// stays 7 although the stored counter has already become 3.
TEST_F(LevelManagerTest, SetIdTakesTheDayOfTheTestIndexWhenThereIsOne) {
  Build();
  manager->levelInfos = {5, 6, 7};
  Show(manager->gameObject());
  EXPECT_EQ(manager->DayID, 6) << "first run: TestingID 1";
  manager->TestingID = 2;
  manager->setId(2);
  EXPECT_EQ(manager->DayID, 7);
  manager->TestingID = 3;
  manager->setId(3);
  EXPECT_EQ(manager->DayID, 7) << "an index past the list keeps the day";
  EXPECT_EQ(manager->GetLevelID(), 3) << "the preference is written first";
}

// Both from and to are zero-based indices into a list of four: a forward step from 3 wraps to 0,
// and a backward step from 0 wraps to 3.
struct StepCase {
  int from;
  bool forward;
  int to;
};

class ChecklevelTest : public LevelManagerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ChecklevelTest, StepsAndWrapsThroughTheList) {
  Build();
  manager->levelInfos = {11, 12, 13, 14};
  Show(manager->gameObject());
  manager->TestingID = GetParam().from;
  int day = manager->Checklevel(GetParam().forward);
  EXPECT_EQ(manager->TestingID, GetParam().to);
  // The return value is the list entry, not the index: stepping forward from 3 lands on index 0
  // and returns 11.
  EXPECT_EQ(day, manager->levelInfos[GetParam().to]);
  EXPECT_EQ(manager->GetLevelID(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Steps, ChecklevelTest,
                         ::testing::Values(StepCase{0, true, 1}, StepCase{3, true, 0}, StepCase{0, false, 3},
                                           StepCase{2, false, 1}));

// An empty list has no index to step to, so TestingID keeps its first-run value of 1 and the
// current day is returned.
TEST_F(LevelManagerTest, ChecklevelWithNoLevelsKeepsTheDay) {
  Build();
  Show(manager->gameObject());
  manager->DayID = 8;
  EXPECT_EQ(manager->Checklevel(true), 8);
  EXPECT_EQ(manager->TestingID, 1);
}

TEST(LevelCountersWithoutPreferences, DefaultsAreUsedAndNothingBreaks) {
  // This test does not use the fixture, so it has to clear the game's static state itself.
  ResetGameStatics();
  bw::World world;  // no data folder
  auto* o = world.CreateObject("Levels");
  auto* manager = o->AddComponent<LevelManager>();
  auto* events = o->AddComponent<LevelManagerForEvents>();
  EXPECT_EQ(manager->GetLevelID(), 1);
  EXPECT_EQ(events->levelEvent(), "Level_1");
  manager->onLevelComplete();
  EXPECT_EQ(manager->GetLevelID(), 1) << "nothing to keep it in";
}

}  // namespace
}  // namespace game::test
