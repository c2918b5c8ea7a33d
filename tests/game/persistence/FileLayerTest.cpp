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
#include "platform/storage/FileIO.h"

namespace game {
namespace {

using bw::test::ReadText;
using bw::test::WriteText;

struct Item {
  int ID = 0;
  std::string Name;
  bool Unlocked = false;
  BW_RECORD_FIELDS(ID, Name, Unlocked)
};

struct Sample {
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
  EXPECT_EQ(
      ToJsonText(s),
      R"({"count":7,"share":0.0,"big":0.0,"text":"new","numbers":[],"items":[{"ID":1,"Name":"a","Unlocked":true}],)"
      R"("best":{"ID":0,"Name":"","Unlocked":false}})");
  EXPECT_EQ(ToJsonText(Item{2, "b", false}, JsonLayout::Indented),
            "{\n    \"ID\": 2,\n    \"Name\": \"b\",\n    \"Unlocked\": false\n}");
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestFormAndNeverAsNull) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{0.1f, "0.1"}, Case{0.25f, "0.25"}, Case{1.0f, "1.0"}, Case{-3.5e-7f, "-3.5e-07"},
                 Case{std::numeric_limits<float>::quiet_NaN(), "0.0"},
                 Case{std::numeric_limits<float>::infinity(), "0.0"}}) {
    Sample s;
    s.share = c.value;
    std::string text = ToJsonText(s);
    EXPECT_NE(text.find(std::string("\"share\":") + c.text + ","), std::string::npos) << text;
    auto back = ParseRecord<Sample>(text);
    ASSERT_TRUE(back.ok()) << text;
    if (std::isfinite(c.value)) {
      EXPECT_EQ(back->share, c.value);
    }
  }
}

TEST(JsonRecordTest, ReadsKeysInAnyOrderAndKeepsDefaultsForMissingOnes) {
  auto r = ParseRecord<Sample>(
      R"({"best":{"Name":"x","Other":1},"unknown":[{"deep":null}],"count":3.0,"text":null,)"
      R"("items":[null,{"ID":4}]})");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r->count, 3);
  EXPECT_EQ(r->text, "new") << "null keeps the default";
  EXPECT_EQ(r->best.Name, "x");
  ASSERT_EQ(r->items.size(), 2u);
  EXPECT_EQ(r->items[0].ID, 0);
  EXPECT_EQ(r->items[1].ID, 4);
}

TEST(JsonRecordTest, RefusesWhatIsNotTheRecordNamingWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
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
  bw::ReadContext ctx;
  ctx.file = "scenes/boot.json";
  KV::KV_ConfigData data;
  auto ok = bw::Codec<KV::KV_ConfigData>::ReadValue(bw::Json::parse(R"({"bannerRefreshTime":9})"), data, ctx);
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(data.bannerRefreshTime, 9);
  auto typo = bw::Codec<KV::KV_ConfigData>::ReadValue(
      bw::Json::parse(R"({"kv_ConfigKeys":{"configkeys":["a"]}})"), data, ctx);
  ASSERT_FALSE(typo.ok());
  EXPECT_NE(typo.message().find("configkeys"), std::string::npos) << typo.message();
}

TEST(JsonHelperTest, ListsLiveUnderItems) {
  std::vector<Item> list = {{1, "a", true}, {2, "b", false}};
  EXPECT_EQ(JsonHelper::ToJson(list),
            R"({"Items":[{"ID":1,"Name":"a","Unlocked":true},{"ID":2,"Name":"b","Unlocked":false}]})");
  auto back = JsonHelper::FromJson<Item>(JsonHelper::ToJson(list, true));
  ASSERT_TRUE(back.ok());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].Name, "b");
  EXPECT_TRUE(JsonHelper::FromJson<Item>(R"({"Other":1})")->empty());
  EXPECT_FALSE(JsonHelper::FromJson<Item>(R"([{"ID":1}])").ok()) << "a bare array is not a stored list";
}

