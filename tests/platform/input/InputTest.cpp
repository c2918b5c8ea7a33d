/*
 * Queues touches, keys and text on Input, advances it frame by frame and checks what a game would
 * read in each frame. A frame need not use up the whole queue: a release can be held back so that
 * the phases appear one at a time, and consumedThrough tells how far the queue has been applied.
 * The script tests go one level up: a ScriptRunner parsed from JSON sits beside Input in a World,
 * and stepping the world turns script steps into input.
 */
#include <gtest/gtest.h>

#include "platform/app/Script.h"
#include "platform/input/Input.h"
#include "platform/scene/Json.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Touch 0 is read even in frames that have no touch; tests drop the result there and look at
  // touchCount instead.
  Touch Frame() {
    input.Advance(1.0f / 60);
    return input.GetTouch(0);
  }
  Input input;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
  input.PushTouch({TouchAction::Down, {100, 200}});
  Touch t = Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_EQ(t.position, (Vec2{100, 200}));

  t = Frame();
  // A frame without new events keeps the touch down but Stationary, and the button-down signal
  // lasts for one frame.
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonDown());

  input.PushTouch({TouchAction::Move, {110, 200}});
  input.PushTouch({TouchAction::Move, {130, 190}});
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // From (100, 200), the steps (10, 0) and (20, -10) add up to (30, -10).
  EXPECT_EQ(t.deltaPosition, (Vec2{30, -10})) << "moves within a frame add up";

  // Released where the last move ended and with no move in the same frame, so the release is not
  // held back.
  input.PushTouch({TouchAction::Up, {130, 190}});
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_EQ(input.touchCount(), 1) << "an ended touch is still reported in its frame";

  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), (Vec2{130, 190})) << "the last position stays known";
}

TEST_F(InputTest, QuickClickBetweenFramesIsStillSeenAsBeganThenEnded) {
  // PushTouch returns a number that grows with each event. Comparing it with consumedThrough tells
  // whether that event has been applied yet.
  uint64_t down = input.PushTouch({TouchAction::Down, {5, 5}});
  uint64_t up = input.PushTouch({TouchAction::Up, {5, 5}});
  EXPECT_EQ(Frame().phase, TouchPhase::Began);
  EXPECT_GE(input.consumedThrough(), down);
  EXPECT_LT(input.consumedThrough(), up) << "the release waits for the next frame";
  EXPECT_EQ(Frame().phase, TouchPhase::Ended);
  EXPECT_GE(input.consumedThrough(), up);
}

// A move and the release in one frame: the frame shows the move, the next the release, so the
// last stretch reaches whoever follows the finger's movement.
TEST_F(InputTest, AReleaseAfterAMoveInTheSameFrameWaitsForTheNextFrame) {
  input.PushTouch({TouchAction::Down, {5, 5}});
  Frame();
  input.PushTouch({TouchAction::Move, {25, 15}});
  uint64_t up = input.PushTouch({TouchAction::Up, {25, 15}});
  Touch t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // The whole stretch from (5, 5) to (25, 15) belongs to the Moved frame; the release that follows
  // reports the same end point.
  EXPECT_EQ(t.deltaPosition, (Vec2{20, 10}));
  EXPECT_LT(input.consumedThrough(), up);
  t = Frame();
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, (Vec2{25, 15}));
  EXPECT_GE(input.consumedThrough(), up);
}

