// A returning player on day 5 (three dates behind her, the room unlocked) plays the day's look from
// the main menu's DAY card: the new customer is introduced, the look is painted and photographed,
// she walks to the date, the love meter fills to 100 % and the kiss bubble shows, the day-complete
// post pays the look, the main menu offers day 6, and she buys the first mirror and decor upgrades.
// After a restart the day, the love meter and the room are as they were, and the next mirror
// upgrade, which she cannot afford, is refused with its price.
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
using Save = game::GameInfo_jsonData::Root;

const std::string kAssets = BW_SOURCE_DIR "/assets";
const std::string kScripts = BW_TEST_DATA "/scripts/";

Save ReadSave(const fs::path& data) {
  auto text = ReadFileText(data / "TestingFile.txt");
  EXPECT_TRUE(text.ok());
  if (!text.ok()) return {};
  auto save = game::ParseRecord<Save>(text.value());
  EXPECT_TRUE(save.ok()) << text.value();
  return save.ok() ? save.value() : Save{};
}

TEST(DayDateRoomTest, ADayEndsWithAKissTheRoomIsBoughtAndARestartKeepsThemAll) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data, out;
  WriteText(data.path() / "prefs.json", R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1,
    "ConsentLibrary_Personalised": 1, "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE",
    "IsPlayerNameSaved_pref": 1})");
  Save start;
  start.PlayerName = "Mia";
  start.CurrentDay = 5;
  start.CurrentCash = 0;  // what she has is what the day's steps pay
  start.LoveProgress = 0.75f;
  start.IsArtGalleryUnlocked = true;
  start.IsRoomDecoreUnlocked = true;
  WriteText(data.path() / "TestingFile.txt", game::ToJsonText(start));

  auto day = RunGame({"--headless", "--assets", kAssets, "--data-dir", data.str(), "--script",
                      kScripts + "day_date_room.json", "--screenshot", (out / "day.png").string()});
  ASSERT_EQ(day.exitCode, 0) << day.output;
  Save after = ReadSave(data.path());
  EXPECT_FLOAT_EQ(after.LoveProgress, 1.0f) << "the fourth date fills the meter";
  EXPECT_EQ(after.DecoreLevelData_Mirror, 2);
  EXPECT_EQ(after.DecoreLevelData_Decore, 2);
  EXPECT_EQ(after.DecoreLevelData_Furniture, 1);
  EXPECT_EQ(after.CurrentDay, 6) << "the photographed look ends day 5";
  ASSERT_EQ(after.levelInfos.size(), 1u);
  EXPECT_EQ(after.levelInfos[0].DayNumgber, 5);
  EXPECT_EQ(after.levelInfos[0].HeartCount, 200);
  EXPECT_TRUE(fs::exists(data.path() / "DAY 05_Thumbnail.png")) << "the day's photo is kept";
  ASSERT_LT(after.CurrentCash, 300) << "the restart's session expects the next mirror to be out of reach";
  for (const char* shot : {"day_customer.png", "photo_flash.png", "date_walk.png", "date_kiss.png",
                           "day_post.png", "day_home.png", "room_bought.png"})
    EXPECT_TRUE(fs::exists(out / shot)) << shot;

  auto again = RunGame({"--headless", "--assets", kAssets, "--data-dir", data.str(), "--script",
                        kScripts + "day_room_after_restart.json", "--screenshot", (out / "again.png").string()});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  Save kept = ReadSave(data.path());
  EXPECT_EQ(kept.CurrentDay, after.CurrentDay);
  EXPECT_FLOAT_EQ(kept.LoveProgress, 1.0f);
  EXPECT_EQ(kept.DecoreLevelData_Mirror, 2);
  EXPECT_EQ(kept.DecoreLevelData_Decore, 2);
  EXPECT_EQ(kept.CurrentCash, after.CurrentCash) << "the refused upgrade spent nothing";
  Image shot = ReadScreenshot(out / "room_after_restart.png");
  EXPECT_EQ(shot.Width(), 720);
}

}  // namespace
}  // namespace bw::test
