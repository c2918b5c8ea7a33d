// Clients, skin tones and accessories, played by the real binary over the real content: a new
// player picks the deep skin tone on the main menu's client card, plays the first level and places
// pearls on both marked spots. Played twice: by a new player (the first client, Mia) and by one
// whose last completed day moved the next client on to Sofia. Each run's pictures show her own
// hair in the picked tone, the pearls exactly on their spots and nothing else changed by the
// placement, and the analytics carry one start and one completion of the placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {
namespace {

const char* const kScript = BW_SOURCE_DIR "/tests/data/scripts/client_tone_accessories.json";

class ClientsAndAccessoriesTest : public ::testing::Test {
 protected:
  struct Played {
    Image card, offer, placed;
    std::vector<std::string> events;  // the run's "design" analytics events
  };

  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  // Plays the committed session in a data folder of its own; prefs, when given, is written to the
  // folder first (what earlier sessions left).
  Played Play(const std::string& name, const std::string& prefs = "") {
    auto data = std::make_unique<TempDir>();
    if (!prefs.empty()) WriteText(data->path() / "prefs.json", prefs);
    const auto shots = out / name;
    std::filesystem::create_directories(shots);
    auto run = RunGame({"--headless", "--level", "templates/level_01.json", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data->str(), "--script",
                        kScript, "--screenshot", (shots / "end.png").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string errors;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
      if (line.find("error:") != std::string::npos && line.find("Error downloading image: ") == std::string::npos)
        errors += line + "\n";
    EXPECT_EQ(errors, "");
    Played p{ReadScreenshot(shots / "client_card.png"), ReadScreenshot(shots / "client_offer.png"),
             ReadScreenshot(shots / "client_placed.png"), {}};
    auto log = ReadFileText((data->path() / "analytics.jsonl").string());
    EXPECT_TRUE(log.ok()) << log.message();
    std::istringstream entries(log.ok() ? log.value() : "");
    for (std::string line; std::getline(entries, line);) {
      auto j = Json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("service", "") == "design") p.events.push_back(j.value("event", ""));
    }
    return p;
  }

  static void ExpectPearlsOnTheirSpotsOnly(const Played& p) {
    // The pearl centres (design pixels): a row of five under each eye.
    const std::vector<std::pair<int, int>> pearls = {{188, 666}, {216, 680}, {248, 686}, {280, 682}, {308, 670},
                                                     {412, 670}, {440, 682}, {472, 686}, {504, 680}, {532, 666}};
    for (auto [x, y] : pearls) {
      Rgb was = Mean(p.offer, x, y, 2), now = Mean(p.placed, x, y, 2);
      EXPECT_GE(std::min({now.r, now.g, now.b}), 200) << "no pearl at " << x << ", " << y;
      EXPECT_LT(std::min({was.r, was.g, was.b}), 200) << "a pearl before the tap at " << x << ", " << y;
    }
    // Away from both spots (and their rings) and above the item menu the face is as it was.
    for (auto [x, y] : {std::pair{360, 420}, std::pair{360, 560}, std::pair{360, 800}, std::pair{150, 820},
                        std::pair{570, 820}, std::pair{360, 900}, std::pair{110, 320}, std::pair{610, 320}}) {
      EXPECT_LE(Distance(Mean(p.offer, x, y, 2), Mean(p.placed, x, y, 2)), 6) << "changed at " << x << ", " << y;
    }
  }

  std::filesystem::path out = std::filesystem::path(GameBinary()).parent_path() / "clients_and_accessories";
};

TEST_F(ClientsAndAccessoriesTest, TwoClientsInThePickedToneTakePearlsOnTheirSpotsOnly) {
  Played mia = Play("mia");
  Played sofia = Play("sofia", R"({"LastPlayerSkin": 2})");

  for (const Played* p : {&mia, &sofia}) {
    // The card shows the picked tone (deep, #A56C4B).
    Rgb swatch = Mean(p->card, 535, 700, 2);
    EXPECT_LE(Distance(swatch, {0xA5, 0x6C, 0x4B}), 20) << swatch.r << " " << swatch.g << " " << swatch.b;
    // The neck under the chin is in the deep tone, not the fair one of a new player.
    Rgb neck = Mean(p->placed, 318, 872, 2);
    EXPECT_LT(neck.r, 190) << neck.r << " " << neck.g << " " << neck.b;
    EXPECT_GT(neck.r - neck.b, 40);
    ExpectPearlsOnTheirSpotsOnly(*p);
    int starts = 0, completions = 0;
    for (const std::string& e : p->events) {
      starts += e == "GameDataV3:Level_1:Pearls:start";
      completions += e == "GameDataV3:Level_1:Pearls:complete";
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
  }
  // Two clients: Mia's brown bob and Sofia's copper one frame the same face.
  Rgb brown = Mean(mia.placed, 120, 520, 2), copper = Mean(sofia.placed, 120, 520, 2);
  EXPECT_GT(copper.r - brown.r, 40) << brown.r << " vs " << copper.r;
  EXPECT_GT(copper.r - copper.g, 60);
}

}  // namespace
}  // namespace bw::test
