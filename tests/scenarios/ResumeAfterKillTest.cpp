// A level in progress survives a kill, with the real game: a session plays part of a level and is
// killed (SIGKILL) after a finished zone; the next start offers to continue, Continue brings the
// level back at the task where it stopped with every painted mask as it was, and the player plays
// on. The first level and the DIY level (the DIY one is played to its photo, which clears what was
// kept). A resume file that cannot be used is set aside and never costs the save; New forgets it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/JsonHelper.h"
#include "game/persistence/LevelResume_Record.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;
using ResumeRecord = game::LevelResume_Record;

const std::string kResumeAssets = BW_SOURCE_DIR "/assets";
const std::string kResumeScripts = BW_TEST_DATA "/scripts/";

// A player who has been here before (prompts and consent answered, name saved).
void ResumeReturningPlayer(const fs::path& data) {
  WriteText(data / "prefs.json", R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1,
    "ConsentLibrary_Personalised": 1, "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE",
    "IsPlayerNameSaved_pref": 1, "OneTimePref": 1, "configPref": "0"})");
  WriteText(data / "TestingFile.txt", R"({"PlayerName": "Mia", "CurrentCash": 300})");
}

std::optional<ResumeRecord> KeptLevel(const fs::path& data) {
  auto read = game::ReadLevelResume(data / ResumeRecord::FileName);
  if (!read) {
    ADD_FAILURE() << "the kept level does not read: " << read.message();
    return std::nullopt;
  }
  return read.value();
}

// The decoded mask pixels of a record, by root and path.
std::map<std::string, std::vector<uint8_t>> MaskPixels(const ResumeRecord& record) {
  std::map<std::string, std::vector<uint8_t>> masks;
  for (const auto& mask : record.Masks) {
    auto pixels = game::DecodeMaskPixels(mask.pixels, size_t(mask.width) * size_t(mask.height));
    EXPECT_TRUE(pixels.ok()) << mask.path;
    if (pixels) masks[mask.root + ":" + mask.path] = std::move(pixels).value();
  }
  return masks;
}

int PaintedPixels(const std::vector<uint8_t>& mask) {
  int n = 0;
  for (uint8_t v : mask) n += v > 0;
  return n;
}

// Share of the pixels in the rectangle [left, right) x [top, bottom) whose colour differs by more
// than 24 in some channel.
double DifferingShare(const Image& a, const Image& b, int left, int top, int right, int bottom) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() == 0) return 1;
  long differing = 0, all = 0;
  for (int y = top; y < bottom && y < a.Height(); ++y)
    for (int x = left; x < right && x < a.Width(); ++x, ++all) {
      uint32_t p = a.Row(y)[x], q = b.Row(y)[x];
      for (int shift : {0, 8, 16})
        if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 24) {
          ++differing;
          break;
        }
    }
  return all ? double(differing) / double(all) : 1;
}

class ResumeAfterKillTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  std::vector<std::string> Args(const std::vector<std::string>& level, const std::string& script,
                                const std::string& shot) const {
    std::vector<std::string> args{"--headless", "--assets", kResumeAssets, "--data-dir", data.str(), "--script",
                                  kResumeScripts + script, "--screenshot", (out.path() / shot).string()};
    args.insert(args.end(), level.begin(), level.end());
    return args;
  }

  // Plays the session until the kept level names task `task` and the picture `ready` (taken by the
  // session after that moment, or "" for none) is written, then kills the game. Returns what was kept.
  std::optional<ResumeRecord> PlayAndKill(const std::vector<std::string>& level, const std::string& script,
                                          const std::string& task, const std::string& ready) {
    // The frame count keeps the game running past its script's end (no limit of a scripted run), so
    // however late this process looks, the game is still there to be killed.
    std::vector<std::string> args = Args(level, script, "killed_last.png");
    args.insert(args.end(), {"--frames", "1000000000"});
    auto game = StartGame(args, out.path() / "killed_output.txt");
    const fs::path kept = data.path() / ResumeRecord::FileName;
    bool ended = false;
    while (!ended) {
      if (fs::exists(kept) && (ready.empty() || fs::exists(out.path() / ready))) {
        auto record = game::ReadLevelResume(kept);
        if (record.ok() && record.value() && record.value()->Tasks[size_t(record.value()->TaskIndex)] == task) break;
      }
      int status;
      ended = waitpid(game.pid, &status, WNOHANG) == game.pid;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended) {
      game.copier->join();
      const std::string output = ReadText(game.output);
      ADD_FAILURE() << "the session ended before it was killed at \"" << task << "\"; its output ends:\n"
                    << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
      return std::nullopt;
    }
    kill(game.pid, SIGKILL);
    EXPECT_EQ(WaitGame(game), -SIGKILL);
    return KeptLevel(data.path());
  }

  GameRun Continue(const std::vector<std::string>& level, const std::string& script) {
    GameRun run = RunGame(Args(level, script, "continued_last.png"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Offline the seasonal lens previews cannot come from the image host; any other error fails.
    for (size_t at = 0; at < run.output.size();) {
      size_t end = std::min(run.output.find('\n', at), run.output.size());
      std::string line = run.output.substr(at, end - at);
      if (line.find("error:") != std::string::npos && line.find("Error downloading image: ") == std::string::npos)
        ADD_FAILURE() << line;
      at = end + 1;
    }
    return run;
  }

  TempDir data;
  TempDir out;
};

TEST_F(ResumeAfterKillTest, TheFirstLevelContinuesAtTheLeftEyeWithTheRightEyeAsPainted) {
  const std::vector<std::string> level{"--level", "templates/level_01.json"};
  auto killed = PlayAndKill(level, "resume_first_level_killed.json", "Eye_Left", "resume_before_kill.png");
  ASSERT_TRUE(killed.has_value());
  EXPECT_EQ(killed->LevelName, "Level_01");
  EXPECT_EQ(killed->LevelTemplate, "templates/level_01.json");
  auto before = MaskPixels(*killed);
  // The foundation and the right eye's layers, painted.
  ASSERT_GE(before.size(), 2u);
  for (const auto& [path, pixels] : before) EXPECT_GT(PaintedPixels(pixels), 0) << path << " kept unpainted";

  GameRun run = Continue(level, "resume_first_level_continue.json");
  EXPECT_NE(run.output.find("[resume] Level_01 is back at task " + std::to_string(killed->TaskIndex)), std::string::npos)
      << run.output;

  // The continued run kept the level again after the left eye: the right eye's masks in it are the
  // ones the killed run kept, pixel for pixel, and the left eye's were added.
  auto again = KeptLevel(data.path());
  ASSERT_TRUE(again.has_value());
  EXPECT_GT(again->TaskIndex, killed->TaskIndex);
  auto after = MaskPixels(*again);
  EXPECT_GT(after.size(), before.size());
  for (const auto& [path, pixels] : before) {
    auto it = after.find(path);
    ASSERT_NE(it, after.end()) << path << " is gone";
    EXPECT_TRUE(it->second == pixels) << path << " came back changed";
  }

  // What the player sees at the left eye is what she saw before the kill: the painted right eye at
  // the frame's right, the foundation, the step bar (the tool and the Next button move with time, the
  // advertisement banner comes and goes: they are left out).
  Image seen = ReadScreenshot(out.path() / "resume_before_kill.png");
  Image back = ReadScreenshot(out.path() / "resume_continued.png");
  struct Area {
    const char* what;
    int left, top, right, bottom;
  };
  for (Area a : {Area{"the right eye", 560, 380, 720, 680}, Area{"the forehead and brow", 0, 150, 720, 420},
                 Area{"the step bar", 140, 20, 580, 140}, Area{"cheek and lips", 0, 760, 540, 1000}})
    EXPECT_LT(DifferingShare(seen, back, a.left, a.top, a.right, a.bottom), 0.01) << a.what;
}

TEST_F(ResumeAfterKillTest, TheDiyLevelContinuesOnTheLipsAndItsPhotoClearsWhatWasKept) {
  ResumeReturningPlayer(data.path());
  // The same look played without a kill, for the finished picture.
  TempDir whole;
  ResumeReturningPlayer(whole.path());
  GameRun reference = RunGame({"--headless", "--assets", kResumeAssets, "--data-dir", whole.str(), "--script",
                               kResumeScripts + "diy_level_cut_crease.json", "--screenshot",
                               (whole.path() / "last.png").string()});
  ASSERT_EQ(reference.exitCode, 0) << reference.output;

  auto killed = PlayAndKill({}, "resume_diy_killed.json", "Lips", "");
  ASSERT_TRUE(killed.has_value());
  EXPECT_EQ(killed->Route, "start");
  EXPECT_GE(killed->EyeStyleID, 0) << "the picked eye style is kept";
  EXPECT_GE(killed->LipStyleID, 0) << "the picked lip style is kept";
  EXPECT_TRUE(killed->EyeMirrorMade);

  GameRun run = Continue({}, "resume_diy_continue.json");
  EXPECT_NE(run.output.find("[resume] DIY_Level is back at task " + std::to_string(killed->TaskIndex) + " "),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("; 0 no longer there)"), std::string::npos) << "everything kept came back:\n" << run.output;
  // Both eyes as painted before the kill, the lips painted after it: the face as in the whole run.
  Image whole_look = ReadScreenshot(whole.path() / "cut_crease_finished.png");
  Image resumed_look = ReadScreenshot(out.path() / "cut_crease_finished.png");
  EXPECT_LT(DifferingShare(whole_look, resumed_look, 0, 200, whole_look.Width(), 950), 0.01);
  // The photo recorded the look: nothing is left to continue, and the look is in the save.
  EXPECT_FALSE(fs::exists(data.path() / ResumeRecord::FileName));
  EXPECT_TRUE(fs::exists(data.path() / "DIY_0_Thumbnail.png"));
}

TEST_F(ResumeAfterKillTest, NewForgetsTheKeptLevelAndAnUnusableOneIsSetAside) {
  struct Case {
    const char* what;
    std::string kept;  // the resume file's text ("" : a real one from a killed DIY session)
    bool offered;
    const char* script;
  };
  const Case cases[] = {
      {"New is pressed", "", true, "resume_new.json"},
      {"a file cut short", R"({"Version":1,"Route":"start","LevelName":"DIY_Lev)", false, "resume_not_offered.json"},
      {"another version", R"({"Version":99,"Route":"start","LevelName":"DIY_Level","Tasks":["a","b"],"TaskIndex":1})",
       false, "resume_not_offered.json"},
      {"a mask that does not fit its size",
       R"({"Version":1,"Route":"start","LevelName":"DIY_Level","Tasks":["a","b"],"TaskIndex":1,)"
       R"("Masks":[{"root":"Level","path":"x","width":4,"height":4,"pixels":"AwA="}]})",
       false, "resume_not_offered.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir other;
    fs::path folder = other.path();
    if (c.kept.empty()) {
      // A real one: the DIY level killed on the lips.
      ResumeReturningPlayer(data.path());
      ASSERT_TRUE(PlayAndKill({}, "resume_diy_killed.json", "Lips", "").has_value());
      folder = data.path();
    } else {
      ResumeReturningPlayer(folder);
      WriteText(folder / ResumeRecord::FileName, c.kept);
    }
    GameRun run = RunGame({"--headless", "--assets", kResumeAssets, "--data-dir", folder.string(), "--script",
                           kResumeScripts + c.script, "--screenshot", (out.path() / "menu.png").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(folder / ResumeRecord::FileName)) << run.output;
    if (!c.offered) {
      EXPECT_TRUE(fs::exists(folder / (ResumeRecord::FileName + ".corrupt"))) << "set aside for a person to see";
      EXPECT_NE(run.output.find("cannot be used"), std::string::npos) << run.output;
      auto save = game::ParseRecord<game::GameInfo_jsonData::Root>(ReadText(folder / "TestingFile.txt"));
      ASSERT_TRUE(save.ok()) << save.message();
      EXPECT_EQ(save->PlayerName, "Mia") << "the save is not touched";
      EXPECT_EQ(save->CurrentCash, 300);
    }
  }
}

}  // namespace
}  // namespace bw::test
