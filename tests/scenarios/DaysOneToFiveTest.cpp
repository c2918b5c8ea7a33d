// A returning player plays her first five days from the main menu's DAY card, each with its own
// customer, look and accessory: the photo, the date (the meter a quarter higher each time, the
// kiss on the fourth date, a new round on the fifth) and the day's post. On day 5 the room is
// open and she buys the first mirror upgrade. After a restart the day, the love meter and the room
// are as she left them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/JsonHelper.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;
using DaysSave = game::GameInfo_jsonData::Root;

const std::string kDaysAssets = BW_SOURCE_DIR "/assets";
const std::string kDaysScripts = BW_TEST_DATA "/scripts/";

DaysSave DaysReadSave(const fs::path& data) {
  auto text = ReadFileText(data / "TestingFile.txt");
  EXPECT_TRUE(text.ok());
  if (!text.ok()) return {};
  auto save = game::ParseRecord<DaysSave>(text.value());
  EXPECT_TRUE(save.ok()) << text.value();
  return save.ok() ? save.value() : DaysSave{};
}

// A returning player (her prompts answered) on day 1 with nothing saved beyond her name.
void DaysFirstDayPlayer(const fs::path& data) {
  WriteText(data / "prefs.json", R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1,
    "ConsentLibrary_Personalised": 1, "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE",
    "IsPlayerNameSaved_pref": 1})");
  DaysSave start;
  start.PlayerName = "Mia";
  start.CurrentDay = 1;
  start.CurrentCash = 0;
  start.LoveProgress = 0;
  WriteText(data / "TestingFile.txt", game::ToJsonText(start));
}

// The first day alone (the session played in the window too): the day-complete post brings her
// home to DAY 02 with the gallery open and her photo in it.
TEST(DaysOneToFiveTest, TheFirstDaysLookPhotoAndDateEndOnDayTwoWithTheGalleryOpen) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data, out;
  DaysFirstDayPlayer(data.path());
  auto run = RunGame({"--headless", "--assets", kDaysAssets, "--data-dir", data.str(), "--script",
                      kDaysScripts + "day_1_to_gallery.json", "--screenshot", (out / "end.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const DaysSave after = DaysReadSave(data.path());
  EXPECT_EQ(after.CurrentDay, 2);
  EXPECT_TRUE(after.IsArtGalleryUnlocked);
  EXPECT_FALSE(after.IsRoomDecoreUnlocked);
  EXPECT_FLOAT_EQ(after.LoveProgress, 0.25f);
  ASSERT_EQ(after.levelInfos.size(), 1u);
  EXPECT_EQ(after.levelInfos[0].HeartCount, 120);
  EXPECT_TRUE(fs::exists(data.path() / "DAY 01_Thumbnail.png"));
  EXPECT_TRUE(fs::exists(out / "day1_gallery.png"));
}

TEST(DaysOneToFiveTest, FiveDaysFourDatesAndAKissARoomUpgradeAndARestartKeepsThemAll) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data, out;
  DaysFirstDayPlayer(data.path());

  auto days = RunGame({"--headless", "--assets", kDaysAssets, "--data-dir", data.str(), "--script",
                       kDaysScripts + "days_1_to_5.json", "--screenshot", (out / "days.png").string()});
  ASSERT_EQ(days.exitCode, 0) << days.output;
  const DaysSave after = DaysReadSave(data.path());
  EXPECT_EQ(after.CurrentDay, 6);
  EXPECT_FLOAT_EQ(after.LoveProgress, 0.25f) << "the date after the kiss starts a new round";
  EXPECT_TRUE(after.IsArtGalleryUnlocked);
  EXPECT_TRUE(after.IsRoomDecoreUnlocked);
  EXPECT_EQ(after.DecoreLevelData_Mirror, 2);
  EXPECT_EQ(after.DecoreLevelData_Decore, 1);
  EXPECT_EQ(after.DecoreLevelData_Furniture, 1);
  const int hearts[] = {120, 130, 150, 170, 200};
  ASSERT_EQ(after.levelInfos.size(), 5u);
  for (int day = 1; day <= 5; ++day) {
    EXPECT_EQ(after.levelInfos[day - 1].DayNumgber, day);
    EXPECT_EQ(after.levelInfos[day - 1].HeartCount, hearts[day - 1]) << "day " << day;
    char thumbnail[32];
    std::snprintf(thumbnail, sizeof thumbnail, "DAY %02d_Thumbnail.png", day);
    EXPECT_TRUE(fs::exists(data.path() / thumbnail)) << thumbnail;
    for (const char* shot : {"_look.png", "_date.png", "_home.png"}) {
      const std::string name = "day" + std::to_string(day) + shot;
      EXPECT_TRUE(fs::exists(out / name)) << name;
    }
  }
  EXPECT_TRUE(fs::exists(out / "day5_room_bought.png"));

  auto again = RunGame({"--headless", "--assets", kDaysAssets, "--data-dir", data.str(), "--script",
                        kDaysScripts + "days_after_restart.json", "--screenshot", (out / "again.png").string()});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const DaysSave kept = DaysReadSave(data.path());
  EXPECT_EQ(kept.CurrentDay, 6);
  EXPECT_FLOAT_EQ(kept.LoveProgress, 0.25f);
  EXPECT_EQ(kept.DecoreLevelData_Mirror, 2);
  EXPECT_EQ(kept.CurrentCash, after.CurrentCash);
  EXPECT_EQ(kept.levelInfos.size(), 5u);
  Image shot = ReadScreenshot(out / "room_after_restart.png");
  EXPECT_EQ(shot.Width(), 720);
}

}  // namespace
}  // namespace bw::test
