// The kept level's file: mask pixels survive the run-length and base64 coding exactly, and a record
// that cannot be used is refused with a reason before the game sees any of it.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "game/persistence/LevelResume_Record.h"

namespace game {
namespace {

using Pixels = std::vector<std::uint8_t>;

// Expands pairs of count and value into single pixels: {{3, 9}} gives 9, 9, 9. Neighbouring pairs
// with the same value join into one longer run.
Pixels Runs(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
  Pixels p;
  for (auto [n, v] : runs) p.insert(p.end(), size_t(n), v);
  return p;
}

// The size limit at the end leaves wide room. With up to 255 pixels to a pair, 100000 zeros need
// 393 pairs and 5000 full pixels need 20, so 413 pairs of two bytes give 826 bytes, or 1104 base64
// characters.
TEST(LevelResumeRecord, MaskPixelsComeBackExactly) {
  // The fixed seed gives the same pixels on every run, so a failure can be repeated.
  std::mt19937 random(7);
  Pixels noisy(1000);
  // About a quarter of the pixels get a random byte and the others stay 0, which mixes short runs
  // with single values.
  for (auto& v : noisy) v = std::uint8_t(random() % 4 == 0 ? random() : 0);
  struct Case {
    const char* what;
    Pixels pixels;
  };
  // In the third case 255 and 1 zeros join into 256, one more than a single count holds, and the
  // 600 that follow need three counts: 255, 255 and 90.
  const Case cases[] = {
      {"no pixels", {}},
      {"one pixel", {200}},
      {"a run longer than one count holds", Runs({{255, 0}, {1, 0}, {600, 255}})},
      {"every value in turn", [] {
         Pixels p;
         for (int v = 0; v < 256; ++v) p.push_back(std::uint8_t(v));
         return p;
       }()},
      {"a soft stroke over a clear mask", noisy},
      {"lengths that leave one and two base64 pads", Runs({{3, 9}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = EncodeMaskPixels(c.pixels);
    auto back = DecodeMaskPixels(text, c.pixels.size());
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back.value(), c.pixels);
  }
  // A mostly clear mask stays small: one pair per run.
  EXPECT_LT(EncodeMaskPixels(Runs({{100000, 0}, {5000, 255}})).size(), 3000u);
}

TEST(LevelResumeRecord, BrokenMaskPixelsAreRefused) {
  struct Case {
    const char* what;
    std::string text;
    size_t expected;
  };
  // The run of no pixels is paired with an expected size of 0, so the total would match and the
  // empty run itself must be refused. The cases with 3 and 5 pixels are well formed and fail only
  // against the expected 4.
  const Case cases[] = {
      {"not base64", "@@@@", 1},
      {"not whole quads", "AwA", 3},
      {"a run without its value", EncodeMaskPixels({}) + "AQ==", 1},
      {"a run of no pixels", "AAA=", 0},
      {"fewer pixels than the mask has", EncodeMaskPixels(Runs({{3, 1}})), 4},
      {"more pixels than the mask has", EncodeMaskPixels(Runs({{5, 1}})), 4},
      {"a pad inside the text", "AQ==AQ==", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(DecodeMaskPixels(c.text, c.expected).ok());
  }
}

// A record that keeps the rules ParseLevelResume checks, so that a case can break one field and
// know that this field caused the refusal.
LevelResume_Record UsableRecord() {
  LevelResume_Record r;
  r.Route = "day";
  r.LevelName = "Level_01";
  r.ActualLevelID = 3;
  r.Tasks = {"Foundation", "Done_Foundation", "Eye_Right", "Photo"};
  // With four tasks, 1 to 3 are usable: 0 means that nothing is done yet, and 4 lies past the end.
  r.TaskIndex = 2;
  r.CharacterObjects.push_back({"Eyes/Eyes_Closed", false, {1, 2, 0}, {-1, 1, 1}});
  LevelResume_Record::MaskState mask;
  mask.root = "Character";
  mask.path = "Primer/Light_0_Spread";
  mask.width = 3;
  mask.height = 2;
  // Six pixels, to match 3 times 2; any other number would be refused.
  mask.pixels = EncodeMaskPixels({0, 10, 255, 255, 3, 0});
  mask.floats["_Angle"] = 45;
  // 0.5 and 0.25 are exact in binary, so the value can be compared after the trip through text
  // without a tolerance.
  mask.colors["_Color0"] = bw::Color{1, 0.5f, 0.25f, 1};
  r.Masks.push_back(mask);
  r.Steps.push_back({"Steps/Eyes", false, 1, 2});
  r.StepsStarted = 2;
  return r;
}

TEST(LevelResumeRecord, ARecordReadsBackAsWritten) {
  LevelResume_Record r = UsableRecord();
  auto back = ParseLevelResume(LevelResumeText(r));
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_EQ(back->LevelName, "Level_01");
  EXPECT_EQ(back->Tasks, r.Tasks);
  EXPECT_EQ(back->TaskIndex, 2);
  ASSERT_EQ(back->CharacterObjects.size(), 1u);
  EXPECT_FALSE(back->CharacterObjects[0].active);
  EXPECT_EQ(back->CharacterObjects[0].scale.x, -1);
  ASSERT_EQ(back->Masks.size(), 1u);
  EXPECT_EQ(back->Masks[0].floats.at("_Angle"), 45);
  EXPECT_EQ(back->Masks[0].colors.at("_Color0").g, 0.5f);
  EXPECT_EQ(DecodeMaskPixels(back->Masks[0].pixels, 6).value(), (Pixels{0, 10, 255, 255, 3, 0}));
  EXPECT_EQ(back->StepsStarted, 2);
  ASSERT_EQ(back->Steps.size(), 1u);
  EXPECT_EQ(back->Steps[0].done, 1);
}

TEST(LevelResumeRecord, RecordsThatCannotBeUsedAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::function<void(LevelResume_Record&)> spoil;
    const char* reason;
  };
  // The reason is a piece of the expected message, so a record refused for some other cause fails
  // the case. The last entry encodes 2 pixels where width and height call for 6.
  const Case cases[] = {
      {"another version", [](auto& r) { r.Version = 2; }, "version"},
      {"no level", [](auto& r) { r.LevelName.clear(); }, "names no level"},
      {"no tasks", [](auto& r) { r.Tasks.clear(); }, "names no level"},
      {"an unknown route", [](auto& r) { r.Route = "shop"; }, "route"},
      {"the first task (nothing done)", [](auto& r) { r.TaskIndex = 0; }, "task"},
      {"past the last task", [](auto& r) { r.TaskIndex = 4; }, "task"},
      {"a mask of no size", [](auto& r) { r.Masks[0].width = 0; }, "mask"},
      {"a huge mask", [](auto& r) { r.Masks[0].height = 1 << 20; }, "mask"},
      {"a mask with no root", [](auto& r) { r.Masks[0].root = "Elsewhere"; }, "root"},
      {"a mask short of pixels", [](auto& r) { r.Masks[0].pixels = EncodeMaskPixels({1, 2}); }, "pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh record for each round keeps the damage of earlier rounds out of this one.
    LevelResume_Record r = UsableRecord();
    c.spoil(r);
    // LevelResumeText writes the spoiled record without refusing it, so the checks are met on the
    // reading side.
    auto parsed = ParseLevelResume(LevelResumeText(r));
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.message().find(c.reason), std::string::npos) << parsed.message();
  }
  for (const char* text : {"", "{", "[1, 2]", "{\"Tasks\": 5}", "nonsense"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLevelResume(text).ok());
  }
}

TEST(LevelResumeRecord, TheFileIsWrittenWholeAndRemoved) {
  bw::test::TempDir folder;
  const auto file = folder.path() / LevelResume_Record::FileName;
  // The result has three outcomes: ok without a record when there is no file, ok with a record,
  // and an error when the file cannot be used.
  auto none = ReadLevelResume(file);
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none.value().has_value()) << "no file: nothing kept";
  EXPECT_FALSE(RemoveLevelResume(file));

  ASSERT_TRUE(WriteLevelResume(file, LevelResumeText(UsableRecord())).ok());
  // The next copy half written (or left by a kill): reading sees the last whole copy and leaves the
  // temporary alone (it may be another process's write in progress); removing sweeps it too.
  const auto temporary = folder.path() / (LevelResume_Record::FileName + ".tmp.99999.1");
  bw::test::WriteText(temporary, "{\"Vers");
  auto kept = ReadLevelResume(file);
  ASSERT_TRUE(kept.ok()) << kept.message();
  ASSERT_TRUE(kept.value().has_value());
  EXPECT_EQ(kept.value()->TaskIndex, 2);
  EXPECT_TRUE(std::filesystem::exists(temporary));

  // Written directly and not through WriteLevelResume, to get a file that breaks off. It must be
  // reported as an error and not taken for a missing file.
  bw::test::WriteText(file, "{\"Version\": 1, \"Route\"");
  EXPECT_FALSE(ReadLevelResume(file).ok());
  // Removing does not depend on the content, so a file that cannot be read can still be cleared
  // away, and the result is true because there was something to remove.
  EXPECT_TRUE(RemoveLevelResume(file));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

}  // namespace
}  // namespace game
