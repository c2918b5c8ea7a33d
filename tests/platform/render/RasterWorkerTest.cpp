// Rasterising in the background: the worker itself, and the sprite library that uses it in a
// window (a headless world rasterises at once so its frames never depend on a thread's timing).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../support/TempDir.h"
#include "platform/render/RasterWorker.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <rect x="2" y="2" width="36" height="16" fill="#FF5C9A"/></svg>)";

TEST(RasterWorkerTest, EachRequestIsRasterisedOnceAndHandedOverWithItsErrors) {
  TempDir dir;
  WriteText(dir / "a.svg", kSvg);
  WriteText(dir / "broken.svg", "<svg");
  RasterWorker worker;
  worker.Request(dir / "a.svg", {80, 40});
  worker.Request(dir / "a.svg", {80, 40});  // asked again while pending: still one
  worker.Request(dir / "broken.svg", {10, 10});
  EXPECT_TRUE(worker.Pending(dir / "a.svg", {80, 40}));
  worker.WaitIdle();
  EXPECT_FALSE(worker.Busy());
  auto done = worker.TakeDone();
  ASSERT_EQ(done.size(), 2u);
  int good = 0, bad = 0;
  for (auto& d : done) {
    if (d.texture) {
      ++good;
      EXPECT_EQ(d.texture.value()->Width(), 80);
      EXPECT_EQ(d.texture.value()->Height(), 40);
    } else {
      ++bad;
      EXPECT_NE(d.texture.message().find("broken.svg"), std::string::npos) << d.texture.message();
    }
  }
  EXPECT_EQ(good, 1);
  EXPECT_EQ(bad, 1);
  EXPECT_FALSE(worker.Pending(dir / "a.svg", {80, 40})) << "taken, so it may be asked for again";
  EXPECT_TRUE(worker.TakeDone().empty());
}

TEST(RasterWorkerTest, StoppingWithWorkQueuedNeitherHangsNorLeaks) {
  TempDir dir;
  WriteText(dir / "a.svg", kSvg);
  auto worker = std::make_unique<RasterWorker>();
  for (int i = 1; i <= 40; ++i) worker->Request(dir / "a.svg", {40 * i, 20 * i});
  worker.reset();  // joins after the raster in progress; the queue is dropped
  SUCCEED();
}

class BackgroundRasterTest : public ::testing::TestWithParam<bool> {
 protected:
  BackgroundRasterTest() {
    WriteText(assets / "art/a.svg", kSvg);
    WorldOptions o;
    o.assetsDir = assets.path();
    o.headless = GetParam();
    world = std::make_unique<World>(o);
  }
  bool headless() const { return GetParam(); }
  int Width(float scale) {
    auto s = world->Service<SpriteLibrary>().Get(asset, scale);
    EXPECT_TRUE(s.ok()) << s.message();
    return s ? s.value().texture->Width() : 0;
  }
  TempDir assets;
  std::unique_ptr<World> world;
  SpriteAsset asset{"art/a.svg"};
};

TEST_P(BackgroundRasterTest, ANewStepIsMadeBehindTheFramesInAWindowAndAtOnceHeadless) {
  SpriteLibrary& lib = world->Service<SpriteLibrary>();
  EXPECT_EQ(Width(1), 40) << "art seen for the first time is rasterised at once";
  if (headless()) {
    EXPECT_EQ(Width(2), 80);
    EXPECT_FALSE(lib.RasterisingInBackground());
    return;
  }
  // The zoom begins: the 1x raster stands in, drawn to the same world size, until the 2x is ready.
  auto stand_in = lib.Get(asset, 2);
  ASSERT_TRUE(stand_in.ok());
  EXPECT_EQ(stand_in.value().texture->Width(), 40);
  EXPECT_FLOAT_EQ(stand_in.value().WorldSize().x, 0.4f);
  lib.FinishBackgroundRasters();
  world->clock().Advance(1 / 60.0f);
  auto sharp = lib.Get(asset, 2);
  ASSERT_TRUE(sharp.ok());
  EXPECT_EQ(sharp.value().texture->Width(), 80);
  EXPECT_FLOAT_EQ(sharp.value().WorldSize().x, 0.4f) << "the same place and size, only sharper";
  EXPECT_EQ(Width(1), 40) << "the 1x raster is still there";
}

TEST_P(BackgroundRasterTest, ARasterTheWorkerCannotMakeIsMadeAtOnceNextTimeSoItsErrorIsSeen) {
  SpriteLibrary& lib = world->Service<SpriteLibrary>();
  ASSERT_EQ(Width(1), 40);
  // The file turns bad after its first raster (an artist saving over it).
  WriteText(assets / "art/a.svg", "<svg");
  auto first = lib.Get(asset, 2);
  if (headless()) {
    EXPECT_FALSE(first.ok()) << "made at once, the error is the answer";
    return;
  }
  ASSERT_TRUE(first.ok()) << "the stand-in is drawn while the worker tries";
  lib.FinishBackgroundRasters();
  world->clock().Advance(1 / 60.0f);
  EXPECT_FALSE(lib.Get(asset, 2).ok()) << "no endless retries in the background";
  EXPECT_FALSE(lib.RasterisingInBackground());
}

TEST_P(BackgroundRasterTest, AZoomAboutToBeginHasItsStepsMadeAheadAndAStandInIsTheNearestStep) {
  SpriteLibrary& lib = world->Service<SpriteLibrary>();
  ASSERT_EQ(Width(1), 40);
  // The framing will zoom in 2.5 times: the steps from 1 to 3 are made ahead (in a window).
  lib.PrepareZoom(2.5f);
  if (headless()) {
    EXPECT_FALSE(lib.RasterisingInBackground()) << "a headless world makes rasters when asked";
    EXPECT_EQ(Width(2.5f), 120);
    return;
  }
  EXPECT_TRUE(lib.RasterisingInBackground());
  lib.FinishBackgroundRasters();
  world->clock().Advance(1 / 60.0f);
  const int made = lib.RasteriseCount();
  // Every scale of the zoom finds its step ready: no stand-in, nothing made on this thread.
  EXPECT_EQ(Width(1.3f), 60);
  EXPECT_EQ(Width(1.8f), 80);
  EXPECT_EQ(Width(2.5f), 120);
  EXPECT_FALSE(lib.RasterisingInBackground());
  EXPECT_EQ(lib.RasteriseCount(), made);

  // A step not made yet stands in with the nearest step made (the 3x for a 3.6x draw, none being
  // larger), resampled once to its size.
  EXPECT_EQ(Width(3.6f), 120);
  world->clock().Advance(1 / 60.0f);
  lib.FinishBackgroundRasters();
  EXPECT_EQ(Width(3.6f), 160);
}

TEST_P(BackgroundRasterTest, AWorldGoingAwayWhileItsArtIsRasterisedIsSafe) {
  SpriteLibrary& lib = world->Service<SpriteLibrary>();
  ASSERT_EQ(Width(1), 40);
  for (float scale : {1.5f, 2.0f, 3.0f, 4.0f}) ASSERT_TRUE(lib.Get(asset, scale).ok());
  world.reset();
  SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(World, BackgroundRasterTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Headless" : "Window"); });

}  // namespace
}  // namespace bw::test
