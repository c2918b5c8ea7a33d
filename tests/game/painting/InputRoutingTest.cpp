// Touches through the real event system: the painting element lies behind the buttons, so a
// touch that begins on a button never reaches painting, and one that begins anywhere else does
// (and still reaches touchable objects).
#include <gtest/gtest.h>

#include "game/common/Interaction_Base.h"
#include "game/painting/InputController.h"
#include "game/painting/TouchInteractions.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game::test {
namespace {

using PersonalInputController::InputController;

class Tapped : public Interaction_Base {
  BW_COMPONENT(Tapped, Interaction_Base)
 public:
  void Action() override { ++taps; }
  int taps = 0;
};

class InputRouting : public ::testing::Test {
 protected:
  InputRouting() {
    InputController::ResetStatics();
    input = world.AddSystem<bw::Input>();
    world.AddSystem<bw::EventSystem>();
    bw::GameObject* cam = world.CreateObject("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<bw::Camera>()->orthographicSize = 6.4f;
    bw::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<bw::RectTransform>();
    canvas->AddComponent<bw::Canvas>();
    // The painting element: a clear image over the whole screen, first (so under the buttons).
    bw::GameObject* paint = world.CreateObject("PaintArea", canvas);
    auto* rt = paint->AddComponent<bw::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    paint->AddComponent<bw::UiImage>()->color = bw::Color(1, 1, 1, 0);
    reader = paint->AddComponent<InputController>();
    reader->EnableInput();
    // A button in the bottom-right corner.
    bw::GameObject* next = world.CreateObject("NextButton", canvas);
    auto* brt = next->AddComponent<bw::RectTransform>();
    brt->anchorMin = brt->anchorMax = {1, 0};
    brt->pivot = {1, 0};
    brt->sizeDelta = {200, 100};
    next->AddComponent<bw::UiImage>();
    next->AddComponent<bw::Button>()->onClick.AddListener([this] { ++clicks; });
  }
  ~InputRouting() override { InputController::ResetStatics(); }

  void Frame() { world.Step(1.0f / 60); }

  bw::World world;
  bw::Input* input = nullptr;
  InputController* reader = nullptr;
  int clicks = 0;
};

TEST_F(InputRouting, ATouchOnAButtonNeverReachesPainting) {
  input->PushTouch({bw::TouchAction::Down, {650, 50}});  // on the button
  Frame();
  EXPECT_FALSE(reader->IsInside);
  EXPECT_FALSE(InputController::TouchDown);
  input->PushTouch({bw::TouchAction::Move, {300, 600}});  // moving off it does not hand it over
  Frame();
  EXPECT_FALSE(InputController::TouchnHold);
  input->PushTouch({bw::TouchAction::Up, {300, 600}});
  Frame();
  EXPECT_EQ(clicks, 0) << "released elsewhere: no click either";
  EXPECT_FALSE(InputController::TouchDown);

  input->PushTouch({bw::TouchAction::Down, {300, 600}});  // on the painting area
  Frame();
  EXPECT_TRUE(reader->IsInside);
  EXPECT_TRUE(InputController::TouchDown);
  input->PushTouch({bw::TouchAction::Move, {320, 600}});
  Frame();
  EXPECT_TRUE(InputController::TouchnHold);
  EXPECT_NEAR(input->GetAxis("Hor"), 0.2f, 1e-5) << "20 pixels at 100 pixels a unit";
  input->PushTouch({bw::TouchAction::Up, {320, 600}});
  Frame();
  EXPECT_FALSE(reader->IsInside);
  EXPECT_TRUE(InputController::TouchUp);
}

TEST_F(InputRouting, TouchableObjectsBehindThePaintingAreaStillTakeTaps) {
  world.CreateObject("TouchInteractions")->AddComponent<TouchInteractions>();
  bw::GameObject* spot = world.CreateObject("Spot");  // world origin: the screen's centre
  spot->AddComponent<bw::CircleCollider2D>()->radius = 0.3f;
  auto* tapped = spot->AddComponent<Tapped>();
  bw::GameObject* under = world.CreateObject("UnderButton");  // under the button's corner
  under->SetLocalPosition({3.0f, -6.0f, 0});
  under->AddComponent<bw::CircleCollider2D>()->radius = 0.3f;
  auto* hidden = under->AddComponent<Tapped>();
  for (bw::Vec2 at : {bw::Vec2{360, 640}, bw::Vec2{660, 40}}) {
    input->PushTouch({bw::TouchAction::Down, at});
    Frame();
    input->PushTouch({bw::TouchAction::Up, at});
    Frame();
  }
  EXPECT_EQ(tapped->taps, 1);
  EXPECT_EQ(hidden->taps, 0) << "the button took that touch";
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::test
