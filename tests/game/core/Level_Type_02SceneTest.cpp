// A first level written as a scene file, the way content is authored: every field and reference
// of the level run, the screen, the character and the tasks must load by name, and the level must
// play through its masking tasks by painting and pressing the scene-wired Next button.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_Type_02.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/screens/UI_GamePlay.h"
#include "game/tasks/Task_Masking.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

// Builds one level entirely from scene text, loads it into the test world and drives it from
// outside through objects found by path. The first test follows the level's whole run: the screen
// opens, an Erase task is painted and passed with Next, then a Restore task is painted and passed
// the same way. The second test flips one flag in the same text and loads it twice, to see which
// hub survives. Both rely on the fixture having written the scene and its images before anything
// is loaded.
constexpr const char* kScene = R"({ "name": "Game", "objects": [
  { "name": "Refs", "components": [ { "type": "ReferenceManager",
      "_Character": {"ref": "Character"}, "_MaskSurface": {"ref": "Painting"},
      "_MaskSurfaceProgress": {"ref": "Painting"}, "_LevelHeartCount_Info": {"ref": "Refs"} },
    { "type": "LevelHeartCount_Info", "AllheartCount_Info": [120, 140] } ] },
  { "name": "Hub", "components": [ { "type": "UI_Handler", "isPersistant": false,
      "_UI_GamePlay": {"ref": "Hub/GamePlay"}, "uI_AssetsLoading": {"ref": "Hub/AssetsLoading"} } ],
    "children": [
      { "name": "AssetsLoading", "components": [ { "type": "UI_AssetsLoading" } ] },
      { "name": "GamePlay", "components": [ { "type": "UI_GamePlay", "NextButton": {"ref": "Hub/GamePlay/NextButton"} } ],
        "children": [ { "name": "NextButton", "active": false, "components": [ { "type": "Button",
          "onClick": [ { "target": {"ref": "Hub/GamePlay", "type": "UI_GamePlay"}, "method": "ForcepressNextButton" } ] } ] } ] } ] },
  { "name": "Character", "components": [ { "type": "Character", "FaceSpots": {"ref": "Character/FaceSpots"},
      "AllItems": [ { "characterItems": "EyeShadeMasks_R", "_CharacterItems_InfoHolder": {"ref": "Character/Shades"} },
                    { "characterItems": "LipGlause", "_CharacterItems_InfoHolder": {"ref": "Character/Lips"} } ] } ],
    "children": [
      { "name": "FaceSpots", "active": false },
      { "name": "Shades", "components": [ { "type": "CharacterItems_InfoHolder", "characterItems": "EyeShadeMasks_R",
          "collection": [ {"ref": "Character/Shades/Shade0"} ], "Dic_Collection": { "0": {"ref": "Character/Shades/Shade0"} } } ],
        "children": [ { "name": "Shade0", "active": false, "components": [
          { "type": "CharItem_Maskable", "ID": 0, "spriteRenderer": {"ref": "Character/Shades/Shade0"} },
          { "type": "SpriteRenderer", "sprite": "art/zone.svg" } ] } ] },
      { "name": "Lips", "components": [ { "type": "CharacterItems_InfoHolder", "characterItems": "LipGlause",
          "collection": [ {"ref": "Character/Lips/Lip0"} ], "Dic_Collection": { "0": {"ref": "Character/Lips/Lip0"} } } ],
        "children": [ { "name": "Lip0", "active": false, "components": [
          { "type": "CharItem_Maskable", "ID": 0, "spriteRenderer": {"ref": "Character/Lips/Lip0"} },
          { "type": "SpriteRenderer", "sprite": "art/zone.svg" } ] } ] } ] },
  { "name": "Painting", "components": [ { "type": "MaskSurface" }, { "type": "MaskSurfaceProgress", "Surface": {"ref": "Painting"} },
      { "type": "MaskSurfaceSetup", "_MaskSurface": {"ref": "Painting"}, "_MaskSurfaceProgress": {"ref": "Painting"},
        "BrushImage": "art/brush.svg", "InputEnabled": false },
      { "type": "MaskManager", "_MaskSurfaceSetup": {"ref": "Painting"}, "_MaskSurface": {"ref": "Painting"} } ] },
  { "name": "Tools", "components": [ { "type": "ToolsInfo_Holder",
      "collection": [ { "ToolType": "BaseSpunh", "_Toolbase": {"ref": "Tools/Sponge"} } ] } ],
    "children": [ { "name": "Sponge", "active": false, "components": [ { "type": "Tool_Info", "ToolType": "BaseSpunh" } ] } ] },
  { "name": "LevelManager", "components": [ { "type": "LevelManager", "CurrentLevelObj": {"ref": "LevelManager/Level"} } ],
    "children": [ { "name": "Level", "active": false, "components": [ { "type": "Level_Type_02", "ActualLevelID": 2,
        "Alltasks": [ {"ref": "LevelManager/Level/EyeShade"}, {"ref": "LevelManager/Level/Lips"} ] },
        { "type": "Levels_MainTask_Flow", "MaintaskProgress": ["EyeMakeUp", "Lips"] } ],
      "children": [
        { "name": "EyeShade", "components": [ { "type": "Task_Masking", "tool": "BaseSpunh", "CamState": "RightEye",
            "ItemToMask": "EyeShadeMasks_R", "ID": 0, "scratchMode": "Erase", "isMainTask": true, "analyticsInfo": "EyeShade" },
          { "type": "TaskNames" } ] },
        { "name": "Lips", "components": [ { "type": "Task_Masking", "tool": "BaseSpunh", "CamState": "Lips",
            "ItemToMask": "LipGlause", "ID": 0, "scratchMode": "Restore",
            "AfterNext": [ { "characterItem": "EyeShadeMasks_R", "eyesState": "None", "ID": 0, "state": true } ] } ] } ] } ] }
] })";

