// The player's files under trouble, with the real game: a disk that takes no more, a save that
// cannot be read, and a game killed at random moments around its save writes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/TempDir.h"
#include "game/persistence/FileHandler.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "platform/scene/Json.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;
using TroubleSave = game::GameInfo_jsonData::Root;

const std::string kTroubleAssets = BW_SOURCE_DIR "/assets";
const std::string kTroubleScripts = BW_TEST_DATA "/scripts/";

std::string SaveWithCash(int cash) {
  TroubleSave save;
  save.CurrentCash = cash;
  save.PlayerName = "Mia";
  return game::ToJsonText(save);
}

// A player who has been here before: the prompts and the consent are answered and the name is
// saved, so a start goes straight to the main menu.
void ReturningPlayer(const fs::path& data) {
  WriteText(data / "prefs.json", R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1,
    "ConsentLibrary_Personalised": 1, "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE",
    "IsPlayerNameSaved_pref": 1})");
}

// The first level as a returning player plays it: from the main menu's Start on.
std::string ReturningFirstLevelScript(const fs::path& folder) {
  Json steps = Json::parse(ReadText(kTroubleScripts + "first_level.json"));
  Json script = Json::array({Json{{"wait", 4.0}}});
  bool started = false;
  for (const Json& step : steps) {
    if (!started && step.contains("press") && step["press"] == "StartButton") started = true;
    if (started) script.push_back(step);
  }
  const fs::path file = folder / "returning_first_level.json";
  WriteText(file, script.dump());
  return file.string();
}

// Each case: how the data folder is troubled, what the player must be told on screen (the script's
// expectations), and what must hold of the folder afterwards. The run still ends with exit 0 and a
// count of the writes that failed.
TEST(SaveTroubleTest, ThePlayerIsToldAndNothingOnDiskIsLost) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> prepare;
    StartOptions options;
    const char* script;
    std::function<void(const fs::path&)> check;
  };
  const Case cases[] = {
      {"a disk that takes no more", [](const fs::path& data) { WriteText(data / "TestingFile.txt", SaveWithCash(300)); },
       StartOptions{200}, "save_failure_warning.json",
       [](const fs::path& data) {
         EXPECT_EQ(ReadText(data / "TestingFile.txt"), SaveWithCash(300)) << "the last good save is as it was";
       }},
      {"a save that cannot be read",
       [](const fs::path& data) {
         fs::create_directories(data / "TestingFile.txt" / "inside");
         WriteText(data / "TestingFile.txt.bak", SaveWithCash(777));
       },
       StartOptions{}, "unreadable_save_notice.json",
       [](const fs::path& data) {
         EXPECT_TRUE(fs::is_directory(data / "TestingFile.txt" / "inside")) << "neither moved nor written over";
         EXPECT_EQ(ReadText(data / "TestingFile.txt.bak"), SaveWithCash(777));
         EXPECT_FALSE(fs::exists(data / "TestingFile.txt.corrupt"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data, logs;
    ReturningPlayer(data.path());
    c.prepare(data.path());
    auto game = StartGame({"--headless", "--assets", kTroubleAssets, "--data-dir", data.str(), "--script", kTroubleScripts + c.script},
                          logs / "output.txt", c.options);
    int exitCode = WaitGame(game);
    std::string output = ReadText(game.output);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("of the player's files failed this run"), std::string::npos) << output;
    c.check(data.path());
  }
}

// What the next start would play: the file layer's own reading of a copy of the folder.
std::optional<TroubleSave> WhatTheNextStartReads(const fs::path& data, const fs::path& scratch) {
  fs::remove_all(scratch);
  fs::copy(data, scratch, fs::copy_options::recursive);
  game::filelayer::ForgetRun();
  return game::FileHandler::ReadFromJSON<TroubleSave>((scratch / "TestingFile.txt").string());
}

bool Parses(const fs::path& file) {
  if (!fs::exists(file)) return true;
  return game::ParseRecord<TroubleSave>(ReadText(file)).ok();
}

int LeftoverTemporaries(const fs::path& data) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(data))
    if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
  return n;
}

