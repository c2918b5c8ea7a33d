/*
 * Exercises reading, atomic replacement, deletion and setting aside of files against a real
 * temporary folder. Most tests write a file, provoke a success or a failure, and then compare both
 * the content and the folder listing, since a stray temporary is as much a failure as lost data.
 * Failures halfway through a write are produced with a process-wide file size limit, which lasts
 * as long as a FileSizeLimit object. The crash case uses that limit in a death test, so the
 * process that dies is a child.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>

#include "../../support/TempDir.h"
#include "platform/storage/FileIO.h"

namespace bw {
namespace {
namespace fs = std::filesystem;

// Collects bare names, folders included and without descending into them. The set gives a fixed
// order, which directory_iterator does not promise.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Makes every write past `bytes` fail with EFBIG, which even root cannot override: the way to
// make a write fail halfway. With `crash` the process dies from SIGXFSZ instead, as on a real
// crash mid-write.
class FileSizeLimit {
 public:
  FileSizeLimit(rlim_t bytes, bool crash) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // With the signal ignored, the write call returns an error to its caller. With the default
    // action the kernel ends the process at that write.
    previousHandler_ = std::signal(SIGXFSZ, crash ? SIG_DFL : SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Both settings apply to the whole process, so leaving them changed would break later tests that
  // write larger files.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

class FileIOTest : public ::testing::Test {
 protected:
  test::TempDir temp_;
  // Built from temp_, which therefore has to be declared first: members are initialised in
  // declaration order.
  fs::path file_ = temp_ / "save.json";
};

TEST_F(FileIOTest, ReadsBackExactlyWhatWasWritten) {
  // The length is given because the text holds a zero byte, where the plain constructor would stop
  // after "a". The seven bytes also include a line ending and two bytes that are not valid UTF-8,
  // so text conversion of any kind would show.
  const std::string binary("a\0b\r\n\xff\x80", 7);
  for (const std::string& content : {std::string(), binary, std::string(100000, 'z')}) {
    SCOPED_TRACE(content.size());
    ASSERT_TRUE(WriteFileAtomic(file_, content).ok());
    auto text = ReadFileText(file_);
    ASSERT_TRUE(text.ok()) << text.message();
    EXPECT_EQ(text.value(), content);
    auto bytes = ReadFileBytes(file_);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    EXPECT_EQ(bytes.value(), Bytes(content.begin(), content.end()));
  }
  const Bytes raw = {0, 1, 2, 250};
  // The byte overload must store the same content as the string one, including a leading zero.
  ASSERT_TRUE(WriteFileAtomic(file_, std::span(raw)).ok());
  EXPECT_EQ(ReadFileBytes(file_).value(), raw);
}

TEST_F(FileIOTest, MissingFileIsDistinctFromOtherFailures) {
  auto missing = ReadFileText(temp_ / "nothing.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("not found"), std::string::npos) << missing.message();
  EXPECT_NE(missing.message().find("nothing.json"), std::string::npos) << missing.message();

  auto maybe = ReadFileBytesIfExists(temp_ / "nothing.json");
  // Absence counts as success with an empty optional here, whereas ReadFileText above reports it
  // as an error.
  ASSERT_TRUE(maybe.ok());
  EXPECT_FALSE(maybe.value().has_value());

  // A folder where the file should be is trouble, not "missing".
  fs::create_directory(temp_ / "folder");
  auto folder = ReadFileTextIfExists(temp_ / "folder");
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.message().find("folder"), std::string::npos) << folder.message();
  test::WriteText(temp_ / "plain", "x");
  // A path that runs through a plain file fails with a different system error than a missing name,
  // and must not be taken for "no file yet".
  EXPECT_FALSE(ReadFileTextIfExists(temp_ / "plain/below").ok());
}

TEST_F(FileIOTest, ReplacingLeavesOnlyTheTarget) {
  ASSERT_TRUE(WriteFileAtomic(file_, "first").ok());
  ASSERT_TRUE(WriteFileAtomic(file_, "second, longer").ok());
  EXPECT_EQ(test::ReadText(file_), "second, longer");
  // The listing shows that neither write left its temporary beside the target.
  EXPECT_EQ(Listing(temp_.path()), std::set<std::string>{"save.json"});
}

TEST_F(FileIOTest, WriteIntoAPathThroughAFileFails) {
  test::WriteText(temp_ / "plain", "x");
  auto written = WriteFileAtomic(temp_ / "plain/save.json", "data");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.message().find("plain/save.json"), std::string::npos) << written.message();
  EXPECT_EQ(test::ReadText(temp_ / "plain"), "x");
}

TEST_F(FileIOTest, FailedRenameRemovesTheTemporary) {
  // rename() cannot replace a non-empty folder, root or not.
  fs::create_directories(file_ / "inside");
  // The temporary can be written in full here, and the failure comes at the last step. Cleaning up
  // must therefore cover a failed rename as well as a failed write.
  EXPECT_FALSE(WriteFileAtomic(file_, "data").ok());
  EXPECT_TRUE(fs::is_directory(file_ / "inside"));
  EXPECT_EQ(Listing(temp_.path()), std::set<std::string>{"save.json"});
}

TEST_F(FileIOTest, WriteFailingHalfwayKeepsThePreviousCopy) {
  ASSERT_TRUE(WriteFileAtomic(file_, "previous").ok());
  {
    // The new content is 65536 bytes, so 4096 of them fit and the rest are refused. The block ends
    // the limit before the checks that follow.
    FileSizeLimit limit(4096, /*crash=*/false);
    auto written = WriteFileAtomic(file_, std::string(65536, 'n'));
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find("save.json"), std::string::npos) << written.message();
  }
  // Writing straight into the target would have left 4096 bytes of "n" here.
  EXPECT_EQ(test::ReadText(file_), "previous");
  EXPECT_EQ(Listing(temp_.path()), std::set<std::string>{"save.json"});
}

