// The first level played twice in one run by the real binary (tests/data/scripts/two_characters.json):
// a returning player dabs and spreads the foundation, paints both eyes (the left mirrored) and the
// lips round their dashed outlines (the script expects each zone's outline and the eyes each layer
// is painted with), picks lenses, places the pearls, photographs the look and takes the post's
// cash; the level's end brings the next character, and the second look is made up on her. Each
// look is pictured on each character; the two faces are two different characters, each carries the
// whole look, and every main task reports one start and one complete per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/AnalyticsLog.h"
#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

std::string TwoCharactersText(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class TwoCharactersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
    data = new TempDir();
    out = new TempDir();
    Json prefs = Json::parse(R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1,
        "ConsentLibrary_Personalised": 1, "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE",
        "IsPlayerNameSaved_pref": 1})");
    WriteText((data->path() / "prefs.json").string(), prefs.dump());
    run = new GameRun(RunGame({"--headless", "--level", "templates/level_01.json", "--assets",
                                 BW_SOURCE_DIR "/assets", "--data-dir", data->str(), "--script",
                                 BW_TEST_DATA "/scripts/two_characters.json", "--screenshot",
                                 (out->path() / "end.png").string()}));
  }
  static void TearDownTestSuite() {
    delete run;
    delete out;
    delete data;
    run = nullptr;
    out = data = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->exitCode, 0) << run->output;
  }

  static Image Picture(int character, const std::string& look) {
    return ReadScreenshot((out->path() / ("character_" + std::to_string(character) + "_" + look + ".png")).string());
  }

  // The "design" analytics events of the run that start with `prefix`, without it, in order.
  static std::vector<std::string> DesignEvents(const std::string& prefix) {
    return bw::test::DesignEvents(data->path(), prefix);
  }

  static inline TempDir* data = nullptr;
  static inline TempDir* out = nullptr;
  static inline GameRun* run = nullptr;
};

TEST_F(TwoCharactersTest, EveryLookIsPicturedOnEachCharacter) {
  for (int character : {1, 2})
    for (const char* look : {"look_0_spot_offered", "look_0_dabs", "look_1_foundation", "look_2_lid_right",
                             "look_2_eye_right", "look_3_lid_left", "look_3_eye_left", "look_4_lips_upper",
                             "look_4_lips", "look_5_pearls_offered", "look_6_pearls"}) {
      SCOPED_TRACE(std::to_string(character) + " " + look);
      Image shot = Picture(character, look);
      EXPECT_EQ(shot.Width(), 720);
      EXPECT_EQ(shot.Height(), 1280);
    }
}

TEST_F(TwoCharactersTest, TheSecondLevelDressesTheNextCharacter) {
  // The neck is never painted: it shows each character's own skin.
  Rgb first = Mean(Picture(1, "look_6_pearls"), 420, 860);
  Rgb second = Mean(Picture(2, "look_6_pearls"), 420, 860);
  EXPECT_GE(first.Sum() - second.Sum(), 150) << "the second character has the dark skin: first "
                                             << TwoCharactersText(first) << ", second " << TwoCharactersText(second);
  // Two levels ended: the character after the second one is next.
  auto prefs = ReadFileText((data->path() / "prefs.json").string());
  ASSERT_TRUE(prefs.ok()) << prefs.message();
  EXPECT_EQ(Json::parse(prefs.value()).value("LastPlayerSkin", -1), 2);
}

TEST_F(TwoCharactersTest, EachCharacterCarriesTheWholeLook) {
  struct Zone {
    const char* name;
    int x, y;
    bool (*changed)(Rgb was, Rgb now);
  };
  const Zone zones[] = {
      {"foundation, forehead", 330, 460,
       [](Rgb w, Rgb n) {
         return std::abs(w.r - n.r) + std::abs(w.g - n.g) + std::abs(w.b - n.b) >= 9;
       }},
      {"crease right", 450, 540,
       [](Rgb w, Rgb n) { return (n.b - n.g) - (w.b - w.g) >= 20; }},
      {"crease left (mirrored)", 270, 540,
       [](Rgb w, Rgb n) { return (n.b - n.g) - (w.b - w.g) >= 20; }},
      {"liner wing right", 540, 580, [](Rgb w, Rgb n) { return n.Sum() * 10 <= w.Sum() * 7; }},
      {"liner wing left (mirrored)", 180, 580,
       [](Rgb w, Rgb n) { return n.Sum() * 10 <= w.Sum() * 7; }},
      {"upper lip, coral", 340, 770,
       [](Rgb w, Rgb n) { return n.r - w.r >= 15 && (n.r - n.b) - (w.r - w.b) >= 15; }},
  };
  for (int character : {1, 2}) {
    Image before = Picture(character, "look_0_spot_offered");
    Image after = Picture(character, "look_6_pearls");
    for (const Zone& z : zones) {
      Rgb was = Mean(before, z.x, z.y), now = Mean(after, z.x, z.y);
      EXPECT_TRUE(z.changed(was, now)) << "character " << character << ", " << z.name << " at (" << z.x << ", " << z.y
                                       << "): was " << TwoCharactersText(was) << ", now " << TwoCharactersText(now);
    }
  }
}

TEST_F(TwoCharactersTest, EveryMainTaskReportsOneStartAndOneCompleteALevel) {
  // "Level_<n>:<task>:start" and ":complete", by level and task (the shade event and the like left out).
  std::map<std::string, std::vector<std::string>> byTask;
  for (const std::string& e : DesignEvents("GameDataV3:")) {
    const size_t colon = e.rfind(':');
    if (colon == std::string::npos || e.rfind("Level_", 0) != 0) continue;
    const std::string what = e.substr(colon + 1);
    if (what == "start" || what == "complete") byTask[e.substr(0, colon)].push_back(what);
  }
  const std::vector<std::string> once = {"start", "complete"};
  std::vector<std::string> sections;
  for (const char* level : {"Level_1", "Level_2"}) {
    for (const char* task :
         {"Foundation_Spots", "Foundation", "EyeMakeup_Right", "EyeMakeup_Left", "Lipstick", "Lenses", "Pearls"}) {
      SCOPED_TRACE(std::string(level) + " " + task);
      EXPECT_EQ(byTask[std::string(level) + ":" + task], once);
    }
    // Each step reports its start, each sub-step but the last, and its completion, in play order.
    for (const char* section :
         {":section_Foundation Applied:start", ":section_Foundation Applied:complete",
          ":section_Eye Makeup Done:start", ":section_Eye Makeup Done:step_1", ":section_Eye Makeup Done:complete",
          ":section_Lipstick Applied:start", ":section_Lipstick Applied:complete"})
      sections.push_back(level + std::string(section));
  }
  EXPECT_EQ(DesignEvents("GameDataV3_Section:"), sections);
}

}  // namespace
}  // namespace bw::test