// Thirty runs of the first level on one data folder, each killed with SIGKILL at a seeded moment
// around a save write: the k-th write the game starts (seen as its temporary file appearing), plus
// a seeded delay. After every kill the save and its ".bak" parse, and what the next start reads
// holds at least the progress the run started with. Only file contents decide; the moments only
// spread the kills, so a slow machine shifts where they land but not whether the test passes.
TEST(SaveTroubleTest, KilledAroundSaveWritesTheProgressIsNeverLess) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data, logs, scratch;
  ReturningPlayer(data.path());
  WriteText(data / "TestingFile.txt", SaveWithCash(1000));
  WriteText(data / "TestingFile.txt.bak", SaveWithCash(990));
  const std::string level = ReturningFirstLevelScript(logs.path());
  constexpr int kKills = 30;
  constexpr int kLevelCash = 233;  // what one whole first level pays (three step rewards, seeded)
  std::mt19937 random(20261225);
  int before = 1000, killed = 0, midWrite = 0, endedFirst = 0;

  // Runs that end before their moment are checked too, and do not count as kills.
  for (int run = 0; killed < kKills && run < 3 * kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, data.str().c_str(), IN_CREATE), 0);
    const int targetWrite = std::uniform_int_distribution<int>(1, 10)(random);
    // Half the kills come right after the write starts, to land inside it; half up to 3 ms later.
    const int delayMicros = std::uniform_int_distribution<int>(0, run % 2 ? 3000 : 150)(random);
    auto game = StartGame({"--headless", "--level", "templates/level_01.json", "--assets", kTroubleAssets, "--data-dir", data.str(), "--script", level},
                          logs / "output.txt");
    int seen = 0;
    bool ended = false;
    while (seen < targetWrite && !ended) {
      pollfd p{watch, POLLIN, 0};
      poll(&p, 1, 5);
      alignas(inotify_event) char buffer[4096];
      ssize_t n;
      while ((n = read(watch, buffer, sizeof buffer)) > 0)
        for (char* at = buffer; at < buffer + n;) {
          auto* event = reinterpret_cast<inotify_event*>(at);
          if (event->len && std::string(event->name).rfind("TestingFile.txt", 0) == 0 &&
              std::string(event->name).find(".tmp.") != std::string::npos)
            ++seen;
          at += sizeof(inotify_event) + event->len;
        }
      int status;
      ended = waitpid(game.pid, &status, WNOHANG) == game.pid;
    }
    close(watch);
    if (!ended) {
      usleep(delayMicros);
      kill(game.pid, SIGKILL);
      int code = WaitGame(game);
      if (code == -SIGKILL) ++killed; else ++endedFirst;
    } else {
      game.copier->join();  // reaped above; only its output is left to collect
      ++endedFirst;
    }
    if (LeftoverTemporaries(data.path()) > 0) ++midWrite;

    EXPECT_TRUE(Parses(data / "TestingFile.txt")) << ReadText(data / "TestingFile.txt");
    EXPECT_TRUE(Parses(data / "TestingFile.txt.bak")) << ReadText(data / "TestingFile.txt.bak");
    if (HasFailure()) break;
    auto next = WhatTheNextStartReads(data.path(), scratch / "copy");
    ASSERT_TRUE(next.has_value()) << "the next start finds no save";
    EXPECT_GE(next->CurrentCash, before) << "progress went back";
    EXPECT_LE(next->CurrentCash, before + kLevelCash);
    before = next->CurrentCash;
  }

  // A last start that is not killed plays from exactly what was read above, and sweeps up.
  EXPECT_EQ(killed, kKills);
  auto last = StartGame({"--headless", "--level", "templates/level_01.json", "--assets", kTroubleAssets, "--data-dir", data.str(), "--script", level},
                        logs / "output.txt");
  EXPECT_EQ(WaitGame(last), 0) << ReadText(last.output);
  auto final = game::ParseRecord<TroubleSave>(ReadText(data / "TestingFile.txt"));
  ASSERT_TRUE(final.ok());
  EXPECT_EQ(final->CurrentCash, before + kLevelCash);
  EXPECT_EQ(LeftoverTemporaries(data.path()), 0) << "interrupted writes leave nothing behind a start";
  std::printf("[ kills    ] %d killed (%d with a write of the save cut short), %d ended before their moment\n", killed,
              midWrite, endedFirst);
  RecordProperty("killed", killed);
  RecordProperty("killedMidWrite", midWrite);
}

}  // namespace
}  // namespace bw::test
