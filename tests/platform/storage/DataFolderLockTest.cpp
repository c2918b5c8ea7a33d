// One game per data folder: a second holder is refused, and a holder that dies releases the lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/TempDir.h"
#include "platform/storage/DataFolderLock.h"

namespace bw {
namespace {

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  test::TempDir folder;
  {
    // The successful result owns the lock, so this inner scope decides how long it is held. Its
    // end comes before the last checks, which need the lock to be free again.
    auto first = DataFolderLock::Acquire(folder.path());
    ASSERT_TRUE(first.ok()) << first.message();
    auto second = DataFolderLock::Acquire(folder.path());
    ASSERT_FALSE(second.ok());
    EXPECT_NE(second.message().find("another copy of the game"), std::string::npos) << second.message();
    EXPECT_NE(second.message().find(folder.str()), std::string::npos) << second.message();
    test::TempDir other;
    EXPECT_TRUE(DataFolderLock::Acquire(other.path()).ok()) << "another folder is another game";
  }
  EXPECT_TRUE(DataFolderLock::Acquire(folder.path()).ok()) << "released with its holder";
  EXPECT_FALSE(DataFolderLock::Acquire(folder / "missing").ok()) << "a folder that is not there";
}

TEST(DataFolderLockTest, AKilledHolderLeavesNoLockBehind) {
  test::TempDir folder;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The pipe orders the two processes: the parent blocks in read until the child has tried to
  // lock. Without that byte the parent could ask first and win.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = DataFolderLock::Acquire(folder.path());
    char c = lock.ok() ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    // The child must not return into the test runner. SIGKILL runs no destructors, so the lock can
    // go only with the process itself.
    for (;;) pause();
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_FALSE(DataFolderLock::Acquire(folder.path()).ok()) << "held by the child";
  kill(child, SIGKILL);
  int status = 0;
  // kill only sends the signal. Waiting ensures that the child is gone before the lock is asked
  // for again.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(DataFolderLock::Acquire(folder.path()).ok()) << "the lock died with its holder";
}

}  // namespace
}  // namespace bw
