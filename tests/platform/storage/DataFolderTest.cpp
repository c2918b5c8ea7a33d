/*
 * Checks how the data folder is picked from an explicit argument, three environment variables and
 * the password entry, and how it is then created on disk. The environment belongs to the whole
 * process, so the fixture copies it before each test and puts it back afterwards. In between, a
 * test sets the variables it depends on and then calls ResolveDataFolder for the path alone or
 * OpenDataFolder for a folder that exists.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "../../support/TempDir.h"
#include "platform/storage/DataFolder.h"

namespace bw {
namespace {
namespace fs = std::filesystem;

// Sets the three variables the rule reads for one test and restores them afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"BLUSHWORK_DATA", "XDG_DATA_HOME", "HOME"};

  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // getenv returns a pointer into the environment, which later setenv calls may change, so the
      // text is copied. An unset variable is kept as nullopt, apart from one that is set but
      // empty.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // saved_ was filled in the order of kNames, so the same index gives a name and its old value.
    for (size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

  std::vector<std::optional<std::string>> saved_;
};

// One row of the table: the inputs and the path they must lead to. A nullopt variable is unset,
// while an empty string is set to nothing.
struct RuleCase {
  const char* what;
  std::string explicitDir;
  std::optional<std::string> blushworkData, xdgDataHome, home;
  std::string expected;
};

TEST_F(DataFolderTest, FirstApplicableRuleWins) {
  // A relative explicit folder is resolved against the working directory, so that expected path is
  // built at run time.
  const std::string cwd = fs::current_path().string();
  const RuleCase cases[] = {
      {"explicit beats everything", "/games/bw", "/env/bw", "/xdg", "/home/ann", "/games/bw"},
      {"explicit relative is made absolute", "saves/one", "/env/bw", std::nullopt, "/home/ann",
       cwd + "/saves/one"},
      {"BLUSHWORK_DATA next", "", "/env/bw", "/xdg", "/home/ann", "/env/bw"},
      {"empty BLUSHWORK_DATA is unset", "", "", "/xdg", "/home/ann", "/xdg/blushwork"},
      {"XDG_DATA_HOME next", "", std::nullopt, "/xdg/", "/home/ann", "/xdg/blushwork"},
      {"relative XDG_DATA_HOME is ignored", "", std::nullopt, "rel/xdg", "/home/ann",
       "/home/ann/.local/share/blushwork"},
      {"empty XDG_DATA_HOME is ignored", "", std::nullopt, "", "/home/ann",
       "/home/ann/.local/share/blushwork"},
      {"home last", "", std::nullopt, std::nullopt, "/home/ann", "/home/ann/.local/share/blushwork"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All three are set for each row, because a value left from the row before could decide the
    // result.
    Set("BLUSHWORK_DATA", c.blushworkData);
    Set("XDG_DATA_HOME", c.xdgDataHome);
    Set("HOME", c.home);
    auto resolved = ResolveDataFolder(c.explicitDir);
    ASSERT_TRUE(resolved.ok()) << resolved.message();
    EXPECT_EQ(resolved.value(), fs::path(c.expected));
  }
}

TEST_F(DataFolderTest, WithoutHomeVariableUsesThePasswordEntry) {
  Set("BLUSHWORK_DATA", std::nullopt);
  Set("XDG_DATA_HOME", std::nullopt);
  Set("HOME", std::nullopt);
  const passwd* entry = ::getpwuid(::getuid());
  // The expected path comes from the same password entry, so an account without a home folder
  // there has nothing to compare with.
  if (!entry || !entry->pw_dir || !entry->pw_dir[0]) GTEST_SKIP() << "this user has no password entry";
  auto resolved = ResolveDataFolder("");
  ASSERT_TRUE(resolved.ok()) << resolved.message();
  EXPECT_EQ(resolved.value(), fs::path(entry->pw_dir) / ".local/share/blushwork");
}

TEST_F(DataFolderTest, OpenCreatesMissingFolders) {
  test::TempDir temp;
  // Three levels are missing below the temporary folder, so creating just the last one would fail.
  Set("BLUSHWORK_DATA", (temp / "deep/er/data").string());
  auto opened = OpenDataFolder("");
  ASSERT_TRUE(opened.ok()) << opened.message();
  EXPECT_EQ(opened.value(), temp / "deep/er/data");
  EXPECT_TRUE(fs::is_directory(opened.value()));
  // A second open of an existing folder is fine.
  EXPECT_TRUE(OpenDataFolder("").ok());
}

TEST_F(DataFolderTest, OpenFailsWhenAFileIsInTheWay) {
  test::TempDir temp;
  test::WriteText(temp / "file", "x");
  // Two ways to be blocked: the path itself is a file, or one of its parents is. The message must
  // name the folder asked for in both.
  for (std::string dir : {(temp / "file").string(), (temp / "file/data").string()}) {
    SCOPED_TRACE(dir);
    auto opened = OpenDataFolder(dir);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.message().find(dir), std::string::npos) << opened.message();
  }
}

}  // namespace
}  // namespace bw
