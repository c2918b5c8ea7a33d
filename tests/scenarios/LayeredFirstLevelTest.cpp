// The first level on its layered tasks, played by the real binary as a returning player (the
// prompts answered and the name saved before the run): the committed session spreads the
// foundation, paints the right eye's look layer by layer, then the mirrored left eye, the lips'
// layers and picks lenses. Each main task reports one start and one complete, the steps report in
// play order, a picture is taken of each look, and the last frame shows both eyes made up alike
// (the left one mirrored) and the lips in the look's coral.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

class LayeredFirstLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  // Runs the game headless as a returning player in a fresh data folder and returns the last frame.
  // With `skipGroup` the player is in the A/B group that is offered Skip.
  Image Run(const std::string& script, const std::string& name, bool skipGroup = false) {
    data = std::make_unique<TempDir>();
    Json prefs = Json::parse(R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1,
        "ConsentLibrary_Personalised": 1, "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE",
        "IsPlayerNameSaved_pref": 1})");
    if (skipGroup) prefs["configPref"] = "1";
    WriteText((data->path() / "prefs.json").string(), prefs.dump());
    const std::string shot = (out.path() / (name + ".png")).string();
    auto run = RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data->str(),
                        "--script", script, "--screenshot", shot});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string errors;
    for (size_t at = 0; at < run.output.size();) {
      size_t end = std::min(run.output.find('\n', at), run.output.size());
      std::string line = run.output.substr(at, end - at);
      if (line.find("Error downloading image: ") == std::string::npos) errors += line + "\n";
      at = end + 1;
    }
    EXPECT_EQ(errors.find("error:"), std::string::npos) << run.output;
    return ReadScreenshot(shot);
  }

  // The "design" analytics events of the last run that start with `prefix`, without it.
  std::vector<std::string> DesignEvents(const std::string& prefix) {
    return bw::test::DesignEvents(data->path(), prefix);
  }

  TempDir out;
  std::unique_ptr<TempDir> data;
};

TEST_F(LayeredFirstLevelTest, AReturningPlayerPlaysTheLayeredLevelAndEachMainTaskReportsOnce) {
  const std::string still = (out.path() / "still.json").string();
  WriteText(still, R"([{"wait": 4.0}, {"press": "StartButton"}, {"wait": 6.5}])");
  Image before = Run(still, "before");
  const std::string script = BW_SOURCE_DIR "/tests/data/scripts/first_level_layered.json";
  // The session's pictures are written beside its screenshot.
  Image after = Run(script, "after");
  ASSERT_EQ(after.Width(), 720);
  ASSERT_EQ(after.Height(), 1280);

  const auto tasks = DesignEvents("GameDataV3:Level_1:");
  for (const char* task : {"Foundation", "EyeMakeup_Right", "EyeMakeup_Left", "Lipstick", "Lenses"}) {
    SCOPED_TRACE(task);
    EXPECT_EQ(std::count(tasks.begin(), tasks.end(), std::string(task) + ":start"), 1);
    EXPECT_EQ(std::count(tasks.begin(), tasks.end(), std::string(task) + ":complete"), 1);
  }
  const std::vector<std::string> sections = {
      "Level_1:section_Foundation Applied:start",  "Level_1:section_Foundation Applied:complete",
      "Level_1:section_Eye Makeup Done:start",     "Level_1:section_Eye Makeup Done:step_1",
      "Level_1:section_Eye Makeup Done:complete",  "Level_1:section_Lipstick Applied:start",
      "Level_1:section_Lipstick Applied:complete",
  };
  EXPECT_EQ(DesignEvents("GameDataV3_Section:"), sections);

  for (const char* name : {"look_1_foundation", "look_2_eye_right", "look_3_eye_left", "look_4_lips"}) {
    const fs::path path = out.path() / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(path)) << name;
    EXPECT_EQ(ReadScreenshot(path.string()).Width(), 720) << name;
  }

  // The look on the face: the crease shade and the liner wing on both eyes (the left one the
  // mirror of the right), the coral upper lip, the foundation on the forehead.
  struct Point {
    const char* name;
    int x, y;
    bool (*changed)(Rgb was, Rgb now);
  };
  const Point points[] = {
      {"crease right", 450, 540, [](Rgb w, Rgb n) { return (n.b - n.g) - (w.b - w.g) >= 20; }},
      {"crease left", 270, 540, [](Rgb w, Rgb n) { return (n.b - n.g) - (w.b - w.g) >= 20; }},
      {"liner wing right", 540, 580,
       [](Rgb w, Rgb n) { return (w.r + w.g + w.b) - (n.r + n.g + n.b) >= 300; }},
      {"liner wing left", 180, 580,
       [](Rgb w, Rgb n) { return (w.r + w.g + w.b) - (n.r + n.g + n.b) >= 300; }},
      {"upper lip", 340, 770, [](Rgb w, Rgb n) { return n.r - w.r >= 15 && w.b - n.b >= 15; }},
      {"forehead", 360, 430, [](Rgb w, Rgb n) { return w.g - n.g >= 6 && w.b - n.b >= 8; }},
  };
  for (const Point& p : points) {
    Rgb was = Mean(before, p.x, p.y), now = Mean(after, p.x, p.y);
    EXPECT_TRUE(p.changed(was, now)) << p.name << " at (" << p.x << ", " << p.y << "): was (" << was.r << ", "
                                     << was.g << ", " << was.b << "), now (" << now.r << ", " << now.g << ", "
                                     << now.b << ")";
  }
  // Mirrored alike: the two eyes' samples agree closely.
  Rgb right = Mean(after, 450, 540), left = Mean(after, 270, 540);
  EXPECT_LE(std::abs(right.r - left.r) + std::abs(right.g - left.g) + std::abs(right.b - left.b), 30);
}

// In the A/B group with Skip: the right eye painted, the left eye is offered Skip; the rewarded
// advertisement watched to the end, the left eye shows the right eye's finished look mirrored and
// the level goes on to the lips. The left eye reports one start and one complete all the same.
TEST_F(LayeredFirstLevelTest, AGrantedSkipMakesUpTheLeftEyeAsTheMirrorOfTheRight) {
  const std::string still = (out.path() / "still.json").string();
  WriteText(still, R"([{"wait": 4.0}, {"press": "StartButton"}, {"wait": 6.5}])");
  Image before = Run(still, "before", true);
  Image after = Run(BW_SOURCE_DIR "/tests/data/scripts/first_level_skip.json", "skipped", true);
  ASSERT_EQ(after.Width(), 720);
  ASSERT_TRUE(fs::exists(out.path() / "skip_offered.png"));

  const auto tasks = DesignEvents("GameDataV3:Level_1:");
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "LeftEyeAutoCompleteMakeup_rwd"), 1);
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "EyeMakeup_Left:start"), 1);
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "EyeMakeup_Left:complete"), 1);
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "Lenses:complete"), 1) << "the level went on to the end";

  // The skipped eye carries the whole look: crease shade and liner wing, as the painted right eye.
  Rgb was = Mean(before, 270, 540), now = Mean(after, 270, 540);
  EXPECT_GE((now.b - now.g) - (was.b - was.g), 20)
      << "crease left: (" << now.r << ", " << now.g << ", " << now.b << ")";
  Rgb wing = Mean(after, 180, 580);
  EXPECT_LT(wing.r + wing.g + wing.b, 300)
      << "liner wing left: (" << wing.r << ", " << wing.g << ", " << wing.b << ")";
}

}  // namespace
}  // namespace bw::test
