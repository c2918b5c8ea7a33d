#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace bw {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one mean the same: "not configured".
std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

std::string HomeFolder() {
  if (auto home = Env("HOME"); !home.empty()) return std::string(home);
  // Services and some containers run without HOME; the password entry still knows.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] != '\0')
    return found->pw_dir;
  return {};
}

fs::path Absolute(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

}  // namespace

Result<fs::path> ResolveDataFolder(std::string_view explicitDir) {
  if (!explicitDir.empty()) return Absolute(fs::path(explicitDir));
  if (auto dir = Env("BLUSHWORK_DATA"); !dir.empty()) return Absolute(fs::path(dir));
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "blushwork").lexically_normal();
  std::string home = HomeFolder();
  if (home.empty())
    return MakeError("no data folder: pass --data-dir or set BLUSHWORK_DATA (no home folder is known)");
  return (fs::path(home) / ".local" / "share" / "blushwork").lexically_normal();
}

Result<fs::path> OpenDataFolder(std::string_view explicitDir) {
  auto resolved = ResolveDataFolder(explicitDir);
  if (!resolved) return resolved;
  const fs::path& dir = resolved.value();
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories reports no error when the path exists as a file, so check the outcome.
  if (ec || !fs::is_directory(dir))
    return MakeError("cannot create the data folder " + dir.string() + ": " +
                     (ec ? ec.message() : std::string("a file of that name is in the way")));
  return resolved;
}

}  // namespace bw
