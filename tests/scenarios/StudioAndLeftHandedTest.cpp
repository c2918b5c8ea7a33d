// The studio, the left-handed layout and the named swatches, played by the real binary over the
// real content as a returning player whose daily bonus is already collected today:
//   - the studio: free play of the DIY level from the main menu's Studio button, with no reward card,
//     no advertisement and no locked entry; its photo is kept in the gallery with the studio mark,
//     nothing is paid and no level is counted; after a restart the gallery still shows the mark;
//   - left-handed: the setting turned on in the settings panel puts Next on the left, Previous on the
//     right and brings the sponge in held the other way; a restart keeps it;
//   - swatches: a long press names a shade in the bubble and does not pick it, and the item analytics
//     carry the name of the shade that was picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

constexpr Rgb kStudioPink{255, 92, 154};  // the primary pink: the studio mark, the Next button

class StudioAndLeftHandedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
    WriteText(data.path() / "prefs.json",
              R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1, "ConsentLibrary_Personalised": 1,
                  "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE", "IsPlayerNameSaved_pref": 1,
                  "OneTimePref": 1, "configPref": "1", "LastReward": 1,
                  "LastRewardTime": "2026-12-25T10:00:00.0000000+01:00"})");
    WriteText(data.path() / "TestingFile.txt", R"({"PlayerName": "Mia", "CurrentCash": 300})");
  }

  void Run(const std::string& script) {
    auto run = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                        BW_SOURCE_DIR "/tests/data/scripts/" + script, "--screenshot",
                        (out.path() / (script + ".png")).string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  }

  Json Saved(const std::string& file) const {
    auto text = ReadFileText((data.path() / file).string());
    EXPECT_TRUE(text.ok()) << file;
    return Json::parse(text.ok() ? text.value() : "{}", nullptr, false);
  }

  std::vector<Json> AnalyticsLines() const {
    std::vector<Json> lines;
    auto log = ReadFileText((data.path() / "analytics.jsonl").string());
    std::istringstream in(log.ok() ? log.value() : std::string());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line, nullptr, false));
    return lines;
  }
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> events;
    for (const Json& j : AnalyticsLines())
      if (j.is_object() && j.value("service", "") == "design") events.push_back(j.value("event", ""));
    return events;
  }

  TempDir data, out;
};

TEST_F(StudioAndLeftHandedTest, AStudioLookIsKeptInTheGalleryWithItsMarkAndPaysNothing) {
  Run("studio_session.json");
  Json save = Saved("TestingFile.txt");
  ASSERT_EQ(save["levelInfos"].size(), 1u) << save.dump();
  const Json& look = save["levelInfos"][0];
  EXPECT_EQ(look["name"], "Studio_0");
  EXPECT_EQ(look["IsDIY"], true);
  EXPECT_EQ(look["HeartCount"], 0);
  EXPECT_EQ(save["CurrentCash"], 300) << "no step reward and no post in the studio";
  EXPECT_EQ(save["TotalHeartCount"], 0);
  EXPECT_EQ(save["IsArtGalleryUnlocked"], true) << "the kept look must be reachable";
  EXPECT_EQ(Saved("prefs.json")["LevelPref"], 1) << "the studio counts no level";

  std::vector<std::string> events = DesignEvents();
  auto has = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); };
  EXPECT_TRUE(has("GameDataV3:StudioButtonPressed"));
  EXPECT_TRUE(has("GameDataV3:StudioLookKept:Studio_0"));
  EXPECT_FALSE(has("GameDataV3:complete")) << "no day-complete panel";
  for (const std::string& e : events)
    EXPECT_EQ(e.find("section_Foundation Applied:complete"), std::string::npos) << "no reward card: " << e;
  for (const Json& j : AnalyticsLines()) {
    ASSERT_TRUE(j.is_object());
    EXPECT_NE(j.value("service", ""), "attribution") << "an advertisement was shown: " << j.dump();
    EXPECT_NE(j.value("event", ""), "ad_impression") << j.dump();
    EXPECT_NE(j.value("event", ""), "Placements") << j.dump();
  }

  // The gallery's entry wears the pink studio mark at its top right, before and after a restart.
  for (const char* shot : {"studio_gallery.png", "studio_gallery_after_restart.png"}) {
    if (std::string(shot) == "studio_gallery_after_restart.png") Run("studio_after_restart.json");
    Image gallery = ReadScreenshot(out.path() / shot);
    ASSERT_EQ(gallery.Width(), 720) << shot;
    EXPECT_LT(Mean(gallery, 126, 392, 2).Distance(kStudioPink), 30) << shot << ": the studio mark";
  }
}

