// The gallery and the daily bonus in the real game, headless, from a save on day 2 with two looks
// (a day look and a newer DIY look, with their thumbnails): the bonus taken as cash, the gallery
// showing the DIY look first, its PNG saved to the pictures folder; after a restart the next
// day's bonus taken with a watched advertisement and its item kept; after another restart with the
// clock set back, no bonus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

class GalleryScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
    for (const auto& entry : fs::directory_iterator(BW_TEST_DATA "/gallery"))
      fs::copy_file(entry.path(), data.path() / entry.path().filename());
    // The game inherits the environment: its pictures folder is the test's.
    ASSERT_EQ(setenv("XDG_PICTURES_DIR", pictures.str().c_str(), 1), 0);
  }
  void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }

  GameRun Run(const std::string& script) {
    return RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                    BW_SOURCE_DIR "/tests/data/scripts/" + script, "--screenshot",
                    (out.path() / (script + ".png")).string()});
  }
  Json Saved(const std::string& file) {
    auto text = ReadFileText(data.path() / file);
    EXPECT_TRUE(text.ok()) << file;
    return Json::parse(text.ok() ? text.value() : "{}");
  }

  TempDir data, out, pictures;
};

TEST_F(GalleryScenarioTest, ADay2PlayerSeesTheNewestLookFirstSavesItsPictureAndCollectsTheBonusBothWays) {
  // The script expects the bonus offered and paid, the DIY look first and the share to say where.
  GameRun first = Run("gallery_day2.json");
  ASSERT_EQ(first.exitCode, 0) << first.output;

  auto exported = ReadFileBytes(pictures.path() / "Blushwork" / "DIY_1.png");
  ASSERT_TRUE(exported.ok()) << exported.message();
  EXPECT_EQ(exported.value(), ReadFileBytes(BW_TEST_DATA "/gallery/DIY_1_Thumbnail.png").value())
      << "the look's full-size PNG";
  Json save = Saved("TestingFile.txt");
  EXPECT_EQ(save["CurrentCash"], 765) << "565 and the cash-only 200";
  for (const auto& record : save["levelInfos"]) EXPECT_EQ(record["IsImageUpdated"], false) << record["name"];
  Json prefs = Saved("prefs.json");
  EXPECT_EQ(prefs["LastReward"], 1);
  EXPECT_EQ(prefs["LastRewardTime"], "2026-12-25T10:00:00.0000000+01:00");
  Image gallery = ReadScreenshot(out.path() / "gallery.png");
  EXPECT_EQ(gallery.Width(), 720);

  // Next day, a restart: the watched advertisement pays 600 and keeps day 2's own item (lens 3).
  GameRun second = Run("daily_bonus_next_day.json");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Saved("TestingFile.txt")["CurrentCash"], 1365);
  prefs = Saved("prefs.json");
  EXPECT_EQ(prefs["LastReward"], 2);
  EXPECT_EQ(Saved("UnlockedItem_Filename.txt")["unlockedData_EyeLenses"], Json::parse(R"([{"itemType":12,"ID":3}])"));

  // The clock set back two days: nothing is offered and nothing changes.
  GameRun third = Run("daily_bonus_clock_back.json");
  ASSERT_EQ(third.exitCode, 0) << third.output;
  EXPECT_EQ(Saved("TestingFile.txt")["CurrentCash"], 1365);
  EXPECT_EQ(Saved("prefs.json")["LastRewardTime"], "2026-12-26T09:00:00.0000000+01:00");
}

}  // namespace
}  // namespace bw::test
