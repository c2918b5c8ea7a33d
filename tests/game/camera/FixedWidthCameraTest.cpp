// FixedWidthCamera on narrow and wide screens, and CameraScript framing one sprite.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "game/camera/CameraScript.h"
#include "game/camera/FixedWidthCamera.h"

namespace game::test {
namespace {

// Checks two components that fit an orthographic camera to the screen width. FixedWidthCamera is
// run over a table of screens, and its size is read straight after Show, with no frame run.
// CameraScript is run frame by frame, so that changes made to its sprite between frames appear in
// the camera's position and size.
struct ScreenCase {
  float width, height, startSize, expected;
};

class FixedWidthCameraTest : public GameSceneTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FixedWidthCameraTest, KeepsNineUnitsAcrossOnNarrowScreensOnly) {
  const ScreenCase c = GetParam();
  world->AddSystem<bw::Input>()->SetScreenSize({c.width, c.height});
  bw::GameObject* o = Make("Main");
  auto* cam = o->AddComponent<bw::Camera>();
  cam->orthographicSize = c.startSize;
  o->AddComponent<FixedWidthCamera>();
  Show(o);
  EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-4f);
  // The visible width is then 9 units on a narrow screen.
  if (c.width / c.height < 0.68f) {
    // The width is 2 * size * aspect, so the size is 4.5 / aspect: 4.5 / 0.45 is 10 at 1080 x
    // 2400.
    EXPECT_NEAR(2 * cam->orthographicSize * c.width / c.height, 9, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FixedWidthCameraTest,
                         ::testing::Values(ScreenCase{1080, 2400, 6.4f, 10},    // aspect 0.45
                                           ScreenCase{1536, 2048, 6.4f, 6.4f},  // 0.75: untouched
                                           ScreenCase{680, 1000, 6.4f, 6.4f},   // exactly 0.68
                                           ScreenCase{1080, 1920, 0,
                                                      4.5f / 0.5625f}));  // size 0 still ends right

TEST_F(GameSceneTest, CameraScriptFillsTheScreenWidthWithItsSpriteEveryFrame) {
  world->AddSystem<bw::Input>()->SetScreenSize({1080, 1920});
  auto texture = bw::Texture::Create(300, 100);
  ASSERT_TRUE(texture.ok());
  bw::GameObject* spriteObj = MakeShown("Rink");
  spriteObj->SetLocalPosition({1, 2, 0});
  auto* sprite = spriteObj->AddComponent<bw::SpriteRenderer>();
  sprite->SetSprite(bw::Sprite::FromTexture(texture.value(), 100));  // 3 units wide
  auto* cam = MakeShown("Cam")->AddComponent<bw::Camera>();
  auto* script = MakeShown("Script")->AddComponent<CameraScript>();
  script->Cam = cam;
  Frames(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.4f);  // no rink: nothing moves
  script->rink = sprite;
  Frames(1);
  // x and y come from the sprite, but z becomes -5 although the sprite stands at 0.
  EXPECT_EQ(cam->gameObject()->position(), (bw::Vec3{1, 2, -5}));
  // Three units across a 1080 x 1920 screen need a half height of 3 * 1.778 / 2, about 2.667.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 3.0f * 1920 / 1080 * 0.5f);
  spriteObj->SetLocalPosition({-2, 0, 0});
  // Doubling the x scale makes the sprite 6 units wide and the size about 5.333, so the scaled
  // width is what counts.
  spriteObj->SetLocalScale({2, 1, 1});
  Frames(1);
  EXPECT_EQ(cam->gameObject()->position(), (bw::Vec3{-2, 0, -5}));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f * 1920 / 1080 * 0.5f);
}

}  // namespace
}  // namespace game::test