TEST_F(InputTest, MovesAndReleasesWithoutAPressAreIgnored) {
  input.PushTouch({TouchAction::Move, {5, 5}});
  input.PushTouch({TouchAction::Up, {5, 5}});
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, KeysAndTypedTextKeepTheirOrder) {
  input.PushText("ab");
  input.PushKey({Key::Backspace, true});
  input.PushKey({Key::Backspace, false});
  input.PushKey({Key::LeftShift, true});
  Frame();
  EXPECT_EQ(input.inputString(), "ab");
  // Typed text and key presses share one sequence, while the Backspace release adds no entry:
  // "ab", Backspace, LeftShift.
  ASSERT_EQ(input.editEvents().size(), 3u);
  EXPECT_EQ(input.editEvents()[0].text, "ab");
  EXPECT_EQ(input.editEvents()[1].key, Key::Backspace);
  EXPECT_EQ(input.editEvents()[2].key, Key::LeftShift);
  // Pressed and released within one frame, the key reports both its down and its up, while GetKey
  // gives the state at the end of the frame.
  EXPECT_TRUE(input.GetKeyDown(Key::Backspace));
  EXPECT_TRUE(input.GetKeyUp(Key::Backspace));
  EXPECT_FALSE(input.GetKey(Key::Backspace));
  EXPECT_TRUE(input.GetKey(Key::LeftShift));
  Frame();
  EXPECT_TRUE(input.GetKey(Key::LeftShift)) << "held until released";
  EXPECT_FALSE(input.GetKeyDown(Key::LeftShift));
  EXPECT_TRUE(input.inputString().empty());
}

TEST_F(InputTest, BuiltInAxesFollowTouchAndKeys) {
  input.PushTouch({TouchAction::Down, {100, 100}});
  Frame();
  input.PushTouch({TouchAction::Move, {120, 90}});
  input.PushKey({Key::Right, true});
  input.PushKey({Key::W, true});
  Frame();
  // The touch moved by (20, -10) and the axes read a tenth of that.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  input.PushKey({Key::Left, true});
  // Right has not been released, so it still counts against Left.
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f) << "both directions cancel";
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f) << "no movement this frame";

  input.axes().Set("Hor", 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Hor"), 0.25f) << "a game axis stays until written again";
  // Reading an unknown axis gives 0 rather than an error.
  EXPECT_FLOAT_EQ(input.GetAxis("Never written"), 0.0f);
}

TEST(InputCoordinates, DesignPointsAreReadFromTheTopLeft) {
  Input input;
  // Until SetScreenSize is called the screen is 720x1280, the same as the design. Design y runs
  // down from the top and screen y runs up from the bottom, so 0 becomes 1280.
  EXPECT_EQ(input.ScreenFromDesign({0, 0}), (Vec2{0, 1280}));
  EXPECT_EQ(input.ScreenFromDesign({720, 1280}), (Vec2{720, 0}));
  input.SetScreenSize({360, 640});
  // At half the design size x is 360 / 2 = 180 and y is 640 - 320 / 2 = 480.
  EXPECT_EQ(input.ScreenFromDesign({360, 320}), (Vec2{180, 480}));
  // This one takes real pixels, so it flips y without scaling: 640 - 40 = 600.
  EXPECT_EQ(input.ScreenFromTopLeft({10, 40}), (Vec2{10, 600}));
  // One zero side rejects the whole size; the height of 100 is not taken over either.
  input.SetScreenSize({0, 100});
  EXPECT_EQ(input.screenSize(), (Vec2{360, 640})) << "a degenerate size is ignored";
  EXPECT_EQ(KeyFromName("Enter"), Key::Enter);
  EXPECT_EQ(KeyFromName("Q"), Key::Q);
  EXPECT_EQ(KeyFromName("Alpha7"), Key::Alpha7);
  EXPECT_EQ(KeyFromName("Hyper"), Key::None);
}

// Script steps feed Input through whole frames of a world.
class InputScriptTest : public ::testing::Test {
 protected:
  // Input joins the world before a test adds its ScriptRunner. The pointer stays usable as long as
  // the world holds the system.
  InputScriptTest() { input = world.AddSystem<Input>(); }
  Result<std::unique_ptr<ScriptRunner>> Parse(const char* text) { return ScriptRunner::Parse(Json::parse(text), "t.json"); }
  World world;
  Input* input;
};

