// The surface's one-time set-up, the mask format choice, and the multi-step painting step.
#include <gtest/gtest.h>

#include "PaintingFixture.h"
#include "game/painting/Eyedropper.h"
#include "game/painting/MaskSurfaceSetup.h"
#include "game/painting/MaskingExtention.h"
#include "game/painting/Multipler_MaskingLayerIndex_Helper.h"
#include "game/painting/RenderTextureTesting.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

using SurfaceSetup = PaintingTest;

// Both halves build the object inactive, set the fields and then activate it, because enabling is
// what runs the set-up. The first half leaves _MaskSurface unset, and the second starts from
// values that the set-up has to carry over.
TEST_F(SurfaceSetup, TheSetUpPreparesTheSurfaceAndWithoutOneOnlyLogs) {
  bw::GameObject* o = world->CreateObject("SetupMissing");
  o->SetActive(false);
  auto* missing = o->AddComponent<MaskSurfaceSetup>();
  missing->ScratchSurfaceSpriteHasAlpha = false;
  // Cleared just before activation, so the message found below can only come from this component
  // being enabled.
  bw::Log::ClearLines();
  o->SetActive(true);
  EXPECT_TRUE(missing->ScratchSurfaceSpriteHasAlpha) << "forced on whenever it is enabled";
  EXPECT_TRUE(bw::Log::Contains("no mask surface"));

  MakePaintingScene();
  bw::GameObject* s = world->CreateObject("Setup");
  s->SetActive(false);
  auto* setup = s->AddComponent<MaskSurfaceSetup>();
  setup->_MaskSurface.Reset(surface);
  setup->BrushScale = {2, 3};
  setup->Mode = ScratchMode::Restore;
  setup->InputEnabled = false;
  // The fixture's camera reference is dropped first, so finding it again shows that the set-up
  // filled it in.
  surface->MainCamera.Reset();
  s->SetActive(true);
  EXPECT_EQ(surface->MainCamera.get(), camera) << "the scene's main camera";
  EXPECT_EQ(surface->BrushScale, bw::Vec2(2, 3));
  EXPECT_EQ(surface->GetMode(), ScratchMode::Restore);
  EXPECT_FALSE(surface->InputEnabled);
}

// Each call of run acts as a fresh start of the game: a new component, one frame, then
// destruction. Only the preferences carry over between calls, so the order of the three runs
// matters: the first stores nothing, the second stores A8, the third reads it back.
TEST_F(SurfaceSetup, TheMaskFormatIsChosenOncePerInstallation) {
  auto run = [&](std::vector<std::string> formats) {
    bw::GameObject* o = world->CreateObject("RenderTextureTesting");
    o->SetActive(false);
    auto* t = o->AddComponent<RenderTextureTesting>();
    t->renderTexture_Formats = std::move(formats);
    o->SetActive(true);
    Frames(1);  // it chooses when it starts
    // Read before the object is destroyed, since the component goes with it.
    bw::PixelFormat chosen = t->supported_RTF;
    world->Destroy(o);
    Frames(1);
    return chosen;
  };
  bw::Preferences& prefs = *world->preferences();
  EXPECT_EQ(run({"R16"}), bw::PixelFormat::ARGB32) << "none supported: the default";
  EXPECT_FALSE(prefs.HasKey("formatPref")) << "and nothing stored, so the test runs again";
  EXPECT_TRUE(AnalyticsLines().empty());
  EXPECT_EQ(run({"R16", "A8", "ARGB32"}), bw::PixelFormat::A8) << "the first supported, in list order";
  EXPECT_EQ(prefs.GetInt("formatPref"), 1);
  EXPECT_EQ(prefs.GetInt("savedFormatKey"), int(bw::PixelFormat::A8));
  // Counts the lines that name both the event and the format; each comparison adds 1 or 0.
  auto reported = [] {
    int n = 0;
    for (const auto& line : AnalyticsLines())
      n += line.find("RenderTextureFormat") != std::string::npos && line.find("A8") != std::string::npos;
    return n;
  };
  EXPECT_GE(reported(), 1) << "the choice is reported";
  // Without this the line from the second run would still be counted, and the zero below could not
  // hold.
  AnalyticsLog::Clear();
  // The list offers only ARGB32, so getting A8 proves that the stored value wins over the list.
  EXPECT_EQ(run({"ARGB32"}), bw::PixelFormat::A8) << "a second start uses the stored format untested";
  EXPECT_EQ(reported(), 0) << "and reports nothing";
}

