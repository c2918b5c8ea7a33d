/*
 * Reads whole files and replaces them atomically through POSIX descriptors, and clears up what
 * failed writes and unusable files leave behind. The public readers share one template that
 * reports a missing file as an empty optional; the strict forms turn that into an error. A write
 * goes from a temporary file through fsync and rename to a flush of the folder, and that order is
 * what makes it atomic. The writer and both cleanup functions depend on the same temporary-name
 * format, so a change to it must reach all of them.
 */
#include "platform/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/base/Log.h"

namespace bw {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMarker = ".tmp.";

std::string Describe(int error) { return std::generic_category().message(error); }

// Closes a descriptor on every path out of a function.
class FileDescriptor {
 public:
  // Takes ownership of the descriptor. A negative value is accepted and simply makes valid()
  // false.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Forgets the number even when close fails, so the destructor cannot close a descriptor that
  // another thread has since been given. The result matters to writers, since some write errors
  // surface only at close.
  int Close() {
    if (fd_ < 0) return 0;
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Reads the whole file into a container of chars or bytes. nullopt means "not found".
template <class Container>
Result<std::optional<Container>> ReadWhole(const fs::path& path) {
  FileDescriptor fd(OpenRetrying(path.c_str(), O_RDONLY));
  if (!fd.valid()) {
    // Copied at once, because later calls may overwrite errno.
    int error = errno;
    if (error == ENOENT) return std::optional<Container>();
    return MakeError("cannot open " + path.string() + ": " + Describe(error));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0)
    return MakeError("cannot read " + path.string() + ": " + Describe(errno));
  // Opening a folder read-only succeeds, so it has to be refused here by its type.
  if (!S_ISREG(info.st_mode)) return MakeError("cannot read " + path.string() + ": not a regular file");

  Container data;
  data.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  // The size is a hint: a file that grows or shrinks while we read still reads to its end.
  for (;;) {
    // Keeps the read size above zero, since a zero-byte read returns 0 and would look like the end
    // of the file. For a 10-byte file the first read fills the buffer, it grows to 4106, the next
    // read returns 0, and the final resize cuts it back to 10.
    if (filled == data.size()) data.resize(data.size() + 4096);
    ssize_t n = ::read(fd.get(), data.data() + filled, data.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return MakeError("cannot read " + path.string() + ": " + Describe(errno));
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  data.resize(filled);
  return std::optional<Container>(std::move(data));
}

template <class Container>
Result<Container> ReadRequired(const fs::path& path) {
  auto read = ReadWhole<Container>(path);
  if (!read) return read.error();
  // Tests the optional inside the Result. An existing empty file still holds a value and passes.
  if (!read.value()) return MakeError("cannot open " + path.string() + ": file not found");
  return std::move(*read.value());
}

// Loops because write may accept fewer bytes than it was given. The error holds only the system's
// reason; the caller adds the path.
Status WriteAll(int fd, const std::uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return MakeError(Describe(errno));
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return Ok();
}

// A bare name such as "prefs.json" has an empty parent, which cannot be opened, so "." stands for
// the current folder.
fs::path FolderOf(const fs::path& path) {
  fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// A rename is only durable once the folder entry itself is on disk.
void SyncFolder(const fs::path& folder) {
  FileDescriptor fd(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  // Only a warning, because the rename has already happened: an error would tell the caller that
  // the old copy is still in place.
  if (!fd.valid() || ::fsync(fd.get()) != 0)
    Log::Warn("could not flush folder ", folder.string(), " after a write: ", Describe(errno));
}

}  // namespace

Result<std::string> ReadFileText(const fs::path& path) { return ReadRequired<std::string>(path); }
Result<Bytes> ReadFileBytes(const fs::path& path) { return ReadRequired<Bytes>(path); }

Result<std::optional<std::string>> ReadFileTextIfExists(const fs::path& path) {
  return ReadWhole<std::string>(path);
}
Result<std::optional<Bytes>> ReadFileBytesIfExists(const fs::path& path) { return ReadWhole<Bytes>(path); }

Status WriteFileAtomic(const fs::path& path, std::string_view text) {
  return WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Status WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
  // For "saves/" the marker would be appended after the slash and create a stray file inside the
  // folder.
  if (path.filename().empty()) return MakeError("cannot write " + path.string() + ": not a file name");
  static std::atomic<unsigned> counter{0};

  // A unique name (O_EXCL) so concurrent writers never share a temporary file.
  fs::path temp;
  int fdValue = -1;
  // Only a taken name is worth another try, for example one left by an earlier process with the
  // same pid; each attempt uses the next counter value. Appending to the full path keeps the
  // temporary in the target's folder, as rename cannot cross file systems.
  for (int attempt = 0; attempt < 100 && fdValue < 0; ++attempt) {
    temp = path;
    temp += std::string(kTempMarker) + std::to_string(::getpid()) + "." + std::to_string(counter++);
    fdValue = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fdValue < 0 && errno != EEXIST) break;
  }
  if (fdValue < 0) return MakeError("cannot write " + path.string() + ": " + Describe(errno));
  FileDescriptor fd(fdValue);

  // Callers build the reason before this body runs, so the close and unlink here cannot change the
  // errno being reported.
  auto fail = [&](const std::string& why) -> Status {
    fd.Close();
    ::unlink(temp.c_str());
    return MakeError("cannot write " + path.string() + ": " + why);
  };

  if (auto written = WriteAll(fd.get(), bytes.data(), bytes.size()); !written) return fail(written.message());
  // Must come before the rename; otherwise a power cut could leave the target's name on a file
  // whose bytes never reached the disk.
  if (::fsync(fd.get()) != 0) return fail(Describe(errno));
  // Closed explicitly rather than by the destructor, so that an error reported at close still
  // prevents the rename.
  if (fd.Close() != 0) return fail(Describe(errno));
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Describe(errno));
  SyncFolder(FolderOf(path));
  return Ok();
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  // The error_code form returns false instead of throwing when the path cannot be examined.
  return fs::is_regular_file(path, ec);
}

Result<bool> DeleteFile(const fs::path& path) {
  std::error_code ec;
  // Does not follow links, so a link is removed itself and its target stays, and a dangling link
  // still counts as present.
  auto status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) {
    if (!ec || ec == std::errc::no_such_file_or_directory) return false;
    return MakeError("cannot delete " + path.string() + ": " + ec.message());
  }
  if (fs::is_directory(status)) return MakeError("cannot delete " + path.string() + ": it is a folder");
  if (::unlink(path.c_str()) != 0) {
    // The file may vanish between the check and the unlink, which also means there was none to
    // remove.
    if (errno == ENOENT) return false;
    return MakeError("cannot delete " + path.string() + ": " + Describe(errno));
  }
  return true;
}

namespace {

// The copies MoveAside made of a file: "<base>" is number 0, "<base>.<n>" number n.
std::vector<std::pair<unsigned long, fs::path>> KeptCopies(const fs::path& base) {
  // Returns the copies in ascending number order, which MoveAside relies on for both the next
  // number and the pruning. With base "prefs.json.corrupt", the name "prefs.json.corrupt.3" leaves
  // ".3" and gives 3, while "prefs.json.corrupt.old" is skipped.
  std::vector<std::pair<unsigned long, fs::path>> copies;
  const std::string prefix = base.filename().string();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FolderOf(base), ec)) {
    std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    unsigned long n = 0;
    if (!rest.empty()) {
      // ".<digits>", at most nine, so the next number always fits.
      if (rest.size() < 2 || rest.size() > 10 || rest[0] != '.') continue;
      auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
      // The digits must run to the end of the name: ".3x" parses as 3 but stops early, so it is
      // not a copy.
      if (error != std::errc() || end != rest.data() + rest.size()) continue;
    }
    std::error_code typeError;
    if (entry.is_symlink(typeError) || entry.is_directory(typeError)) continue;
    copies.emplace_back(n, entry.path());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace

Result<fs::path> MoveAside(const fs::path& path, std::string_view suffix, int keep) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec)))
    return MakeError("cannot move " + path.string() + " aside: it does not exist");
  fs::path base = path;
  base += std::string(suffix);
  auto copies = KeptCopies(base);
  // Continues after the highest number and leaves gaps unfilled: copies 0, 1 and 4 give 5. With no
  // copies the plain base name is used.
  unsigned long next = copies.empty() ? 0 : copies.back().first + 1;
  for (int attempt = 0; attempt < 100; ++attempt, ++next) {
    fs::path target = base;
    if (next > 0) target += "." + std::to_string(next);
    // Folders and links can occupy a name although KeptCopies leaves them out, so each candidate
    // is checked itself.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    // link + unlink instead of rename: rename would replace a copy that appeared meanwhile.
    bool moved = false;
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      moved = true;
    } else if (errno == EEXIST) {
      continue;
    } else if ((errno == EPERM || errno == EOPNOTSUPP) && ::rename(path.c_str(), target.c_str()) == 0) {
      // Some file systems have no hard links; a plain rename is still better than nothing.
      moved = true;
    } else {
      return MakeError("cannot move " + path.string() + " aside: " + Describe(errno));
    }
    if (moved) {
      auto now = KeptCopies(base);
      const size_t wanted = static_cast<size_t>(std::max(keep, 1));
      // With 7 copies and 5 wanted, indexes 0 and 1 go, the oldest two. The sum avoids subtracting
      // unsigned sizes, which would wrap when there are fewer copies than wanted.
      for (size_t i = 0; i + wanted < now.size(); ++i)
        if (now[i].second != target) ::unlink(now[i].second.c_str());
      return target;
    }
  }
  return MakeError("cannot move " + path.string() + " aside: every name for its copy is taken");
}

