// The showcase scene's headless frame against tests/golden/showcase.png: the whole drawing path
// (SVG art, sliced panels, text, the interface over the world) over the real content.
#include <gtest/gtest.h>

#include "Golden.h"
#include "platform/app/Modules.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw {
namespace {

TEST(ShowcaseGolden, HeadlessFrameMatchesItsPicture) {
  WorldOptions options;
  options.assetsDir = BW_SOURCE_DIR "/assets";
  options.fontsDir = BW_DEFAULT_FONTS;
  options.headless = true;
  World world(options);
  AppOptions app;
  app.headless = true;
  SetUpWorld(world, app);
  auto loaded = SceneLoader::LoadScene(world, "scenes/showcase.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  // As `blushwork --headless --frames 60` draws it.
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
  RenderSystem* rs = RenderSystem::Of(world);
  ASSERT_NE(rs, nullptr);
  ASSERT_EQ(rs->frame()->Width(), 720);
  ASSERT_EQ(rs->frame()->Height(), 1280);
  EXPECT_TRUE(test::MatchesGolden(*rs->frame(), "showcase"));
}

}  // namespace
}  // namespace bw
