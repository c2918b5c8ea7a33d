// The record files the game writes, against the files in tests/data/persistence: every file reads
// back and is written again byte for byte, records made in memory are written as those files, and
// records round-trip through their text exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "../../support/TempDir.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/JsonHelper.h"
#include "game/persistence/KV_ConfigData.h"

namespace game {
namespace {

using Root = GameInfo_jsonData::Root;
using Level = GameInfo_jsonData::LevelsInfo_base;

// Number and list forms the game's own records do not have yet.
struct Numbers {
  int small = 0;
  int64_t wide = 0;
  unsigned count = 0;
  float f = 0;
  double d = 0;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<std::string> texts;
  std::vector<std::vector<int>> grid;
  // The order here shows in the written text: the zero-number test below looks for "f" directly
  // followed by "d", and the numbers files hold the fields in one fixed order, so moving a name
  // means changing those files too.
  BW_RECORD_FIELDS(small, wide, count, f, d, floats, doubles, texts, grid)
};

// BW_SOURCE_DIR has to be a string literal, because it is joined to the path at compile time. The
// files come from the source tree, whatever the working directory of the test run is.
std::string Fixture(const std::string& name) {
  return bw::test::ReadText(BW_SOURCE_DIR "/tests/data/persistence/" + name);
}

// A failed read comes back as text instead of an assertion, so the caller's comparison with the
// file fails and prints the reader's own message.
template <class T>
std::string RewriteRecord(std::string_view text, JsonLayout layout) {
  auto record = ParseRecord<T>(text);
  if (!record) return "not read: " + record.message();
  return ToJsonText(record.value(), layout);
}

// T is the element type, not the list. The signature matches RewriteRecord so that both fit the
// same std::function in the table of cases; the layout is turned into the bool that
// JsonHelper::ToJson takes.
template <class T>
std::string RewriteList(std::string_view text, JsonLayout layout) {
  auto list = JsonHelper::FromJson<T>(text);
  if (!list) return "not read: " + list.message();
  return JsonHelper::ToJson(list.value(), layout == JsonLayout::Indented);
}

TEST(RecordFilesTest, EveryFileIsReadAndWrittenAgainByteForByte) {
  struct Case {
    const char* file;
    const char* written;  // what the game writes after reading `file`; null: `file` itself
    std::function<std::string(std::string_view, JsonLayout)> rewrite;
    // Has to match the way the file itself is laid out, since the comparison is byte for byte. The
    // rows for the indented files set it; the others keep Compact.
    JsonLayout layout = JsonLayout::Compact;
  };
  // Rows with a null second name demand that reading and writing change nothing. The two
  // "tolerated" rows hold input that is accepted but written in another form, so they name a
  // separate expected file.
  const Case cases[] = {
      {"save_new_player.txt", nullptr, RewriteRecord<Root>},
      {"save_after_first_level.txt", nullptr, RewriteRecord<Root>},
      {"save_varied.txt", nullptr, RewriteRecord<Root>},
      {"save_fraction.txt", nullptr, RewriteRecord<Root>},
      {"save_big_float.txt", nullptr, RewriteRecord<Root>},
      {"save_invalid_utf8.txt", nullptr, RewriteRecord<Root>},
      {"save_tolerated.in.txt", "save_tolerated.out.txt", RewriteRecord<Root>},
      {"kv_config_defaults.json", nullptr, RewriteRecord<KV::KV_ConfigData>},
      {"kv_config_keys.json", nullptr, RewriteRecord<KV::KV_ConfigData>},
      {"kv_config_tolerated.in.json", "kv_config_tolerated.out.json", RewriteRecord<KV::KV_ConfigData>},
      {"levels_list.txt", nullptr, RewriteList<Level>},
      {"levels_list_empty.txt", nullptr, RewriteList<Level>},
      {"levels_list_indented.txt", nullptr, RewriteList<Level>, JsonLayout::Indented},
      {"numbers.json", nullptr, RewriteRecord<Numbers>},
      {"numbers_empty.json", nullptr, RewriteRecord<Numbers>},
      {"numbers_indented.json", nullptr, RewriteRecord<Numbers>, JsonLayout::Indented},
  };
  for (const Case& c : cases) {
    std::string text = Fixture(c.file);
    ASSERT_FALSE(text.empty()) << c.file;
    EXPECT_EQ(c.rewrite(text, c.layout), Fixture(c.written ? c.written : c.file)) << c.file;
  }
}

// Shared by the varied and fraction saves and by both filled level lists, so a changed value here
// has to be changed in four files. The two addresses carry quotes, an ampersand, angle brackets
// and slashes, the characters on which JSON writers differ in what they escape.
Level DayOne() {
  Level a;
  a.DayNumgber = 1;
  a.ImageVersion = 2;
  a.HeartCount = 3;
  a.IsCleared = true;
  a.name = "DAY 01";
  a.IsImageUpdated = true;
  a.ThumbNail_Address = "https://example.test/t/1.png?a=1&b=\"2\"";
  a.MainHD_Image_Adress = "</script>/\xE2\x80\xA8";  // U+2028 stays raw
  return a;
}

Root Varied() {
  Root r;
  // A hex escape takes in every hex digit that follows it. The space after \x7F is therefore
  // needed: without it the letters of "caf" would become part of the escape.
  r.PlayerName = "Zo\xC3\xAB \xF0\x9F\x8C\xB8 \"Bee\" O'Neil \\ tab\there\nline \x01\x1F\x7F caf\xC3\xA9 \xE4\xB8\xAD";
  r.PlayerSkinToneType = -1;
  r.IsRoomDecoreUnlocked = true;
  r.Is_DIY_Unlocked = true;
  r.CurrentDay = 7;
  r.CurrentCash = -25;
  r.TotalHeartCount = std::numeric_limits<int>::max();
  r.DecoreLevelData_Mirror = std::numeric_limits<int>::min();
  r.DecoreLevelData_Decore = 3;
  r.DecoreLevelData_Furniture = 0;
  r.LoveProgress = 0.35f;
  Level b;
  b.DayNumgber = -3;
  b.IsDIY = true;
  b.HeartCount = -1;
  Level c;
  c.name = "DIY_\xD0\x9B\xD0\xB8\xD1\x86\xD0\xBE";
  // The positions matter to other tests: entry 1 is the level with day -3, which the levels list
  // also uses, and entry 2 is the one with the non-Latin name.
  r.levelInfos = {DayOne(), b, c};
  r.tinderStatus.HasNewMessages = true;
  return r;
}

Numbers Extremes() {
  Numbers n;
  n.small = -7;
  n.wide = std::numeric_limits<int64_t>::min();
  n.count = std::numeric_limits<unsigned>::max();
  n.f = 0.1f;
  n.d = 0.1;
  // Values at the edges of float: 1.17549435e-38 is the smallest normal one, 1e-45 rounds to the
  // smallest subnormal, and 16777217 (2^24 + 1) cannot be held and is stored as 16777216. The
  // round-trip test checks the sign of entry 2, so -0 has to stay third.
  n.floats = {0.25f, 1.0f, -0.0f, 3.4e38f, 1.17549435e-38f, 1e-45f, 16777217.0f, 123456.789f, 2.5e-5f};
  // The same for double: 5e-324 is the smallest subnormal, and 123456789012345678 lies above 2^53
  // and is stored as 123456789012345680. The sign of entry 0 is checked by index as well.
  n.doubles = {-0.0, 1e300, 5e-324, 1.0 / 3.0, 123456789012345678.0, 1e21, 1e-7, 100.0, 0.5};
  // The fourth text is six characters, a backslash and then u0041. It has to come back as those
  // six and not as the letter A, which happens only if the backslash itself is escaped.
  n.texts = {"", " ", "\xF0\x9F\x98\x80", "\\u0041", "/"};
  n.grid = {{}, {1, -2}, {}};
  return n;
}

// Reading and rewriting a file cannot show a mistake that the reader and the writer share, such as
// a swapped pair of fields. Here the values are set in code, so the writer is held against the
// files alone.
TEST(RecordFilesTest, RecordsMadeInMemoryAreWrittenAsTheFiles) {
  Root fraction;
  fraction.LoveProgress = -3.5e-7f;
  fraction.CurrentDay = 2;
  fraction.levelInfos = {DayOne()};
  Root bigFloat;
  bigFloat.LoveProgress = 1e20f;
  Root invalidUtf8;
  // The literal is split because B is a hex digit: written in one piece, the escape would run on
  // as \xFFB.
  invalidUtf8.PlayerName = "A\xFF" "B\xC3";  // written with U+FFFD for each bad sequence
  KV::KV_ConfigData keys;
  keys.IsTestAds = true;
  keys.disableBanner = true;
  keys.refreshBannerByKV = true;
  keys.bannerRefreshTime = -5;
  keys.kv_ConfigKeys.configKeys = {KV::KV_ConfigKeys::ShowAd_LvlComplete, KV::KV_ConfigKeys::ShowAd_LvlFail, "",
                                   "\xC3\xBC\"q\"\\"};
  Level c;
  c.name = "DIY_\xD0\x9B\xD0\xB8\xD1\x86\xD0\xBE";

  struct Case {
    const char* file;
    std::string written;
  };
  const Case cases[] = {
      {"save_new_player.txt", ToJsonText(Root{})},
      {"save_varied.txt", ToJsonText(Varied())},
      {"save_fraction.txt", ToJsonText(fraction)},
      {"save_big_float.txt", ToJsonText(bigFloat)},
      {"save_invalid_utf8.txt", ToJsonText(invalidUtf8)},
      {"kv_config_defaults.json", ToJsonText(KV::KV_ConfigData{})},
      {"kv_config_keys.json", ToJsonText(keys)},
      {"levels_list.txt", JsonHelper::ToJson(std::vector<Level>{DayOne(), Varied().levelInfos[1]})},
      {"levels_list_empty.txt", JsonHelper::ToJson(std::vector<Level>{})},
      {"levels_list_indented.txt", JsonHelper::ToJson(std::vector<Level>{DayOne(), c}, true)},
      {"numbers.json", ToJsonText(Extremes())},
      {"numbers_indented.json", ToJsonText(Extremes(), JsonLayout::Indented)},
      {"numbers_empty.json", ToJsonText(Numbers{})},
  };
  // The text from memory is compared with the file, so a failure shows both and then goes on to
  // the next row.
  for (const Case& c : cases) EXPECT_EQ(c.written, Fixture(c.file)) << c.file;
}

TEST(RecordFilesTest, RecordsRoundTripExactly) {
  Root root = Varied();
  auto rootBack = ParseRecord<Root>(ToJsonText(root));
  ASSERT_TRUE(rootBack.ok()) << rootBack.message();
  EXPECT_EQ(rootBack->PlayerName, root.PlayerName);
  EXPECT_EQ(rootBack->LoveProgress, root.LoveProgress);
  EXPECT_EQ(rootBack->DecoreLevelData_Mirror, root.DecoreLevelData_Mirror);
  EXPECT_EQ(rootBack->TotalHeartCount, root.TotalHeartCount);
  ASSERT_EQ(rootBack->levelInfos.size(), 3u);
  EXPECT_EQ(rootBack->levelInfos[0].MainHD_Image_Adress, root.levelInfos[0].MainHD_Image_Adress);
  EXPECT_EQ(rootBack->levelInfos[1].DayNumgber, -3);
  EXPECT_EQ(rootBack->levelInfos[2].name, root.levelInfos[2].name);
  EXPECT_TRUE(rootBack->tinderStatus.HasNewMessages);
  // Covers the fields that are not compared one by one above.
  EXPECT_EQ(ToJsonText(rootBack.value()), ToJsonText(root));

  for (JsonLayout layout : {JsonLayout::Compact, JsonLayout::Indented}) {
    Numbers n = Extremes();
    auto back = ParseRecord<Numbers>(ToJsonText(n, layout));
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->wide, n.wide);
    EXPECT_EQ(back->count, n.count);
    EXPECT_EQ(back->f, n.f);
    EXPECT_EQ(back->d, n.d);
    EXPECT_EQ(back->floats, n.floats);
    // Equality treats -0 and 0 as the same number, so comparing the lists would not notice a lost
    // sign.
    EXPECT_TRUE(std::signbit(back->floats[2])) << "-0 keeps its sign";
    EXPECT_EQ(back->doubles, n.doubles);
    EXPECT_TRUE(std::signbit(back->doubles[0]));
    EXPECT_EQ(back->texts, n.texts);
    EXPECT_EQ(back->grid, n.grid);
  }

