// The image downloader in a windowed world, where decoding and cache files are the worker's: a
// download is delivered in a later frame and cached as the bytes the host sent, a cache hit is
// never delivered inside the request call, and a broken cache file is deleted and fetched again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "../../support/TempDir.h"
#include "../persistence/LoopbackHttp.h"
#include "game/resources/ImageDownloader.h"
#include "game/resources/ImageWorker.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/World.h"
#include "platform/storage/FileIO.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using bw::test::WriteText;

// A PNG with a comment chunk after the image data: our encoder never writes one, so a cache file
// made by decoding and encoding again would not be these bytes.
std::string CommentedPng(int side, uint32_t argb) {
  bw::Image image(side, side);
  image.Fill(argb);
  auto bytes = bw::EncodePng(image).value();
  std::string png(bytes.begin(), bytes.end());
  const std::string body = std::string("tEXt") + "Comment" + '\0' + "from the host";
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : body) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  std::string chunk = {0, 0, 0, static_cast<char>(body.size() - 4)};
  chunk += body;
  for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((crc >> shift) & 0xFF);
  png.insert(png.size() - 12, chunk);
  return png;
}

class ImageDownloaderWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.valid());
    served = CommentedPng(32, 0xFF4DD0A8u);
    server.Serve("/items/Lenses/lens_frost.png", served, 200, "image/png");
    bw::WorldOptions options;
    options.assetsDir = assets.path();
    options.dataDir = data.path();
    options.headless = false;
    options.settings["image-host"] = server.Url("/items");
    world = std::make_unique<bw::World>(options);
    downloader = world->CreateObject("ImageDownloader")->AddComponent<ImageDownloader>();
  }

  // Steps frames until the condition holds (the worker and the transfer run on their own
  // threads); false when it never does within many frames.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000 && !done(); ++i) {
      world->Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  bw::test::LoopbackHttp server;
  bw::test::TempDir assets, data;
  std::string served;
  std::unique_ptr<bw::World> world;
  ImageDownloader* downloader = nullptr;
};

TEST_F(ImageDownloaderWorkerTest, ADownloadArrivesLaterAndIsCachedAsTheHostSentIt) {
  ASSERT_FALSE(downloader->worker()->runsInline());
  std::optional<bw::Sprite> got;
  int calls = 0;
  downloader->InitiateDownLoad_UsingQueue("Lenses/lens_frost.png", [&](std::optional<bw::Sprite> s) {
    ++calls;
    got = std::move(s);
  });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
  ASSERT_TRUE(got && got->texture);
  EXPECT_EQ(got->texture->Width(), 32);
  auto cached = bw::ReadFileText(data.path() / ImageDownloader::kCacheFolder / "lens_frost.png");
  ASSERT_TRUE(cached.ok()) << cached.message();
  EXPECT_EQ(cached.value(), served);
}

TEST_F(ImageDownloaderWorkerTest, ACacheHitIsDecodedOffTheCallAndABrokenOneIsFetchedAgain) {
  fs::create_directories(data.path() / ImageDownloader::kCacheFolder);
  WriteText(data.path() / ImageDownloader::kCacheFolder / "lens_frost.png", CommentedPng(8, 0xFF000000u));
  int calls = 0;
  int width = -1;
  downloader->InitiatePickFromMemory_Instantly("Lenses/lens_frost.png", [&](std::optional<bw::Sprite> s) {
    ++calls;
    width = s && s->texture ? s->texture->Width() : -1;
  });
  EXPECT_EQ(calls, 0) << "decoded on the worker, delivered in a later frame";
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
  EXPECT_EQ(width, 8);
  EXPECT_EQ(server.Hits("/items/Lenses/lens_frost.png"), 0);

  // A cache file that no longer decodes: deleted on the worker, downloaded again.
  WriteText(data.path() / ImageDownloader::kCacheFolder / "lens_frost.png", "not an image");
  calls = 0;
  downloader->InitiateDownLoad_UsingQueue("Lenses/lens_frost.png", [&](std::optional<bw::Sprite> s) {
    ++calls;
    width = s && s->texture ? s->texture->Width() : -1;
  });
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(server.Hits("/items/Lenses/lens_frost.png"), 1);
}

TEST_F(ImageDownloaderWorkerTest, ClearedRequestsNeverCallBackEvenWhenTheWorkerFinishesThem) {
  int calls = 0;
  downloader->InitiateDownLoad_UsingQueue("Lenses/lens_frost.png", [&](std::optional<bw::Sprite>) { ++calls; });
  // Let the transfer and the decode happen, then clear before the frame that would deliver.
  ASSERT_TRUE(StepUntil([&] { return server.Hits("/items/Lenses/lens_frost.png") > 0; }));
  downloader->ClearAllQueues();
  downloader->worker()->WaitIdle();
  for (int i = 0; i < 30; ++i) world->Step(1.0f / 60);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
