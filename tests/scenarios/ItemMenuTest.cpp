// The item menu in the real game, headless: the first level with shade picks, a refused and a
// watched rewarded advertisement, the seasonal lens previews from an image host on loopback, and
// a second start on the same data folder where the unlocked lens needs no advertisement.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../game/persistence/LoopbackHttp.h"
#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

uint32_t Crc32(const uint8_t* data, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG of one colour with a text chunk our encoder never writes: a cache file that was decoded
// and encoded again would differ from what the host sent.
std::vector<uint8_t> PngOf(uint32_t argb) {
  Image image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.Row(y)[x] = argb;
  std::vector<uint8_t> png = EncodePng(image).value();
  const std::string body = std::string("tEXt") + "Comment" + '\0' + "served by the test host";
  std::vector<uint8_t> chunk = {0, 0, 0, static_cast<uint8_t>(body.size() - 4)};
  chunk.insert(chunk.end(), body.begin(), body.end());
  uint32_t crc = Crc32(chunk.data() + 4, body.size());
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(crc >> shift));
  png.insert(png.end() - 12, chunk.begin(), chunk.end());  // before IEND
  return png;
}

class ItemMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  GameRun Run(const std::string& script, const std::string& shot, const std::string& host) {
    return RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                    BW_SOURCE_DIR "/tests/data/scripts/" + script, "--screenshot", (out.path() / shot).string(),
                    "--image-host", host});
  }

  TempDir data, out;
};

TEST_F(ItemMenuTest, PickedShadesPaintTheFaceALockedLensAsksForAnAdvertisementAndStaysUnlocked) {
  LoopbackHttp host;
  ASSERT_TRUE(host.valid());
  const std::vector<uint8_t> frost = PngOf(0xFFA8D8F0), aurora = PngOf(0xFF9CF0D8);
  host.Serve("/items/Lenses/lens_frost.png", std::string(frost.begin(), frost.end()), 200, "image/png");
  host.Serve("/items/Lenses/lens_aurora.png", std::string(aurora.begin(), aurora.end()), 200, "image/png");

  // The script expects each menu to slide in, the refused advertisement to leave the lipstick
  // locked, and the watched one to open the lens; a wrong step fails the run with code 4.
  auto first = Run("item_menu.json", "first.png", host.Url("/items"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output.find("Error downloading image"), std::string::npos) << first.output;

  // The picked lens is what the face shows: emerald lenses (entry 0 is the eyes' own brown).
  Image face = ReadScreenshot(out.path() / "first.png");
  ASSERT_EQ(face.Width(), 720);
  Rgb iris = Mean(face, 226, 600);
  EXPECT_GT(iris.g - iris.r, 30) << "iris " << iris.r << "," << iris.g << "," << iris.b;  // emerald

  // Only the lens (a kind with an unlock store) is recorded, and the file is the file layer's.
  auto unlocks = ReadFileText((data.path() / "UnlockedItem_Filename.txt").string());
  ASSERT_TRUE(unlocks.ok()) << unlocks.message();
  Json record = Json::parse(unlocks.value());
  EXPECT_EQ(record["unlockedData_EyeLenses"], Json::parse(R"([{"itemType":12,"ID":3}])"));
  EXPECT_EQ(record.size(), 8u);
  for (const auto& [key, value] : record.items()) {
    if (key != "unlockedData_EyeLenses") {
      EXPECT_TRUE(value.empty()) << key;
    }
  }

  // The rewarded pick is reported with its mark; the seasonal previews came from the host once and
  // are cached as the bytes the host sent.
  auto analytics = ReadFileText((data.path() / "analytics.jsonl").string());
  ASSERT_TRUE(analytics.ok());
  EXPECT_NE(analytics.value().find("EyeLenses_id_3_rwd"), std::string::npos);
  EXPECT_GE(host.Hits("/items/Lenses/lens_frost.png"), 1);
  auto cached = ReadFileBytes((data.path() / "ImageCache" / "lens_frost.png").string());
  ASSERT_TRUE(cached.ok()) << cached.message();
  EXPECT_EQ(cached.value(), frost);

  // A restart with the host gone: the lens opens without an advertisement (the script presses it
  // and expects no offer), and the cached previews need no network.
  std::string deadHost = host.Url("/items");
  host.Stop();
  auto second = Run("item_menu_after_restart.json", "second.png", deadHost);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("Error downloading image"), std::string::npos) << second.output;
}

}  // namespace
}  // namespace bw::test
