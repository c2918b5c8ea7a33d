// The game scene is a short list of templates (screens, panels, the level). Copying them in must
// be invisible to play: the scene, loaded and written back out as one file with no template in it,
// plays the going-home session to the same last frame and the same saved files as the real one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/TempDir.h"
#include "platform/scene/Json.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

const fs::path kTemplateAssets = fs::path(BW_SOURCE_DIR) / "assets";

// scenes/game.json as it loads, every object written in place.
Json GameSceneInOneFile() {
  WorldOptions options;
  options.assetsDir = kTemplateAssets;
  World world(options);
  auto built = SceneLoader::BuildScene(world, "scenes/game.json");
  EXPECT_TRUE(built.ok()) << built.message();
  Json objects = Json::array();
  if (!built.ok()) return objects;
  for (auto& [root, persistent] : built.value().roots) {
    Json o = SceneLoader::WriteObject(*root);
    if (persistent) o["persistent"] = true;
    objects.push_back(std::move(o));
  }
  return Json{{"name", built.value().name}, {"objects", objects}};
}

bool UsesTemplates(const Json& j) {
  if (j.is_object() && j.contains("template")) return true;
  if (j.is_structured())
    for (const auto& v : j)
      if (UsesTemplates(v)) return true;
  return false;
}

// Every file of a data folder, by path inside it.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadText(e.path());
  return files;
}

TEST(GameSceneTemplates, TheSceneWrittenInOneFilePlaysTheSame) {
  ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set";
  auto raw = ReadText(kTemplateAssets / "scenes/game.json");
  ASSERT_TRUE(UsesTemplates(Json::parse(raw))) << "the game scene is expected to copy in its screens";
  Json whole = GameSceneInOneFile();
  ASSERT_FALSE(UsesTemplates(whole));

  // The game's assets with the one-file scene in place of the real one.
  TempDir mirror;
  for (const auto& e : fs::directory_iterator(kTemplateAssets))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), mirror / e.path().filename().string());
  fs::create_directories(mirror / "scenes");
  for (const auto& e : fs::directory_iterator(kTemplateAssets / "scenes"))
    if (e.path().filename() != "game.json") fs::create_symlink(e.path(), mirror / "scenes" / e.path().filename().string());
  WriteText(mirror / "scenes/game.json", whole.dump(1));

  struct Played {
    std::string frame;
    std::map<std::string, std::string> files;
  };
  TempDir out;
  auto play = [&](const fs::path& assets, const std::string& name) {
    TempDir data;
    const std::string shot = (out / (name + ".png")).string();
    auto run = RunGame({"--headless", "--assets", assets.string(), "--data-dir", data.str(), "--script",
                        BW_SOURCE_DIR "/tests/data/scripts/go_home.json", "--screenshot", shot});
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.output;
    return Played{ReadText(shot), Files(data.path())};
  };
  Played real = play(kTemplateAssets, "templates");
  Played inlined = play(mirror.path(), "one_file");
  ASSERT_FALSE(real.frame.empty());
  EXPECT_TRUE(real.frame == inlined.frame) << "the last frames differ";
  ASSERT_TRUE(real.files.count("analytics.jsonl"));
  EXPECT_EQ(real.files, inlined.files);
}

}  // namespace
}  // namespace bw::test
