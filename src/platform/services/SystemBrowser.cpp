#include "platform/services/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/base/Log.h"
#include "platform/scene/World.h"

extern char** environ;

namespace bw {

namespace {
std::vector<std::string>& OpenedList() {
  static std::vector<std::string> opened;
  return opened;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
}
}  // namespace

bool SystemBrowser::IsSafeAddress(std::string_view url) {
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool SystemBrowser::Open(World& world, std::string_view url) {
  if (!IsSafeAddress(url)) {
    Log::Warn("browser: refused to open \"", url, "\" (not an http or https address)");
    return false;
  }
  OpenedList().emplace_back(url);
  if (world.options().headless) {
    Log::Info("browser: would open ", url);
    return true;
  }
  std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Log::Warn("browser: could not start xdg-open for ", url);
    return false;
  }
  // xdg-open hands the page to the browser and exits at once; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

const std::vector<std::string>& SystemBrowser::Opened() { return OpenedList(); }
void SystemBrowser::ClearOpened() { OpenedList().clear(); }

}  // namespace bw