int RemoveLeftoverTemporaries(const fs::path& target) {
  std::string prefix = target.filename().string() + std::string(kTempMarker);
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(FolderOf(target), ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        entry.is_regular_file(ec) && ::unlink(entry.path().c_str()) == 0)
      ++removed;
  }
  return removed;
}

namespace {

// "<name>.tmp.<digits>.<digits>" with a name before it.
bool IsTemporaryName(const std::string& name) {
  // Searches from the end because the file's own name may contain the marker.
  // "prefs.json.tmp.812.0" leaves "812.0", which splits into "812" and "0".
  size_t marker = name.rfind(kTempMarker);
  if (marker == std::string::npos || marker == 0) return false;
  std::string_view rest = std::string_view(name).substr(marker + kTempMarker.size());
  size_t dot = rest.find('.');
  // Empty parts are refused here because all_of is true for an empty range.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return false;
  auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(rest.substr(0, dot)) && digits(rest.substr(dot + 1));
}

}  // namespace

int RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  // An error ends the walk early, and the count so far is still returned.
  for (; !ec && it != end; it.increment(ec)) {
    if (!IsTemporaryName(it->path().filename().string())) continue;
    std::error_code typeError;
    // is_regular_file follows links, so the separate symlink test is what keeps a link with a
    // matching name from being removed.
    if (it->is_regular_file(typeError) && !it->is_symlink(typeError) && ::unlink(it->path().c_str()) == 0) {
      Log::Info("removed ", it->path().string(), ", left by a write that was interrupted");
      ++removed;
    }
  }
  return removed;
}

}  // namespace bw
