/*
 * Checks that a world given a data folder keeps its preferences there for the next world, and that
 * one without a folder has none.
 */
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace bw::test {
namespace {

TEST(WorldPreferences, SurviveARestartOfTheEngine) {
  TempDir data;
  WorldOptions o;
  o.dataDir = data.path();
  {
    World world(o);
    ASSERT_NE(world.preferences(), nullptr);
    world.preferences()->SetInt("LevelPref", 7);
    world.preferences()->SetString("PlayerName", "Ann \"Rose\"");
    world.preferences()->SetFloat("Volume", 0.25f);
  }  // the world saves its preferences when it ends
  World again(o);
  // The fallback is 1, so a lost value would not pass for the stored 7.
  EXPECT_EQ(again.preferences()->GetInt("LevelPref", 1), 7);
  EXPECT_EQ(again.preferences()->GetString("PlayerName"), "Ann \"Rose\"");
  EXPECT_FLOAT_EQ(again.preferences()->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(World::Current(), &again);
}

TEST(WorldPreferences, NoDataFolderMeansNoPreferences) {
  World world;
  EXPECT_EQ(world.preferences(), nullptr);
}

}  // namespace
}  // namespace bw::test
