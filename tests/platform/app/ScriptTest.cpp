// What a script may say: one step per object, only that step's own options, and every script the
// repository commits still reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "platform/app/Script.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/scene/Json.h"

namespace bw {
namespace {

// Feeds script texts to ScriptRunner and compares the outcome with tables of expected results.
// Inline scripts go through this helper, which takes the JSON value unchecked, so its text must be
// well-formed JSON; scripts on disk go through ScriptRunner::Load. Refusals are matched by
// fragments of their message, among them the file name and the step. The "until" cases go further:
// the parsed runner becomes a system of a fresh World, which is stepped by hand while objects turn
// active at a chosen frame.
Result<std::unique_ptr<ScriptRunner>> Parse(const std::string& text) {
  return ScriptRunner::Parse(ParseJson(text).value(), "s.json");
}

TEST(ScriptStepKeysTest, AStepObjectHoldsOneStepAndOnlyItsOptions) {
  struct Case {
    const char* script;
    std::vector<std::string> fragments;  // empty: the script is fine
  };
  // Steps are numbered from 1 in messages, so a fault in the second array element must say "step
  // 2". An option belongs to its step: "seconds" is fine beside "drag" but unknown beside "wait".
  const Case cases[] = {
      {R"([{"wait": 0.1, "expect": {"active": "NoSuchObject"}}])",
       {"s.json: step 1", "one step per object", "\"wait\"", "\"expect\""}},
      {R"([{"wait": 1}, {"press": "A", "tap": [1, 2]}])", {"step 2", "\"press\"", "\"tap\""}},
      {R"([{"wait": 1, "seconds": 2}])", {"step 1", "unknown key \"seconds\"", "\"wait\" step"}},
      {R"([{"drag": [[0, 0], [1, 1]], "secs": 0.3}])", {"step 1", "unknown key \"secs\""}},
      {R"([{"jump": 1, "height": 2}])", {"step 1", "unknown step", "\"jump\"", "\"height\""}},
      {R"([{"drag": [[0, 0], [1, 1]], "seconds": 0.3}, {"wait": 0}, {"expect": {"active": "A", "inactive": "B"}}])", {}},
  };
  for (const Case& c : cases) {
    auto parsed = Parse(c.script);
    if (c.fragments.empty()) {
      EXPECT_TRUE(parsed.ok()) << c.script << ": " << parsed.message();
      continue;
    }
    // Stops here on a script that was wrongly accepted, as there is no refusal message to search.
    ASSERT_FALSE(parsed.ok()) << c.script;
    for (const auto& f : c.fragments)
      EXPECT_NE(parsed.message().find(f), std::string::npos) << c.script << ": " << parsed.message();
  }
}

TEST(ScriptStepKeysTest, EveryCommittedScriptReads) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(BW_TEST_DATA "/scripts")) {
    if (entry.path().extension() != ".json") continue;
    ++scripts;
    auto loaded = ScriptRunner::Load(entry.path().string());
    EXPECT_TRUE(loaded.ok()) << loaded.message();
  }
  // Without the count, a folder holding no .json file would pass with nothing read.
  EXPECT_GT(scripts, 0);
}

TEST(ScriptStepKeysTest, OversizedScriptsAreRefusedNamingTheFile) {
  test::TempDir dir;
  // 1e400 is beyond the range of a double (about 1.8e308); the other text is balanced brackets,
  // 200000 arrays deep.
  for (const std::string& text : {std::string(R"([{"wait": 1e400}])"), std::string(200000, '[') + std::string(200000, ']')}) {
    test::WriteText(dir / "s.json", text);
    auto loaded = ScriptRunner::Load((dir / "s.json").string());
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.message().find("s.json"), std::string::npos) << loaded.message();
  }
}

