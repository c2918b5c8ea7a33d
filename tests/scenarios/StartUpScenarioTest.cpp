// A new player's first start, played by the real binary from an empty data folder: the privacy
// prompt, the splash, the loading screen, the name entry, the main menu, Start, the loading panel,
// the level and Home back to the main menu; then a second start that goes straight to the menu.
// The scripts check each screen as it comes; this test checks what the runs left behind: the
// preferences, the save, the analytics lines and what the log says the game asked of the browser
// and of the advertisement facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"

namespace bw::test {
namespace {

std::vector<std::string> DesignEvents(const TempDir& data) {
  std::vector<std::string> events;
  std::istringstream lines(ReadText(data.path() / "analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    Json j = Json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("service", "") == "design") events.push_back(j.value("event", ""));
  }
  return events;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(StartUpScenario, ANewPlayerGoesFromThePrivacyPromptToTheLevelAndHomeAndNextTimeStraightToTheMenu) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  TempDir data;
  auto first = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(),
                        "--script", BW_SOURCE_DIR "/tests/data/scripts/new_player.json"});
  ASSERT_EQ(first.exitCode, 0) << first.output;

  Json prefs = Json::parse(ReadText(data.path() / "prefs.json"));
  EXPECT_EQ(prefs.value("PolicyAgreed", -1), 1);
  EXPECT_EQ(prefs.value("PrivacyPolicy", -1), 1);
  EXPECT_EQ(prefs.value("UserAgePref", -1), 1) << "the slider's 18";
  EXPECT_EQ(prefs.value("IsFirstLaunch_pref", ""), "FALSE");
  EXPECT_EQ(prefs.value("IsPlayerNameSaved_pref", -1), 1);
  EXPECT_EQ(Json::parse(ReadText(data.path() / "TestingFile.txt")).value("PlayerName", ""), "Mia");

  // Start plays the DIY level: its first step reports its section (below), not a day level's task.
  const std::vector<std::string> expected = {"GameDataV3:eyeStyleSelect:WelcomePanel", "GameDataV3:newUser",
                                             "GameDataV3:StartButtonPressed", "GameDataV3:exit"};
  EXPECT_NE(ReadText(data.path() / "analytics.jsonl").find(R"(section_Foundation Applied\":\"start)"), std::string::npos)
      << "the DIY level's first step did not start";
  std::vector<std::string> v3;
  for (const auto& e : DesignEvents(data))
    if (e.rfind("GameDataV3:", 0) == 0) v3.push_back(e);
  EXPECT_EQ(v3, expected);

  // The two page buttons open their own pages (the terms button the terms, not the policy).
  const size_t terms = first.output.find("browser: would open https://www.blushwork.invalid/terms-of-use");
  const size_t policy = first.output.find("browser: would open https://www.blushwork.invalid/privacy-policy");
  EXPECT_NE(terms, std::string::npos) << first.output;
  EXPECT_NE(policy, std::string::npos);
  EXPECT_LT(terms, policy) << "pressed in that order";
  // Consent starts once, on the splash; app-open advertisements are allowed once, after it, when
  // the main menu first appears (not again when Home shows the menu).
  const std::string consent = "the advertising consent starts", appOpen = "app-open advertisements may show";
  EXPECT_EQ(Count(first.output, consent), 1u);
  EXPECT_EQ(Count(first.output, appOpen), 1u);
  EXPECT_LT(first.output.find(consent), first.output.find(appOpen));

  auto second = RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(),
                         "--script", BW_SOURCE_DIR "/tests/data/scripts/returning_player.json"});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("browser:"), std::string::npos);
  EXPECT_EQ(Count(second.output, consent), 1u) << "accepted earlier: the consent starts at once";
  std::vector<std::string> all, v3Again;
  for (const auto& e : DesignEvents(data)) {
    all.push_back(e);
    if (e.rfind("GameDataV3:", 0) == 0) v3Again.push_back(e);
  }
  ASSERT_FALSE(v3Again.empty());
  EXPECT_EQ(v3Again.back(), "GameDataV3:UserLoggedInAgain") << "the returning player, and no new welcome";
  EXPECT_EQ(std::count(all.begin(), all.end(), "GameDataV3:newUser"), 1);
}

}  // namespace
}  // namespace bw::test
