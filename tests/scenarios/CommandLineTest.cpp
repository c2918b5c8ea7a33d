#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// A number past a double (or nesting past 256 levels) in any content file is a content error
// naming the file, never an abort; settings have their documented fallback.
TEST_F(CommandLineTest, OversizedNumbersAndDeepNestingInContentFilesAreContentErrors) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    int exitCode;
    const char* fragment;
  };
  const Case cases[] = {
      {"scene", "scenes/boot.json", R"({"name": "Boot", "objects": [{"name": "Boot", "rotation": 1e400}]})", 3,
       "scenes/boot.json: number out of range"},
      {"deep scene", "scenes/boot.json", R"({"name": "Boot", "objects": [{"name": "Boot", "position": )" + deep + "}]}", 3,
       "scenes/boot.json: nested deeper than 256 levels"},
      {"template", "templates/t.json", R"({"name": "T", "scale": [1e400, 1]})", 3, "templates/t.json: number out of range"},
      {"build list", "scenes/build.json", R"({"scenes": ["scenes/boot.json"], "version": 1e400})", 3,
       "scenes/build.json: number out of range"},
      {"settings", "config/settings.json", R"({"configTimeoutSeconds": 1e400})", 0, "config/settings.json: number out of range"},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteText(assets / "scenes/boot.json",
              R"({"name": "Boot", "objects": [{"name": "Boot"}, {"name": "T", "template": "templates/t.json"}]})");
    WriteText(assets / "templates/t.json", R"({"name": "T"})");
    WriteText(assets / c.file, c.text);
    auto args = Base();
    args.insert(args.end(), {"--frames", "5"});
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.fragment), std::string::npos) << c.what << ": " << run.output;
  }
}

// Mistakes on the command line are found before the first frame: nothing runs, nothing is written.
TEST_F(CommandLineTest, BadFoldersAndScriptStepsExitTwoBeforeTheFirstFrame) {
  WriteText(data / "not-a-folder", "x");
  WriteText(assets / "two_keys.json", R"([{"wait": 0.1, "expect": {"active": "NoSuchObject"}}])");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> fragments;
  };
  const auto fresh = data / "never-made";
  const Case cases[] = {
      {"missing --assets", {"--assets", (data / "nope").string()}, {"--assets", "no such folder"}},
      {"--assets is a file", {"--assets", (data / "not-a-folder").string()}, {"--assets", "not a folder"}},
      {"screenshot into a missing folder", {"--screenshot", (data / "nope/shot.png").string()}, {"--screenshot", "no folder"}},
      {"screenshot under a file", {"--screenshot", (data / "not-a-folder/shot.png").string()}, {"--screenshot"}},
      {"screenshot onto a folder", {"--screenshot", data.str()}, {"--screenshot"}},
      {"two steps in one object", {"--script", (assets / "two_keys.json").string()},
       {"two_keys.json: step 1", "\"wait\"", "\"expect\""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--assets", assets.str(), "--data-dir", fresh.string(), "--frames", "5"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.output;
    for (const auto& f : c.fragments) EXPECT_NE(run.output.find(f), std::string::npos) << c.what << ": " << run.output;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << c.what << ": the run went ahead";
  }
  // An unwritable folder is refused too, for those whose permissions are checked.
  if (geteuid() != 0) {
    std::filesystem::create_directories(data / "locked");
    std::filesystem::permissions(data / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto run = RunGame({"--headless", "--assets", assets.str(), "--data-dir", fresh.string(), "--screenshot",
                        (data / "locked/shot.png").string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("cannot be written"), std::string::npos) << run.output;
  }
}

// Whether process `pid` holds a flock on `file`, from /proc/locks ("1: FLOCK ADVISORY WRITE <pid>
// <major>:<minor>:<inode> 0 EOF").
bool HoldsFlock(pid_t pid, const std::filesystem::path& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  const std::string owner = " " + std::to_string(pid) + " ";
  while (std::getline(locks, line))
    if (line.find("FLOCK") != std::string::npos && line.find(owner) != std::string::npos &&
        line.find(inode) != std::string::npos)
      return true;
  return false;
}

// A second copy on the same data folder would overwrite the first one's progress: it is refused
// while the first runs, and a killed first copy leaves nothing that blocks the next start.
TEST_F(CommandLineTest, ASecondCopyOnTheSameDataFolderExitsTwo) {
  const std::string binary = GameBinary();
  const std::string assetsPath = assets.str(), dataPath = data.str();
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(binary.c_str(), binary.c_str(), "--headless", "--assets", assetsPath.c_str(), "--data-dir", dataPath.c_str(),
          "--frames", "1000000000", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until the first copy holds the lock (it may take long on a busy machine; no clock decides).
  // The kernel's lock table is read rather than tried: a probe that took the lock even for a moment
  // could make the first copy find it taken and leave.
  bool held = false;
  // Only a guard against a build that never locks; a slow machine passes long before it.
  for (int polls = 0; !held; ++polls) {
    ASSERT_LT(polls, 60000) << "the first copy never took the lock";
    held = HoldsFlock(first, data / "blushwork.lock");
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first copy ended early";
    if (!held) usleep(2000);
  }
  // A headless run goes as fast as it can; held still, the first copy keeps its lock as long as the
  // test needs it.
  kill(first, SIGSTOP);
  auto second = RunGame({"--headless", "--assets", assets.str(), "--data-dir", data.str(), "--frames", "5"});
  EXPECT_EQ(second.exitCode, 2) << second.output;
  EXPECT_NE(second.output.find("another copy of the game is already running"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find(data.str()), std::string::npos) << second.output;

  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  auto after = RunGame({"--headless", "--assets", assets.str(), "--data-dir", data.str(), "--frames", "5"});
  EXPECT_EQ(after.exitCode, 0) << "a killed copy leaves no lock behind: " << after.output;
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