TEST(ObjectCopierTest, CloneIsDeepAndNullGivesNone) {
  Sample source;
  source.items = {{1, "a", true}};
  auto copy = ObjectCopier::Clone(source);
  ASSERT_TRUE(copy.has_value());
  source.items[0].Name = "changed";
  EXPECT_EQ(copy->items[0].Name, "a");
  EXPECT_EQ(ToJsonText(*copy), ToJsonText(*ObjectCopier::Clone(&*copy)));
  EXPECT_FALSE(ObjectCopier::Clone(static_cast<const Sample*>(nullptr)).has_value());
}

TEST(FileHandlerTest, ReadsTextAndEncodedText) {
  bw::test::TempDir dir;
  auto missing = FileHandler::ReadFile((dir / "none.txt").string());
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing.value(), "");
  EXPECT_FALSE(FileHandler::ReadFile(dir.str()).ok()) << "a folder is an error, not an empty file";

  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::string be = std::string("\0H\0i\0\xC3", 6);  // "Hi" + U+00C3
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
  ASSERT_TRUE(FileHandler::SaveToJSON(Item{1, "first", false}, file).ok());
  EXPECT_FALSE(bw::FileExists(file + ".bak")) << "nothing before the first write";
  ASSERT_TRUE(FileHandler::SaveToJSON(Item{2, "second", false}, file).ok());
  EXPECT_EQ(ReadText(file + ".bak"), ToJsonText(Item{1, "first", false}));
  EXPECT_EQ(ReadText(file), ToJsonText(Item{2, "second", false}));

  // A previous copy that is not JSON is no good copy: the backup stays as it was.
  WriteText(file, "garbage");
  ASSERT_TRUE(FileHandler::SaveToJSON(Item{3, "third", false}, file).ok());
  EXPECT_EQ(ReadText(file + ".bak"), ToJsonText(Item{1, "first", false}));

  // The twin of the service layer keeps no backup.
  std::string cache = (dir / "cache.json").string();
  ASSERT_TRUE(KV::FileHandler::SaveToJSON(Item{1, "a", false}, cache).ok());
  ASSERT_TRUE(KV::FileHandler::SaveToJSON(Item{2, "b", false}, cache).ok());
  EXPECT_FALSE(bw::FileExists(cache + ".bak"));
  EXPECT_TRUE(KV::FileHandler::IsFileExist(cache));
  EXPECT_FALSE(KV::FileHandler::IsFileExist(dir.str()));
}

TEST(FileHandlerTest, StoredListsReadBackAndBrokenOnesFallBackToTheBackup) {
  bw::test::TempDir dir;
  std::string file = (dir / "UnlockedItem_Filename.txt").string();
  for (const char* nothing : {"", "{}"}) {
    WriteText(file, nothing);
    EXPECT_TRUE(FileHandler::ReadListFromJSON<Item>(file).empty());
    EXPECT_FALSE(FileHandler::ReadFromJSON<Item>(file).has_value());
  }
  EXPECT_FALSE(bw::FileExists(file + ".corrupt")) << "nothing stored is not corrupt";

  ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<Item>{{1, "a", true}}, file).ok());
  ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<Item>{{1, "a", true}, {2, "b", true}}, file).ok());
  EXPECT_EQ(FileHandler::ReadListFromJSON<Item>(file).size(), 2u);

  WriteText(file, R"({"Items":[{"ID":)");
  auto restored = FileHandler::ReadListFromJSON<Item>(file);
  ASSERT_EQ(restored.size(), 1u) << "the backup holds the list before the last write";
  EXPECT_EQ(ReadText(file + ".corrupt"), R"({"Items":[{"ID":)");
  EXPECT_EQ(ReadText(file), R"({"Items":[{"ID":1,"Name":"a","Unlocked":true}]})");

  // The service layer's twin: kept aside, and nothing comes back.
  std::string cache = (dir / "cache.json").string();
  WriteText(cache, "{broken");
  EXPECT_FALSE(KV::FileHandler::ReadFromJSON<Item>(cache).has_value());
  EXPECT_FALSE(bw::FileExists(cache));
  EXPECT_EQ(ReadText(cache + ".corrupt"), "{broken");
}

}  // namespace
}  // namespace game
