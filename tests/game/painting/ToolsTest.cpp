// The tools, the touch reader and the driver that moves the tool and stamps, on the painting
// fixture's 720 x 1280 screen (100 screen pixels per world unit, origin at the screen centre).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PaintingFixture.h"
#include "game/common/Interaction_Base.h"
#include "../../support/TempDir.h"
#include "game/common/LevelRun.h"
#include "game/painting/PaintFromScript.h"
#include "game/painting/PaintHint.h"
#include "game/settings/OverlayPanel.h"
#include "platform/scene/Json.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/painting/TouchInteractions.h"
#include "platform/input/Collider2D.h"
#include "platform/render/ParticleSystem.h"

namespace game::test {
namespace {

using PersonalInputController::InputController;

class ToolsScene : public PaintingTest {
 protected:
  void SetUp() override {
    bw::test::WriteText(
        assets / "art/brush.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
        R"(<rect width="16" height="16" fill="#fff"/></svg>)");
    // The touch reader runs before the driver in tree order, so the driver sees this frame's touch.
    reader = world->CreateObject("InputController")->AddComponent<InputController>();
    MakePaintingScene();
    bw::GameObject* driverObj = world->CreateObject("PaintFromScript");
    driverObj->SetActive(false);
    driver = driverObj->AddComponent<PaintFromScript>();
    driver->MoveTime = 0.1f;
    driver->speed = 60;  // at 60 frames a second the tool follows the finger one to one
    driver->_MaskSurface.Reset(surface);
    driverObj->SetActive(true);
    bw::GameObject* refsObj = world->CreateObject("ReferenceManager");
    refs = refsObj->AddComponent<ReferenceManager>();
    refs->_MaskSurface.Reset(surface);
    refs->_PaintFromScript.Reset(driver);
    refs->_InputController.Reset(reader);
    refs->_MaskSurfaceProgress.Reset(meter);
    refs->ToolsCamera.Reset(camera);

    bw::GameObject* holderObj = world->CreateObject("Tools");
    holder = holderObj->AddComponent<ToolsInfo_Holder>();
    brush = AddTool<Tool_Info>("Brush", Tools::BlushOn_Brush, holderObj);
    sponge = AddTool<Tool_Info>("Sponge", Tools::BaseSpunh, holderObj);
    trimmer = AddTool<Tool_Trimmer>("Trimmer", Tools::EyeBrows_Trimer, holderObj);
    holderObj->AddComponent<ToolsInfo_Holder_Helper>()->UpDateAllData();

    zone = MakeSprite("Zone", 400, 400);
    masks->SetScratchAbleTexture(zone, ScratchMode::Erase, ExtraScratchMode::None);
  }

  template <class T>
  T* AddTool(const std::string& name, Tools type, bw::GameObject* parent) {
    bw::GameObject* o = world->CreateObject(name, parent);
    T* t = o->AddComponent<T>();
    t->ToolType = type;
    t->BrushImage.path = "art/brush.svg";
    t->BrushSize = 2;  // a 32-pixel stamp
    t->DisLimit = 35;
    bw::GameObject* tip = world->CreateObject("Tip", o);
    tip->SetLocalPosition({-0.5f, -0.5f, 0});  // the tip sits below-left of the tool's origin
    t->BrushPos.Reset(tip);
    o->SetActive(false);
    return t;
  }

  // Activates a tool and waits for its slide-in to end.
  void Activate(Tools type) {
    holder->ActivateTool(type);
    Frames(12);
    ASSERT_FALSE(driver->DisabelInput);
  }

  // The finger: down on the painting element, moves, up.
  void Down(bw::Vec2 at) {
    finger = at;
    input->PushTouch({bw::TouchAction::Down, at});
    reader->OnPointerDown({});
    Frames(1);
  }
  void MoveBy(bw::Vec2 d, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      finger = finger + d * (1.0f / float(steps));
      input->PushTouch({bw::TouchAction::Move, finger});
      Frames(1);
    }
  }
  void Up() {
    input->PushTouch({bw::TouchAction::Up, finger});
    reader->OnPointerUp({});
    Frames(2);
  }
  bw::Vec2 TipScreen(ToolsBase* t) const { return ScreenOf(t->BrushPos->position()); }
  // Screen pixels to world units (100 a unit, y up on both).
  static bw::Vec3 ScreenToWorldVector(bw::Vec2 d) { return {d.x / 100.0f, d.y / 100.0f, 0}; }

