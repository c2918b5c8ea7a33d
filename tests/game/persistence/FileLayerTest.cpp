// The file layer and the JSON of records: exact forms, lenient reading, text encodings, the
// ".bak" and ".corrupt" rules, lists under "Items", deep copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "game/persistence/FileHandler.h"
#include "game/persistence/JsonHelper.h"
#include "game/persistence/KV.FileHandler.h"
#include "game/persistence/KV_ConfigData.h"
#include "game/persistence/ObjectCopier.h"
#include "platform/scene/Json.h"
#include "platform/base/Log.h"
#include "platform/storage/FileIO.h"

#include <unistd.h>

namespace game {
namespace {

using bw::test::ReadText;
using bw::test::WriteText;

// The order in BW_RECORD_FIELDS is the order of the keys in the text, so moving a field there
// changes the exact strings compared across these tests.
struct Item {
  int ID = 0;
  std::string Name;
  bool Unlocked = false;
  BW_RECORD_FIELDS(ID, Name, Unlocked)
};

struct Sample {
  // The defaults 7 and "new" differ from what a zeroed field would hold, so a missing or null key
  // that keeps its default can be told from one that was read as zero or empty.
  int count = 7;
  float share = 0;
  double big = 0;
  std::string text = "new";
  std::vector<int> numbers;
  std::vector<Item> items;
  Item best;
  BW_RECORD_FIELDS(count, share, big, text, numbers, items, best)
};

TEST(JsonRecordTest, WritesKeysInDeclarationOrderCompactOrIndented) {
  Sample s;
  s.items = {{1, "a", true}};
  // Zero in a float or double is written as 0.0, while an int has no point. Empty lists and nested
  // records at their defaults are written out too, so no key is ever left out of this text.
  EXPECT_EQ(
      ToJsonText(s),
      R"({"count":7,"share":0.0,"big":0.0,"text":"new","numbers":[],"items":[{"ID":1,"Name":"a","Unlocked":true}],)"
      R"("best":{"ID":0,"Name":"","Unlocked":false}})");
  // Indented layout uses four spaces for each level and ends at the closing brace, without a final
  // line break.
  EXPECT_EQ(ToJsonText(Item{2, "b", false}, JsonLayout::Indented),
            "{\n    \"ID\": 2,\n    \"Name\": \"b\",\n    \"Unlocked\": false\n}");
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestFormAndNeverAsNull) {
  struct Case {
    float value;
    const char* text;
  };
  // The expected texts are the fewest digits that give the same float back: 0.1f is 0.1 and not
  // the longer decimal of its stored value. JSON has no form for NaN or infinity, so both are
  // written as 0.0, which keeps the record readable.
  for (Case c : {Case{0.1f, "0.1"}, Case{0.25f, "0.25"}, Case{1.0f, "1.0"}, Case{-3.5e-7f, "-3.5e-07"},
                 Case{std::numeric_limits<float>::quiet_NaN(), "0.0"},
                 Case{std::numeric_limits<float>::infinity(), "0.0"}}) {
    Sample s;
    s.share = c.value;
    std::string text = ToJsonText(s);
    // The comma closes the search string, so the whole number must match: a text with
    // 0.10000000149 would not contain "share":0.1 followed by a comma.
    EXPECT_NE(text.find(std::string("\"share\":") + c.text + ","), std::string::npos) << text;
    auto back = ParseRecord<Sample>(text);
    ASSERT_TRUE(back.ok()) << text;
    // NaN and infinity come back as the 0.0 that was written, so only finite values can be held to
    // an exact round trip.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(back->share, c.value);
    }
  }
}

TEST(JsonRecordTest, ReadsKeysInAnyOrderAndKeepsDefaultsForMissingOnes) {
  // One text holds the lenient cases together: keys out of order, an unknown key inside best, an
  // unknown nested value at the top, a whole number written as 3.0 for an int, a null field and a
  // null list element.
  auto r = ParseRecord<Sample>(
      R"({"best":{"Name":"x","Other":1},"unknown":[{"deep":null}],"count":3.0,"text":null,)"
      R"("items":[null,{"ID":4}]})");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r->count, 3);
  EXPECT_EQ(r->text, "new") << "null keeps the default";
  EXPECT_EQ(r->best.Name, "x");
  ASSERT_EQ(r->items.size(), 2u);
  // A null element becomes a default Item and keeps its place. Dropping it would move the record
  // with ID 4 from index 1 to index 0.
  EXPECT_EQ(r->items[0].ID, 0);
  EXPECT_EQ(r->items[1].ID, 4);
}

