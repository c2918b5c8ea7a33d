// Going home puts the tools away: the gameplay screen raises UI_GamePlay::OnGotoHome and the tool
// registry in office (ToolsInfo_Holder::Instance) answers; a registry that is not in office, or
// gone, does not.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/painting/ToolsBase.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"

namespace game::test {
namespace {

class GoHomeToolsTest : public GameSceneTest {
 protected:
  // A shown registry with one shown tool; returns the tool's object.
  bw::GameObject* MakeRegistry(const std::string& name, ToolsInfo_Holder** holder) {
    bw::GameObject* o = Make(name);
    *holder = o->AddComponent<ToolsInfo_Holder>();
    bw::GameObject* toolObj = MakeShown(name + "Sponge", o);
    auto* tool = toolObj->AddComponent<Tool_Info>();
    tool->ToolType = Tools::BaseSpunh;
    (*holder)->collection.emplace_back(Tools::BaseSpunh, tool);
    Show(o);
    return toolObj;
  }
};

TEST_F(GoHomeToolsTest, OnlyTheRegistryInOfficePutsItsToolsAway) {
  ToolsInfo_Holder* older = nullptr;
  ToolsInfo_Holder* current = nullptr;
  bw::GameObject* olderTool = MakeRegistry("Old", &older);
  bw::GameObject* currentTool = MakeRegistry("New", &current);
  ASSERT_EQ(ToolsInfo_Holder::Instance, current);
  UI_GamePlay::OnGotoHome.Raise();
  EXPECT_FALSE(currentTool->activeSelf());
  EXPECT_TRUE(olderTool->activeSelf()) << "a registry that is not Instance does not answer";

  world->Destroy(current->gameObject());
  Frames(1);
  EXPECT_EQ(ToolsInfo_Holder::Instance, nullptr);
  UI_GamePlay::OnGotoHome.Raise();
  EXPECT_TRUE(olderTool->activeSelf()) << "no registry in office: nothing is put away";
}

TEST_F(GoHomeToolsTest, GoingHomeFromTheScreenPutsTheToolsAway) {
  ToolsInfo_Holder* holder = nullptr;
  bw::GameObject* tool = MakeRegistry("Tools", &holder);
  auto* screen = MakeShown("GamePlay")->AddComponent<UI_GamePlay>();
  screen->GotoHome();
  EXPECT_FALSE(tool->activeSelf());
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GameDataV3:exit"});
}

}  // namespace
}  // namespace game::test
