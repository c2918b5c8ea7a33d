// The image downloader against a real image host on loopback, real PNG files, a shipped image
// in the resource store and the disk cache in the data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../support/TempDir.h"
#include "../persistence/LoopbackHttp.h"
#include "game/resources/ImageDownloader.h"
#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/World.h"
#include "platform/services/HttpService.h"
#include "platform/storage/FileIO.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using bw::test::WriteText;

// One flat colour fills the picture, so the tests tell files apart by size: 8 x 4 is FolderA's
// face.png, 16 x 16 is FolderB's, 5 x 5 the shipped one. If encoding fails, the text is empty.
std::string Png(int width, int height, uint32_t argb = 0xFFFF5C9Au) {
  bw::Image image(width, height);
  image.Fill(argb);
  auto bytes = bw::EncodePng(image);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// What one request got: nothing yet, a sprite, or none.
struct Outcome {
  // Kept apart from the sprite because "no answer yet" and "answered with none" both leave the
  // sprite empty. Zero calls means the first, one call with no sprite the second.
  int calls = 0;
  std::optional<bw::Sprite> sprite;
  // The callback holds this object's address, so an Outcome must stay in place and outlive every
  // request that could still answer it.
  ImageDownloader::SpriteCallback Callback() {
    return [this](std::optional<bw::Sprite> s) {
      ++calls;
      sprite = std::move(s);
    };
  }
  // Gives -1 when there is no sprite or no texture, so one comparison with a real width checks
  // both that a picture came and which one it was.
  int Width() const { return sprite && sprite->texture ? sprite->texture->Width() : -1; }
};

// Each test gets its own host, asset and data folders and world, so hit counts and cache files
// start from nothing.
class ImageDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.valid());
    // The side limit is low so that a 65 x 1 picture is enough to go past it, and the short
    // timeout keeps a stuck request from holding up the run.
    WriteText(assets / "config/settings.json", R"({"imageTimeoutSeconds": 2, "imageMaxSide": 64})");
    WriteText(assets / "art/DownloadedResouces/shipped_01.png", Png(5, 5));
    server.Serve("/items/FolderA/face.png", Png(8, 4), 200, "image/png");
    server.Serve("/items/FolderB/face.png", Png(16, 16), 200, "image/png");
    bw::WorldOptions options;
    options.assetsDir = assets.path();
    options.dataDir = data.path();
    // The slash at the end is deliberate: the first test checks that RootUrl comes out without it.
    options.settings["image-host"] = server.Url("/items/");
    world = std::make_unique<bw::World>(options);
    downloader = world->CreateObject("ImageDownloader")->AddComponent<ImageDownloader>();
    // The log is shared by the whole process, so it is emptied to let log checks see just what the
    // test itself causes.
    bw::Log::ClearLines();
  }
  // Ends the world, and the downloader in it, while the host and the folders still exist. The
  // downloader pointer is not valid after this.
  void TearDown() override { world.reset(); }

  // Headless frames wait for the answers of earlier requests, so a few frames settle any request.
  void Frames(int n = 6) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
  }
  // Takes the bare file name, since the cache is flat: the folder part of a requested path has no
  // place in it.
  fs::path Cache(const std::string& name) const { return data / ImageDownloader::kCacheFolder / name; }

  bw::test::LoopbackHttp server;
  bw::test::TempDir assets, data;
  std::unique_ptr<bw::World> world;
  ImageDownloader* downloader = nullptr;
};

TEST_F(ImageDownloaderTest, TwoFoldersWithOneFileNameShareTheCacheFile) {
  EXPECT_EQ(downloader->RootUrl, server.Url("/items")) << "the trailing slash is dropped";
  Outcome a, b;
  downloader->InitiateDownLoad_UsingQueue("FolderA/face.png", a.Callback());
  downloader->InitiateDownLoad_UsingQueue("FolderB/face.png", b.Callback());
  EXPECT_EQ(a.calls, 0) << "a download arrives in a later frame";
  EXPECT_TRUE(downloader->isDownloading);
  Frames();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(a.Width(), 8);
  // FolderB's own picture is 16 wide, so 8 shows that the cache is looked up by file name without
  // the folder, and that this still happens when a waiting request gets its turn, after the first
  // one has been saved.
  EXPECT_EQ(b.Width(), 8) << "answered from the cache file the first one wrote";
  EXPECT_EQ(server.Hits("/items/FolderA/face.png"), 1);
  EXPECT_EQ(server.Hits("/items/FolderB/face.png"), 0);
  auto cached = bw::ReadImageFile(Cache("face.png"));
  ASSERT_TRUE(cached.ok());
  EXPECT_EQ(cached->Width(), 8);
  EXPECT_FALSE(downloader->isDownloading);
  EXPECT_EQ(a.sprite->pivot.x, 0.5f);
}