TEST(JsonRecordTest, RefusesWhatIsNotTheRecordNamingWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Each text breaks one rule. 3.5 has a fraction, 4294967296 is 2 to the 32nd and does not fit
  // the int, and 1e300 is a valid double but far above the largest float, about 3.4e38. Strings
  // and booleans are not turned into numbers. For a nested value the message gives the full path
  // with its index, as in items[0].ID.
  for (Case c :
       {Case{"", "not valid JSON"}, Case{"{\"count\":", "not valid JSON"}, Case{"[1]", "expected an object"},
        Case{R"({"count":3.5})", R"(field "count")"}, Case{R"({"count":4294967296})", R"(field "count")"},
        Case{R"({"count":"3"})", R"(field "count")"}, Case{R"({"items":[{"ID":true}]})", R"(field "items[0].ID")"},
        Case{R"({"share":1e300})", R"(field "share")"}, Case{R"({"numbers":{}})", R"(field "numbers")"}}) {
    auto r = ParseRecord<Sample>(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.message().find(c.where), std::string::npos) << c.text << ": " << r.message();
  }
}

TEST(JsonRecordTest, SceneFilesTakeRecordsStrictly) {
  // ParseRecord skips unknown keys, but the scene codec reads the same kind of record through a
  // ReadContext and refuses them. A misspelt key in a scene file therefore stops the read instead
  // of silently leaving a default.
  bw::ReadContext ctx;
  ctx.file = "scenes/boot.json";
  KV::KV_ConfigData data;
  auto ok = bw::Codec<KV::KV_ConfigData>::ReadValue(bw::Json::parse(R"({"bannerRefreshTime":9})"), data, ctx);
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(data.bannerRefreshTime, 9);
  auto typo = bw::Codec<KV::KV_ConfigData>::ReadValue(
      bw::Json::parse(R"({"kv_ConfigKeys":{"configkeys":["a"]}})"), data, ctx);
  // The message has to contain the key that was not recognised, so whoever edits the scene file
  // can find it.
  ASSERT_FALSE(typo.ok());
  EXPECT_NE(typo.message().find("configkeys"), std::string::npos) << typo.message();
}

TEST(JsonHelperTest, ListsLiveUnderItems) {
  std::vector<Item> list = {{1, "a", true}, {2, "b", false}};
  EXPECT_EQ(JsonHelper::ToJson(list),
            R"({"Items":[{"ID":1,"Name":"a","Unlocked":true},{"ID":2,"Name":"b","Unlocked":false}]})");
  // The indented text is read back here, so both layouts must parse to the same list.
  auto back = JsonHelper::FromJson<Item>(JsonHelper::ToJson(list, true));
  ASSERT_TRUE(back.ok());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].Name, "b");
  // An object without Items counts as an empty list, not as an error. Only a top level that is not
  // an object is refused.
  EXPECT_TRUE(JsonHelper::FromJson<Item>(R"({"Other":1})")->empty());
  EXPECT_FALSE(JsonHelper::FromJson<Item>(R"([{"ID":1}])").ok()) << "a bare array is not a stored list";
}

