// A headless run composes only the frames something reads. The first level played twice, once
// composing every frame and once on demand, must be the same game: the same files in the data
// folder byte for byte (analytics lines with the painted steps, the save with the rewards,
// preferences), and the same pixels in a screenshot taken mid-level, while the framing zooms onto
// the eye being painted, and in the last frame. The README's example script is this file's
// neighbour and must run as the README says.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

namespace fs = std::filesystem;

struct Played {
  std::map<std::string, std::string> files;  // data folder: name -> bytes
  Image middle, last;
};

class HeadlessComposingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  // The first level's script with a screenshot step after the n-th press of Next.
  std::string ScriptWithShotAfterNext(int n, const fs::path& shot) {
    Json steps = Json::parse(ReadText(BW_SOURCE_DIR "/tests/data/scripts/first_level.json"));
    Json out = Json::array();
    int presses = 0;
    for (const Json& step : steps) {
      out.push_back(step);
      if (step.value("press", "") == "NextButton" && ++presses == n) out.push_back(Json{{"screenshot", shot.string()}});
    }
    EXPECT_EQ(presses, 13) << "the first level's script changed shape";
    const fs::path path = out_ / ("level-" + std::to_string(n) + ".json");
    WriteText(path, out.dump());
    return path.string();
  }

  Played Play(const std::string& script, const std::string& name, const std::vector<std::string>& extra) {
    TempDir data;
    const fs::path last = out_ / (name + "-last.png");
    std::vector<std::string> args = {"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(),
                                      "--script", script, "--screenshot", last.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Played p;
    for (const auto& entry : fs::directory_iterator(data.path()))
      if (entry.is_regular_file()) p.files[entry.path().filename().string()] = ReadText(entry.path());
    p.middle = ReadScreenshot(out_ / "middle.png");
    p.last = ReadScreenshot(last);
    fs::remove(out_ / "middle.png");
    return p;
  }

  static bool SamePixels(const Image& a, const Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() == 0) return false;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Row(y)[x] != b.Row(y)[x]) return false;
    return true;
  }

  TempDir out_;
};

TEST_F(HeadlessComposingTest, TheFirstLevelPlaysAndLooksTheSameWhetherOrNotEveryFrameIsComposed) {
  // After the fourth Next the liner task starts and the camera blends onto the left eye: the shot
  // lands mid-zoom, where art is drawn at scales it was never drawn at before.
  const std::string script = ScriptWithShotAfterNext(4, out_ / "middle.png");
  Played lazy = Play(script, "lazy", {});
  Played every = Play(script, "every", {"--draw-every-frame"});

  ASSERT_TRUE(lazy.files.count("analytics.jsonl")) << "no analytics log";
  ASSERT_TRUE(lazy.files.count("TestingFile.txt")) << "no save";
  EXPECT_NE(lazy.files["analytics.jsonl"].find("Level_1:section_Lipstick Applied:complete"), std::string::npos)
      << "the level was not played through";
  std::vector<std::string> lazyNames, everyNames;
  for (const auto& [name, bytes] : lazy.files) lazyNames.push_back(name);
  for (const auto& [name, bytes] : every.files) everyNames.push_back(name);
  EXPECT_EQ(lazyNames, everyNames);
  for (const auto& [name, bytes] : lazy.files) EXPECT_EQ(bytes, every.files[name]) << name << " differs";

  EXPECT_TRUE(SamePixels(lazy.middle, every.middle)) << "the mid-level screenshots differ";
  EXPECT_TRUE(SamePixels(lazy.last, every.last)) << "the last frames differ";
}

TEST_F(HeadlessComposingTest, TheReadmeExampleScriptIsTheReadmesAndRunsToTheEnd) {
  const std::string example = ReadText(BW_SOURCE_DIR "/tests/data/scripts/readme_example.json");
  ASSERT_FALSE(example.empty());
  EXPECT_NE(ReadText(BW_SOURCE_DIR "/README.md").find("```json\n" + example + "```\n"), std::string::npos)
      << "README.md must show tests/data/scripts/readme_example.json exactly, in a json block";

  TempDir data;
  auto run = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                      BW_SOURCE_DIR "/tests/data/scripts/readme_example.json"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace bw::test