TEST_F(InputScriptTest, DragBeginsMovesEvenlyAndEndsAtTheLastPoint) {
  auto parsed = Parse(R"([{"drag": [[0, 1280], [300, 1280], [300, 980]], "seconds": 0.1}])");
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  // The runner is moved out of the parse result into the world, so the test must watch the
  // returned pointer and not the parsed object.
  ScriptRunner* runner = world.AddSystem<ScriptRunner>(std::move(*parsed.value()));
  std::vector<TouchPhase> phases;
  std::vector<Vec2> positions;
  // The cap of 20 frames turns a script that never finishes into a failed test instead of a hang.
  for (int i = 0; i < 20 && !runner->finished(); ++i) {
    world.Step(0.025f);
    if (input->touchCount()) {
      phases.push_back(input->GetTouch(0).phase);
      positions.push_back(input->GetTouch(0).position);
    }
  }
  ASSERT_TRUE(runner->finished());
  EXPECT_FALSE(runner->failed());
  ASSERT_GE(phases.size(), 4u);
  EXPECT_EQ(phases.front(), TouchPhase::Began);
  // The design point (0, 1280) is the bottom left corner, which is (0, 0) on screen.
  EXPECT_EQ(positions.front(), (Vec2{0, 0}));
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  EXPECT_EQ(positions.back(), (Vec2{300, 300}));
  // Leaves out the first and last frames, which are Began and Ended.
  for (size_t i = 1; i + 1 < phases.size(); ++i) EXPECT_EQ(phases[i], TouchPhase::Moved) << "frame " << i;
  // 600 design pixels of path over 0.1 s at 0.025 s a frame: 150 a frame, round the corner.
  const Vec2 expected[] = {{150, 0}, {300, 0}, {300, 150}};
  // Entry 0 is the Began frame, so expected frame i is compared with entry i + 1. The third frame
  // is 450 along the path: 300 to the corner, then 150 up.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(positions[i + 1].x, expected[i].x, 0.01f) << "frame " << i + 1;
    EXPECT_NEAR(positions[i + 1].y, expected[i].y, 0.01f) << "frame " << i + 1;
  }
}

TEST_F(InputScriptTest, TapAndTypeFinishOnlyAfterInputAppliedThem) {
  auto parsed = Parse(R"([{"tap": [360, 640]}, {"type": "hi"}, {"key": "Enter"}])");
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  ScriptRunner* runner = world.AddSystem<ScriptRunner>(std::move(*parsed.value()));
  std::vector<TouchPhase> phases;
  std::string typed;
  bool enter = false;
  for (int i = 0; i < 20 && !runner->finished(); ++i) {
    world.Step(1.0f / 60);
    if (input->touchCount()) phases.push_back(input->GetTouch(0).phase);
    typed += input->inputString();
    // GetKeyDown is true for a single frame, so it is latched here.
    enter = enter || input->GetKeyDown(Key::Enter);
  }
  EXPECT_TRUE(runner->finished());
  // The loop stops as soon as the runner says it is finished. The Ended phase, the text and the
  // key can be complete here only if the runner waited for Input to apply them.
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(typed, "hi");
  EXPECT_TRUE(enter);
}

TEST_F(InputScriptTest, BadStepsAreErrors) {
  // These are all well-formed JSON, so the refusal has to come from checking the step: a point
  // with one number, text for a point, an empty path, a negative time, a number for text and an
  // unknown key name.
  for (const char* bad : {R"([{"tap": [1]}])", R"([{"tap": "here"}])", R"([{"drag": []}])",
                          R"([{"drag": [[0, 0]], "seconds": -1}])", R"([{"type": 5}])", R"([{"key": "Hyper"}])"}) {
    auto parsed = Parse(bad);
    EXPECT_FALSE(parsed.ok()) << bad;
  }
}

TEST_F(InputScriptTest, StepsFailWithoutAnInputSystem) {
  World bare;
  auto parsed = Parse(R"([{"tap": [1, 1]}])");
  // Parsing knows nothing of the world, so the script is accepted here and the missing Input shows
  // up when the step runs.
  ASSERT_TRUE(parsed.ok());
  ScriptRunner* runner = bare.AddSystem<ScriptRunner>(std::move(*parsed.value()));
  bare.Step(0.016f);
  EXPECT_TRUE(runner->failed());
  EXPECT_NE(runner->failure().find("no input system"), std::string::npos) << runner->failure();
}

}  // namespace
}  // namespace bw::test
