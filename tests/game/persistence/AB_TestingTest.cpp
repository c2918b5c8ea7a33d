// The A/B group: assigned once from the analytics service's remote value, stored for good in the
// preferences and reported as an analytics event.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/TempDir.h"
#include "game/economy/AnalyticsClients.h"
#include "game/economy/ThreadDispatcher.h"
#include "game/persistence/AB_TestingManager.h"
#include "platform/scene/World.h"
#include "platform/services/AnalyticsRemoteValues.h"
#include "platform/storage/Preferences.h"

namespace game {
namespace {

class AB_TestingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThreadDispatcher::ClearQueue();
    AnalyticsLog::Clear();
    AppServicesClient::SetReady(true);
    Restart();
  }
  void TearDown() override { world.reset(); }

  // A new run on the same data folder, the manager and the dispatcher in place.
  void Restart() {
    world.reset();
    bw::WorldOptions options;
    options.dataDir = data.path();
    world = std::make_unique<bw::World>(options);
    ThreadDispatcher::Initialize();
    world->CreateObject("AB_TestingManager")->AddComponent<AB_TestingManager>();
  }
  // The service's values arrive; a frame tells the listeners and runs the dispatcher.
  void Deliver(bw::AnalyticsRemoteValues::Values values) {
    bw::AnalyticsRemoteValues::Of(*world).Deliver(std::move(values));
    world->Step(1.0f / 60);
  }
  int AbEvents() const {
    int n = 0;
    for (const auto& line : AnalyticsLog::Lines()) n += line.find("Extras:ab_test") != std::string::npos;
    return n;
  }
  bool Logged(const std::string& fragment) const {
    for (const auto& line : AnalyticsLog::Lines())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  bw::Preferences& prefs() { return *world->preferences(); }

  bw::test::TempDir data;
  std::unique_ptr<bw::World> world;
};

TEST_F(AB_TestingTest, FirstValueAssignsTheGroupAndLaterValuesChangeNothing) {
  EXPECT_EQ(AB_TestingManager::getConfigPref(), "") << "no group before the values arrive";
  world->Step(1.0f / 60);
  EXPECT_FALSE(prefs().HasKey("OneTimePref")) << "not ready: nothing assigned";

  Deliver({{"ABTest_01", "1"}});
  EXPECT_EQ(prefs().GetString("configPref"), "1");
  EXPECT_EQ(prefs().GetInt("OneTimePref"), 1);
  EXPECT_EQ(AB_TestingManager::getConfigPref(), "1");
  EXPECT_EQ(AB_TestingManager::AB_fetchedValue, "1");
  EXPECT_TRUE(Logged(R"("event":"Extras:ab_test:enable_skip_btn")"));
  EXPECT_EQ(AbEvents(), 1);

  Deliver({{"ABTest_01", "0"}});
  EXPECT_EQ(prefs().GetString("configPref"), "1");
  EXPECT_EQ(AbEvents(), 1) << "no second event";

  // Also in a later run: the group is kept for good.
  Restart();
  Deliver({{"ABTest_01", "0"}});
  EXPECT_EQ(AB_TestingManager::getConfigPref(), "1");
  EXPECT_EQ(AbEvents(), 1);
}

TEST_F(AB_TestingTest, EachRemoteValueGivesItsGroup) {
  struct Case {
    bw::AnalyticsRemoteValues::Values values;
    const char* group;
    const char* stored;
  };
  for (const Case& c :
       {Case{{{"ABTest_01", "2"}}, "local_default", "0"}, Case{{{"ABTest_01", "0"}}, "control_group", "0"},
        Case{{{"Other", "1"}}, "control_group", "0"}, Case{{{"ABTest_01", ""}}, "local_default", "0"}}) {
    SCOPED_TRACE(c.group);
    prefs().DeleteAll();
    AnalyticsLog::Clear();
    Deliver(c.values);
    EXPECT_EQ(prefs().GetString("configPref"), c.stored);
    EXPECT_EQ(prefs().GetInt("OneTimePref"), 1);
    EXPECT_TRUE(Logged(std::string(R"("event":"Extras:ab_test:)") + c.group + "\""));
    EXPECT_TRUE(Logged(std::string(R"("parameters":"{\"ab_test\":\")") + c.group + R"(\"}")"));
  }
}

TEST_F(AB_TestingTest, TheAssignmentSurvivesInThePreferencesFile) {
  Deliver({{"ABTest_01", "1"}});
  // Saved at once: a fresh read of the file already has it.
  bw::Preferences fresh(data.path());
  EXPECT_EQ(fresh.GetString("configPref"), "1");
  EXPECT_EQ(fresh.GetInt("OneTimePref"), 1);
}

TEST_F(AB_TestingTest, HiddenManagerNoLongerListens) {
  world->FindByName("AB_TestingManager")->SetActive(false);
  Deliver({{"ABTest_01", "1"}});
  EXPECT_FALSE(prefs().HasKey("OneTimePref"));
}

}  // namespace
}  // namespace game
