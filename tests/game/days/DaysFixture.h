#pragma once
// A game scene for the day features: the hub with its save (and, on request, a loading panel),
// the service locator with the heart table, and a helper that writes a template file into the
// test's assets folder.
#include <filesystem>
#include <string>

#include "../core/GameSceneFixture.h"
#include "game/core/LevelHeartCount_Info.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/JsonHelper.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_LoadingPanel.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/storage/FileIO.h"
#include "../../support/TempDir.h"

namespace game::test {

class DaysTest : public GameSceneTest {
 protected:
  // A save on `day` with `cash`, the love meter at `love` and the room at the given levels.
  void WriteSave(int day, int cash, float love = 0, int mirror = 1, int decor = 1, int furniture = 1) {
    GameInfo_jsonData::Root root;
    root.PlayerName = "Mia";
    root.CurrentDay = day;
    root.CurrentCash = cash;
    root.LoveProgress = love;
    root.DecoreLevelData_Mirror = mirror;
    root.DecoreLevelData_Decore = decor;
    root.DecoreLevelData_Furniture = furniture;
    root.IsRoomDecoreUnlocked = day >= 5;
    bw::test::WriteText(data.path() / "TestingFile.txt", ToJsonText(root));
  }

  // The hub, its save (read now) and a gameplay screen; the loading panel too when asked.
  void MakeHub(bool withLoadingPanel = false) {
    hubObj = Make("Hub");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    save = hubObj->AddComponent<GameInfo_jsonData>();
    hub->_GameInfo_JsonData = save;
    screen = MakeShown("GamePlay", hubObj)->AddComponent<UI_GamePlay>();
    hub->_UI_GamePlay = screen;
    if (withLoadingPanel) {
      panel = MakeShown("Loading", hubObj)->AddComponent<UI_LoadingPanel>();
      hub->_UI_LoadingPanel = panel;
    }
    Show(hubObj);
  }

  // The service locator with a heart table of `hearts`.
  void MakeRefs(std::vector<int> hearts) {
    bw::GameObject* o = Make("Refs");
    refs = o->AddComponent<ReferenceManager>();
    auto* table = o->AddComponent<LevelHeartCount_Info>();
    table->AllheartCount_Info = std::move(hearts);
    refs->_LevelHeartCount_Info = table;
    Show(o);
  }

  // The game quits and starts again on the same folders: a new world, the statics of a new run.
  void Restart() {
    world.reset();
    ResetGameStatics();
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    world = std::make_unique<bw::World>(options);
  }

  void WriteTemplate(const std::string& path, const std::string& json) {
    auto file = assets.path() / path;
    std::filesystem::create_directories(file.parent_path());
    bw::test::WriteText(file, json);
  }

  // The save file as the disk has it.
  GameInfo_jsonData::Root SavedRoot() const {
    GameInfo_jsonData::Root root;
    auto text = bw::ReadFileText((data.path() / "TestingFile.txt").string());
    EXPECT_TRUE(text.ok());
    if (!text.ok()) return root;
    auto parsed = ParseRecord<GameInfo_jsonData::Root>(text.value());
    EXPECT_TRUE(parsed.ok()) << text.value();
    return parsed.ok() ? parsed.value() : root;
  }

  bw::GameObject* hubObj{};
  UI_Handler* hub{};
  GameInfo_jsonData* save{};
  UI_GamePlay* screen{};
  UI_LoadingPanel* panel{};
  ReferenceManager* refs{};
};

}  // namespace game::test
