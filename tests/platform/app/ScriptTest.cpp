// What a script may say: one step per object, only that step's own options, and every script the
// repository commits still reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "platform/app/Script.h"
#include "platform/scene/Json.h"

namespace bw {
namespace {

Result<std::unique_ptr<ScriptRunner>> Parse(const std::string& text) {
  return ScriptRunner::Parse(ParseJson(text).value(), "s.json");
}

TEST(ScriptStepKeysTest, AStepObjectHoldsOneStepAndOnlyItsOptions) {
  struct Case {
    const char* script;
    std::vector<std::string> fragments;  // empty: the script is fine
  };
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
  EXPECT_GT(scripts, 0);
}

TEST(ScriptStepKeysTest, OversizedScriptsAreRefusedNamingTheFile) {
  test::TempDir dir;
  for (const std::string& text : {std::string(R"([{"wait": 1e400}])"), std::string(200000, '[') + std::string(200000, ']')}) {
    test::WriteText(dir / "s.json", text);
    auto loaded = ScriptRunner::Load((dir / "s.json").string());
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.message().find("s.json"), std::string::npos) << loaded.message();
  }
}

}  // namespace
}  // namespace bw