TEST(ObjectCopierTest, CloneIsDeepAndNullGivesNone) {
  Sample source;
  source.items = {{1, "a", true}};
  auto copy = ObjectCopier::Clone(source);
  ASSERT_TRUE(copy.has_value());
  // The source is changed after the copy. If the clone shared its list or its strings with the
  // source, the copy's name would change as well.
  source.items[0].Name = "changed";
  EXPECT_EQ(copy->items[0].Name, "a");
  // Clone takes a reference or a pointer, and both must give the same record. The cast in the null
  // case below only tells the compiler which record type is meant.
  EXPECT_EQ(ToJsonText(*copy), ToJsonText(*ObjectCopier::Clone(&*copy)));
  EXPECT_FALSE(ObjectCopier::Clone(static_cast<const Sample*>(nullptr)).has_value());
}

TEST(FileHandlerTest, ReadsTextAndEncodedText) {
  bw::test::TempDir dir;
  auto missing = FileHandler::ReadFile((dir / "none.txt").string());
  // A missing file is a success with empty text, while a folder at the path is an error. Callers
  // rely on this difference to tell nothing stored from something that cannot be read.
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing.value(), "");
  EXPECT_FALSE(FileHandler::ReadFile(dir.str()).ok()) << "a folder is an error, not an empty file";

  struct Case {
    std::string bytes;
    std::string text;
  };
  // The length 6 is passed because the text contains zero bytes, and a plain C string would end at
  // the first one. The bytes are 00 48, 00 69 and 00 C3: three UTF-16 units, high byte first.
  const std::string be = std::string("\0H\0i\0\xC3", 6);  // "Hi" + U+00C3
  // Without a mark these bytes are read as big-endian UTF-16. The marks FE FF, FF FE and EF BB BF
  // choose big-endian, little-endian and UTF-8, and are not part of the result. The pair D83D DE00
  // gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes in UTF-8. A unit or byte that
  // cannot be decoded becomes U+FFFD, and the read still succeeds.
  for (const Case& c :
       {Case{be, "Hi\xC3\x83"}, Case{"\xFE\xFF" + be, "Hi\xC3\x83"},
        Case{std::string("\xFF\xFEH\0i\0", 6), "Hi"}, Case{"\xEF\xBB\xBFH\xC3\xA9", "H\xC3\xA9"},
        Case{std::string("\xD8\x3D\xDE\x00", 4), "\xF0\x9F\x98\x80"},  // a surrogate pair
        Case{std::string("\xDC\x00\0A", 4),
             "\xEF\xBF\xBD"
             "A"},                                          // a lone low surrogate
        Case{std::string("\0A\0", 3), "A\xEF\xBF\xBD"}}) {  // an odd last byte
    WriteText(dir / "text.txt", c.bytes);
    auto read = FileHandler::ReadEncodedFile((dir / "text.txt").string());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), c.text);
  }
}

TEST(FileHandlerTest, EachWriteKeepsThePreviousGoodCopyAsBak) {
  bw::test::TempDir dir;
  std::string file = (dir / "records.txt").string();
  // The backup is made from the file that a write replaces, so the first write has nothing to copy
  // and .bak is always one write behind the file.
  ASSERT_TRUE(FileHandler::SaveToJSON(Item{1, "first", false}, file).ok());
  EXPECT_FALSE(bw::FileExists(file + ".bak")) << "nothing before the first write";
  ASSERT_TRUE(FileHandler::SaveToJSON(Item{2, "second", false}, file).ok());
  EXPECT_EQ(ReadText(file + ".bak"), ToJsonText(Item{1, "first", false}));
  EXPECT_EQ(ReadText(file), ToJsonText(Item{2, "second", false}));

  // A previous copy that is not JSON is no good copy: the backup stays as it was.
  WriteText(file, "garbage");
  // Garbage replaced record 2 in the file, so the backup still holds record 1 and not the last
  // record written. Copying the garbage would have destroyed the only good copy.
  ASSERT_TRUE(FileHandler::SaveToJSON(Item{3, "third", false}, file).ok());
  EXPECT_EQ(ReadText(file + ".bak"), ToJsonText(Item{1, "first", false}));

  // The twin of the service layer keeps no backup.
  std::string cache = (dir / "cache.json").string();
  ASSERT_TRUE(KV::FileHandler::SaveToJSON(Item{1, "a", false}, cache).ok());
  ASSERT_TRUE(KV::FileHandler::SaveToJSON(Item{2, "b", false}, cache).ok());
  EXPECT_FALSE(bw::FileExists(cache + ".bak"));
  EXPECT_TRUE(KV::FileHandler::IsFileExist(cache));
  // The existence check is for files only: a folder at the path gives false.
  EXPECT_FALSE(KV::FileHandler::IsFileExist(dir.str()));
}

