#pragma once
// Runs the real blushwork binary (path in $BW_BINARY, set by the test build) and captures its
// exit code and output. The time-out only ends a game that hangs: it is CI's own (90 minutes), so a
// slow run on a busy machine is never taken for a failure; the test runner's time-out comes first.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bw::test {

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

constexpr double kGameHangSeconds = 5400;

GameRun RunGame(const std::vector<std::string>& args, double timeoutSeconds = kGameHangSeconds);
std::string GameBinary();

// A game started without waiting for it, for tests that act while it runs (kill it, start a
// second copy). Its stdout and stderr go to `output`.
struct GameProcess {
  int pid = -1;
  std::filesystem::path output;
  std::shared_ptr<std::thread> copier;  // copies the game's output into the file (not limited)
};
struct StartOptions {
  // When set, every write past this many bytes fails with EFBIG (SIGXFSZ is ignored): a disk
  // that is full for the game, which even root cannot write past.
  std::optional<long> fileSizeLimit;
};
GameProcess StartGame(const std::vector<std::string>& args, const std::filesystem::path& output,
                      const StartOptions& options = {});
// Waits for the game to end: its exit code, or minus the signal that ended it.
int WaitGame(const GameProcess& game);

}  // namespace bw::test