TEST_F(FileIOTest, ExistsAndDelete) {
  test::WriteText(file_, "x");
  fs::create_directory(temp_ / "folder");
  EXPECT_TRUE(FileExists(file_));
  EXPECT_FALSE(FileExists(temp_ / "folder"));
  EXPECT_FALSE(FileExists(temp_ / "nothing"));

  auto removed = DeleteFile(file_);
  ASSERT_TRUE(removed.ok()) << removed.message();
  EXPECT_TRUE(removed.value());
  EXPECT_FALSE(FileExists(file_));
  auto again = DeleteFile(file_);
  ASSERT_TRUE(again.ok()) << again.message();
  // Deleting what is already gone succeeds and reports false, so a caller can tell "removed" from
  // "was not there" without handling an error.
  EXPECT_FALSE(again.value());
  // A folder is refused even when empty, and stays in place.
  EXPECT_FALSE(DeleteFile(temp_ / "folder").ok());
  EXPECT_TRUE(fs::is_directory(temp_ / "folder"));
}

TEST_F(FileIOTest, MoveAsideNeverOverwritesAnEarlierCopy) {
  test::WriteText(file_, "one");
  auto first = MoveAside(file_, ".corrupt");
  ASSERT_TRUE(first.ok()) << first.message();
  EXPECT_EQ(first.value(), temp_ / "save.json.corrupt");
  test::WriteText(file_, "two");
  auto second = MoveAside(file_, ".corrupt");
  ASSERT_TRUE(second.ok()) << second.message();
  // The plain suffix is taken by the first copy, so a number is added.
  EXPECT_EQ(second.value(), temp_ / "save.json.corrupt.1");

  EXPECT_FALSE(FileExists(file_));
  EXPECT_EQ(test::ReadText(first.value()), "one");
  EXPECT_EQ(test::ReadText(second.value()), "two");
  EXPECT_FALSE(MoveAside(temp_ / "nothing", ".corrupt").ok());
}

