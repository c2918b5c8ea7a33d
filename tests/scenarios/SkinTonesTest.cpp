// Every skin tone, played by the real binary over the real content: a new player opens the tone
// menu from the client card twelve times, picks each tone from lightest to darkest, starts the first
// level and the face is photographed (tone_N.png, tone_N_card.png, the menu as tone_menu.png). The
// pictures show each tone on the card's swatch and on the face, lighter to darker in menu order.
// Then the game starts again on the same data folder: the last tone is still worn, and a save
// written before the new tones existed (tone 2, tan) still means tan.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

const char* const kToneSession = BW_SOURCE_DIR "/tests/data/scripts/skin_tones.json";
// The menu's order, lightest first, with each tone's swatch colour (templates/character_card.json).
struct SkinToneCase {
  int id;
  uint32_t swatch;
};
const std::vector<SkinToneCase> kMenuOrder = {
    {4, 0xFBD8D8}, {0, 0xF8CDB0}, {5, 0xF1BBA2}, {1, 0xE8B48C}, {6, 0xDB9E77}, {2, 0xC98C63},
    {7, 0xB87353}, {3, 0xA56C4B}, {8, 0x8C5A37}, {9, 0x6C4929}, {10, 0x583B22}, {11, 0x453019}};

struct SkinTonesRgb {
  double r = 0, g = 0, b = 0;
  // Relative luminance (sRGB, linear light): enough to order skin from light to dark.
  double Luminance() const {
    auto lin = [](double c) {
      c /= 255;
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  }
};

class SkinTonesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  void Run(const std::string& script, const std::filesystem::path& shots) {
    std::filesystem::create_directories(shots);
    auto run = RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets",
                        "--data-dir", data.str(), "--script", script, "--screenshot", (shots / "end.png").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string errors;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
      if (line.find("error:") != std::string::npos) errors += line + "\n";
    EXPECT_EQ(errors, "");
  }

  // Mean colour of the 7 x 7 design pixels around (x, y), top-left origin.
  static SkinTonesRgb Mean(const Image& frame, int x, int y) {
    SkinTonesRgb sum;
    if (frame.Width() == 0) return sum;
    for (int yy = y - 3; yy <= y + 3; ++yy)
      for (int xx = x - 3; xx <= x + 3; ++xx) {
        uint32_t p = frame.Row(yy)[xx];
        sum.r += (p >> 16) & 0xff;
        sum.g += (p >> 8) & 0xff;
        sum.b += p & 0xff;
      }
    return {sum.r / 49, sum.g / 49, sum.b / 49};
  }
  static double Distance(SkinTonesRgb a, uint32_t hex) {
    return std::abs(a.r - ((hex >> 16) & 0xff)) + std::abs(a.g - ((hex >> 8) & 0xff)) + std::abs(a.b - (hex & 0xff));
  }
  // Bare skin of the face: the cheek below the left eye, clear of the spots, outlines and hair.
  static SkinTonesRgb Cheek(const Image& frame) { return Mean(frame, 235, 745); }
  // The neck, under the chin.
  static SkinTonesRgb Neck(const Image& frame) { return Mean(frame, 318, 872); }

  std::filesystem::path out = std::filesystem::path(GameBinary()).parent_path() / "skin_tones";
  TempDir data;
};

TEST_F(SkinTonesTest, EveryToneIsPickedFromTheMenuAndWornLighterToDarkerThenKeptAfterARestart) {
  Run(kToneSession, out / "session");
  double lastCheek = 2, lastNeck = 2;
  for (const SkinToneCase& tone : kMenuOrder) {
    SCOPED_TRACE("tone " + std::to_string(tone.id));
    Image card = ReadScreenshot(out / "session" / ("tone_" + std::to_string(tone.id) + "_card.png"));
    Image face = ReadScreenshot(out / "session" / ("tone_" + std::to_string(tone.id) + ".png"));
    // The client card shows the picked tone.
    EXPECT_LE(Distance(Mean(card, 535, 700), tone.swatch), 24);
    // The face and neck wear it: each tone darker than the one before it in the menu.
    SkinTonesRgb cheek = Cheek(face), neck = Neck(face);
    EXPECT_LT(cheek.Luminance(), lastCheek);
    EXPECT_LT(neck.Luminance(), lastNeck);
    EXPECT_LE(Distance(cheek, tone.swatch), 60) << cheek.r << " " << cheek.g << " " << cheek.b;
    lastCheek = cheek.Luminance();
    lastNeck = neck.Luminance();
  }
  EXPECT_GT(Cheek(ReadScreenshot(out / "session" / "tone_4.png")).Luminance(), 0.6) << "the lightest is very light";
  EXPECT_LT(Cheek(ReadScreenshot(out / "session" / "tone_11.png")).Luminance(), 0.05) << "the darkest is very dark";
  ReadScreenshot(out / "session" / "tone_menu.png");

  // A restart keeps the last tone picked.
  const std::string again = (out / "again.json").string();
  const std::string script = R"([{"wait": 4.5}, {"expect": {"active": "StartButton"}}, {"press": "StartButton"},
    {"wait": 3.0}, {"screenshot": "face.png"}])";
  ASSERT_TRUE(WriteFileAtomic(again, script).ok());
  Run(again, out / "restart");
  EXPECT_LE(Distance(Cheek(ReadScreenshot(out / "restart" / "face.png")), 0x453019), 60);

  // A save from before the new tones: tone 2 is still tan.
  const auto saveFile = data.path() / "TestingFile.txt";
  auto text = ReadFileText(saveFile.string());
  ASSERT_TRUE(text.ok()) << text.message();
  Json save = Json::parse(text.value());
  EXPECT_EQ(save["PlayerSkinToneType"], 11);
  save["PlayerSkinToneType"] = 2;
  ASSERT_TRUE(WriteFileAtomic(saveFile.string(), save.dump()).ok());
  Run(again, out / "old_save");
  EXPECT_LE(Distance(Cheek(ReadScreenshot(out / "old_save" / "face.png")), 0xC98C63), 60);
}

}  // namespace
}  // namespace bw::test