TEST_F(StudioAndLeftHandedTest, TheLeftHandedSettingMirrorsTheControlsAndTheToolAndOutlivesARestart) {
  // Right-handed first: the same level start, the setting untouched.
  TempDir rightData;
  WriteText(rightData.path() / "prefs.json", ReadFileText((data.path() / "prefs.json").string()).value());
  WriteText(rightData.path() / "TestingFile.txt", R"({"PlayerName": "Mia", "CurrentCash": 300})");
  auto right = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", rightData.str(), "--script",
                        BW_SOURCE_DIR "/tests/data/scripts/left_handed_after_restart.json", "--screenshot",
                        (out.path() / "right.png").string()});
  ASSERT_EQ(right.exitCode, 0) << right.output;
  Image rightPlay = ReadScreenshot(out.path() / "left_handed_play.png");
  Image rightTool = ReadScreenshot(out.path() / "left_handed_tool.png");
  ASSERT_EQ(rightPlay.Width(), 720);

  Run("left_handed.json");
  EXPECT_EQ(Saved("prefs.json")["LeftHanded"], 1);
  for (const char* when : {"after turning it on", "after a restart"}) {
    if (std::string(when) == "after a restart") Run("left_handed_after_restart.json");
    Image play = ReadScreenshot(out.path() / "left_handed_play.png");
    Image tool = ReadScreenshot(out.path() / "left_handed_tool.png");
    ASSERT_EQ(play.Width(), 720) << when;
    // Next (the pink round button, 318 above the bottom edge) changes sides: where the right-handed
    // run shows it on the right, this one shows the same colours on the left, and not on the right.
    const Rgb next = Mean(rightPlay, 578, 930, 2);
    EXPECT_LT(next.Distance(kStudioPink), 90) << "right-handed Next on the right";
    EXPECT_LT(Mean(play, 142, 930, 2).Distance(next), 30) << when << ": Next on the left";
    EXPECT_GT(Mean(play, 578, 930, 2).Distance(next), 80) << when << ": no Next on the right";
    // The sponge at rest over the face is the right-handed one mirrored through its tip: its round
    // body is below and to the left of the tip instead of to the right.
    int leftBody = 0, rightBody = 0;
    for (int x = 200; x < 520; x += 4)
      for (int y = 560; y < 740; y += 4) {
        const bool pinkHere = Mean(tool, x, y, 2).Distance({246, 130, 180}) < 60;
        const bool pinkThere = Mean(rightTool, x, y, 2).Distance({246, 130, 180}) < 60;
        (x < 360 ? leftBody : rightBody) += pinkHere - pinkThere;
      }
    EXPECT_GT(leftBody, 20) << when << ": the sponge's body moved to the left of its tip";
    EXPECT_LT(rightBody, -20) << when << ": and away from the right";
  }
}

TEST_F(StudioAndLeftHandedTest, ALongPressNamesAShadeWithoutPickingItAndThePickCarriesItsName) {
  // The script checks the bubble: shown with "Sand" after the hold, gone two seconds after the release.
  Run("swatch_names.json");
  std::vector<std::string> events = DesignEvents();
  auto has = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); };
  EXPECT_TRUE(has("GameDataV3:Level_1:::SkinFoundation_Light_id_1:Porcelain")) << "the picked shade and its name";
  for (const std::string& e : events) EXPECT_EQ(e.find("_id_2"), std::string::npos) << "the held Sand was picked: " << e;
  Image named = ReadScreenshot(out.path() / "swatch_name.png");
  ASSERT_EQ(named.Width(), 720);
}

}  // namespace
}  // namespace bw::test
