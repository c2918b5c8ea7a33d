// Composing on demand (a headless run): frames nobody reads are skipped, the upkeep later frames
// rely on still runs every frame, and whatever a reader gets is the picture the last frame would
// have had if every frame were composed.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

constexpr uint32_t kDemandRed = 0xFFFF0000, kDemandBlack = 0xFF000000;

// A 200 x 100 frame over a black camera at 100 px per unit, a red unit square, composing on demand.
class ComposeOnDemandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(assets / "art/red.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
              R"(<rect width="100" height="100" fill="#FF0000"/></svg>)");
    WorldOptions o;
    o.assetsDir = assets.path();
    o.fontsDir = BW_DEFAULT_FONTS;
    world = std::make_unique<World>(o);
    render = world->AddSystem<RenderSystem>(*world, 200, 100);
    render->SetComposing(Composing::OnDemand);
    camera = world->CreateObject("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 0.5f;
    camera->backgroundColor = Color::Black();
    square = world->CreateObject("Square");
    square->AddComponent<SpriteRenderer>()->sprite.path = "art/red.svg";
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(1 / 60.0f);
  }
  uint32_t Pixel(int x, int y) { return render->frame()->ArgbAt(x, y); }

  TempDir assets;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
  GameObject* square = nullptr;
};

TEST_F(ComposeOnDemandTest, SkippedFramesAreComposedOnceWhenReadAndShowTheLastFrame) {
  Steps(5);
  EXPECT_EQ(render->composedFrames(), 0) << "nobody read a frame";
  square->SetLocalPosition({0.5f, 0, 0});  // the square moves right by half its width
  Steps(1);
  EXPECT_EQ(render->composedFrames(), 0);
  EXPECT_EQ(Pixel(50, 50), kDemandBlack) << "the frame shows where the square is now";
  EXPECT_EQ(Pixel(120, 50), kDemandRed);
  EXPECT_EQ(Pixel(199, 50), kDemandRed);
  EXPECT_EQ(render->composedFrames(), 1);
  Pixel(0, 0);
  EXPECT_EQ(render->composedFrames(), 1) << "a frame read twice is composed once";
  Steps(1);
  EXPECT_EQ(Pixel(120, 50), kDemandRed);
  EXPECT_EQ(render->composedFrames(), 2) << "a newer frame is composed again";
}

TEST_F(ComposeOnDemandTest, ARequestOrTheWantedTestComposesThatFrameOnly) {
  render->RequestFrame();
  Steps(1);
  EXPECT_EQ(render->composedFrames(), 1);
  square->SetLocalPosition({0.5f, 0, 0});
  Steps(2);
  EXPECT_EQ(render->composedFrames(), 1) << "a request holds for one frame";

  bool wanted = true;
  render->SetFrameWanted([&] { return wanted; });
  Steps(2);
  EXPECT_EQ(render->composedFrames(), 3);
  wanted = false;
  Steps(2);
  EXPECT_EQ(render->composedFrames(), 3);
}

TEST_F(ComposeOnDemandTest, WhatLaterFramesRelyOnRunsEveryFrame) {
  // A frame drawn over the last one depends on every frame before it.
  camera->clearFlags = CameraClear::Nothing;
  Steps(3);
  EXPECT_EQ(render->composedFrames(), 3);
  camera->clearFlags = CameraClear::SolidColor;

  // A camera with a texture of its own is drawn every frame: the game may read the texture.
  GameObject* photo = world->CreateObject("PhotoCamera");
  auto* cam = photo->AddComponent<Camera>();
  cam->orthographicSize = 0.5f;
  cam->backgroundColor = Color::Black();
  auto target = Texture::Create(100, 100).value();
  cam->SetTargetTexture(target);
  Steps(1);
  EXPECT_EQ(target->ArgbAt(50, 50), kDemandRed);
  square->SetLocalPosition({10, 0, 0});
  Steps(1);
  EXPECT_EQ(target->ArgbAt(50, 50), kDemandBlack);
  EXPECT_EQ(render->composedFrames(), 3) << "the frame itself was not composed";

  // An overlay's upkeep runs at the end of every frame, its drawing only in a composed frame, and
  // a frame composed later does not run the upkeep a second time.
  int upkeeps = 0, draws = 0;
  render->AddOverlay(
      0, [&](Compositor&, World&) { ++draws; }, [&](World&) { ++upkeeps; });
  Steps(3);
  EXPECT_EQ(upkeeps, 3);
  EXPECT_EQ(draws, 0);
  Pixel(0, 0);
  EXPECT_EQ(upkeeps, 3);
  EXPECT_EQ(draws, 1);
  render->SetComposing(Composing::EveryFrame);
  Steps(2);
  EXPECT_EQ(upkeeps, 5);
  EXPECT_EQ(draws, 3);
}

}  // namespace
}  // namespace bw::test