TEST(FileHandlerTest, StoredListsReadBackAndBrokenOnesFallBackToTheBackup) {
  bw::test::TempDir dir;
  std::string file = (dir / "UnlockedItem_Filename.txt").string();
  // Empty text and {} both mean nothing stored. A list read then gives an empty list, a record
  // read gives no value, and neither moves the file aside.
  for (const char* nothing : {"", "{}"}) {
    WriteText(file, nothing);
    EXPECT_TRUE(FileHandler::ReadListFromJSON<Item>(file).empty());
    EXPECT_FALSE(FileHandler::ReadFromJSON<Item>(file).has_value());
  }
  EXPECT_FALSE(bw::FileExists(file + ".corrupt")) << "nothing stored is not corrupt";

  ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<Item>{{1, "a", true}}, file).ok());
  // This second save puts the one-item list into .bak, which is the state the restore further down
  // must bring back.
  ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<Item>{{1, "a", true}, {2, "b", true}}, file).ok());
  EXPECT_EQ(FileHandler::ReadListFromJSON<Item>(file).size(), 2u);

  // The text is cut off in the middle of a record, as a partly written file would be. It is
  // neither empty nor {}, so it counts as corrupt.
  WriteText(file, R"({"Items":[{"ID":)");
  auto restored = FileHandler::ReadListFromJSON<Item>(file);
  ASSERT_EQ(restored.size(), 1u) << "the backup holds the list before the last write";
  EXPECT_EQ(ReadText(file + ".corrupt"), R"({"Items":[{"ID":)");
  // The list read also repairs the file: after the broken text has gone to .corrupt, the backup's
  // content stands at the main path again.
  EXPECT_EQ(ReadText(file), R"({"Items":[{"ID":1,"Name":"a","Unlocked":true}]})");

  // The service layer's twin: kept aside, and nothing comes back.
  std::string cache = (dir / "cache.json").string();
  WriteText(cache, "{broken");
  EXPECT_FALSE(KV::FileHandler::ReadFromJSON<Item>(cache).has_value());
  // The broken cache was moved and not copied, so nothing is left at its path and the next read
  // finds no file.
  EXPECT_FALSE(bw::FileExists(cache));
  EXPECT_EQ(ReadText(cache + ".corrupt"), "{broken");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using bw::test::ReadText;
using bw::test::WriteText;
namespace fs = std::filesystem;

// The recovery rules of the player's files, each in a fresh "run" of the file layer.
class FileRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The held paths, waiting notices and failed-write count belong to the file layer and not to
    // an object of the test. They must be cleared before and after, or one test's failures would
    // show up in the next.
    filelayer::ForgetRun();
    bw::Log::ClearLines();
  }
  void TearDown() override { filelayer::ForgetRun(); }
  std::vector<filelayer::Notice> Notices() {
    // TakeNotice hands out one notice at a time and removes it, so this empties the queue. A
    // second call returns only what was raised after the first.
    std::vector<filelayer::Notice> out;
    while (auto n = filelayer::TakeNotice()) out.push_back(*n);
    return out;
  }
  bw::test::TempDir dir;
  std::string file = (dir / "TestingFile.txt").string();
  std::string bak = file + ".bak";
};