// The tree is Eye with children Lid and Liner, and Crease under Lid. Numbering goes depth first
// from 10, so Crease gets 11 before Liner gets 12; going level by level would swap those two.
TEST_F(SurfaceSetup, TheLayerHelperNumbersDescendantSpritesInHierarchyOrder) {
  bw::GameObject* root = world->CreateObject("Eye");
  // A value outside 10 to 12, so numbering the root by mistake would show.
  root->AddComponent<bw::SpriteRenderer>()->sortingOrder = 99;
  auto* helper = root->AddComponent<Multipler_MaskingLayerIndex_Helper>();
  helper->LayerIndex_Startpoint = 10;
  bw::GameObject* lid = world->CreateObject("Lid", root);
  auto* lidR = lid->AddComponent<bw::SpriteRenderer>();
  bw::GameObject* crease = world->CreateObject("Crease", lid);
  auto* creaseR = crease->AddComponent<bw::SpriteRenderer>();
  bw::GameObject* liner = world->CreateObject("Liner", root);
  liner->SetActive(false);
  auto* linerR = liner->AddComponent<bw::SpriteRenderer>();
  helper->SetlayerIndex();
  EXPECT_EQ(lidR->sortingOrder, 10);
  EXPECT_EQ(creaseR->sortingOrder, 11);
  EXPECT_EQ(linerR->sortingOrder, 12) << "inactive ones too";
  EXPECT_EQ(root->GetComponent<bw::SpriteRenderer>()->sortingOrder, 99) << "its own object is not numbered";
}

TEST_F(SurfaceSetup, TheEyedropperTakesTheColourUnderTheFinger) {
  // Left half red, right half blue, 100 x 100 at the origin.
  bw::TexturePtr t = bw::Texture::Create(100, 100).value();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) t->SetArgb(x, y, x < 50 ? 0xFFFF0000u : 0xFF0000FFu);
  t->MarkDirty();
  bw::GameObject* palette = world->CreateObject("Palette");
  // At 100 pixels per unit the sprite is 1 x 1 world unit, spanning -0.5 to 0.5 on both axes.
  // World 0.25 therefore maps to 0.25 + 0.5 = 0.75.
  palette->AddComponent<bw::SpriteRenderer>()->SetSprite(bw::Sprite::FromTexture(t, 100));
  auto* map = palette->AddComponent<CoordinateMap>();
  EXPECT_FALSE(map->TextureSpaceCoord({3, 0, 0})) << "outside the sprite";
  bw::Vec2 uv = *map->TextureSpaceCoord({0.25f, 0.25f, 0});
  EXPECT_NEAR(uv.x, 0.75f, 1e-5);
  EXPECT_NEAR(uv.y, 0.75f, 1e-5) << "texture coordinates run up";

  bw::GameObject* dropObj = world->CreateObject("Dropper");
  dropObj->SetActive(false);
  auto* own = dropObj->AddComponent<bw::SpriteRenderer>();
  dropObj->AddComponent<Eyedropper>()->_CoordinateMap.Reset(map);
  dropObj->SetActive(true);
  // World x 0.3 is u = 0.8, column 80, in the blue half; the later move to -0.3 is u = 0.2, column
  // 20, in the red half. Each touch needs a frame to be read before the colour is checked.
  input->PushTouch({bw::TouchAction::Down, ScreenOf({0.3f, 0, 0})});
  Frames(1);
  EXPECT_EQ(own->color, bw::Color(0, 0, 1, 1));
  input->PushTouch({bw::TouchAction::Move, ScreenOf({-0.3f, 0, 0})});
  Frames(1);
  EXPECT_EQ(own->color, bw::Color(1, 0, 0, 1));
  input->PushTouch({bw::TouchAction::Up, ScreenOf({-0.3f, 0, 0})});
  Frames(1);
}

