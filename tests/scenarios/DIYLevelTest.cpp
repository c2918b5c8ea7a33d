// The DIY level, played by the real binary over the real content: a returning player presses Start,
// spreads foundation, picks an eye style and some of its zone choices, an eyeliner shape, a
// highlighter and a blush area, paints the right eye, gets the mirrored left eye (painting it, or
// skipping it for a rewarded advertisement), picks a lipstick style and paints it, and ends on the
// finished look. Two sessions with different styles: each ends with both eyes and the lips made up,
// the left eye a mirror of the right, and the two looks differ at the eyes and at the lips.
#include <gtest/gtest.h>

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

std::string Str(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Points of the full-face view (the finished look), on the viewer's right side; the left twin of
// each is at 720 - x. The middle of the lid, the outer corner, the upper and the lower lip.
struct Point {
  const char* what;
  int x, y;
};
const Point kEyePoints[] = {{"lid", 450, 540}, {"outer corner", 520, 552}};
const Point kLipPoints[] = {{"upper lip", 370, 776}, {"lower lip", 370, 812}};

class DIYLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  // A player who has been here before: prompts and consent answered, name and cash saved; `skipGroup`
  // puts her in the A/B group that is offered Skip for the second eye.
  static void ReturningPlayer(const TempDir& data, bool skipGroup) {
    WriteText(data.path() / "prefs.json",
              std::string(R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1, "ConsentLibrary_Personalised": 1,
                "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE", "IsPlayerNameSaved_pref": 1,
                "OneTimePref": 1, "configPref": ")") +
                  (skipGroup ? "1" : "0") + "\"}");
    WriteText(data.path() / "TestingFile.txt", R"({"PlayerName": "Mia", "CurrentCash": 300})");
  }

  struct Session {
    Image finished;
    std::vector<std::string> events;  // the "design" analytics events, in order
    int cash = -1;
  };

  Session Play(const std::string& script, const std::string& shot, bool skipGroup, const std::string& picture) {
    TempDir data;
    ReturningPlayer(data, skipGroup);
    auto run = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                        BW_SOURCE_DIR "/tests/data/scripts/" + script, "--screenshot", (out.path() / shot).string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    Session s;
    s.finished = ReadScreenshot(out.path() / picture);
    auto log = ReadFileText((data.path() / "analytics.jsonl").string());
    EXPECT_TRUE(log.ok()) << log.message();
    std::istringstream lines(log.ok() ? log.value() : std::string());
    for (std::string line; std::getline(lines, line);) {
      auto j = Json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("service", "") == "design") s.events.push_back(j.value("event", ""));
    }
    auto save = ReadFileText((data.path() / "TestingFile.txt").string());
    if (save.ok()) s.cash = Json::parse(save.value(), nullptr, false).value("CurrentCash", -1);
    return s;
  }

  static bool Has(const Session& s, const std::string& event) {
    return std::find(s.events.begin(), s.events.end(), event) != s.events.end();
  }

  // Each eye point is made up (far from skin) and its left twin wears the same look.
  static void ExpectBothEyesMadeUp(const Image& finished, const Image& bare, const std::string& who) {
    for (const Point& p : kEyePoints) {
      Rgb right = Mean(finished, p.x, p.y), left = Mean(finished, 720 - p.x, p.y);
      Rgb skin = Mean(bare, p.x, p.y);
      EXPECT_GT(right.Distance(skin), 40) << who << ": right " << p.what << " " << Str(right) << " is bare " << Str(skin);
      EXPECT_GT(left.Distance(Mean(bare, 720 - p.x, p.y)), 40) << who << ": left " << p.what << " " << Str(left);
      EXPECT_LT(left.Distance(right), 90) << who << ": the left " << p.what << " " << Str(left)
                                          << " does not mirror the right " << Str(right);
    }
    for (const Point& p : kLipPoints) {
      Rgb now = Mean(finished, p.x, p.y), was = Mean(bare, p.x, p.y);
      EXPECT_GT(now.Distance(was), 40) << who << ": " << p.what << " " << Str(now) << " unpainted " << Str(was);
    }
  }

  TempDir out;
};

