// The day-to-hearts list and its authoring file.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "game/core/LevelHeartCount_Info.h"
#include "platform/scene/World.h"

namespace game::test {
namespace {

// Writes small JSON files to a temporary folder and has LevelHeartCount_Info read them through
// DirctioryPath. ReadData parses the file into root and returns a status; ReadHeatCountData then
// replaces AllheartCount_Info with the heart counts found in root.resouces, so it has to come
// second. HeartCountOfDay counts days from 1: with {120, 80}, day 1 gives 120, day 2 gives 80, and
// days 0 and 3 give no value. The parameterised cases check that a file with bad content is
// reported and leaves root as it was.
TEST(LevelHeartCount_Info, ReadsTheLevelListAndFillsTheHeartCounts) {
  bw::test::TempDir dir;
  bw::test::WriteText(dir / "levels.json", R"({"resouces": [
      {"metaId": "a", "zipName": "z1", "heartCount": 120, "skip": "no", "unLockTool": "Brush", "modelNum": 2},
      {"heartCount": 80}],
    "diyEyes": [{"metaId": "e1", "zipName": "ze"}], "diyLips": []})");
  bw::World world;
  auto* info = world.CreateObject("Hearts")->AddComponent<LevelHeartCount_Info>();
  info->DirctioryPath = (dir / "levels.json").string();
  ASSERT_TRUE(info->ReadData().ok());
  ASSERT_EQ(info->root.resouces.size(), 2u);
  EXPECT_EQ(info->root.resouces[0].unLockTool, "Brush");
  EXPECT_EQ(info->root.resouces[0].modelNum, 2);
  EXPECT_EQ(info->root.resouces[1].metaId, "") << "missing keys read as empty";
  EXPECT_EQ(info->root.diyEyes[0].zipName, "ze");
  info->AllheartCount_Info = {1, 2, 3, 4};
  info->ReadHeatCountData();
  EXPECT_EQ(info->AllheartCount_Info, (std::vector<int>{120, 80}));
  EXPECT_EQ(info->HeartCountOfDay(1), 120);
  EXPECT_EQ(info->HeartCountOfDay(2), 80);
  EXPECT_EQ(info->HeartCountOfDay(0), std::nullopt);
  EXPECT_EQ(info->HeartCountOfDay(3), std::nullopt);
}

// The name becomes the test's suffix, so it must be unique and use only letters, digits and
// underscores; mentions is a piece of text the error message must contain.
struct BadFile {
  const char* name;
  const char* text;
  const char* mentions;
};

class LevelListErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(LevelListErrors, BadFilesAreErrorsThatNameTheProblemAndChangeNothing) {
  bw::test::TempDir dir;
  bw::test::WriteText(dir / "levels.json", GetParam().text);
  bw::World world;
  auto* info = world.CreateObject("Hearts")->AddComponent<LevelHeartCount_Info>();
  // One entry is put in before the read, so a failed read that cleared the list or added to it
  // would show as a size other than 1.
  info->root.resouces.push_back({});
  info->DirctioryPath = (dir / "levels.json").string();
  auto status = info->ReadData();
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find(GetParam().mentions), std::string::npos) << status.message();
  EXPECT_EQ(info->root.resouces.size(), 1u);
}

// Each case breaks one level of the structure: the syntax, the top-level value, the list, an
// entry, then a field. The last count, 99999999999, is a valid JSON number but is above
// 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelListErrors,
    ::testing::Values(BadFile{"not_json", "{\"resouces\": [", "not valid JSON"},
                      BadFile{"not_an_object", "[1, 2]", "object"},
                      BadFile{"list_is_text", R"({"resouces": "many"})", "\"resouces\""},
                      BadFile{"entry_not_object", R"({"resouces": [3]})", "resouces[0]"},
                      BadFile{"count_is_text", R"({"resouces": [{"heartCount": "ten"}]})", "\"heartCount\""},
                      BadFile{"count_too_big", R"({"resouces": [{"heartCount": 99999999999}]})", "\"heartCount\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelHeartCount_Info, AMissingFileIsAnError) {
  bw::World world;
  auto* info = world.CreateObject("Hearts")->AddComponent<LevelHeartCount_Info>();
  info->DirctioryPath = "/nonexistent/levels.json";
  EXPECT_FALSE(info->ReadData().ok());
}

}  // namespace
}  // namespace game::test