// The scene file is on disk before a test body runs, so a body can load it at once or overwrite it
// first, as the reload test does.
class Level_Type_02SceneTest : public GameSceneTest {
 protected:
  Level_Type_02SceneTest() {
    // The scene draws both masked zones with art/zone.svg and takes art/brush.svg as its brush, so
    // both images must exist before the load.
    WriteArt("zone");
    WriteArt("brush");
    std::filesystem::create_directories(assets.path() / "scenes");
    bw::test::WriteText(assets.path() / "scenes" / "game.json", kScene);
  }
};

// Painting and pressing go through the surface and the button only. The test never sets the task
// index or the progress itself, so every change it sees comes from the loaded level.
TEST_F(Level_Type_02SceneTest, TheLevelLoadsByNameAndPlaysThroughByPaintingAndPressingNext) {
  auto loaded = bw::SceneLoader::LoadScene(*world, "scenes/game.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  // Level and NextButton are both saved inactive in the scene, so these lookups depend on Find
  // reaching inactive objects as well.
  auto* level = world->Find("LevelManager/Level")->GetComponent<Level_Type_02>();
  auto* next = world->Find("Hub/GamePlay/NextButton")->GetComponent<bw::Button>();
  auto* surface = world->Find("Painting")->GetComponent<MaskSurface>();
  auto* meter = world->Find("Painting")->GetComponent<MaskSurfaceProgress>();
  // Stops here if a component did not load under its type name, since the rest of the test
  // dereferences all four pointers.
  ASSERT_TRUE(level && next && surface && meter);

  // The hub's start-up, then the gameplay screen opens as a finished load opens it.
  Advance(0.6f);
  // Despite its name, this call opens the gameplay screen and starts the level; the main menu
  // plays no part in this scene.
  world->Find("Hub/GamePlay")->GetComponent<UI_GamePlay>()->ActivatemainMenu();
  Advance(1.1f);
  // The count is a zero-based index into Alltasks: 0 is EyeShade and 1 is Lips.
  ASSERT_EQ(level->CurrentTask_Count, 0);
  // The scene lists [120, 140] and gives the level ActualLevelID 2, so the expected value is the
  // second entry, at index 1. Reading index 2 would run past the list.
  EXPECT_EQ(level->HeartCount, 140) << "day 2's hearts";
  EXPECT_TRUE(world->Find("Character/FaceSpots")->activeSelf());
  // Shade0 is saved inactive, so only the started task can have shown it: its ItemToMask
  // EyeShadeMasks_R and ID 0 lead through the character's AllItems to this object.
  EXPECT_TRUE(world->Find("Character/Shades/Shade0")->activeSelf());
  EXPECT_FLOAT_EQ(meter->currentProgress, 0);
  EXPECT_FALSE(next->gameObject()->activeSelf());

  bw::Vec2 size = surface->ImageSize();
  // One dab in the middle is enough to finish this small zone. For an image of 200 by 100 pixels
  // it would land on (100, 50).
  surface->ScratchAtImagePixel({size.x / 2, size.y / 2});
  Advance(0.6f);
  ASSERT_TRUE(next->gameObject()->activeSelf());
  // The press runs the onClick entry from the scene, which names Hub/GamePlay and
  // ForcepressNextButton as text. A wrong target or method name would leave the task index at 0.
  EXPECT_TRUE(next->ScriptPress());
  EXPECT_EQ(level->CurrentTask_Count, 1);
  // Read straight after the press with no time advanced, so the next task's surface is already
  // prepared within the press. Erase started at 0, while Restore starts at 1.
  EXPECT_FLOAT_EQ(meter->currentProgress, 1) << "the lips start as a full Restore surface";
  // Next has to hide again for the new task; otherwise the later check that it is shown would
  // prove nothing about the second painting.
  EXPECT_FALSE(next->gameObject()->activeSelf());

  // The size measured for the first task still fits, because both zones use the same image.
  surface->ScratchAtImagePixel({size.x / 2, size.y / 2});
  Advance(0.6f);
  ASSERT_TRUE(next->gameObject()->activeSelf());
  next->ScriptPress();
  // Alltasks has two entries, so the last valid index is 1. Moving on to 2 would point past the
  // end.
  EXPECT_EQ(level->CurrentTask_Count, 1) << "the last task was finished and nothing more starts";
  EXPECT_FLOAT_EQ(meter->currentProgress, 0) << "the finished Restore layer is wiped";
  // The EyeShade task is marked isMainTask and carries an analyticsInfo text, yet finishing it
  // still reports nothing.
  EXPECT_TRUE(DesignEvents().empty()) << "masking tasks replace the base operations: no task events";
}

TEST_F(Level_Type_02SceneTest, TheHubOutlivesAReloadAndItsCopyRemovesItself) {
  std::string persistent = kScene;
  const std::string off = "\"isPersistant\": false";
  // The flag occurs once in the scene text, on the hub. If its spelling there changed, find would
  // return npos and replace would throw instead of quietly testing the wrong scene.
  persistent.replace(persistent.find(off), off.size(), "\"isPersistant\": true");
  bw::test::WriteText(assets.path() / "scenes" / "game.json", persistent);
  auto loaded = bw::SceneLoader::LoadScene(*world, "scenes/game.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  // Kept to compare addresses later: after the reload, Instance must still be this very object and
  // not an equal copy.
  UI_Handler* hub = UI_Handler::Instance;
  ASSERT_NE(hub, nullptr);
  Advance(0.6f);
  // Marks the first hub with a value that can be read back after the reload.
  hub->Is20_SecCompleted = false;

  world->UnloadSceneObjects();  // the game scene is reloaded
  auto reloaded = bw::SceneLoader::LoadScene(*world, "scenes/game.json");
  ASSERT_TRUE(reloaded.ok()) << reloaded.message();
  // Gives the second hub frames in which to notice the first one and be removed before the hubs
  // are counted.
  Frames(2);
  EXPECT_EQ(UI_Handler::Instance, hub);
  EXPECT_FALSE(hub->Is20_SecCompleted) << "the first hub keeps its state";
  EXPECT_EQ(world->FindObjectsOfType<UI_Handler>(true).size(), 1u) << "the copy has removed itself";
  ASSERT_NE(ReferenceManager::Instance, nullptr) << "the new scene has its own service locator";
  // The locator was loaded afresh, so its character reference must have been resolved again within
  // the new scene.
  EXPECT_NE(ReferenceManager::Instance->_Character.get(), nullptr);
}

}  // namespace
}  // namespace game::test
