/*
 * Checks that preferences keep their values, types and order across restarts, and that a damaged
 * file or a failed save loses nothing. A restart is played by building another Preferences on the
 * same folder: construction loads prefs.json, and destruction saves what is still pending. Tests
 * therefore use inner blocks to end one instance before the next one loads or the file is read.
 * The log is shared by the whole process, so it is cleared before a test looks for a line in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "../../support/TempDir.h"
#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Preferences.h"

namespace bw {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearLines(); }

  // A fresh instance on the same folder: what the game sees after a restart.
  std::unique_ptr<Preferences> Restart() { return std::make_unique<Preferences>(temp_.path()); }
  fs::path File() const { return temp_ / "prefs.json"; }

  test::TempDir temp_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  {
    Preferences prefs(temp_.path());
    prefs.SetInt("Coins", 120);
    // The lowest int has no positive counterpart, so code that handles sign and magnitude
    // separately would overflow on it.
    prefs.SetInt("Debt", std::numeric_limits<int>::min());
    prefs.SetFloat("MusicVolume", 0.1f);
    prefs.SetFloat("Whole", 3.0f);
    prefs.SetString("PlayerName", "Ann \"the artist\" \xc3\xa9");
    ASSERT_TRUE(prefs.Save().ok());
    EXPECT_FALSE(prefs.IsDirty());
  }
  auto prefs = Restart();
  EXPECT_EQ(prefs->GetInt("Coins"), 120);
  EXPECT_EQ(prefs->GetInt("Debt"), std::numeric_limits<int>::min());
  // Exact comparison is intended: the decimal text in the file must turn back into the very same
  // float.
  EXPECT_EQ(prefs->GetFloat("MusicVolume"), 0.1f);
  EXPECT_EQ(prefs->GetFloat("Whole"), 3.0f);
  EXPECT_EQ(prefs->GetInt("Whole", -1), -1) << "3.0f must come back as a float, not an int";
  EXPECT_EQ(prefs->GetString("PlayerName"), "Ann \"the artist\" \xc3\xa9");
  EXPECT_FALSE(prefs->IsDirty());
}

TEST_F(PreferencesTest, DestructionSavesPendingChanges) {
  // The temporary instance is destroyed at the end of this statement, and that is what writes the
  // file before the next line loads it.
  Restart()->SetInt("Level", 7);
  EXPECT_EQ(Restart()->GetInt("Level"), 7);
}

TEST_F(PreferencesTest, FileIsReadableJsonInFirstSetOrder) {
  {
    Preferences prefs(temp_.path());
    prefs.SetInt("Zeta", 1);
    prefs.SetFloat("Alpha", 0.1f);
    prefs.SetString("Mid", "m");
    prefs.SetInt("Zeta", 2);  // Keeps its place.
  }
  std::string text = test::ReadText(File());
  // Parsing and dumping again removes the layout but keeps the key order. The float must appear as
  // 0.1, not as the longer digits of its value as a double.
  EXPECT_EQ(Json::parse(text).dump(), R"({"Zeta":2,"Alpha":0.1,"Mid":"m"})") << text;
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
  {
    Preferences prefs(temp_.path());
    prefs.SetInt("A", 1);
    prefs.SetInt("B", 2);
    prefs.SetInt("C", 3);
  }
  {
    auto prefs = Restart();
    EXPECT_TRUE(prefs->HasKey("B"));
    prefs->DeleteKey("B");
    // Deleting an unknown key does no harm.
    prefs->DeleteKey("NeverThere");
    EXPECT_FALSE(prefs->HasKey("B"));
  }
  {
    auto prefs = Restart();
    EXPECT_FALSE(prefs->HasKey("B"));
    EXPECT_EQ(prefs->GetInt("C"), 3);
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("A"));
  }
  EXPECT_FALSE(Restart()->HasKey("A"));
  // With everything deleted the file still holds an empty object, which the next start can load
  // like any other.
  EXPECT_EQ(Json::parse(test::ReadText(File())), Json::object());
}

TEST_F(PreferencesTest, AnotherTypeReadsAsTheFallback) {
  Preferences prefs(temp_.path());
  prefs.SetInt("Int", 5);
  prefs.SetFloat("Float", 2.5f);
  prefs.SetString("Text", "7");
  // No conversion takes place between types, not even from 5 to 5.0 or from the text "7" to 7.
  EXPECT_EQ(prefs.GetFloat("Int", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("Int", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Float", -1), -1);
  EXPECT_EQ(prefs.GetString("Float", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Text", -1), -1);
  EXPECT_EQ(prefs.GetFloat("Text", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetInt("Missing", 42), 42);
  EXPECT_EQ(prefs.GetString("Missing"), "");

  // Setting another type replaces the value and its type.
  prefs.SetString("Int", "now text");
  EXPECT_EQ(prefs.GetInt("Int", -1), -1);
  EXPECT_EQ(prefs.GetString("Int"), "now text");
}

TEST_F(PreferencesTest, HandEditedValuesAreKeptButNotMisread) {
  test::WriteText(File(), R"({"Huge": 10000000000, "Flag": true, "List": [1, 2], "Tiny": -10000000000,
                              "Over": 1e39, "Max": 2147483647})");
  {
    Preferences prefs(temp_.path());
    // Ten thousand million exceeds the int maximum of 2147483647, and a cut-off value would be
    // worse than the fallback. The same goes for 1e39, as a float ends near 3.4e38.
    EXPECT_EQ(prefs.GetInt("Huge", -1), -1);
    EXPECT_EQ(prefs.GetInt("Tiny", -1), -1);
    EXPECT_EQ(prefs.GetInt("Max"), 2147483647);
    EXPECT_EQ(prefs.GetFloat("Over", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("Flag", -1), -1);
    EXPECT_TRUE(prefs.HasKey("List"));
    // This change makes the destructor rewrite the file. Without it the checks below would read
    // the hand-written text again and prove nothing about saving.
    prefs.SetInt("New", 1);
  }
  Json saved = Json::parse(test::ReadText(File()));
  EXPECT_EQ(saved["Flag"], true);
  EXPECT_EQ(saved["List"], Json::array({1, 2}));
  // The value was out of reach for GetInt, yet it is written back in full.
  EXPECT_EQ(saved["Huge"], 10000000000LL);
}

TEST_F(PreferencesTest, UnchangedValuesDoNotMarkDirty) {
  Preferences prefs(temp_.path());
  prefs.SetInt("A", 1);
  ASSERT_TRUE(prefs.Save().ok());
  prefs.SetInt("A", 1);
  // Removing a key that is not there changes nothing, so no save is due.
  prefs.DeleteKey("Missing");
  EXPECT_FALSE(prefs.IsDirty());
  prefs.SetFloat("A", 1.0f);  // Same number, another type: a change.
  EXPECT_TRUE(prefs.IsDirty());
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefused) {
  Preferences prefs(temp_.path());
  prefs.SetFloat("Volume", 0.5f);
  prefs.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("Gain", std::numeric_limits<float>::infinity());
  // The refused NaN leaves the earlier value in place, while a refused first value creates no key.
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.5f);
  EXPECT_FALSE(prefs.HasKey("Gain"));
  EXPECT_TRUE(Log::Contains("Gain"));
}

TEST_F(PreferencesTest, UnusableFileIsKeptAsideAndPrefsStartEmpty) {
  // The binary case gives its length because it begins with a zero byte. The last case nests
  // 100,000 arrays, which would exhaust the stack of a parser that recurses without a limit.
  const std::pair<const char*, std::string> cases[] = {
      {"broken JSON", R"({"Coins": 12,)"},
      {"empty file", ""},
      {"not an object", "[1, 2, 3]"},
      {"binary junk", std::string("\x00\xff\x13OggS", 7)},
      {"deep nesting", R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
  };
  for (const auto& [what, content] : cases) {
    SCOPED_TRACE(what);
    test::TempDir folder;
    test::WriteText(folder / "prefs.json", content);
    // Needed for each case, or the line logged for the one before would satisfy the check.
    Log::ClearLines();
    {
      Preferences prefs(folder.path());
      EXPECT_FALSE(prefs.HasKey("Coins"));
      EXPECT_TRUE(Log::Contains("prefs.json.corrupt"));
      // The new value is saved to a new prefs.json when the block ends, while the damaged content
      // stays in the copy.
      prefs.SetInt("Coins", 1);
    }
    EXPECT_EQ(test::ReadText(folder / "prefs.json.corrupt"), content);
    EXPECT_EQ(Preferences(folder.path()).GetInt("Coins"), 1);
  }
}

TEST_F(PreferencesTest, ASecondCorruptFileDoesNotReplaceTheFirst) {
  test::WriteText(File(), "{first");
  // The temporary instance loads the file, moves it aside and is gone again. It has no changes, so
  // the next text is written to a free name.
  Restart();
  test::WriteText(File(), "{second");
  Restart();
  EXPECT_EQ(test::ReadText(temp_ / "prefs.json.corrupt"), "{first");
  EXPECT_EQ(test::ReadText(temp_ / "prefs.json.corrupt.1"), "{second");
}

TEST_F(PreferencesTest, InterruptedSaveLeavesThePreviousFileReadable) {
  {
    Preferences prefs(temp_.path());
    prefs.SetInt("Coins", 50);
  }
  // What a crash between writing the temporary and the rename leaves behind.
  test::WriteText(temp_ / "prefs.json.tmp.4242.0", R"({"Coins": 99, "Half)");
  auto prefs = Restart();
  // 50 comes from the finished file. 99 would mean that the torn temporary had been read.
  EXPECT_EQ(prefs->GetInt("Coins"), 50);
  // An interrupted save is normal and must not be treated as damage.
  EXPECT_FALSE(Log::Contains("corrupt"));
  EXPECT_FALSE(fs::exists(temp_ / "prefs.json.tmp.4242.0")) << "leftover temporaries are cleared on load";
}

TEST_F(PreferencesTest, FailedSaveStaysDirtyAndCanBeRetried) {
  fs::path folder = temp_ / "not-yet";
  // The folder does not exist yet. Construction accepts that as a start without values, and the
  // failure shows up at Save.
  Preferences prefs(folder);
  prefs.SetInt("Coins", 5);
  auto saved = prefs.Save();
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.message().find("prefs.json"), std::string::npos) << saved.message();
  // Staying dirty is what makes the second Save write the value instead of finding nothing to do.
  EXPECT_TRUE(prefs.IsDirty());

  fs::create_directory(folder);
  ASSERT_TRUE(prefs.Save().ok());
  EXPECT_EQ(Preferences(folder).GetInt("Coins"), 5);
}

}  // namespace
}  // namespace bw