TEST_F(ImageDownloaderTest, ShippedImageMakesNoRequestAndWritesNoCacheFile) {
  // The shipped file lies in DownloadedResouces, yet it is found under any folder name, because
  // the last part of the path decides. DoesResourceExist below differs: it takes the store's own
  // path, without the extension.
  EXPECT_TRUE(downloader->isAlreadyDownloaded("Anything/shipped_01.png"));
  EXPECT_FALSE(downloader->isAlreadyDownloaded("FolderA/face.png"));
  EXPECT_TRUE(downloader->DoesResourceExist("DownloadedResouces/shipped_01"));
  Outcome queued, quick;
  downloader->InitiateDownLoad_UsingQueue("Anything/shipped_01.png", queued.Callback());
  EXPECT_EQ(queued.calls, 1) << "shipped images are delivered at once";
  EXPECT_EQ(queued.Width(), 5);
  downloader->InitiatePickFromMemory_Instantly("Else/shipped_01.v2.png", quick.Callback());
  EXPECT_EQ(quick.Width(), 5) << "the file name is cut at its first dot";
  Frames();
  EXPECT_EQ(server.Hits("/items/Anything/shipped_01.png"), 0);
  EXPECT_FALSE(fs::exists(Cache("shipped_01.png")));
}

// With no image host set (as shipped), a picture that is neither shipped nor cached gets none at
// once, with no request and no error line, and the shipped ones still come.
TEST(ImageDownloaderNoHostTest, NothingIsFetchedAndNoErrorIsLogged) {
  // Builds its own world because the fixture would set an image host.
  bw::test::TempDir assets, data;
  WriteText(assets / "config/settings.json", R"({"imageHost": ""})");
  WriteText(assets / "art/DownloadedResouces/shipped_01.png", Png(5, 5));
  bw::WorldOptions options;
  options.assetsDir = assets.path();
  options.dataDir = data.path();
  bw::World world(options);
  auto* downloader = world.CreateObject("ImageDownloader")->AddComponent<ImageDownloader>();
  bw::Log::ClearLines();
  // Two requests go without a picture so that the single log line counted below proves the notice
  // is not repeated for each. The shipped one comes last to show the queue moves on past them.
  Outcome missing, again, shipped;
  downloader->InitiateDownLoad_UsingQueue("Lenses/lens_frost.png", missing.Callback());
  downloader->InitiateDownLoad_UsingQueue("Lenses/lens_aurora.png", again.Callback());
  downloader->InitiateDownLoad_UsingQueue("Lenses/shipped_01.png", shipped.Callback());
  for (int i = 0; i < 6; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(missing.calls, 1);
  EXPECT_FALSE(missing.sprite.has_value());
  EXPECT_EQ(again.calls, 1);
  EXPECT_EQ(shipped.Width(), 5);
  // The search is case-sensitive, so both spellings of the word are looked for.
  int errors = 0, said = 0;
  for (const auto& line : bw::Log::Lines()) {
    if (line.find("error") != std::string::npos || line.find("Error") != std::string::npos) ++errors;
    if (line.find("no image host is set") != std::string::npos) ++said;
  }
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(said, 1) << "said once a run";
}

// The format is taken from the bytes, not from the extension. The host serves no pic.jpg at all,
// so a width of 3 can have come from nowhere but the cache file.
TEST_F(ImageDownloaderTest, JpgNamedCacheFileHoldingPngLoadsWithoutTheNetwork) {
  fs::create_directories(data / ImageDownloader::kCacheFolder);
  WriteText(Cache("pic.jpg"), Png(3, 7));
  Outcome memory, queued;
  downloader->InitiatePickFromMemory_Instantly("Folder/pic.jpg", memory.Callback());
  EXPECT_EQ(memory.Width(), 3);
  downloader->InitiateDownLoad_UsingQueue("Other/pic.jpg", queued.Callback());
  Frames();
  EXPECT_EQ(queued.Width(), 3);
  EXPECT_EQ(server.Hits("/items/Other/pic.jpg"), 0);
}

// The host does serve this file, but a memory-only request does not turn to it. Callers get
// silence rather than an empty answer, so nothing may wait on this callback.
TEST_F(ImageDownloaderTest, MemoryOnlyRequestForAnUnknownImageNeverCallsBack) {
  Outcome memory;
  downloader->InitiatePickFromMemory_Instantly("FolderA/face.png", memory.Callback());
  Frames();
  EXPECT_EQ(memory.calls, 0);
  EXPECT_EQ(server.Hits("/items/FolderA/face.png"), 0);
}

TEST_F(ImageDownloaderTest, ClearAllQueuesSilencesEveryStoppedRequest) {
  // Delivered as soon as they are there, so the answer to the running download would arrive.
  bw::HttpService::Of(*world).SetDelivery(bw::HttpDelivery::EveryFrame);
  // Sized up front because the callbacks keep the addresses of the elements; growing the vector
  // afterwards would move them.
  std::vector<Outcome> outcomes(5);
  downloader->InitiateDownLoad_UsingQueue("FolderA/face.png", outcomes[0].Callback());
  downloader->InitiateDownLoad_UsingQueue("FolderA/two.png", outcomes[1].Callback());
  downloader->InitiateDownLoad_UsingQueue("FolderA/three.png", outcomes[2].Callback());
  downloader->InitiateDownLoad_UsingQueue("FolderA/four.png", outcomes[3].Callback());
  downloader->InitiateDownLoadHighPriority("FolderB/face.png", outcomes[4].Callback());
  // Four requests went through the queue: the first is already running and the other three wait.
  // The high-priority one is not counted here, so it is held apart from downloadQueue.
  EXPECT_EQ(downloader->downloadQueue.size(), 3u) << "one downloading, three waiting";
  downloader->ClearAllQueues();
  EXPECT_FALSE(downloader->isDownloading);
  EXPECT_TRUE(downloader->downloadQueue.empty());
  // Real time has to pass for the loopback transfer to finish; the frames after it then give a
  // late answer its chance to be delivered.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Frames(10);
  for (const auto& o : outcomes) EXPECT_EQ(o.calls, 0);
  EXPECT_FALSE(fs::exists(Cache("face.png"))) << "the stopped download wrote nothing";

  // Back to waiting in each frame, which Frames relies on to settle a request in a few steps.
  bw::HttpService::Of(*world).SetDelivery(bw::HttpDelivery::WaitEachFrame);
  Outcome next;
  downloader->InitiateDownLoad_UsingQueue("FolderA/face.png", next.Callback());
  Frames();
  EXPECT_EQ(next.Width(), 8) << "the next queued request starts a fresh worker";
}

TEST_F(ImageDownloaderTest, CallbackThatClearsTheQueuesEndsTheOldWorker) {
  Outcome second;
  // A shipped image is delivered inside the request call, so this callback clears and refills the
  // queue while the outer call is still at work. When control returns to that call it must leave
  // the new entry alone, or face.png would be served twice.
  downloader->InitiateDownLoad_UsingQueue("Any/shipped_01.png", [&](std::optional<bw::Sprite>) {
    downloader->ClearAllQueues();
    downloader->InitiateDownLoad_UsingQueue("FolderA/face.png", second.Callback());
  });
  Frames();
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(server.Hits("/items/FolderA/face.png"), 1) << "served once, by the new worker only";
}

TEST_F(ImageDownloaderTest, NamesThatCouldLeaveTheCacheAreRefused) {
  // The names cover dot segments at the start, middle and end, a backslash, control characters in
  // the file and folder parts, a missing file name and an empty path. "A/..png" is no dot segment,
  // but it is refused as well because its file name starts with two dots.
  for (const char* name : {"A/../../TestingFile.txt", "../x.png", "A/./b.png", "A/..", "A/b\\c.png",
                           "A/x\ny.png", "A\r/y.png", "A/", "", "A/..png"}) {
    SCOPED_TRACE(name);
    Outcome queued, high, memory;
    downloader->InitiateDownLoad_UsingQueue(name, queued.Callback());
    downloader->InitiateDownLoadHighPriority(name, high.Callback());
    downloader->InitiatePickFromMemory_Instantly(name, memory.Callback());
    Frames(2);
    // The two downloading calls answer a refused name once with none, while the memory-only call
    // stays silent, just as it does for an unknown image.
    EXPECT_EQ(queued.calls, 1);
    EXPECT_FALSE(queued.sprite.has_value());
    EXPECT_EQ(high.calls, 1);
    EXPECT_FALSE(high.sprite.has_value());
    EXPECT_EQ(memory.calls, 0);
  }
  EXPECT_EQ(server.TotalHits(), 0) << "nothing was asked of the host";
  EXPECT_FALSE(fs::exists(data / ImageDownloader::kCacheFolder));
  EXPECT_FALSE(fs::exists(data / "TestingFile.txt"));

  // A percent sign is part of a name, never an escape that could smuggle a dot segment in.
  server.Serve("/items/A/%2e%2e", Png(2, 3), 200, "image/png");
  // Decoded once, %2e%2e would be "..". The name has to reach both the host and the cache folder
  // with its percent signs intact.
  Outcome percent;
  downloader->InitiateDownLoad_UsingQueue("A/%2e%2e", percent.Callback());
  Frames();
  EXPECT_EQ(percent.Width(), 2);
  EXPECT_TRUE(fs::exists(Cache("%2e%2e")));
}

TEST_F(ImageDownloaderTest, CacheLivesInItsOwnFolderAndNamesAreEncodedForTheHost) {
  // The spaces are encoded just for the trip to the host, which sees the plain name again; the
  // cache file keeps the spaces too.
  server.Serve("/items/My Folder/DAY 01_Thumbnail.png", Png(2, 2), 200, "image/png");
  Outcome o;
  downloader->InitiateDownLoadHighPriority("My Folder/DAY 01_Thumbnail.png", o.Callback());
  Frames();
  EXPECT_EQ(o.Width(), 2);
  EXPECT_EQ(server.Hits("/items/My Folder/DAY 01_Thumbnail.png"), 1);
  EXPECT_TRUE(fs::exists(Cache("DAY 01_Thumbnail.png")));
  EXPECT_FALSE(fs::exists(data / "DAY 01_Thumbnail.png")) << "a player's thumbnail is never overwritten";
}

TEST_F(ImageDownloaderTest, BodyThatIsNotAnImageIsFetchedOnceMoreThenNone) {
  server.Serve("/items/F/page.png", "<html>not found</html>", 200, "text/html");
  int calls = 0;
  server.Route("/items/F/flaky.png", [&calls](const httplib::Request&, httplib::Response& res) {
    // The first answer starts with the opening bytes of a PNG signature, so looking at the start
    // of the body is not enough to reject it; decoding has to fail. The second answer is a good 4
    // x 4 picture.
    res.set_content(++calls == 1 ? std::string("\x89PNG broken") : Png(4, 4), "image/png");
  });
  Outcome page, flaky, after;
  downloader->InitiateDownLoad_UsingQueue("F/page.png", page.Callback());
  downloader->InitiateDownLoad_UsingQueue("F/flaky.png", flaky.Callback());
  downloader->InitiateDownLoad_UsingQueue("FolderA/face.png", after.Callback());
  // Twice the usual number of frames, since two of the three requests are each fetched a second
  // time before the queue can go on.
  Frames(12);
  EXPECT_EQ(server.Hits("/items/F/page.png"), 2);
  EXPECT_EQ(page.calls, 1);
  EXPECT_FALSE(page.sprite.has_value());
  // A body that does not decode is not saved, so it cannot answer a later request from the cache.
  EXPECT_FALSE(fs::exists(Cache("page.png")));
  EXPECT_EQ(server.Hits("/items/F/flaky.png"), 2);
  EXPECT_EQ(flaky.Width(), 4) << "the repeat answers the request it repeats";
  EXPECT_EQ(after.Width(), 8) << "the queue goes on";
}

TEST_F(ImageDownloaderTest, ErrorsAndOversizedImagesGetNone) {
  // One pixel past the limit of 64 on one side. The limit is on each side and not on the area: 65
  // pixels in all is far less than the 256 of FolderB's accepted picture.
  server.Serve("/items/F/huge.png", Png(65, 1), 200, "image/png");
  Outcome missing, huge;
  downloader->InitiateDownLoad_UsingQueue("F/missing.png", missing.Callback());
  downloader->InitiateDownLoad_UsingQueue("F/huge.png", huge.Callback());
  Frames(12);
  EXPECT_EQ(missing.calls, 1);
  EXPECT_FALSE(missing.sprite.has_value());
  EXPECT_EQ(server.Hits("/items/F/missing.png"), 1) << "an HTTP error is not retried";
  EXPECT_TRUE(bw::Log::Contains("Error downloading image: "));
  EXPECT_EQ(huge.calls, 1);
  EXPECT_FALSE(huge.sprite.has_value());
  EXPECT_FALSE(fs::exists(Cache("huge.png")));
}

TEST_F(ImageDownloaderTest, CacheFileThatNoLongerDecodesIsReplaced) {
  fs::create_directories(data / ImageDownloader::kCacheFolder);
  // The eight signature bytes are right but no image data follows, so the file looks like a PNG
  // until it is decoded.
  WriteText(Cache("face.png"), "\x89PNG\r\n\x1a\n truncated");
  Outcome memory;
  downloader->InitiatePickFromMemory_Instantly("FolderA/face.png", memory.Callback());
  EXPECT_EQ(memory.calls, 0);
  EXPECT_FALSE(fs::exists(Cache("face.png"))) << "deleted, so it can be fetched again";

  // The same damage again, now met by a queued request, which goes on to the host after dropping
  // the bad file instead of staying silent.
  WriteText(Cache("face.png"), "garbage");
  Outcome queued;
  downloader->InitiateDownLoad_UsingQueue("FolderA/face.png", queued.Callback());
  Frames();
  EXPECT_EQ(queued.Width(), 8);
  EXPECT_EQ(server.Hits("/items/FolderA/face.png"), 1);
  EXPECT_TRUE(bw::ReadImageFile(Cache("face.png")).ok());
}

}  // namespace
}  // namespace game
