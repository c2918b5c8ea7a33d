// The first level, played by the real binary over the real content: a new player passes the
// start-up prompts, names herself and presses Start; the scripted session then spreads the
// foundation, paints the eye look layer by layer on the right eye and its mirror on the left, the
// lips' layers, presses Next through to the last task and collects each step's reward; the final
// frame shows each zone in the look's colours where the unpainted face showed skin, the analytics
// log has the step sections in order, the save has the rewards, and the framing zooms onto the eye
// being painted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/AnalyticsLog.h"
#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

class FirstLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  // Runs the game headless from the boot scene with a script, in a data folder of its own (kept
  // until the next run), and returns the last frame.
  Image Run(const std::string& script, const std::string& name) {
    data = std::make_unique<TempDir>();
    const std::string shot = (out / (name + ".png")).string();
    // The first level on its own: Start loads the DIY level otherwise.
    auto run = RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data->str(), "--script",
                        script, "--screenshot", shot});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Offline the seasonal lens previews cannot come from the image host (a placeholder address);
    // their shipped pictures stand in. Any other error line fails the run.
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

  // Design points inside each zone of the full face and what its makeup does to the skin there.
  static void ExpectEveryZonePainted(const Image& before, const Image& after) {
    using Check = std::function<bool(Rgb was, Rgb now)>;
    const Check warmer = [](Rgb w, Rgb n) { return w.g - n.g >= 6 && w.b - n.b >= 8; };       // foundation
    const Check plum = [](Rgb w, Rgb n) { return (n.b - n.g) - (w.b - w.g) >= 20; };           // crease shade
    const Check inked = [](Rgb w, Rgb n) { return (w.r + w.g + w.b) - (n.r + n.g + n.b) >= 300; };  // liner wing
    struct Zone {
      const char* name;
      int x, y;
      Check check;
    };
    const Check coral = [](Rgb w, Rgb n) { return n.r - w.r >= 15 && w.b - n.b >= 15; };        // lipstick
    const Zone zones[] = {
        {"foundation, forehead", 360, 430, warmer}, {"foundation, temple", 420, 460, warmer},
        {"crease left", 270, 540, plum},            {"crease right", 450, 540, plum},
        {"liner left wing", 180, 580, inked},       {"liner right wing", 540, 580, inked},
        {"upper lip", 340, 770, coral},
    };
    for (const Zone& z : zones) {
      Rgb was = Mean(before, z.x, z.y), now = Mean(after, z.x, z.y);
      EXPECT_TRUE(z.check(was, now)) << z.name << " at (" << z.x << ", " << z.y << ") is not painted: was (" << was.r
                                     << ", " << was.g << ", " << was.b << "), now (" << now.r << ", " << now.g << ", "
                                     << now.b << ")";
    }
  }

  // The "design" analytics events of the last run that belong to the step sections, in order.
  std::vector<std::string> SectionEvents() { return DesignEvents("GameDataV3_Section:"); }

  // The "design" analytics events of the last run that start with `prefix`, without it, in order.
  std::vector<std::string> DesignEvents(const std::string& prefix) {
    return bw::test::DesignEvents(data->path(), prefix);
  }

  // The level script cut after its n-th press of Next (and what follows it up to the next stroke or,
  // once the level has started, tap: the cut before the first press stops short of the dabs).
  std::string ScriptUpToNext(int n, const std::string& name) {
    auto text = ReadFileText(BW_SOURCE_DIR "/tests/data/scripts/first_level.json");
    EXPECT_TRUE(text.ok());
    Json steps = Json::parse(text.value());
    Json cut = Json::array();
    int presses = 0;
    bool started = false;
    for (const Json& step : steps) {
      if (presses == n && (step.contains("drag") || (started && step.contains("tap")))) break;
      cut.push_back(step);
      if (step.value("press", "") == "NextButton") ++presses;
      if (step.value("press", "") == "StartButton") started = true;
    }
    const std::string path = (out / (name + ".json")).string();
    WriteText(path, cut.dump());
    return path;
  }

  TempDir out;
  std::unique_ptr<TempDir> data;
};