  InputController* reader = nullptr;
  PaintFromScript* driver = nullptr;
  ReferenceManager* refs = nullptr;
  ToolsInfo_Holder* holder = nullptr;
  ToolsBase* brush = nullptr;
  ToolsBase* sponge = nullptr;
  ToolsBase* trimmer = nullptr;
  bw::SpriteRenderer* zone = nullptr;
  bw::Vec2 finger;
};

TEST_F(ToolsScene, TouchDownStampsOnceAtTheTipEvenWithoutMovement) {
  Activate(Tools::BlushOn_Brush);
  bw::Vec2 tip = TipScreen(brush);
  Down({600, 200});  // anywhere: the tool moves relatively, it does not jump to the finger
  EXPECT_EQ(driver->StampCount(), 1);
  EXPECT_EQ(TipScreen(brush), tip);
  // The stamp is centred on the tip, which slid onto the zone's middle: image pixel (200, 200).
  const bw::Texture& mask = *surface->MaskTexture();
  EXPECT_EQ(MaskCount(255), 32 * 32);
  EXPECT_EQ(mask.AlphaAt(184, 184), 255);
  EXPECT_EQ(mask.AlphaAt(215, 215), 255);
  EXPECT_EQ(mask.AlphaAt(183, 184), 0);
  Frames(20);  // held still
  EXPECT_EQ(driver->StampCount(), 1);
  Up();
  EXPECT_EQ(driver->StampCount(), 1);
}

// A quick tap released before any held frame stamps once; the driver does not go on stamping at
// the tip in the frames after it.
TEST_F(ToolsScene, ATapStampsOnceAndNothingAfterIt) {
  Activate(Tools::BlushOn_Brush);
  const int before = driver->StampCount();
  Down({300, 500});
  Up();
  Frames(30);
  EXPECT_EQ(driver->StampCount(), before + 1);
  EXPECT_FALSE(InputController::TouchDown);
}

TEST_F(ToolsScene, StampsOnlyOnceTheTipHasTravelledMoreThanDisLimit) {
  Activate(Tools::BlushOn_Brush);
  Down({300, 500});
  ASSERT_EQ(driver->StampCount(), 1);
  bw::Vec2 start = TipScreen(brush);
  MoveBy({30, 0}, 3);
  EXPECT_NEAR(TipScreen(brush).x - start.x, 30, 0.01);
  EXPECT_EQ(driver->StampCount(), 1) << "30 pixels with DisLimit 35: no stamp";
  MoveBy({4, 0}, 1);
  EXPECT_EQ(driver->StampCount(), 1) << "34 pixels";
  MoveBy({2, 0}, 1);
  EXPECT_EQ(driver->StampCount(), 2) << "36 pixels: one past 35";
  MoveBy({30, 0}, 3);
  EXPECT_EQ(driver->StampCount(), 2) << "spacing counts from the last stamp";
  Up();
}

// The same stroke leaves the same trail however many frames it takes: a quick swipe, or one drawn
// over slow frames, is stamped every DisLimit pixels along its way, not once a frame at the tip.
TEST_F(ToolsScene, AStrokeLeavesTheSameTrailWhateverTheFrameRate) {
  int painted[3] = {}, stamps[3] = {};
  const int frames[3] = {18, 4, 1};  // 180 pixels: 10, 45 and all 180 a frame
  for (int i = 0; i < 3; ++i) {
    Activate(Tools::BlushOn_Brush);
    surface->ClearInstantly();
    const bw::Vec3 start = brush->gameObject()->position();
    const int before = driver->StampCount();
    Down({300, 500});
    MoveBy({180, 0}, frames[i]);
    Up();
    stamps[i] = driver->StampCount() - before;
    painted[i] = MaskCount(255);
    brush->gameObject()->SetPosition(start);
  }
  // The touch's own stamp, then one every 35 pixels up to 175: 32-pixel stamps 35 apart, all
  // inside the 400-pixel zone.
  EXPECT_EQ(stamps[0], 6);
  EXPECT_NEAR(painted[0], 6 * 32 * 32, 32 * 2);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(stamps[i], stamps[0]) << frames[i] << " frames";
    // The same stamps, give or take a pixel's rounding of their places.
    EXPECT_NEAR(painted[i], painted[0], 32 * 2) << frames[i] << " frames";
  }
}

// The finger's last stretch and its release can come in one frame (a quick flick, a slow frame):
// the tool still goes all the way to where the finger lifted.
TEST_F(ToolsScene, TheToolGoesAllTheWayWhenTheLastMoveAndTheReleaseShareAFrame) {
  Activate(Tools::BlushOn_Brush);
  const bw::Vec2 start = TipScreen(brush);
  Down({300, 500});
  MoveBy({50, 0}, 1);
  input->PushTouch({bw::TouchAction::Move, {410, 530}});
  input->PushTouch({bw::TouchAction::Up, {410, 530}});
  Frames(1);
  // The interface hears of the release in the frame the touch ends.
  reader->OnPointerUp({});
  Frames(2);
  EXPECT_NEAR(TipScreen(brush).x - start.x, 110, 0.01);
  EXPECT_NEAR(TipScreen(brush).y - start.y, 30, 0.01);
}

TEST_F(ToolsScene, TheToolFollowsAFractionOfTheDrag) {
  driver->speed = 10;
  Activate(Tools::BlushOn_Brush);
  bw::Vec3 before = brush->gameObject()->position();
  Down({300, 500});
  MoveBy({100, 0}, 10);
  bw::Vec3 after = brush->gameObject()->position();
  // 100 pixels are 1 world unit; at 60 frames a second with speed 10 the tool goes a sixth of it.
  EXPECT_NEAR(after.x - before.x, 1.0f / 6.0f, 1e-4);
  EXPECT_NEAR(after.y - before.y, 0, 1e-6);
  Up();
}

// The shipped follow values (the driver's speed, the reader's Scenctivity), read from the templates
// the game loads.
struct ShippedFollow {
  float speed = 0, scenctivity = 0;
};
ShippedFollow ReadShippedFollow() {
  ShippedFollow f;
  auto driver = bw::Json::parse(bw::test::ReadText(BW_SOURCE_DIR "/assets/templates/paint_from_script.json"));
  for (const auto& c : driver["components"])
    if (c.value("type", "") == "PaintFromScript") f.speed = c.value("speed", 0.0f);
  auto screen = bw::Json::parse(bw::test::ReadText(BW_SOURCE_DIR "/assets/templates/gameplay.json"));
  std::function<void(const bw::Json&)> walk = [&](const bw::Json& o) {
    for (const auto& c : o.value("components", bw::Json::array()))
      if (c.value("type", "") == "PersonalInputController.InputController") f.scenctivity = c.value("Scenctivity", 1.0f);
    for (const auto& child : o.value("children", bw::Json::array())) walk(child);
  };
  walk(screen);
  return f;
}

// The tip keeps up with the finger: after a drag at 60 and at 30 frames a second, with the shipped
// values, it trails the finger's travel by no more than two frames of the finger's movement (no
// lag a player can see), at every frame of the drag and at its end.
TEST_F(ToolsScene, WithTheShippedValuesTheTipFollowsTheFingerWithinTwoFrames) {
  const ShippedFollow shipped = ReadShippedFollow();
  ASSERT_GT(shipped.speed, 0);
  ASSERT_GT(shipped.scenctivity, 0);
  driver->speed = shipped.speed;
  reader->Scenctivity = shipped.scenctivity;
  for (int fps : {60, 30}) {
    Activate(Tools::BlushOn_Brush);
    const float dt = 1.0f / float(fps);
    const bw::Vec2 start = TipScreen(brush);
    finger = {200, 400};
    input->PushTouch({bw::TouchAction::Down, finger});
    reader->OnPointerDown({});
    Frames(1, dt);
    // 240 pixels in half a second, down and to the right, as a quick swipe.
    const int frames = fps / 2;
    const bw::Vec2 perFrame{240.0f / float(frames) * 0.8f, 240.0f / float(frames) * 0.6f};
    float worst = 0;
    for (int i = 0; i < frames; ++i) {
      finger = finger + perFrame;
      input->PushTouch({bw::TouchAction::Move, finger});
      Frames(1, dt);
      const bw::Vec2 fingerTravel = finger - bw::Vec2{200, 400};
      worst = std::max(worst, bw::Vec2::Distance(TipScreen(brush) - start, fingerTravel * shipped.scenctivity));
    }
    const float twoFrames = 2 * perFrame.Length();
    EXPECT_LE(worst, twoFrames) << fps << " fps: the tip trails by " << worst << " pixels";
    RecordProperty("trail_px_at_" + std::to_string(fps) + "fps", std::to_string(worst));
    input->PushTouch({bw::TouchAction::Up, finger});
    reader->OnPointerUp({});
    Frames(2, dt);
    const float end = bw::Vec2::Distance(TipScreen(brush) - start, (finger - bw::Vec2{200, 400}) * shipped.scenctivity);
    EXPECT_LE(end, twoFrames) << fps << " fps, after release: " << end << " pixels";
    // Back to where it started, for the next frame rate.
    brush->gameObject()->SetPosition(brush->gameObject()->position() + (ScreenToWorldVector(start - TipScreen(brush))));
  }
}

// A task that reuses the tool on another zone (the second cheek, the lower lip): the tool slides
// there from where it is, input ignored on the way, and its tip ends on the new zone.
TEST_F(ToolsScene, TheSameToolSlidesToANewZoneFromWhereItIs) {
  Activate(Tools::BlushOn_Brush);
  ASSERT_EQ(brush->BrushPos->position(), bw::Vec3(0, 0, 0));
  bw::SpriteRenderer* other = MakeSprite("OtherCheek", 100, 100, {2, -1, 0});
  masks->SetScratchAbleTexture(other, ScratchMode::Erase, ExtraScratchMode::None);
  const bw::Vec3 from = brush->gameObject()->position();
  holder->ActivateTool(Tools::BlushOn_Brush);
  EXPECT_TRUE(driver->DisabelInput) << "it slides";
  bw::Vec3 first = brush->gameObject()->position();
  // One frame of a 0.1 s slide is a sixth of the way from where it was (not from the corner).
  EXPECT_NEAR(first.x, from.x + 2.0f / 6, 1e-4);
  EXPECT_NEAR(first.y, from.y - 1.0f / 6, 1e-4);
  Frames(10);
  EXPECT_FALSE(driver->DisabelInput);
  EXPECT_NEAR(brush->BrushPos->position().x, 2, 1e-4);
  EXPECT_NEAR(brush->BrushPos->position().y, -1, 1e-4);
  // Activated again for the same zone, it stays.
  const bw::Vec3 there = brush->gameObject()->position();
  holder->ActivateTool(Tools::BlushOn_Brush);
  EXPECT_FALSE(driver->DisabelInput);
  EXPECT_EQ(brush->gameObject()->position(), there);
}

// A level as the hint sees it: only its identity matters.
class HintLevel : public LevelRun {
  BW_COMPONENT(HintLevel, LevelRun)
 public:
  void NextTask() override {}
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
};

// The first painting task of a level: after 2 s without a touch a rubbing hand shows by the tip; a
// touch hides it and restarts the wait; the first stamp ends it; the level's next painting task
// shows none, a new level's first one does again; an overlay panel hides it.
TEST_F(ToolsScene, TheFirstPaintingTaskShowsARubbingHandUntilThePlayerPaints) {
  bw::GameObject* hintObj = world->CreateObject("Hint");
  hintObj->SetActive(false);
  auto* hint = hintObj->AddComponent<PaintHint>();
  bw::GameObject* hand = world->CreateObject("Hand", hintObj);
  hint->Hand.Reset(hand);
  hintObj->SetActive(true);
  auto* levelA = world->CreateObject("LevelA")->AddComponent<HintLevel>();
  auto* levelB = world->CreateObject("LevelB")->AddComponent<HintLevel>();
  refs->CurrentLevel.Reset(levelA);

  Activate(Tools::BlushOn_Brush);
  hint->PaintingTaskStarted();
  EXPECT_TRUE(hint->Armed());
  Frames(115);  // 1.92 s
  EXPECT_FALSE(hand->activeSelf()) << "not before 2 s";
  Frames(10);
  ASSERT_TRUE(hand->activeSelf()) << "after 2 s without painting";
  const bw::Vec3 first = hand->position();
  Frames(10);
  EXPECT_NE(hand->position().x, first.x) << "it rubs";
  EXPECT_LT(bw::Vec2::Distance(hand->position().xy(), brush->BrushPos->position().xy()), 1.5f) << "by the tip";

  // An overlay panel hides it while shown.
  bw::GameObject* card = world->CreateObject("Card");
  card->AddComponent<OverlayPanel>();
  Frames(1);
  EXPECT_FALSE(hand->activeSelf()) << "hidden under the panel's backdrop";
  world->Destroy(card);
  Frames(130);
  EXPECT_TRUE(hand->activeSelf());

  // A touch hides it and the wait starts again; a touch that does not stamp does not end it.
  driver->DisabelInput = true;  // a touch that lands while the tool is busy: no stamp
  Down({300, 500});
  EXPECT_FALSE(hand->activeSelf());
  Up();
  driver->DisabelInput = false;
  EXPECT_TRUE(hint->Armed());
  Frames(60);
  EXPECT_FALSE(hand->activeSelf()) << "the 2 s start again after the touch";
  Frames(80);
  EXPECT_TRUE(hand->activeSelf());

  // Painting ends it for good.
  Down({300, 500});
  Up();
  EXPECT_FALSE(hint->Armed());
  Frames(200);
  EXPECT_FALSE(hand->activeSelf());

  // The same level's next painting task: nothing; a new level's first: the hint again.
  hint->PaintingTaskStarted();
  EXPECT_FALSE(hint->Armed());
  Frames(200);
  EXPECT_FALSE(hand->activeSelf());
  refs->CurrentLevel.Reset(levelB);
  hint->PaintingTaskStarted();
  EXPECT_TRUE(hint->Armed());
  Frames(130);
  EXPECT_TRUE(hand->activeSelf());
}

// While an overlay panel is shown the tools camera draws nothing, so no tool peeks through its
// backdrop; it draws again once the panel goes.
TEST_F(ToolsScene, NoToolShowsThroughAPanelsOverlay) {
  Activate(Tools::BlushOn_Brush);
  Frames(1);
  EXPECT_TRUE(camera->enabled());
  bw::GameObject* card = world->CreateObject("Card");
  card->AddComponent<OverlayPanel>();
  Frames(1);
  EXPECT_FALSE(camera->enabled()) << "the tools camera is off under the panel";
  card->SetActive(false);
  Frames(1);
  EXPECT_TRUE(camera->enabled());
}

TEST_F(ToolsScene, TheTipStaysOnScreenAndTheToolTiltsTowardsTheEdge) {
  bw::GameObject* left = world->CreateObject("LeftLimit");
  left->SetRotation(30);
  bw::GameObject* right = world->CreateObject("RightLimit");
  right->SetRotation(-30);
  driver->L_Rot_Limit.Reset(left);
  driver->R_Rot_Limit.Reset(right);
  Activate(Tools::BlushOn_Brush);
  Down({360, 640});
  MoveBy({-2000, 300}, 40);  // far past the left edge
  Frames(120);               // held there
  bw::Vec3 tip = brush->BrushPos->position();
  EXPECT_NEAR(tip.x, -3.6f, 1e-4) << "the left edge of a 720-pixel screen";
  EXPECT_NEAR(brush->gameObject()->rotation(), 30, 0.5);
  MoveBy({5000, -5000}, 40);
  Frames(120);
  tip = brush->BrushPos->position();
  EXPECT_NEAR(tip.x, 3.6f, 1e-4);
  EXPECT_NEAR(tip.y, -6.4f, 1e-4) << "the bottom edge";
  EXPECT_NEAR(brush->gameObject()->rotation(), -30, 0.5);
  Up();
}

// The safe area: the tip stays below the top bar and above the menu; the tool's drawn body stays
// on screen.
TEST_F(ToolsScene, TheToolStaysInsideTheSafeArea) {
  driver->SafeAreaTop = 0.1f;      // 128 pixels: world y <= 6.4 - 1.28
  driver->SafeAreaBottom = 0.25f;  // 320 pixels: world y >= -6.4 + 3.2
  bw::GameObject* body = world->CreateObject("Body", brush->gameObject());
  bw::TexturePtr t = bw::Texture::Create(100, 100).value();
  t->Fill(bw::Color::White());
  body->AddComponent<bw::SpriteRenderer>()->SetSprite(bw::Sprite::FromTexture(t, 100));  // 1 x 1 around the origin
  Activate(Tools::BlushOn_Brush);
  Down({360, 640});
  struct Case {
    bw::Vec2 drag;
    float tipX, tipY;  // where the tip ends, NaN: not checked
    float toolX;       // where the tool ends, NaN: not checked
  };
  const float any = std::nanf("");
  const Case cases[] = {
      {{0, 3000}, any, 6.4f - 1.28f, any},       // up (screen y is up) under the top bar: stops below it
      {{0, -6000}, any, -6.4f + 3.2f, any},      // down into the menu: stops above it
      {{-3000, 0}, -3.6f, any, -3.1f},  // left: the body's edge (and the tip on it) at the screen's
      {{6000, 0}, 2.6f, any, 3.1f},     // right: the body's right edge at the screen's
  };
  for (const Case& c : cases) {
    MoveBy(c.drag, 30);
    bw::Vec3 tip = brush->BrushPos->position(), at = brush->gameObject()->position();
    if (!std::isnan(c.tipY)) {
      EXPECT_NEAR(tip.y, c.tipY, 1e-3) << c.drag.x << "," << c.drag.y;
    }
    if (!std::isnan(c.tipX)) {
      EXPECT_NEAR(tip.x, c.tipX, 1e-3) << c.drag.x << "," << c.drag.y;
    }
    if (!std::isnan(c.toolX)) {
      EXPECT_NEAR(at.x, c.toolX, 1e-3) << c.drag.x << "," << c.drag.y;
    }
    const bw::Rect safe = driver->SafeArea();
    EXPECT_TRUE(safe.Contains(tip.xy())) << "the tip left the safe area at " << tip.x << "," << tip.y;
  }
  Up();
}

TEST_F(ToolsScene, HoldingStillStopsTheToolSoundExceptTheTrimmers) {
  struct Case {
    Tools tool;
    bool playsWhileStill;
  };
  for (Case c : {Case{Tools::BlushOn_Brush, false}, Case{Tools::EyeBrows_Trimer, true}}) {
    FakeToolSound sound;
    Activate(c.tool);
    EXPECT_EQ(sound.chosen, c.tool) << "activating a tool chooses its sound";
    ToolsBase* t = c.tool == Tools::EyeBrows_Trimer ? trimmer : brush;
    (void)t;
    Down({300, 500});
    MoveBy({20, 0}, 2);
    EXPECT_TRUE(sound.playing);
    EXPECT_EQ(sound.plays, 1) << "the loop starts once, not every frame";
    Frames(3);  // held still
    EXPECT_EQ(sound.playing, c.playsWhileStill) << int(c.tool);
    Up();
    EXPECT_FALSE(sound.playing) << "released";
  }
}

TEST_F(ToolsScene, AnotherToolSlidesInFromTheBottomRightAndTheCurrentOneStays) {
  Activate(Tools::BlushOn_Brush);
  EXPECT_EQ(brush->BrushPos->position(), bw::Vec3(0, 0, 0)) << "the tip slid onto the zone";
  Down({300, 500});
  MoveBy({50, 0}, 5);
  Up();
  bw::Vec3 moved = brush->gameObject()->position();
  ASSERT_NE(moved, bw::Vec3(0.5f, 0.5f, 0));
  holder->ActivateTool(Tools::BlushOn_Brush);
  EXPECT_FALSE(driver->DisabelInput);
  EXPECT_EQ(brush->gameObject()->position(), moved) << "activating the current tool keeps it where it is";

  const int stamps = driver->StampCount();
  holder->ActivateTool(Tools::BaseSpunh);
  EXPECT_FALSE(brush->gameObject()->activeSelf());
  EXPECT_TRUE(sponge->gameObject()->activeSelf());
  EXPECT_EQ(holder->x, 1);
  EXPECT_TRUE(driver->DisabelInput);
  // From the screen's bottom-right corner, world (3.6, -6.4), towards (0.5, 0.5), where its tip
  // is on the zone: one frame (1/60 s) of a 0.1 s slide is a sixth of the way.
  bw::Vec3 first = sponge->gameObject()->position();
  EXPECT_NEAR(first.x, 3.6f + (0.5f - 3.6f) / 6, 1e-4);
  EXPECT_NEAR(first.y, -6.4f + (0.5f + 6.4f) / 6, 1e-4);
  // Input is ignored while it slides.
  Down({300, 500});
  EXPECT_EQ(driver->StampCount(), stamps);
  Up();
  Frames(10);
  EXPECT_FALSE(driver->DisabelInput);
  EXPECT_EQ(sponge->BrushPos->position(), bw::Vec3(0, 0, 0));
}

TEST_F(ToolsScene, TheTipSlidesToTheVisiblePartOfTheZone) {
  // Zone art shares one canvas: this zone is visible only in its top-right 100 x 60 corner.
  bw::SpriteRenderer* lips = MakeSprite("Lips", 400, 400, {0, 0, 0},
                                        [](int x, int y) -> uint8_t { return x >= 300 && y < 60 ? 255 : 0; });
  masks->SetScratchAbleTexture(lips, ScratchMode::Erase, ExtraScratchMode::None);
  Activate(Tools::BaseSpunh);
  // Visible box centre: image pixel (350, 30), world (1.5, 1.7).
  bw::Vec3 tip = sponge->BrushPos->position();
  EXPECT_NEAR(tip.x, 1.5f, 1e-4);
  EXPECT_NEAR(tip.y, 1.7f, 1e-4);
  Down({100, 100});
  EXPECT_EQ(meter->currentProgress, float(32 * 32) / float(100 * 60)) << "the first dab lands on the zone";
  Up();
}

TEST_F(ToolsScene, ActivatingAToolSetsItsBrushOnceAndDeactivellHidesAll) {
  Activate(Tools::BlushOn_Brush);
  ASSERT_TRUE(surface->BrushTexture);
  EXPECT_EQ(surface->BrushTexture->Width(), 16);
  EXPECT_EQ(surface->BrushScale, bw::Vec2(2, 2));
  EXPECT_TRUE(reader->Enable_Input) << "activating a tool turns touch reading on";
  Down({300, 500});
  Up();
  holder->ActivateTool(Tools::BlushOn_Brush);
  Down({300, 500});
  Up();
  EXPECT_EQ(surface->BrushBuildCount(), 1);
  EXPECT_EQ(brush->ID, 0);
  EXPECT_EQ(trimmer->ID, 2);
  holder->Deactivell();
  for (ToolsBase* t : {brush, sponge, trimmer}) EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(ToolsScene, ParticlesPlayAtTheTipWhileDragging) {
  bw::GameObject* powder = world->CreateObject("Powder");
  auto* ps = powder->AddComponent<bw::ParticleSystem>();
  bw::GameObject* child = world->CreateObject("Sparkle", powder);
  auto* childPs = child->AddComponent<bw::ParticleSystem>();
  bw::GameObject* hairs = world->CreateObject("Hairs");
  hairs->AddComponent<bw::ParticleSystem>();
  driver->AllparticelsData = {{ParticelsType::Hairs, hairs}, {ParticelsType::Powder, powder}};
  Activate(Tools::BlushOn_Brush);
  driver->UpdateParticelsData(ParticelsType::Powder, bw::Color(0.9f, 0.3f, 0.5f, 0.2f));
  EXPECT_FALSE(hairs->activeSelf());
  EXPECT_TRUE(powder->activeSelf());
  EXPECT_FALSE(ps->emitting);
  EXPECT_EQ(childPs->startColor, bw::Color(0.9f, 0.3f, 0.5f, 1)) << "the colour at full alpha, children too";
  Down({300, 500});
  MoveBy({20, 0}, 2);
  EXPECT_TRUE(ps->emitting);
  EXPECT_TRUE(childPs->emitting);
  bw::Vec3 tip = brush->BrushPos->position();
  EXPECT_EQ(powder->position(), bw::Vec3(tip.x, tip.y, tip.z + 0.5f));
  Up();
  EXPECT_FALSE(powder->activeSelf());
  driver->UpdateParticelsData(ParticelsType::Glitter, bw::Color::White());
  EXPECT_FALSE(driver->ParticelObj) << "a kind without an entry leaves no particle object";
}

TEST_F(ToolsScene, TheReaderIgnoresTouchesThatBeganElsewhereAndDecaysAfterRelease) {
  Activate(Tools::BlushOn_Brush);
  // A touch that began on a button: the element never got the pointer-down.
  input->PushTouch({bw::TouchAction::Down, {300, 500}});
  Frames(1);
  EXPECT_FALSE(InputController::TouchDown);
  EXPECT_TRUE(InputController::TouchUp);
  input->PushTouch({bw::TouchAction::Up, {300, 500}});
  Frames(2);
  EXPECT_EQ(driver->StampCount(), 0);

  Down({300, 500});
  EXPECT_TRUE(InputController::TouchDown);
  MoveBy({0, 50});
  EXPECT_TRUE(InputController::TouchnHold);
  EXPECT_FALSE(InputController::TouchDown);
  EXPECT_NEAR(reader->Dir.y, 0.5f, 1e-5) << "50 pixels are half a world unit";
  EXPECT_NEAR(input->GetAxis("Ver"), 0.5f, 1e-5);
  input->PushTouch({bw::TouchAction::Up, finger});
  reader->OnPointerUp({});
  Frames(1);
  EXPECT_TRUE(InputController::TouchUp);
  float decayed = reader->Dir.y;
  EXPECT_LT(decayed, 0.5f);
  EXPECT_GT(decayed, 0.0f) << "the drag coasts";
  Frames(60);
  EXPECT_EQ(reader->Dir.y, 0.0f) << "and stops";

  reader->DisableInput();
  Down({300, 500});
  EXPECT_FALSE(InputController::TouchDown);
  EXPECT_FALSE(InputController::TouchUp);
  Up();
}

class CountingInteraction : public Interaction_Base {
  BW_COMPONENT(CountingInteraction, Interaction_Base)
 public:
  void Action() override { ++actions; }
  int actions = 0;
};

TEST_F(ToolsScene, ATapOnATouchableObjectCallsItsActionOnce) {
  world->CreateObject("TouchInteractions")->AddComponent<TouchInteractions>();
  bw::GameObject* spot = world->CreateObject("PrimerSpot");
  spot->SetLocalPosition({1, 1, 0});
  spot->AddComponent<bw::CircleCollider2D>()->radius = 0.2f;
  auto* target = spot->AddComponent<CountingInteraction>();
  bw::Vec2 at = ScreenOf({1, 1, 0});
  input->PushTouch({bw::TouchAction::Down, at});
  Frames(5);
  input->PushTouch({bw::TouchAction::Up, at});
  Frames(2);
  EXPECT_EQ(target->actions, 1);
  input->PushTouch({bw::TouchAction::Down, ScreenOf({2, 2, 0})});  // a miss
  Frames(1);
  input->PushTouch({bw::TouchAction::Up, ScreenOf({2, 2, 0})});
  Frames(1);
  EXPECT_EQ(target->actions, 1);
}

}  // namespace
}  // namespace game::test
