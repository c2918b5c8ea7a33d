// Undo, the symmetry brush and the zoom lens, played by the real binary over the real first level.
// Each session is a committed script (tests/data/scripts/) whose screenshots are read back here at
// points where the strokes land; the pictures stay in the test's temporary folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"

namespace bw::test {
namespace {

class PaintingFeelScenario : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  // Runs the first level headless with a script; the shots land beside the final screenshot.
  void Run(const std::string& script) {
    auto run = RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets",
                        "--data-dir", data.str(), "--script", std::string(BW_SOURCE_DIR) + "/tests/data/scripts/" + script,
                        "--screenshot", (out.path() / "last.png").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  Image Shot(const std::string& name) { return ReadScreenshot(out.path() / (name + ".png")); }

  TempDir data;
  TempDir out;
};

// The crease of the right eye painted in two strokes; a tap on undo takes back the second, a hold
// wipes the zone back to bare skin, and a tap brings the wiped paint back.
TEST_F(PaintingFeelScenario, UndoTakesBackAStrokeAndAHoldWipesTheZone) {
  Run("undo_and_wipe.json");
  const Image fresh = Shot("undo_fresh"), two = Shot("undo_two_strokes"), one = Shot("undo_one_stroke_back"),
              wiped = Shot("undo_wiped"), back = Shot("undo_wipe_taken_back");
  struct Spot {
    const char* what;
    int x, y;
    bool firstStroke;  // painted by the first stroke (else by the second only)
  };
  for (Spot s : {Spot{"first stroke", 260, 500, true}, Spot{"first stroke", 360, 470, true},
                 Spot{"second stroke", 250, 540, false}}) {
    const Rgb bare = Mean(fresh, s.x, s.y);
    ASSERT_GT(Distance(Mean(two, s.x, s.y), bare), 90) << s.what << ": the crease colour shows";
    if (s.firstStroke)
      EXPECT_LE(Distance(Mean(one, s.x, s.y), Mean(two, s.x, s.y)), 3) << s.what << " kept by the undo";
    else
      EXPECT_LT(Distance(Mean(one, s.x, s.y), bare) * 3, Distance(Mean(two, s.x, s.y), bare))
          << s.what << " taken back";
    EXPECT_LE(Distance(Mean(wiped, s.x, s.y), bare), 3) << s.what << ": wiped to bare skin";
    EXPECT_LE(Distance(Mean(back, s.x, s.y), Mean(one, s.x, s.y)), 3) << s.what << ": the wipe taken back";
  }
}


// The symmetry brush turned on for the right eye: the crease painted on the right shows on the left
// eye in the same shot, and after the right eye's last layer the level goes straight on to the lips
// with both eyes made up alike (no painting, no Skip for the left eye).
TEST_F(PaintingFeelScenario, TheSymmetryBrushMakesUpBothEyesFromTheRightEyesStrokes) {
  Run("symmetry_brush.json");
  const Image lid = Shot("symmetry_2_lid_right"), crease = Shot("symmetry_3_crease_right");
  for (auto [x, y] : {std::pair{60, 480}, std::pair{110, 500}})
    EXPECT_GT(Distance(Mean(crease, x, y), Mean(lid, x, y)), 60)
        << "the left eye's crease at (" << x << ", " << y << ") appears while the right one is painted";
  const Image both = Shot("symmetry_both_eyes");
  const Rgb skin = Mean(both, 60, 200);
  // Points on the right eye's look and their mirrors through the face's middle (x = 360).
  for (auto [x, y] : {std::pair{130, 175}, std::pair{250, 200}, std::pair{200, 150}, std::pair{100, 230}}) {
    const Rgb left = Mean(both, x, y), right = Mean(both, 720 - x, y);
    EXPECT_GT(Distance(left, skin), 60) << "(" << x << ", " << y << ") is made up";
    EXPECT_LE(Distance(left, right), 24) << "(" << x << ", " << y << ") matches its mirror";
  }
}

// The zoom lens, turned on in the settings of a new player's game: painting the liner shows the
// magnifier (its white rim) beside the stroke; after a restart the setting holds; a game where it
// was never turned on paints the same stroke without it.
TEST_F(PaintingFeelScenario, TheZoomLensShowsWhileLiningOnceTurnedOnAndAfterARestart) {
  const auto rim = [](const Image& frame) {
    int n = 0;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) n += (frame.Row(y)[x] & 0xFFFFFF) == 0xFFFFFF;
    return n;
  };
  Run("zoom_lens.json");
  const int on = rim(Shot("lens_liner"));
  Run("zoom_lens_after_restart.json");  // the same data folder: a restart
  const int afterRestart = rim(Shot("lens_liner_after_restart"));
  TempDir fresh;
  auto run = RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets",
                      "--data-dir", fresh.str(), "--script",
                      std::string(BW_SOURCE_DIR) + "/tests/data/scripts/zoom_lens_default_off.json", "--screenshot",
                      (out.path() / "last_default.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int off = rim(Shot("lens_liner_default"));
  // The rim is about 264 x 264 less the 240 x 240 picture: some 10 000 white pixels.
  EXPECT_GT(on - off, 6000) << "on: " << on << ", off: " << off;
  EXPECT_GT(afterRestart - off, 6000) << "after the restart: " << afterRestart << ", off: " << off;
}

}  // namespace
}  // namespace bw::test
