#include "RunGame.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

GameProcess StartGame(const std::vector<std::string>& args, const std::filesystem::path& output,
                      const StartOptions& options) {
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::string binary = GameBinary();
  std::vector<std::string> argv = {binary};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  GameProcess game;
  game.output = output;
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return game;
  game.pid = fork();
  if (game.pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    if (options.fileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);  // kept across exec: writes fail instead of killing the game
      rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit), static_cast<rlim_t>(*options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(binary.c_str(), raw.data());
    _exit(127);
  }
  close(pipeFds[1]);
  // Through a pipe, so a file size limit of the game does not cut its own messages short.
  int readEnd = pipeFds[0];
  game.copier = std::make_shared<std::thread>([readEnd, file = output] {
    FILE* out = std::fopen(file.c_str(), "wb");
    char buffer[4096];
    ssize_t n;
    while ((n = read(readEnd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0 && out) std::fwrite(buffer, 1, static_cast<size_t>(n), out);
    if (out) std::fclose(out);
    close(readEnd);
  });
  return game;
}

int WaitGame(const GameProcess& game) {
  int status = 0;
  while (waitpid(game.pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (game.copier && game.copier->joinable()) game.copier->join();
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1;
}

}  // namespace bw::test