TEST_F(DIYLevelTest, TwoSessionsPaintBothEyesAndTheLipsInTheirOwnStyles) {
  // The bare face: the same start, before any paint.
  TempDir bareData;
  ReturningPlayer(bareData, false);
  WriteText(out.path() / "bare.json", R"([{"wait": 4.0}, {"press": "StartButton"}, {"wait": 3.0}])");
  auto bareRun = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", bareData.str(), "--script",
                          (out.path() / "bare.json").string(), "--screenshot", (out.path() / "bare.png").string()});
  ASSERT_EQ(bareRun.exitCode, 0) << bareRun.output;
  Image bare = ReadScreenshot(out.path() / "bare.png");

  Session crease = Play("diy_level_cut_crease.json", "a.png", false, "cut_crease_finished.png");
  Session spotlight = Play("diy_level_spotlight_skip.json", "b.png", true, "spotlight_finished.png");
  ASSERT_EQ(crease.finished.Width(), 720);
  ASSERT_EQ(spotlight.finished.Width(), 720);

  ExpectBothEyesMadeUp(crease.finished, bare, "Cut Crease (both eyes painted)");
  ExpectBothEyesMadeUp(spotlight.finished, bare, "Spotlight (left eye skipped)");

  // The two looks differ at the eyes and at the lips.
  int eyes = 0, lips = 0;
  for (const Point& p : kEyePoints) eyes += Mean(crease.finished, p.x, p.y).Distance(Mean(spotlight.finished, p.x, p.y));
  for (const Point& p : kLipPoints) lips += Mean(crease.finished, p.x, p.y).Distance(Mean(spotlight.finished, p.x, p.y));
  EXPECT_GT(eyes, 80) << "the two eye styles look alike";
  EXPECT_GT(lips, 60) << "the two lipstick styles look alike";

  // What the level reported: the styles started, the steps in play order, and the skip.
  EXPECT_TRUE(Has(crease, "GameDataV3:EyeSelectionsData:Cut_Crease"));
  EXPECT_TRUE(Has(crease, "GameDataV3:lipStyleSelect:Ombre_Kiss"));
  EXPECT_TRUE(Has(spotlight, "GameDataV3:EyeSelectionsData:Spotlight"));
  EXPECT_TRUE(Has(spotlight, "GameDataV3:lipStyleSelect:Velvet_Dream"));
  for (const Session* s : {&crease, &spotlight}) {
    std::vector<std::string> sections;
    for (const std::string& e : s->events)
      if (e.rfind("GameDataV3_Section:", 0) == 0 && e.find(":complete") != std::string::npos) sections.push_back(e);
    EXPECT_EQ(sections, (std::vector<std::string>{"GameDataV3_Section:Level_1:section_Foundation Applied:complete",
                                                  "GameDataV3_Section:Level_1:section_Right Eye Done:complete",
                                                  "GameDataV3_Section:Level_1:section_Left Eye Done:complete",
                                                  "GameDataV3_Section:Level_1:section_Lipstick Applied:complete"}));
    // Four step rewards of 45..94 on top of the saved 300.
    EXPECT_GE(s->cash, 300 + 4 * 45);
    EXPECT_LE(s->cash, 300 + 4 * 94);
  }
  // The eye shades were painted to the end once per eye; the skipped left eye had started and was
  // finished for her, not painted.
  auto count = [](const Session& s, const std::string& event) {
    return std::count(s.events.begin(), s.events.end(), event);
  };
  EXPECT_EQ(count(crease, "GameDataV3:Level_1:RightEye:EyeShade:complete"), 1);
  EXPECT_EQ(count(crease, "GameDataV3:Level_1:LeftEye:EyeShade:complete"), 1);
  EXPECT_EQ(count(spotlight, "GameDataV3:Level_1:LeftEye:EyeShade:start"), 1);
  EXPECT_EQ(count(spotlight, "GameDataV3:Level_1:LeftEye:EyeShade:complete"), 0);
}

// Home in the middle of the eyes, and Start again: the DIY menus left with the first level object and
// came back with the second, so the second visit's style menu and zone menu answer as the first did.
TEST_F(DIYLevelTest, GoingHomeAndStartingAgainBringsTheDIYMenusBack) {
  TempDir data;
  ReturningPlayer(data, false);
  auto run = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                      BW_SOURCE_DIR "/tests/data/scripts/diy_level_home_and_again.json", "--screenshot",
                      (out.path() / "again.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;  // the script expects each visit's menus
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("DIY menus are not joined"), std::string::npos) << run.output;
  auto log = ReadFileText((data.path() / "analytics.jsonl").string());
  ASSERT_TRUE(log.ok()) << log.message();
  std::vector<std::string> styles;
  std::istringstream lines(log.value());
  for (std::string line; std::getline(lines, line);) {
    auto j = Json::parse(line, nullptr, false);
    const std::string event = j.is_discarded() ? "" : j.value("event", "");
    if (j.value("service", "") == "design" && event.rfind("GameDataV3:EyeSelectionsData:", 0) == 0) styles.push_back(event);
  }
  EXPECT_EQ(styles, (std::vector<std::string>{"GameDataV3:EyeSelectionsData:Glitter_Pop",
                                              "GameDataV3:EyeSelectionsData:Ombre_Dream"}));
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// The DIY look carried on to its photo: the thumbnail is written, the look is recorded as a DIY
// look, and the post pays its cash three times over after the watched advertisement, once.
TEST(DIYPhotoTest, TheFinishedLookIsPhotographedRecordedAndPaidThreeTimesOver) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data, out;
  WriteText(data.path() / "prefs.json", R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1,
    "ConsentLibrary_Personalised": 1, "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE",
    "IsPlayerNameSaved_pref": 1, "OneTimePref": 1, "configPref": "0"})");
  WriteText(data.path() / "TestingFile.txt", R"({"PlayerName": "Mia", "CurrentCash": 300})");
  auto run = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                      BW_SOURCE_DIR "/tests/data/scripts/diy_photo_post.json", "--screenshot",
                      (out.path() / "end.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;

  const std::string thumbnail = ReadText(data.path() / "DIY_0_Thumbnail.png");
  ASSERT_GT(thumbnail.size(), 8u);
  EXPECT_EQ(thumbnail.substr(1, 3), "PNG");
  Image post = ReadScreenshot(out.path() / "diy_post.png");
  ASSERT_GT(post.Width(), 0);

  const Json save = Json::parse(ReadText(data.path() / "TestingFile.txt"), nullptr, false);
  ASSERT_TRUE(save.is_object());
  ASSERT_EQ(save["levelInfos"].size(), 1u);
  EXPECT_EQ(save["levelInfos"][0].value("name", ""), "DIY_0");
  EXPECT_TRUE(save["levelInfos"][0].value("IsDIY", false));
  // The level's own rewards came before the post; the post's cash is 70-299, tripled once.
  const int cash = save.value("CurrentCash", -1);
  EXPECT_GE(cash, 300 + 3 * 70);
  EXPECT_LE(cash, 300 + 3 * 299 + 1000);
}

}  // namespace
}  // namespace bw::test