// "until" waits frame by frame for its expectations, however long each frame is, and gives up
// after its seconds with what still did not hold; "expect" checks once.
TEST(ScriptUntilTest, WaitsForTheStateAndGivesUpAfterItsSeconds) {
  struct Case {
    const char* script;
    int shownAtFrame;      // the object turns active at the start of this frame's step
    float dt;              // each frame's seconds
    bool passes;
    const char* failure;   // a fragment of the failure, when it fails
  };
  // At 1/60 s a frame, frame 30 comes after 0.5 s, so a limit of 0.2 s runs out near frame 12. At
  // 0.1 s a frame it comes after 3 s, which the limit used without "seconds" must still allow.
  const Case cases[] = {
      {R"([{"until": {"active": "Late"}}])", 30, 1.0f / 60, true, ""},
      {R"([{"until": {"active": "Late"}}])", 30, 0.1f, true, ""},
      {R"([{"until": {"active": "Late", "inactive": "Early"}, "seconds": 2}])", 30, 1.0f / 60, true, ""},
      {R"([{"until": {"active": "Late"}, "seconds": 0.2}])", 30, 1.0f / 60, false,
       "step 1: still after waiting: until active: \"Late\" is not active"},
      {R"([{"until": {"active": "Late"}, "seconds": 0}])", 1, 1.0f / 60, false, "still after waiting"},
      {R"([{"expect": {"active": "Late"}}])", 30, 1.0f / 60, false, "expect active: \"Late\" is not active"},
      // "Early" is inactive and named first; the second "Late" made active counts for "shown".
      {R"([{"until": {"shown": "Twin"}}])", 30, 1.0f / 60, true, ""},
      {R"([{"until": {"active": "Twin"}, "seconds": 1}])", 30, 1.0f / 60, false, "\"Twin\" is not active"},
      {R"([{"until": {"shown": "Twin"}, "seconds": 0.2}])", 30, 1.0f / 60, false, "no active object named \"Twin\""},
  };
  for (const Case& c : cases) {
    World world;
    GameObject* late = world.CreateObject("Late");
    late->SetActive(false);
    world.CreateObject("Early")->SetActive(false);
    // This first "Twin" stays inactive throughout; only the second is shown, which separates
    // "active" from "shown".
    world.CreateObject("Twin")->SetActive(false);
    GameObject* twin = world.CreateObject("Twin");
    twin->SetActive(false);
    auto parsed = Parse(c.script);
    ASSERT_TRUE(parsed.ok()) << c.script << ": " << parsed.message();
    // The runner is moved out of the parse result, so only the world's copy may be used from here
    // on.
    ScriptRunner* runner = world.AddSystem<ScriptRunner>(std::move(*parsed.value()));
    // The 200 frames bound a runner that neither finishes nor fails; at 1/60 s they span 3.3 s,
    // past the longest limit expected to run out (1 s).
    for (int frame = 0; frame < 200 && !runner->finished() && !runner->failed(); ++frame) {
      // Activated before the step, so the runner can see the change within this same frame.
      if (frame == c.shownAtFrame) {
        late->SetActive(true);
        twin->SetActive(true);
      }
      world.Step(c.dt);
    }
    EXPECT_EQ(runner->finished() && !runner->failed(), c.passes) << c.script << ": " << runner->failure();
    if (!c.passes) {
      // Running out of frames also counts as not passing, so this text is what proves the runner
      // gave up for the expected reason.
      EXPECT_NE(runner->failure().find(c.failure), std::string::npos) << c.script << ": " << runner->failure();
    }
  }
  // Refused while parsing, before any frame runs: no expectation, an unknown one, a negative
  // limit, an unknown option. A limit of 0 is accepted, as above.
  for (const char* bad : {R"([{"until": {}}])", R"([{"until": {"visible": "A"}}])", R"([{"until": {"active": "A"}, "seconds": -1}])",
                          R"([{"until": {"active": "A"}, "after": 1}])"})
    EXPECT_FALSE(Parse(bad).ok()) << bad;
}

}  // namespace
}  // namespace bw