TEST_F(FirstLevelTest, AScriptedSessionPaintsEveryZoneAndReachesTheLastTask) {
  // Before any paint: the level has started and the first tool has slid in (at the face's
  // middle, clear of every sampled point).
  Image before = Run(ScriptUpToNext(0, "still"), "before");
  // The script ends by pressing Next on the last task and expecting the button gone, so a task
  // that never opened Next fails the run.
  Image after = Run(BW_SOURCE_DIR "/tests/data/scripts/first_level.json", "after");
  ASSERT_EQ(before.Width(), 720);
  ASSERT_EQ(before.Height(), 1280);
  ASSERT_EQ(after.Width(), 720);
  ASSERT_EQ(after.Height(), 1280);

  ExpectEveryZonePainted(before, after);
  // The salon around the character is left alone (above the item menu, which holds the bottom 300
  // design pixels and shows other entries at the end).
  for (auto [x, y] : {std::pair{30, 200}, std::pair{700, 820}, std::pair{20, 950}}) {
    Rgb was = Mean(before, x, y), now = Mean(after, x, y);
    EXPECT_LE(std::abs(was.r - now.r) + std::abs(was.g - now.g) + std::abs(was.b - now.b), 3) << x << ", " << y;
  }

  // Each step reported its start, each sub-step but the last, and its completion, in play order.
  const std::vector<std::string> expected = {
      "Level_1:section_Foundation Applied:start", "Level_1:section_Foundation Applied:complete",
      "Level_1:section_Eye Makeup Done:start",    "Level_1:section_Eye Makeup Done:step_1",
      "Level_1:section_Eye Makeup Done:complete", "Level_1:section_Lipstick Applied:start",
      "Level_1:section_Lipstick Applied:complete",
  };
  EXPECT_EQ(SectionEvents(), expected);
  // Three rewards of 45..94 each were collected on top of a new player's 300.
  auto save = ReadFileText((data->path() / "TestingFile.txt").string());
  ASSERT_TRUE(save.ok()) << save.message();
  int cash = Json::parse(save.value()).value("CurrentCash", -1);
  EXPECT_GE(cash, 300 + 3 * 45);
  EXPECT_LE(cash, 300 + 3 * 94);
}

// One stroke a zone is enough: the committed session paints each zone of the first level (the
// foundation and every layer of the looks) with a single zig-zag drag (the tool moves with the
// finger), takes a picture of each zone right after its stroke beside the run's own screenshot,
// and reaches the last task; the last frame shows every zone painted.
TEST_F(FirstLevelTest, OneStrokeAZonePaintsTheWholeLevelAndPicturesEachZone) {
  // Before any paint: the level has started (the face is shown, the foundation task is on).
  Image before = Run(ScriptUpToNext(0, "still"), "before");
  Image after = Run(BW_SOURCE_DIR "/tests/data/scripts/one_stroke_per_zone.json", "one_stroke");
  ASSERT_EQ(after.Width(), 720);
  ExpectEveryZonePainted(before, after);
  const char* pictures[] = {"zone_1_foundation",       "zone_2_lid_right",      "zone_3_crease_right",
                            "zone_4_highlight_right",  "zone_5_liner_right",    "zone_6_lid_left",
                            "zone_7_crease_left",      "zone_8_highlight_left", "zone_9_liner_left",
                            "zone_10_lips_upper",      "zone_11_lips_lower",    "zone_12_lips_gloss"};
  for (const char* name : pictures) {
    const auto path = out / (std::string(name) + ".png");
    ASSERT_TRUE(std::filesystem::exists(path)) << name << " was not written beside the run's screenshot";
    Image shot = ReadScreenshot(path.string());
    ASSERT_EQ(shot.Width(), 720) << name;
    ASSERT_EQ(shot.Height(), 1280) << name;
  }
}

TEST_F(FirstLevelTest, TheFramingZoomsOntoTheEyeBeingPainted) {
  // Just after the foundation: the right eye's look is next, framed on that eye, closed. Where the
  // full face shows the skin beside the nose, the zoomed view shows the closed eye's lash line.
  Image full = Run(ScriptUpToNext(0, "start"), "start");
  Image zoomed = Run(ScriptUpToNext(1, "eye"), "eye");
  ASSERT_EQ(zoomed.Width(), 720);
  ASSERT_EQ(full.Width(), 720);
  auto dark = [](Rgb c) { return c.r + c.g + c.b < 240; };
  Rgb lashes = Mean(zoomed, 304, 632);
  EXPECT_TRUE(dark(lashes)) << "no lash line at (304, 632): (" << lashes.r << ", " << lashes.g << ", " << lashes.b
                            << ")";
  EXPECT_FALSE(dark(Mean(full, 304, 632)));
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

TEST_F(FirstLevelTest, GoingHomeAsksFirstThenReportsOneExitAndShowsTheMainMenu) {
  // Exit, No (stay), exit again, Yes: the script expects the panel to open and close, and the main
  // menu with its start button once the game scene has reloaded, the level gone.
  Run(BW_SOURCE_DIR "/tests/data/scripts/go_home.json", "home");
  EXPECT_EQ(DesignEvents("GameDataV3:"),
            (std::vector<std::string>{"eyeStyleSelect:WelcomePanel", "newUser", "StartButtonPressed",
                                      "Level_1:Foundation_Spots:start", "exit"}));
  EXPECT_EQ(SectionEvents(), (std::vector<std::string>{"Level_1:section_Foundation Applied:start"}))
      << "the level is not started again";
}

}  // namespace
}  // namespace bw::test
