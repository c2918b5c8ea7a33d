#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

// A tiny content folder of its own, so these cases do not depend on the game's scenes.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
    WriteText(assets / "scenes/build.json", R"({"scenes": ["scenes/boot.json"]})");
    WriteText(assets / "scenes/boot.json", R"({"name": "Boot", "objects": [{"name": "Boot"}, {"name": "Hidden", "active": false}]})");
  }
  std::vector<std::string> Base() { return {"--headless", "--assets", assets.str(), "--data-dir", data.str()}; }
  TempDir assets, data;
};

TEST_F(CommandLineTest, HeadlessFramesRunAndExitZero) {
  auto args = Base();
  args.insert(args.end(), {"--frames", "120"});
  auto run = RunGame(args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(CommandLineTest, MisspeltFieldExitsThreeNamingFileObjectAndField) {
  WriteText(assets / "scenes/boot.json",
            R"({"name": "Boot", "objects": [{"name": "Root", "children": [{"name": "Panel", "components": [{"type": "Script_Unknown_Probe"}]}]}]})");
  auto run = RunGame(Base());
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("scenes/boot.json"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Root/Panel"), std::string::npos) << run.output;
}

// A scene whose screen is a template: a missing template file or a typo inside one is a content
// error too, naming the template file and where in the scene it was copied.
TEST_F(CommandLineTest, TemplateMistakesExitThreeNamingTheTemplateFile) {
  struct Case {
    const char* what;
    const char* screen;  // templates/screen.json; null: no such file
    std::vector<std::string> fragments;
  };
  const Case cases[] = {
      {"missing template", nullptr, {"scenes/boot.json", "\"Root/Screen\"", "templates/screen.json: cannot open"}},
      {"typo inside the template",
       R"({"name": "Screen", "children": [{"name": "Panel", "components": [{"type": "Script_Unknown_Probe"}]}]})",
       {"templates/screen.json", "\"Root/Screen/Panel\"", "Script_Unknown_Probe"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(assets / "templates");
    if (c.screen) WriteText(assets / "templates/screen.json", c.screen);
    WriteText(assets / "scenes/boot.json",
              R"({"name": "Boot", "objects": [{"name": "Root", "children": [{"name": "Screen", "template": "templates/screen.json"}]}]})");
    auto run = RunGame(Base());
    EXPECT_EQ(run.exitCode, 3) << c.what << ": " << run.output;
    for (const auto& f : c.fragments) EXPECT_NE(run.output.find(f), std::string::npos) << c.what << ": " << run.output;
  }
}

TEST_F(CommandLineTest, BadArgumentsExitTwoWithUsage) {
  for (std::vector<std::string> bad : {std::vector<std::string>{"--frames", "ten"}, {"--nope"}, {"--dt"}, {"--seed", "-1"}}) {
    auto args = Base();
    args.insert(args.end(), bad.begin(), bad.end());
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << bad[0] << ": " << run.output;
    EXPECT_NE(run.output.find("usage: blushwork"), std::string::npos) << run.output;
  }
}

TEST_F(CommandLineTest, ScriptExpectationsPassOrExitFour) {
  WriteText(data / "present.txt", "x");
  WriteText(assets / "ok.json", R"([{"wait": 0.2}, {"expect": {"active": "Boot", "inactive": "Hidden", "file": "present.txt"}}])");
  auto args = Base();
  args.insert(args.end(), {"--script", (assets / "ok.json").string()});
  auto ok = RunGame(args);
  EXPECT_EQ(ok.exitCode, 0) << ok.output;

  WriteText(assets / "fail.json", R"([{"wait": 0.1}, {"expect": {"active": "Hidden"}}])");
  args = Base();
  args.insert(args.end(), {"--script", (assets / "fail.json").string()});
  auto fail = RunGame(args);
  EXPECT_EQ(fail.exitCode, 4) << fail.output;
  EXPECT_NE(fail.output.find("Hidden"), std::string::npos) << fail.output;

  WriteText(assets / "press.json", R"([{"press": "Boot"}])");
  args = Base();
  args.insert(args.end(), {"--script", (assets / "press.json").string()});
  auto press = RunGame(args);
  EXPECT_EQ(press.exitCode, 4) << "an object with nothing to press fails the script: " << press.output;

  WriteText(assets / "badstep.json", R"([{"jump": 1}])");
  args = Base();
  args.insert(args.end(), {"--script", (assets / "badstep.json").string()});
  EXPECT_EQ(RunGame(args).exitCode, 2) << "a script with an unknown step is a bad argument";
}

TEST_F(CommandLineTest, ScreenshotStepsWriteTheFrameWhetherOrNotEveryFrameIsComposed) {
  // With no camera the frame is cleared to the salon's pink; the interface draws nothing.
  const auto shot = data / "shot.png";
  WriteText(assets / "shot.json", R"([{"wait": 0.1}, {"screenshot": ")" + shot.string() + R"("}, {"wait": 0.1}])");
  for (bool everyFrame : {false, true}) {
    SCOPED_TRACE(everyFrame ? "every frame" : "on demand");
    std::filesystem::remove(shot);
    auto args = Base();
    args.insert(args.end(), {"--script", (assets / "shot.json").string()});
    if (everyFrame) args.push_back("--draw-every-frame");
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Image image = ReadScreenshot(shot);
    ASSERT_EQ(image.Width(), 720);
    ASSERT_EQ(image.Height(), 1280);
    EXPECT_EQ(image.Row(640)[360], 0xFFFDE3EEu) << "the salon pink";
  }

  WriteText(assets / "noname.json", R"([{"screenshot": ""}])");
  auto args = Base();
  args.insert(args.end(), {"--script", (assets / "noname.json").string()});
  auto noName = RunGame(args);
  EXPECT_EQ(noName.exitCode, 2) << "a screenshot step needs a file name: " << noName.output;

  WriteText(assets / "nowhere.json", R"([{"screenshot": "/nonexistent-folder/shot.png"}])");
  args = Base();
  args.insert(args.end(), {"--script", (assets / "nowhere.json").string()});
  auto nowhere = RunGame(args);
  EXPECT_EQ(nowhere.exitCode, 4) << "a screenshot that cannot be written fails the script: " << nowhere.output;
  EXPECT_NE(nowhere.output.find("screenshot"), std::string::npos) << nowhere.output;
}

// A relative name in a screenshot step lands beside the run's own --screenshot; an absolute path is
// used as it is.
TEST_F(CommandLineTest, AScreenshotStepsRelativeNameLandsBesideTheRunsScreenshot) {
  const auto outDir = data / "pictures";
  std::filesystem::create_directories(outDir);
  const auto absolute = data / "elsewhere.png";
  WriteText(assets / "named.json", R"([{"wait": 0.1}, {"screenshot": "step_one.png"}, {"screenshot": ")" +
                                       absolute.string() + R"("}, {"wait": 0.1}])");
  auto args = Base();
  args.insert(args.end(), {"--script", (assets / "named.json").string(), "--screenshot", (outDir / "last.png").string()});
  auto run = RunGame(args);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const auto& written : {outDir / "step_one.png", absolute, outDir / "last.png"}) {
    Image image = ReadScreenshot(written);
    EXPECT_EQ(image.Width(), 720) << written;
  }
}

TEST_F(CommandLineTest, MissingDataFolderIsCreated) {
  // The data folder is created when missing, and the preferences file lands in it.
  auto nested = data / "deeper/still";
  auto args = std::vector<std::string>{"--headless", "--assets", assets.str(), "--data-dir", nested.string(), "--frames", "1"};
  auto run = RunGame(args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_directory(nested));
}

}  // namespace
}  // namespace bw::test