  // The shortest text of the largest float lies a little above it, and still reads back as it.
  Root edge;
  // The value is about 3.40282347e38 and its shortest text is 3.4028235e38. A range check on that
  // text read as a double would refuse it, although it rounds to the largest float.
  edge.LoveProgress = std::numeric_limits<float>::max();
  auto edgeBack = ParseRecord<Root>(ToJsonText(edge));
  ASSERT_TRUE(edgeBack.ok()) << edgeBack.message();
  EXPECT_EQ(edgeBack->LoveProgress, edge.LoveProgress);
}

TEST(RecordFilesTest, NumbersWithoutAJsonFormAreWrittenAsZero) {
  Numbers n;
  n.f = std::numeric_limits<float>::infinity();
  n.d = std::numeric_limits<double>::quiet_NaN();
  // The finite neighbour shows that just the bad element is replaced: the list keeps its length
  // and its 1.5.
  n.doubles = {1.5, -std::numeric_limits<double>::infinity()};
  std::string text = ToJsonText(n);
  EXPECT_NE(text.find(R"("f":0.0,"d":0.0,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("doubles":[1.5,0.0])"), std::string::npos) << text;
  EXPECT_TRUE(ParseRecord<Numbers>(text).ok());
}

}  // namespace
}  // namespace game