TEST_F(FileRecoveryTest, NothingStoredWithAGoodBackupUsesTheBackup) {
  struct Case {
    const char* what;
    const char* main;  // null: no file
    const char* backup;  // null: no .bak
    bool recovered;
  };
  const std::string good = ToJsonText(Item{7, "kept", true});
  const Case cases[] = {
      {"missing file", nullptr, good.c_str(), true},
      {"empty file", "", good.c_str(), true},
      {"exactly {}", "{}", good.c_str(), true},
      {"no backup", "{}", nullptr, false},
      {"a backup that holds nothing", "", "{}", false},
  };
  // Both files are deleted first because a recovered case leaves a restored file and a new backup
  // behind. The results are ignored, as either file may not exist.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)bw::DeleteFile(file);
    (void)bw::DeleteFile(bak);
    if (c.main) WriteText(file, c.main);
    if (c.backup) WriteText(bak, c.backup);
    auto read = FileHandler::ReadFromJSON<Item>(file);
    ASSERT_EQ(read.has_value(), c.recovered);
    if (!c.recovered) continue;
    EXPECT_EQ(read->Name, "kept");
    EXPECT_TRUE(bw::Log::Contains("using its backup")) << "the log says where the record came from";
    EXPECT_EQ(ReadText(file), good) << "the file is restored from the backup";
    // So the next write keeps the good copy as the backup, not a new empty record.
    ASSERT_TRUE(FileHandler::SaveToJSON(Item{8, "next", true}, file).ok());
    EXPECT_EQ(ReadText(bak), good);
  }
  EXPECT_TRUE(Notices().empty()) << "nothing went wrong that the player must hear of";
}

