// The content loader: the start button's DIY load copies the scene's level template under the
// level manager in place of what was there, and tells the loading panel whether it worked.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/core/ContentController.h"
#include "game/core/LevelManager.h"
#include "game/screens/UI_LoadingPanel.h"

namespace game::test {
namespace {

// Builds a world holding a service locator, a hidden template level with one child, a level
// manager that carries the loader and an old child, and a hub with a loading panel, then runs the
// loader's two loads against it. Results are read in two places: the children of managerObj
// together with CurrentLevelObj, and the panel's two flags. A removed object is checked only after
// a frame has run.
class ContentControllerTest : public GameSceneTest {
 protected:
  ContentControllerTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    bw::GameObject* templates = Make("Templates");
    level = MakeShown("Level_01", templates);
    level->SetActive(false);
    MakeShown("Task", level);
    managerObj = MakeShown("LevelManager");
    manager = managerObj->AddComponent<LevelManager>();
    loader = managerObj->AddComponent<ContentController>();
    old = MakeShown("OldLevel", managerObj);
    bw::GameObject* hubObj = Make("Hub");
    auto* hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    panel = MakeShown("Loading", hubObj)->AddComponent<UI_LoadingPanel>();
    hub->_UI_LoadingPanel = panel;
    // The hub was made hidden so that isPersistant and the panel reference are set before its
    // components wake here.
    Show(hubObj);
    // Both flags start at the opposite of what a successful load leaves, and are set after the hub
    // is shown so that waking cannot overwrite them.
    panel->KeepWaiting = true;
    panel->LoadingWasSuccess = false;
  }
  ReferenceManager* refs{};
  bw::GameObject *level{}, *managerObj{}, *old{};
  LevelManager* manager{};
  ContentController* loader{};
  UI_LoadingPanel* panel{};
};

TEST_F(ContentControllerTest, TheDIYLoadReplacesTheLevelManagersChildrenWithACopyOfTheTemplate) {
  refs->DIY_level = level;
  ASSERT_EQ(LevelContentLoader::Current, loader);
  // The Ref reads as false once the object is destroyed, while the raw pointer would dangle.
  bw::Ref<bw::GameObject> oldRef(old);
  loader->LoadCustomLevel();
  Frames(1);
  EXPECT_FALSE(oldRef) << "what was under the level manager is gone";
  ASSERT_EQ(managerObj->children().size(), 1u);
  bw::GameObject* copy = managerObj->children()[0].get();
  EXPECT_NE(copy, level);
  EXPECT_EQ(copy->name(), "Level_01");
  EXPECT_FALSE(copy->activeSelf()) << "the gameplay screen shows it when the level starts";
  EXPECT_NE(copy->Find("Task"), nullptr);
  EXPECT_EQ(manager->CurrentLevelObj.get(), copy);
  EXPECT_FALSE(panel->KeepWaiting);
  EXPECT_TRUE(panel->LoadingWasSuccess);
  EXPECT_EQ(level->parent()->name(), "Templates") << "the template stays where it is";
}

TEST_F(ContentControllerTest, WithoutATemplateOrForADayTheLoadFails) {
  // DIY_level was not set in this test, so there is no template to copy.
  loader->LoadCustomLevel();
  EXPECT_FALSE(panel->KeepWaiting);
  EXPECT_FALSE(panel->LoadingWasSuccess);
  // The first load cleared this flag, so it is raised again to see the second load clear it.
  panel->KeepWaiting = true;
  loader->LoadContent(3);
  EXPECT_FALSE(panel->KeepWaiting) << "no day levels: the panel is not left waiting";
  EXPECT_FALSE(panel->LoadingWasSuccess);
}

TEST_F(ContentControllerTest, TheLoaderLeavesOfficeWithItsObject) {
  world->Destroy(managerObj);
  Frames(1);
  EXPECT_EQ(LevelContentLoader::Current, nullptr);
}

}  // namespace
}  // namespace game::test
