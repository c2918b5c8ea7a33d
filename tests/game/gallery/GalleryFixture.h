#pragma once
// A hub with its save, unlock records and main menu, the warning panel's rewarded gate (answered
// by the test), and helpers that write level records and thumbnails the way the photo capture
// leaves them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/gallery/WallClock.h"
#include "game/menus/UnlockedItems_Data.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/WarningPanel.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/Json.h"
#include "platform/ui/Text.h"

namespace game::test {

class GalleryWorldTest : public GameSceneTest {
 protected:
  GalleryWorldTest() {
    UI_mainMenu::ResetRunForTests();
    seams::SetRewardedHandler([this](const std::string& placement, std::function<void(bool)> granted) {
      placements.push_back(placement);
      answers.push_back(std::move(granted));
      return true;
    });
    seams::SetAdsFacade({});
  }
  ~GalleryWorldTest() override { seams::SetRewardedHandler(nullptr); }

  // Writes the save file before the hub reads it.
  void WriteSave(const bw::Json& root) {
    bw::test::WriteText(data.path() / "TestingFile.txt", root.dump());
  }
  static bw::Json Record(const std::string& name, int index, int hearts, bool diy, bool updated = false) {
    return bw::Json{{"DayNumgber", diy ? index : index + 1}, {"GalleryIndex", index}, {"ImageVersion", diy ? 0 : 1},
                    {"IsDIY", diy}, {"HeartCount", hearts}, {"IsCleared", false}, {"name", name},
                    {"IsImageUpdated", updated}, {"ThumbNail_Address", diy ? name : name + "_Version_1"},
                    {"MainHD_Image_Adress", ""}};
  }
  // A thumbnail of one colour, `side` pixels square.
  void WriteThumbnail(const std::string& name, uint32_t argb, int side = 64) {
    bw::Image image(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) image.Row(y)[x] = argb;
    ASSERT_TRUE(bw::WritePngFile(data.path() / (name + "_Thumbnail.png"), image).ok());
  }

  // The hub, its save, the unlock records and a main menu with a cash label, started.
  void StartHub() {
    bw::GameObject* warningObj = Make("Warnings");
    warnings = warningObj->AddComponent<WarningPanel>();
    warnings->Warningpanel_WithOk_button = Make("OkPanel", warningObj);
    warnings->WarningMessage_WithOK =
        MakeShown("Message", warnings->Warningpanel_WithOk_button.get())->AddComponent<bw::Text>();
    Show(warningObj);
    hubObj = Make("Hub");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    save = hubObj->AddComponent<GameInfo_jsonData>();
    unlocks = hubObj->AddComponent<UnlockedItems_Data>();
    menuObj = Make("MainMenu", hubObj);
    menu = menuObj->AddComponent<UI_mainMenu>();
    menu->CashText = MakeShown("Cash", menuObj)->AddComponent<bw::Text>();
    hub->_UI_mainMenu = menu;
    Show(hubObj);
    Advance(0.7f);
  }

  void SetClock(const std::string& iso) {
    auto moment = LocalMoment::FromIso8601(iso);
    ASSERT_TRUE(moment.has_value()) << iso;
    world->Service<WallClock>().Fix(*moment);
  }

  std::vector<std::string> placements;
  std::vector<std::function<void(bool)>> answers;
  bw::GameObject *hubObj{}, *menuObj{};
  UI_Handler* hub{};
  GameInfo_jsonData* save{};
  UnlockedItems_Data* unlocks{};
  UI_mainMenu* menu{};
  WarningPanel* warnings{};
};

}  // namespace game::test