// A folder where the file should be cannot be read by anyone, root included; a file without
// read permission is the everyday case (only checked where permissions are).
TEST_F(FileRecoveryTest, AFileThatCannotBeReadIsNeverMovedNorWrittenOver) {
  struct Case {
    const char* what;
    std::function<void()> make;
    bool needsPermissions;
  };
  const std::string good = ToJsonText(Item{3, "from bak", false});
  const Case cases[] = {
      {"a folder in its place", [&] { fs::create_directories(fs::path(file) / "inside"); }, false},
      {"no read permission", [&] {
         WriteText(file, ToJsonText(Item{9, "newest", true}));
         fs::permissions(file, fs::perms::none);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Root can read a file whatever its permission bits say, so under uid 0 this case would not
    // produce the failure it needs.
    if (c.needsPermissions && geteuid() == 0) continue;
    // Each case expects a count of exactly one failed write and exactly one notice, so the run's
    // state has to start from zero each time and not just once for the test.
    filelayer::ForgetRun();
    fs::remove_all(file);
    WriteText(bak, good);
    c.make();
    auto read = FileHandler::ReadFromJSON<Item>(file);
    ASSERT_TRUE(read.has_value()) << "played from the backup";
    EXPECT_EQ(read->Name, "from bak");
    // A held path refuses writes for the rest of the run. The save below fails because of this,
    // before it can touch either the file or the backup.
    EXPECT_TRUE(filelayer::IsHeld(file));
    EXPECT_TRUE(fs::exists(file)) << "left where it is";
    EXPECT_FALSE(fs::exists(file + ".corrupt")) << "not moved aside";

    auto write = FileHandler::SaveToJSON(Item{4, "later", false}, file);
    EXPECT_FALSE(write.ok()) << "not written over";
    EXPECT_EQ(ReadText(bak), good) << "the backup is not replaced either";
    EXPECT_EQ(filelayer::FailedWriteCount(), 1);
    EXPECT_EQ(Notices(), std::vector<filelayer::Notice>{filelayer::Notice::SavedProgressUnreadable})
        << "told once that saved progress cannot be read; the refused write says nothing more";
    // With the add option the owner's bits are added to the mode that is there, so the path can be
    // opened and removed again.
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
  }
}

TEST_F(FileRecoveryTest, ABrokenFileIsKeptAsideEvenAfterAThousandOldCopies) {
  // An older game never removed its copies; the thousandth used to leave the file in place, and
  // the next write then replaced it.
  for (int i = 0; i < 1000; ++i) WriteText(file + ".corrupt" + (i ? "." + std::to_string(i) : ""), "old");
  WriteText(bak, ToJsonText(Item{1, "bak", false}));
  WriteText(file, R"({"ID": 5, "Name": "half)");
  auto read = FileHandler::ReadFromJSON<Item>(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Name, "bak");
  // The old copies are .corrupt and then .corrupt.1 to .corrupt.999, so the next free number is
  // 1000.
  EXPECT_EQ(ReadText(file + ".corrupt.1000"), R"({"ID": 5, "Name": "half)") << "the newest copy is kept";
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) ++copies;
  // Keeping a new copy also prunes the old ones down to kKeptAsideCopies. The count runs over
  // every name containing .corrupt, so the copy just made is included.
  EXPECT_EQ(copies, bw::kKeptAsideCopies);
  // The broken file could be moved away, so its path is free for writing. Only a file that cannot
  // be read stays held.
  EXPECT_FALSE(filelayer::IsHeld(file));
}

TEST_F(FileRecoveryTest, ReadingAFileRemovesWhatInterruptedWritesLeft) {
  WriteText(file, ToJsonText(Item{1, "a", false}));
  // Leftovers are recognised by the file's own name followed by .tmp, and those of its .bak go
  // too. A temporary file that starts with another name may belong to another record, so it must
  // stay.
  WriteText(file + ".tmp.4242.0", R"({"ID":1,"Na)");
  WriteText(bak + ".tmp.4242.1", "");
  WriteText(dir / "Other.txt.tmp.4242.2", "not this file's");
  ASSERT_TRUE(FileHandler::ReadFromJSON<Item>(file).has_value());
  EXPECT_FALSE(fs::exists(file + ".tmp.4242.0"));
  EXPECT_FALSE(fs::exists(bak + ".tmp.4242.1"));
  EXPECT_TRUE(fs::exists(dir / "Other.txt.tmp.4242.2"));
}

TEST_F(FileRecoveryTest, FailedWritesOfThePlayersFilesAreCountedAndToldOnce) {
  fs::create_directories(fs::path(file) / "blocker");  // no rename can replace a full folder
  // No read comes first, so the path is not held and each save really tries and fails. All three
  // are counted, but they raise a single notice.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(FileHandler::SaveToJSON(Item{i, "x", false}, file).ok());
  EXPECT_EQ(filelayer::FailedWriteCount(), 3);
  EXPECT_TRUE(bw::Log::Contains(file)) << "the log names the path";
  EXPECT_EQ(Notices(), std::vector<filelayer::Notice>{filelayer::Notice::ProgressNotSaved});
  EXPECT_EQ(filelayer::NoticeText(filelayer::Notice::ProgressNotSaved), "Progress can't be saved right now");

  // A cache the service can send again is nobody's progress.
  std::string cache = (dir / "AdsNetworkData.json").string();
  fs::create_directories(fs::path(cache) / "blocker");
  // KV::FileHandler reports the failure to its caller only: the count stays at 3 and no notice is
  // queued.
  EXPECT_FALSE(KV::FileHandler::SaveToJSON(Item{1, "x", false}, cache).ok());
  EXPECT_EQ(filelayer::FailedWriteCount(), 3);
  EXPECT_TRUE(Notices().empty());

  // Once the folder is gone the next write goes through: only unreadable files are held.
  fs::remove_all(file);
  EXPECT_TRUE(FileHandler::SaveToJSON(Item{4, "x", false}, file).ok());
}

}  // namespace
}  // namespace game
