#include "RunGame.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace bw::test {

std::string GameBinary() {
  const char* b = std::getenv("BW_BINARY");
  return b ? b : "";
}

namespace {
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

GameRun RunGame(const std::vector<std::string>& args, double timeoutSeconds) {
  // Arguments are quoted for the shell; they come from the tests themselves.
  std::string cmd = "timeout ";
  cmd += std::to_string(static_cast<int>(timeoutSeconds));
  cmd += " ";
  cmd += Quote(GameBinary());
  for (const auto& a : args) {
    cmd += " ";
    cmd += Quote(a);
  }
  cmd += " 2>&1";
  GameRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace bw::test
