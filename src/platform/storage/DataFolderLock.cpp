/*
 * Holds an exclusive flock on a file inside the data folder for as long as the object lives. The
 * lock belongs to the open descriptor, not to the file's existence, so a file left over from an
 * earlier run blocks nobody.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace bw {

Result<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
  const auto path = folder / kFileName;
  int fd;
  do {
    // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise hold
    // the lock on.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return MakeError("cannot lock the data folder " + folder.string() + ": " +
                     std::generic_category().message(errno));
  int result;
  do {
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved first, since close may overwrite errno.
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return MakeError("another copy of the game is already running on the data folder " + folder.string() +
                       "; close it first, or give this one its own folder with --data-dir");
    return MakeError("cannot lock the data folder " + folder.string() + ": " + std::generic_category().message(error));
  }
  return DataFolderLock(fd);
}

// Releases the lock held so far, then leaves the source at -1 so that its destructor doesn't close
// the descriptor taken over.
DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace bw
