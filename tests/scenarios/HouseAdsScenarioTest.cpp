// The house advertisements in the real game, headless, from an empty data folder: the consent
// form on the first start, a rewarded house advertisement through the warning panel's gate (the
// "advertisement coming" panel, the card counting down, the reward answered once), one closed
// early answering false, the banner strip and an interstitial card. The cards' pictures are kept
// in the test's output folder and checked for their colours and the close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

bool Near(Rgb a, Rgb b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(HouseAdsScenario, ARewardedHouseAdvertisementThroughTheWarningPanelsGatePaysOnce) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data, out;
  // The committed session, with its pictures written to this test's folder.
  Json script = Json::parse(ReadText(fs::path(BW_TEST_DATA) / "scripts/rewarded_house_ad.json"));
  for (auto& step : script)
    if (step.contains("screenshot")) step["screenshot"] = (out.path() / step["screenshot"].get<std::string>()).string();
  const fs::path scriptFile = out.path() / "session.json";
  WriteText(scriptFile, script.dump());

  auto run = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                      scriptFile.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("rewarded gate \"DailyReward\" answered true"), std::string::npos) << run.output;

  // The rewarded card: lilac sky at the top, the white card, the mint progress under way, the
  // white close disc at the top right of the card.
  Image rewarded = ReadScreenshot(out.path() / "rewarded_house_ad.png");
  ASSERT_EQ(rewarded.Width(), 720);
  EXPECT_TRUE(Near(At(rewarded, 360, 20), {0xD9, 0xC6, 0xF2}, 30));
  EXPECT_TRUE(Near(At(rewarded, 360, 1100), {0xFF, 0xF3, 0xF8}, 20));
  EXPECT_TRUE(Near(At(rewarded, 140, 820), {0x4D, 0xD0, 0xA8}, 40)) << "the progress bar has started";
  EXPECT_TRUE(Near(At(rewarded, 590, 205), {0xFF, 0xFF, 0xFF}, 10)) << "the close button";

  // The interstitial card has the same sky and the Play button's pink.
  Image interstitial = ReadScreenshot(out.path() / "interstitial_house_ad.png");
  EXPECT_TRUE(Near(At(interstitial, 360, 20), {0xD9, 0xC6, 0xF2}, 30));
  EXPECT_TRUE(Near(At(interstitial, 200, 950), {0xFF, 0x5C, 0x9A}, 40));

  // The banner strip lies along the bottom edge with its pink top line.
  Image banner = ReadScreenshot(out.path() / "banner.png");
  EXPECT_TRUE(Near(At(banner, 360, 1278), {0xFF, 0xF0, 0xF6}, 20));
  EXPECT_TRUE(Near(At(banner, 300, 1162), {0xFF, 0x5C, 0x9A}, 30));

  // The consent answer was kept for the next start.
  Json prefs = Json::parse(ReadText(data.path() / "prefs.json"));
  EXPECT_EQ(prefs.dump().find("ConsentLibrary_Status") != std::string::npos, true) << prefs.dump();
}

}  // namespace
}  // namespace bw::test
