// The real game, headless, against a configuration service on loopback: the first start settles
// the record from the service and keeps it; the next start, with the service gone, uses that copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../game/persistence/LoopbackHttp.h"
#include "../support/RunGame.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"

namespace bw::test {
namespace {

constexpr const char* kRecord =
    R"({"IsTestAds":false,"IsForFamily":false,"disableAds":true,"disableBanner":false,"useToolsound":true,)"
    R"("refreshBannerByKV":true,"bannerRefreshTime":42,"kv_ConfigKeys":{"configKeys":["ShowAd_LvlComplete"]}})";

namespace fs = std::filesystem;

// The game's own assets, seen through a build list that starts with the boot scene (the list
// of the tree may start elsewhere while the start-up scenes are being built).
void MirrorAssetsBootFirst(const fs::path& mirror) {
  const fs::path real = fs::path(BW_SOURCE_DIR) / "assets";
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), mirror / entry.path().filename());
  fs::create_directories(mirror / "scenes");
  for (const auto& entry : fs::directory_iterator(real / "scenes"))
    if (entry.path().filename() != "build.json")
      fs::create_symlink(entry.path(), mirror / "scenes" / entry.path().filename());
  WriteText(mirror / "scenes/build.json", R"({"scenes": ["scenes/boot.json"]})");
}

TEST(RemoteConfigScenario, FirstStartKeepsTheServicesRecordAndTheNextStartOfflineUsesIt) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data, assets;
  MirrorAssetsBootFirst(assets.path());
  std::string url;
  {
    LoopbackHttp service;
    ASSERT_TRUE(service.valid());
    // Served with extra whitespace: the stored copy is the controller's own compact form.
    service.Serve("/config.json", std::string("  ") + kRecord + "\n");
    url = service.Url("/config.json");
    auto first = RunGame({"--headless", "--assets", assets.str(), "--data-dir", data.str(), "--config-url",
                          url, "--frames", "10"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(service.Hits("/config.json"), 1) << first.output;
    EXPECT_NE(first.output.find("[KV] configuration settled from LiveServer"), std::string::npos)
        << first.output;
  }
  EXPECT_EQ(ReadText(data / "AdsNetworkData.json"), kRecord);

  // The save file the game wrote reads back through a plain JSON reader, keys in order.
  Json save = Json::parse(ReadText(data / "TestingFile.txt"));
  ASSERT_TRUE(save.is_object());
  std::vector<std::string> keys;
  for (auto it = save.begin(); it != save.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"PlayerName", "PlayerSkinToneType", "IsRoomDecoreUnlocked",
                                            "IsArtGalleryUnlocked", "Is_DIY_Unlocked", "CurrentDay",
                                            "CurrentCash", "TotalHeartCount", "DecoreLevelData_Mirror",
                                            "DecoreLevelData_Decore", "DecoreLevelData_Furniture",
                                            "LoveProgress", "levelInfos", "tinderStatus"}));
  EXPECT_EQ(save["CurrentCash"], 300);
  EXPECT_EQ(save["CurrentDay"], 1);

  // The service is gone now: two refused attempts, then the copy.
  auto second = RunGame({"--headless", "--assets", assets.str(), "--data-dir", data.str(), "--config-url",
                         url, "--frames", "10"});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find(std::string("[KV] configuration settled from LocalMemory: ") + kRecord),
            std::string::npos)
      << second.output;
  EXPECT_EQ(ReadText(data / "AdsNetworkData.json"), kRecord) << "the copy is kept as it was";
}

}  // namespace
}  // namespace bw::test
