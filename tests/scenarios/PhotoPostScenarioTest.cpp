// The end of the first level, played by the real binary: the scripted session finishes the look,
// takes the photo, sees the post count the likes and pay its cash three times over after a watched
// house advertisement, and comes home to the main menu with the cash shown. A second run of the
// same session writes the same thumbnail bytes; a restart keeps the look and the cash.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../support/RunGame.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

// Runs a committed script in `data`, its screenshots going to `shots`.
GameRun Play(const TempDir& data, const TempDir& shots, Json script) {
  for (Json& step : script)
    if (step.contains("screenshot")) step["screenshot"] = (shots.path() / step["screenshot"].get<std::string>()).string();
  const auto file = shots.path() / "session.json";
  WriteText(file, script.dump());
  return RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(),
                  "--script", file.string()});
}

Json Script(const std::string& name) { return Json::parse(ReadText(BW_SOURCE_DIR "/tests/data/scripts/" + name)); }

TEST(PhotoPostScenario, TheLookIsPhotographedPostedPaidTripledAndKeptAcrossARestart) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  const Json session = Script("photo_post.json");
  TempDir data, shots;
  GameRun run = Play(data, shots, session);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The post paid three times its cash once, straight into the balance.
  std::smatch paid;
  const std::regex line("UI_InstaPost: collected (\\d+) \\(x3 of (\\d+)\\); balance (\\d+) -> (\\d+)");
  ASSERT_TRUE(std::regex_search(run.output, paid, line)) << run.output;
  const int collected = std::stoi(paid[1]), base = std::stoi(paid[2]);
  const int before = std::stoi(paid[3]), after = std::stoi(paid[4]);
  EXPECT_EQ(collected, 3 * base);
  EXPECT_GE(base, 70);
  EXPECT_LE(base, 299);
  EXPECT_EQ(after, before + collected);
  std::string rest = paid.suffix();
  EXPECT_FALSE(std::regex_search(rest, line)) << "paid once";
  EXPECT_NE(ReadText(data.path() / "analytics.jsonl").find("{\\\"Rewarded\\\":\\\"Get3X_Cash\\\"}"), std::string::npos)
      << "the rewarded advertisement was asked for by its placement";

  Json save = Json::parse(ReadText(data.path() / "TestingFile.txt"));
  EXPECT_EQ(save.value("CurrentCash", -1), after);
  ASSERT_EQ(save["levelInfos"].size(), 1u);
  const Json& look = save["levelInfos"][0];
  EXPECT_EQ(look.value("name", ""), "DIY_0");
  EXPECT_TRUE(look.value("IsDIY", false));
  EXPECT_TRUE(look.value("IsImageUpdated", false));
  EXPECT_EQ(look.value("HeartCount", -1), 120);
  EXPECT_EQ(save.value("TotalHeartCount", -1), 120);

  auto thumbnail = ReadFileBytes(data.path() / "DIY_0_Thumbnail.png");
  ASSERT_TRUE(thumbnail);
  auto picture = DecodeImage(*thumbnail);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 512);
  EXPECT_EQ(picture->Height(), 512);

  // The same session again, from a new data folder: the same bytes.
  TempDir again;
  GameRun second = Play(again, shots, session);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  auto secondThumbnail = ReadFileBytes(again.path() / "DIY_0_Thumbnail.png");
  ASSERT_TRUE(secondThumbnail);
  EXPECT_TRUE(*secondThumbnail == *thumbnail) << "a scripted photo is the same file every run";

  // A restart: the main menu shows the balance the post left, and the look is still there.
  Json restart = Script("photo_post_after_restart.json");
  restart.push_back({{"expect", {{"text", {{"object", "Cash"}, {"equals", std::to_string(after)}}}}}});
  GameRun third = Play(data, shots, restart);
  ASSERT_EQ(third.exitCode, 0) << third.output;
  Json kept = Json::parse(ReadText(data.path() / "TestingFile.txt"));
  EXPECT_EQ(kept.value("CurrentCash", -1), after);
  EXPECT_EQ(kept["levelInfos"].size(), 1u);
}

}  // namespace
}  // namespace bw::test
