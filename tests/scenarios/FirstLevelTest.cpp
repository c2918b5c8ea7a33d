// The first level, played by the real binary over the real content: the game starts straight into
// it, a scripted session paints every zone with its tool and presses Next through to the last task,
// and the final frame shows each zone in its makeup colour where the unpainted face showed skin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../support/RunGame.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class FirstLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  // Runs the game headless from the boot scene with a script and returns the last frame.
  Image Run(const std::string& script, const std::string& name) {
    TempDir data;
    const std::string shot = (out / (name + ".png")).string();
    auto run = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                        script, "--screenshot", shot});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    auto bytes = ReadFileBytes(shot);
    if (!bytes) {
      ADD_FAILURE() << "no screenshot: " << bytes.message();
      return {};
    }
    auto image = DecodeImage(bytes.value());
    if (!image) {
      ADD_FAILURE() << "screenshot does not decode: " << image.message();
      return {};
    }
    return std::move(image.value());
  }

  // Mean colour of the 7 x 7 design pixels around (x, y), top-left origin.
  static Rgb Mean(const Image& frame, int x, int y) {
    Rgb sum;
    int n = 0;
    for (int yy = y - 3; yy <= y + 3; ++yy)
      for (int xx = x - 3; xx <= x + 3; ++xx) {
        uint32_t p = frame.Row(yy)[xx];
        sum.r += (p >> 16) & 0xff;
        sum.g += (p >> 8) & 0xff;
        sum.b += p & 0xff;
        ++n;
      }
    return {sum.r / n, sum.g / n, sum.b / n};
  }

  TempDir out;
};

TEST_F(FirstLevelTest, AScriptedSessionPaintsEveryZoneAndReachesTheLastTask) {
  // Before any paint: the level has started and the first tool has slid in (at the face's
  // middle, clear of every sampled point).
  const std::string still = (out / "still.json").string();
  WriteText(still, R"([{"wait": 3.0}])");
  Image before = Run(still, "before");
  // The script ends by pressing Next on the last task and expecting the button gone, so a task
  // that never opened Next fails the run.
  Image after = Run(BW_SOURCE_DIR "/tests/data/scripts/first_level.json", "after");
  ASSERT_EQ(before.Width(), 720);
  ASSERT_EQ(before.Height(), 1280);
  ASSERT_EQ(after.Width(), 720);
  ASSERT_EQ(after.Height(), 1280);

  // Design points inside each zone and what its colour does to the skin there.
  using Check = std::function<bool(Rgb was, Rgb now)>;
  const Check warmer = [](Rgb w, Rgb n) { return w.g - n.g >= 6 && w.b - n.b >= 8; };       // foundation
  const Check rosier = [](Rgb w, Rgb n) { return (n.r - n.g) - (w.r - w.g) >= 40; };         // blush, lipstick
  const Check lilac = [](Rgb w, Rgb n) { return (n.b - n.g) - (w.b - w.g) >= 30; };          // eyeshadow
  const Check inked = [](Rgb w, Rgb n) { return (w.r + w.g + w.b) - (n.r + n.g + n.b) >= 300; };  // liner wing
  struct Zone {
    const char* name;
    int x, y;
    Check check;
  };
  const Zone zones[] = {
      {"foundation, forehead", 360, 430, warmer}, {"foundation, temple", 420, 460, warmer},
      {"blush left", 226, 714, rosier},           {"blush right", 494, 714, rosier},
      {"lid left", 251, 528, lilac},              {"lid right", 469, 528, lilac},
      {"liner left wing", 170, 575, inked},       {"liner right wing", 550, 575, inked},
      {"upper lip", 340, 768, rosier},            {"lower lip", 360, 808, rosier},
  };
  for (const Zone& z : zones) {
    Rgb was = Mean(before, z.x, z.y), now = Mean(after, z.x, z.y);
    EXPECT_TRUE(z.check(was, now)) << z.name << " at (" << z.x << ", " << z.y << ") is not painted: was (" << was.r
                                   << ", " << was.g << ", " << was.b << "), now (" << now.r << ", " << now.g << ", "
                                   << now.b << ")";
  }
  // The salon around the character is left alone.
  for (auto [x, y] : {std::pair{30, 200}, std::pair{690, 1000}, std::pair{40, 1240}}) {
    Rgb was = Mean(before, x, y), now = Mean(after, x, y);
    EXPECT_LE(std::abs(was.r - now.r) + std::abs(was.g - now.g) + std::abs(was.b - now.b), 3) << x << ", " << y;
  }
}

}  // namespace
}  // namespace bw::test