// The step is handed no references directly: the surface and meter sit on the ReferenceManager and
// the lipstick in the tools holder, all created before the step itself.
class PaintingStep : public PaintingTest {
 protected:
  void SetUp() override {
    MakePaintingScene();
    screen = MakeGameplayScreenWithHub();
    auto* refs = world->CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
    refs->_MaskSurface.Reset(surface);
    refs->_MaskSurfaceProgress.Reset(meter);
    // Starts true so that the test can see the step clear it.
    refs->Allready_PressedBYPLayerInteraction = true;
    bw::GameObject* toolsObj = world->CreateObject("Tools");
    tools = toolsObj->AddComponent<ToolsInfo_Holder>();
    bw::GameObject* lipstickObj = world->CreateObject("Lipstick", toolsObj);
    // Inactive at first, so that finding it active later shows the step switched it on.
    lipstickObj->SetActive(false);
    auto* lipstick = lipstickObj->AddComponent<Tool_FingureTaps>();
    lipstick->ToolType = Tools::Lipstick;
    tools->collection.emplace_back(Tools::Lipstick, lipstick);
    step = world->CreateObject("MaskingExtention")->AddComponent<MaskingExtention>();
  }
  UI_GamePlay* screen = nullptr;
  ToolsInfo_Holder* tools = nullptr;
  MaskingExtention* step = nullptr;
};

// Nothing is painted here, so progress stays at 0, below the 0.65 limit, and Next can only come
// from the delay. At 60 frames a second, 200 frames are 3.33 s and 215 are 3.58 s, one on each
// side of 3.5 s.
TEST_F(PaintingStep, NextComesThreeAndAHalfSecondsAfterTheStepStartsWhateverIsPainted) {
  bw::SpriteRenderer* lips = MakeSprite("Lips", 80, 40);
  lips->gameObject()->SetActive(false);
  MaskingExtention::maskingBaseicInfo info;
  info.tool = Tools::Lipstick;
  info.spriteRenderer.Reset(lips);
  info.scratchMode = ScratchMode::Erase;
  // A stale result, as if left by an earlier step, which starting the new one must wipe.
  meter->isCompleted = true;
  step->InitializeNewTask(nullptr, info);
  EXPECT_FALSE(meter->isCompleted) << "the meter is reset";
  EXPECT_EQ(step->CurrentTask_MinProgressLimit, 0.65f);
  EXPECT_TRUE(lips->gameObject()->activeSelf());
  EXPECT_EQ(masks->ScratchTexture.get(), lips);
  EXPECT_EQ(meter->currentProgress, 0);
  EXPECT_TRUE(tools->collection[0]._Toolbase->gameObject()->activeSelf());
  EXPECT_FALSE(step->OneTime);
  Frames(200);  // 3.33 s
  EXPECT_FALSE(screen->NextShown());
  EXPECT_TRUE(step->OneTime);
  EXPECT_FALSE(ReferenceManager::Instance->Allready_PressedBYPLayerInteraction);
  Frames(15);  // 3.58 s
  EXPECT_TRUE(screen->NextShown());
}

TEST_F(PaintingStep, AStepStartedAgainRestartsTheDelay) {
  bw::SpriteRenderer* lids = MakeSprite("Lids", 80, 40);
  MaskingExtention::maskingBaseicInfo info;
  // The tool and mode keep their defaults, as only the timing matters here.
  info.spriteRenderer.Reset(lids);
  step->InitializeNewTask(nullptr, info);
  Frames(120);
  step->InitializeNewTask(nullptr, info);
  // By now 240 frames, or 4 s, have passed since the first start. Had its delay survived the
  // restart, Next would already be showing; counted from the second start, only 2 s of the 3.5 s
  // are over.
  Frames(120);  // 2 s after the second start
  EXPECT_FALSE(step->OneTime);
  EXPECT_FALSE(screen->NextShown());
}

}  // namespace
}  // namespace game::test
