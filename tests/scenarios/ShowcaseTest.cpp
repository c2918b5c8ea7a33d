// The showcase scene, run by the real binary over the real content: it opens headless, draws a
// full frame, and a scripted drag on its shade list scrolls the list and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

// Design-pixel regions of the showcase (top-left origin, as the picture is stored).
struct Region {
  int x0, y0, x1, y1;
};
constexpr Region kShadeList{60, 660, 660, 920};  // inside the list's viewport
constexpr Region kTopArea{0, 0, 720, 520};       // title, model, salon
constexpr Region kControls{40, 960, 680, 1250};  // slider, name field, button

class ShowcaseTest : public ::testing::Test {
 protected:
  // The real art, sound and showcase scene, under a build list that starts with the showcase
  // whatever order the game's own list has.
  void SetUp() override {
    ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
    const std::filesystem::path real = BW_SOURCE_DIR "/assets";
    for (const char* folder : {"art", "audio", "templates"}) std::filesystem::create_directory_symlink(real / folder, assets / folder);
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_symlink(real / "scenes/showcase.json", assets / "scenes/showcase.json");
    WriteText(assets / "scenes/build.json", R"({"scenes": ["scenes/showcase.json"]})");
  }

  // Runs the showcase headless for `frames` frames, with an optional script, and returns the
  // last frame.
  Image Run(long frames, const std::string& script = "") {
    std::vector<std::string> args = {"--headless", "--assets", assets.str(), "--data-dir", data.str(),
                                     "--frames", std::to_string(frames), "--screenshot", (out / "shot.png").string()};
    if (!script.empty()) {
      WriteText(out / "script.json", script);
      args.insert(args.end(), {"--script", (out / "script.json").string()});
    }
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadScreenshot(out / "shot.png");
  }

  // Pixels of a region that differ between two pictures of the same size.
  static long Differing(const Image& a, const Image& b, Region r) {
    long n = 0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) n += a.Row(y)[x] != b.Row(y)[x];
    return n;
  }

  static bool Near(uint32_t argb, uint32_t rgb) {
    for (int shift : {16, 8, 0})
      if (std::abs(int((argb >> shift) & 0xff) - int((rgb >> shift) & 0xff)) > 6) return false;
    return true;
  }
  // Whether a swatch of this colour shows anywhere down the list's swatch column.
  static bool SwatchColumnShows(const Image& frame, uint32_t rgb) {
    for (int y = kShadeList.y0; y < kShadeList.y1; ++y)
      if (Near(frame.Row(y)[102], rgb)) return true;
    return false;
  }

  TempDir assets, data, out;
};

TEST_F(ShowcaseTest, OpensHeadlessAndDrawsTheWholeFrame) {
  Image frame = Run(60);
  ASSERT_EQ(frame.Width(), 720);
  ASSERT_EQ(frame.Height(), 1280);
  // Not a flat test card: many colours, and the title's plum text at the top.
  long plumish = 0;
  for (int y = 20; y < 100; ++y)
    for (int x = 150; x < 570; ++x) {
      uint32_t p = frame.Row(y)[x];
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      plumish += r < 120 && g < 80 && b < 110;
    }
  EXPECT_GT(plumish, 2000) << "the title is not drawn";
}

TEST_F(ShowcaseTest, DraggingTheShadeListScrollsItAndLeavesTheRestAlone) {
  const long frames = 150;
  Image still = Run(frames);
  // Up by 220 design pixels over half a second, then let inertia and the ends settle.
  Image dragged = Run(frames, R"([{"wait": 0.3}, {"drag": [[360, 880], [360, 770], [360, 660]], "seconds": 0.5},
                                  {"wait": 1.0}])");
  ASSERT_EQ(still.Width(), dragged.Width());
  ASSERT_EQ(still.Height(), dragged.Height());

  const long listArea = long(kShadeList.x1 - kShadeList.x0) * (kShadeList.y1 - kShadeList.y0);
  EXPECT_GT(Differing(still, dragged, kShadeList), listArea / 10) << "the list did not move";
  EXPECT_EQ(Differing(still, dragged, kTopArea), 0);
  EXPECT_EQ(Differing(still, dragged, kControls), 0);

  // The list moved up: shades from below the fold now show in the swatch column, and the
  // first shade has left its place.
  EXPECT_TRUE(SwatchColumnShows(dragged, 0xD72D4B) || SwatchColumnShows(dragged, 0x4F8FE0))
      << "no shade from further down the list came into view";
  EXPECT_TRUE(SwatchColumnShows(still, 0xF48FB1));
  EXPECT_FALSE(SwatchColumnShows(still, 0xD72D4B));
  EXPECT_FALSE(Near(dragged.Row(694)[102], 0xF48FB1)) << "Rose Petal is still first";

  // A drag of the same length on the salon above the panel moves nothing.
  Image elsewhere = Run(frames, R"([{"wait": 0.3}, {"drag": [[360, 420], [360, 310], [360, 200]], "seconds": 0.5},
                                    {"wait": 1.0}])");
  EXPECT_EQ(Differing(still, elsewhere, kShadeList), 0);
}

TEST_F(ShowcaseTest, TypingANameAndSlidingTheIntensityChangeOnlyTheirWidgets) {
  constexpr Region kSlider{40, 995, 680, 1045};
  constexpr Region kField{50, 1055, 670, 1120};
  const long frames = 60;
  Image still = Run(frames);
  Image typed = Run(frames, R"([{"wait": 0.1}, {"tap": [360, 1088]}, {"type": "Sunset glam"}, {"wait": 0.1}])");
  EXPECT_GT(Differing(still, typed, kField), 500) << "the name field shows no typing";
  EXPECT_EQ(Differing(still, typed, kSlider), 0);
  EXPECT_EQ(Differing(still, typed, kShadeList), 0);

  // The handle follows the finger to the right end: the pink fill reaches past where it was.
  Image slid = Run(frames, R"([{"wait": 0.1}, {"drag": [[448, 1020], [640, 1020]], "seconds": 0.3}, {"wait": 0.1}])");
  EXPECT_GT(Differing(still, slid, kSlider), 500) << "the slider did not follow the drag";
  EXPECT_EQ(Differing(still, slid, kField), 0);
  EXPECT_FALSE(Near(still.Row(1020)[560], 0xFF5C9A)) << "before: the track is empty here";
  EXPECT_TRUE(Near(slid.Row(1020)[560], 0xFF5C9A)) << "after: the fill covers it";
}

TEST_F(ShowcaseTest, ARunReplaysToTheSamePixels) {
  const std::string script = R"([{"drag": [[360, 880], [360, 700]], "seconds": 0.3}, {"wait": 0.2}])";
  Image a = Run(60, script);
  Image b = Run(60, script);
  ASSERT_EQ(a.Width(), 720);
  EXPECT_EQ(Differing(a, b, {0, 0, 720, 1280}), 0);
}

}  // namespace
}  // namespace bw::test
