#pragma once
// Runs the real blushwork binary (path in $BW_BINARY, set by the test build) and captures its
// exit code and output. The time-out only ends a game that hangs: it is CI's own (90 minutes), so a
// slow run on a busy machine is never taken for a failure; the test runner's time-out comes first.
#include <string>
#include <vector>

namespace bw::test {

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

constexpr double kGameHangSeconds = 5400;

GameRun RunGame(const std::vector<std::string>& args, double timeoutSeconds = kGameHangSeconds);
std::string GameBinary();

}  // namespace bw::test