TEST_F(FileIOTest, MoveAsideKeepsOnlyTheNewestCopies) {
  for (int i = 0; i < 8; ++i) {
    test::WriteText(file_, "broken " + std::to_string(i));
    auto moved = MoveAside(file_, ".corrupt");
    ASSERT_TRUE(moved.ok()) << moved.message();
  }
  // Eight moves produce the plain suffix and then .1 to .7. Five copies are kept, so the plain
  // one, .1 and .2 are gone, and the numbers go on rising instead of filling the gaps.
  EXPECT_EQ(Listing(temp_.path()), (std::set<std::string>{"save.json.corrupt.3", "save.json.corrupt.4", "save.json.corrupt.5",
                                                           "save.json.corrupt.6", "save.json.corrupt.7"}));
  EXPECT_EQ(test::ReadText(temp_ / "save.json.corrupt.7"), "broken 7");

  // A thousand copies left by an older game still leave room for the next one.
  test::TempDir many;
  // Index 0 gives the name without a number and the others .1 to .999, a thousand files in all.
  for (int i = 0; i < 1000; ++i) test::WriteText(many / ("x.txt.corrupt" + (i ? "." + std::to_string(i) : "")), "old");
  test::WriteText(many / "x.txt", "newest");
  auto moved = MoveAside(many / "x.txt", ".corrupt");
  ASSERT_TRUE(moved.ok()) << moved.message();
  // The next number is one above the highest. Numbers must be compared as numbers: as text, .1000
  // sorts before .996 and the newest copy would be dropped as the oldest.
  EXPECT_EQ(moved.value(), many / "x.txt.corrupt.1000");
  EXPECT_EQ(Listing(many.path()).size(), static_cast<size_t>(kKeptAsideCopies));
  EXPECT_EQ(test::ReadText(moved.value()), "newest");
  // With five copies kept, the survivors are .996 to .1000.
  EXPECT_TRUE(FileExists(many / "x.txt.corrupt.996"));
}

TEST_F(FileIOTest, StaleTemporariesOfEveryFileAreRemovedAndNothingElse) {
  fs::create_directories(temp_ / "images/cache");
  // A temporary is named after its file, then .tmp. and two numbers. The third one lies two
  // folders down, so the search has to descend.
  for (const char* name : {"save.json.tmp.123.0", "prefs.json.tmp.9.12", "images/cache/a.png.tmp.77.3"})
    test::WriteText(temp_ / name, "half");
  // Near misses that must survive: no numbers, one number, a letter in place of the first number,
  // and nothing in front of .tmp.
  for (const char* name : {"save.json", "notes.tmp.txt", "x.tmp.1", "x.tmp.a.1", ".tmp.1.2", "images/cache/a.png"})
    test::WriteText(temp_ / name, "keep");
  // The name fits the pattern, but this is a folder.
  fs::create_directories(temp_ / "folder.tmp.1.2");
  EXPECT_EQ(RemoveStaleTemporaries(temp_.path()), 3);
  EXPECT_EQ(Listing(temp_.path()), (std::set<std::string>{"save.json", "notes.tmp.txt", "x.tmp.1", "x.tmp.a.1", ".tmp.1.2",
                                                           "images", "folder.tmp.1.2"}));
  EXPECT_EQ(Listing(temp_ / "images/cache"), (std::set<std::string>{"a.png"}));
}

using FileIODeathTest = FileIOTest;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the fixture
// has this second name.
TEST_F(FileIODeathTest, CrashMidWriteKeepsThePreviousCopy) {
  ASSERT_TRUE(WriteFileAtomic(file_, "previous").ok());
  // The statement runs in a child process. Reaching _Exit(0) would mean that the write survived
  // the limit, and the test would fail because no signal ended the child.
  EXPECT_EXIT(
      {
        FileSizeLimit limit(4096, /*crash=*/true);
        (void)WriteFileAtomic(file_, std::string(65536, 'n'));
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGXFSZ), "");

  EXPECT_EQ(test::ReadText(file_), "previous");
  // The dead writer left its half-written temporary behind; only that is cleared.
  test::WriteText(temp_ / "save.json.corrupt", "kept");
  test::WriteText(temp_ / "other.json.tmp.1.0", "not ours");
  // Four entries: save.json, the dead writer's temporary and the two files just written.
  EXPECT_EQ(Listing(temp_.path()).size(), 4u);
  // This call is bound to one target, so the temporary of other.json stays, unlike with
  // RemoveStaleTemporaries.
  EXPECT_EQ(RemoveLeftoverTemporaries(file_), 1);
  EXPECT_EQ(Listing(temp_.path()),
            (std::set<std::string>{"save.json", "save.json.corrupt", "other.json.tmp.1.0"}));
  EXPECT_EQ(test::ReadText(file_), "previous");
}

}  // namespace
}  // namespace bw
