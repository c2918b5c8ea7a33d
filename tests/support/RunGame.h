#pragma once
// Runs the real blushwork binary (path in $BW_BINARY, set by the test build) and captures its
// exit code and output.
#include <string>
#include <vector>

namespace bw::test {

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

GameRun RunGame(const std::vector<std::string>& args, double timeoutSeconds = 120);
std::string GameBinary();

}  // namespace bw::test
