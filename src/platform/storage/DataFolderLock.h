#pragma once
// One game per data folder. Two copies writing the same save would each overwrite the other's
// progress, so the game holds an advisory lock (flock) on "<folder>/blushwork.lock" for as long
// as it runs, and a second copy started on the same folder is refused.
//
// The kernel releases the lock when the process ends, however it ends (a crash, SIGKILL, a
// power cut), so a stale lock never blocks the next start; the lock file itself stays behind and
// holds nothing. The descriptor is not inherited by programs the game starts (close-on-exec).
#include <filesystem>

#include "platform/base/Result.h"

namespace bw {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "blushwork.lock";

  // Takes the lock without waiting. Fails naming the folder when another process holds it, or
  // when the lock file cannot be created (the message says why).
  static Result<DataFolderLock> Acquire(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();  // releases the lock

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace bw
