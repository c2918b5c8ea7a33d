// --level names the level template the start button loads instead of the scene's own: only a
// .json file under the assets' templates/ folder is taken, so the option cannot read other files.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace bw {
namespace {

TEST(LevelOption, OnlyATemplateFileOfTheAssetsIsTaken) {
  struct Case {
    const char* value;
    bool ok;
  };
  const Case cases[] = {
      {"templates/level_01.json", true},  {"templates/diy/eye_styles/Spotlight.json", true},
      {"level_01.json", false},           {"/etc/passwd", false},
      {"templates/../../secret.json", false}, {"templates/level_01.txt", false},
      {"templates/", false},              {"scenes/game.json", false},
  };
  for (const Case& c : cases) {
    auto parsed = ParseCommandLine({"--headless", "--level", c.value});
    EXPECT_EQ(parsed.ok(), c.ok) << c.value;
    if (parsed.ok()) {
      EXPECT_EQ(parsed.value().level, c.value);
    } else {
      EXPECT_NE(parsed.message().find("--level"), std::string::npos) << parsed.message();
    }
  }
  EXPECT_FALSE(ParseCommandLine({"--level"}).ok()) << "a missing value";
  EXPECT_TRUE(ParseCommandLine({"--headless"}).value().level.empty());
}

}  // namespace
}  // namespace bw
