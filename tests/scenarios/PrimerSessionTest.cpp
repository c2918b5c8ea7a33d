// The foundation dabs, the spreading and the zone outlines over the real game scene and content:
// the character's primer managers (templates/primer.json) and the level's outlines
// (templates/outlines.json), driven by scripted taps and drags (tests/data/scripts/primer_*.json)
// where the foundation tasks call the managers. The session's pictures are written to
// $TMPDIR/blushwork-primer-session/<test name> for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/TempDir.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/core/GameWorld.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/OutLineManager_Local.h"
#include "game/painting/PrimerMasking_Manager.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Modules.h"
#include "platform/app/Script.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The running level as the session sees it: it counts the hand-overs.
class SessionLevel : public LevelRun {
  BW_COMPONENT(SessionLevel, LevelRun)
 public:
  int next = 0;
  OutLineManager_Local* outlines = nullptr;
  // Counts only: the real level's move to the next task does not happen here, so each test calls
  // the next manager's Initilaize itself.
  void NextTask() override { ++next; }
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
  // Null until SetUp has instantiated the outline template and stored its manager.
  OutLineManager_Local* OutLines() const override { return outlines; }
};

class PrimerSession : public ::testing::Test {
 protected:
  // Run, Play, Pixel and Shot all step the world by this fixed amount, so simulated time depends
  // on the number of steps and not on the machine's speed.
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    // Each test gets a new fixture, so the name is appended to the base path once and the tests do
    // not overwrite each other's pictures.
    shots /= ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(shots);
    bw::WorldOptions wo;
    wo.assetsDir = fs::path(BW_SOURCE_DIR) / "assets";
    wo.fontsDir = BW_DEFAULT_FONTS;
    wo.dataDir = data.path();
    wo.headless = true;
    wo.settings["screenshot-dir"] = shots.string();
    world = std::make_unique<bw::World>(wo);
    bw::AppOptions app;
    app.headless = true;
    bw::SetUpWorld(*world, app, game::SetUpGameWorld);
    ASSERT_TRUE(world->scenes().LoadBuildList());
    ASSERT_TRUE(world->scenes().LoadNow(3)) << "scenes/game.json";
    Run(1.0f);  // the hub's start-up: the main menu is up
    // Read after the 60 steps above, when the scene's objects have started.
    refs = ReferenceManager::Instance;
    ASSERT_NE(refs, nullptr);
    character = refs->_Character.get();
    ASSERT_NE(character, nullptr);
    // What a level's start does: the menu goes, the gameplay screen and the character show.
    UI_Handler* hub = UI_Handler::Instance;
    if (hub->_UI_mainMenu) hub->_UI_mainMenu->gameObject()->SetActive(false);
    if (bw::GameObject* welcome = world->Find("WelcomePanel")) welcome->SetActive(false);
    hub->_UI_GamePlay->gameObject()->SetActive(true);
    character->gameObject()->SetActive(true);
    bw::GameObject* levelObj = world->CreateObject("Level_Primer");
    level = levelObj->AddComponent<SessionLevel>();
    auto outlines = world->InstantiateTemplate("templates/outlines.json", levelObj);
    ASSERT_TRUE(outlines) << outlines.message();
    level->outlines = outlines.value()->GetComponent<OutLineManager_Local>();
    // Installed only once its outlines are set, so whoever reads the current level never finds it
    // half prepared.
    refs->CurrentLevel = level;
    Run(0.2f);
  }

  void Run(float seconds) {
    // The added half rounds to the nearest step: 0.2 s gives 12.5, cut to 12. Without it a
    // quotient just under 12 would be cut to 11.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world->Step(kDt);
  }
  // Plays one script of tests/data/scripts to its end.
  void Play(const std::string& name) {
    auto runner = bw::ScriptRunner::Load(std::string(BW_TEST_DATA) + "/scripts/" + name);
    ASSERT_TRUE(runner) << runner.message();
    // The runner is moved into the world as a system, so the script advances with each world step.
    auto* script = world->AddSystem<bw::ScriptRunner>(std::move(*runner.value()));
    // The cap of 5000 steps is about 83 simulated seconds; a script that never ends fails the next
    // check instead of hanging the test.
    for (int i = 0; i < 5000 && !script->finished(); ++i) world->Step(kDt);
    ASSERT_TRUE(script->finished());
    ASSERT_FALSE(script->failed()) << script->failure();
  }
  // A frame composed now, and the colour at a design point (top-left origin).
  uint32_t Pixel(int x, int y) {
    bw::RenderSystem* render = bw::RenderSystem::Of(*world);
    // The request has to come before the step, which composes the frame read below. Taking a
    // colour therefore also moves the game on by 1/60 s.
    render->RequestFrame();
    world->Step(kDt);
    return render->frame()->ArgbAt(x, y);
  }
  void Shot(const std::string& name) {
    bw::RenderSystem::Of(*world)->RequestFrame();
    world->Step(kDt);
    ASSERT_TRUE(bw::RenderSystem::WriteScreenshot(*world, (shots / name).string()));
  }
  // A null reference counts as hidden, and so does an object that is active itself under an
  // inactive parent.
  static bool Shown(const bw::Ref<bw::GameObject>& o) { return o && o->activeInHierarchy(); }

  // Declared before the world, so it is destroyed after it and the data folder outlasts the world
  // using it.
  bw::test::TempDir data;
  fs::path shots = fs::temp_directory_path() / "blushwork-primer-session";
  std::unique_ptr<bw::World> world;
  // This pointer and the two below are borrowed from objects living in the world and are valid
  // only as long as it is.
  ReferenceManager* refs = nullptr;
  Character* character = nullptr;
  SessionLevel* level = nullptr;
};

TEST_F(PrimerSession, SpotsAreTappedOneByOneThenTheFoundationIsSpreadAndFinished) {
  PrimerSpots_ActivationManager* spots = character->_PrimerApplymanager.get();
  PrimerMasking_Manager* masking = character->_PrimerMasking_Manager.get();
  ASSERT_NE(spots, nullptr);
  ASSERT_NE(masking, nullptr);
  ASSERT_EQ(spots->ActiveSpots.size(), 5u) << "forehead, both cheeks, nose, chin";

  // The foundation selection task: the spots start, and the shade chosen in the menu (3) colours the dabs.
  spots->Initilaize();
  spots->UpdatePrimerTone(CharacterItems::Skin_WithMakeUP, 3);
  Play("primer_spots.json");
  for (size_t i = 0; i < spots->SpriteRenders.size(); ++i)
    EXPECT_TRUE(spots->SpriteRenders[i]->gameObject()->activeSelf()) << "dab " << i;
  EXPECT_EQ(level->next, 1) << "the last tap hands over to the spreading task, once";
  for (const auto& outline : spots->OutLines) EXPECT_FALSE(Shown(outline));
  // The dab on the left cheek carries shade 3 of the light tone over the skin.
  uint32_t dab = Pixel(230, 708);
  // Only an upper limit on the blue channel is checked, so small changes in blending do not break
  // the test.
  EXPECT_LT(bw::PixelB(dab), 200) << std::hex << dab;

  // The spreading task: the layer of shade 3 is painted with the sponge, its outline round the face.
  masking->Initilaize();
  ASSERT_TRUE(masking->spriteRenderer);
  // The shade was given only to the spots manager; finding layer 3 here shows that the choice
  // reaches the masking manager too.
  EXPECT_EQ(masking->spriteRenderer->gameObject(), masking->light_Skin[3].MaskObj.get());
  EXPECT_TRUE(Shown(masking->OutLineObj));
  // The test prepares the painting itself: the layer to erase, a reset meter and the sponge must
  // all be in place before the drags are played.
  MaskManager::Instance->SetScratchAbleTexture(masking->spriteRenderer, ScratchMode::Erase,
                                               ExtraScratchMode::None);
  MaskManager::Instance->ResetProgress(ScratchMode::Erase);
  ToolsInfo_Holder::Instance->ActivateTool(Tools::BaseSpunh);
  Play("primer_spread.json");
  MaskSurfaceProgress* meter = refs->_MaskSurfaceProgress.get();
  ASSERT_NE(meter, nullptr);
  EXPECT_GT(meter->currentProgress, 0.65f) << "the drags spread most of the face";
  // Finishing swaps the layer being painted for its finished object, so the meter is read before
  // this call.
  masking->FinishedAlltasks();
  EXPECT_TRUE(masking->light_Skin[3].FinishedObj->activeSelf());
  EXPECT_FALSE(masking->light_Skin[3].MaskObj->activeSelf());
  EXPECT_FALSE(Shown(masking->OutLineObj));
  Shot("primer_finished.png");
}

TEST_F(PrimerSession, TheDarkToneTakesItsOwnShadesForTheDabsAndTheLayers) {
  PrimerSpots_ActivationManager* spots = character->_PrimerApplymanager.get();
  PrimerMasking_Manager* masking = character->_PrimerMasking_Manager.get();
  ASSERT_EQ(spots->lightSpots.size(), 7u) << "one per shade of the light foundation menu";
  ASSERT_EQ(spots->DarkSpots.size(), 8u) << "one per shade of the dark foundation menu";
  ASSERT_EQ(masking->light_Skin.size(), 7u);
  ASSERT_EQ(masking->Dark_Skin.size(), 8u);
  // Set before either manager is initialised, since the tone decides which list of shades they
  // use.
  character->DarkColorTone = true;
  spots->Initilaize();
  // Index 5 exists in both the light list (7) and the dark one (8), so a mix-up would show as a
  // wrong colour or layer, not as a bad index.
  spots->UpdatePrimerTone(CharacterItems::Skin_WithMakeUP, 5);
  Play("primer_spots.json");
  EXPECT_EQ(level->next, 1);
  for (const auto& dab : spots->SpriteRenders) {
    EXPECT_TRUE(dab->gameObject()->activeSelf());
    EXPECT_EQ(dab->color, spots->DarkSpots[5]->color);
  }
  masking->Initilaize();
  EXPECT_EQ(masking->spriteRenderer->gameObject(), masking->Dark_Skin[5].MaskObj.get());
  // No spreading script is played in this test: finishing shows the completed layer whatever the
  // progress.
  masking->FinishedAlltasks();
  EXPECT_TRUE(masking->Dark_Skin[5].FinishedObj->activeSelf());
  for (const auto& layer : masking->light_Skin) EXPECT_FALSE(layer.FinishedObj->activeSelf());
}

TEST_F(PrimerSession, TheCharactersEyesBlinkAndStayShutWhileTheLidsArePainted) {
  bw::GameObject* open = character->gameObject()->Find("Eyes/Eyes_Open");
  bw::GameObject* closed = character->gameObject()->Find("Eyes/Eyes_Closed");
  ASSERT_TRUE(open && closed);
  refs->UpdateEyeState(EyesState::Blinking);
  Run(1.0f);
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FALSE(closed->activeSelf());
  // With the two checks around it, this places the blink: open at 1.0 s, shut at 1.6 s, open again
  // by about 1.82 s, counting the one step Shot takes.
  Run(0.6f);  // 1.6 s: inside the blink
  EXPECT_FALSE(open->activeSelf());
  EXPECT_TRUE(closed->activeSelf());
  Shot("eyes_blink.png");
  Run(0.2f);
  EXPECT_TRUE(open->activeSelf());
  refs->UpdateEyeState(EyesState::Close);  // a lid task
  // Far longer than the 1.6 s it took to see a blink, so a blink timer still running would have
  // had time to act.
  Run(4.0f);
  EXPECT_TRUE(closed->activeSelf());
  EXPECT_FALSE(open->activeSelf());
  refs->UpdateEyeState(EyesState::Open);  // the liner
  Run(4.0f);
  EXPECT_TRUE(open->activeSelf());
}

TEST_F(PrimerSession, EachZonesOutlineShowsWhileOfferedAndHidesWhenDone) {
  OutLineManager_Local* outlines = level->outlines;
  ASSERT_EQ(outlines->LR_Collection.size(), 17u);
  struct Zone {
    int outline;
    const char* name;
  };
  // No DisableAll between the zones: each activation must itself replace the outline shown before.
  // Index 0 is included because it is a real zone, while -1 means none.
  for (Zone z : {Zone{15, "lips_upper"}, Zone{3, "lid_left"}, Zone{10, "liner_right"}, Zone{0, "face"}}) {
    outlines->Actiavte(z.outline);
    Run(0.3f);
    EXPECT_EQ(outlines->ShownOutline(), z.outline) << z.name;
    bw::GameObject* outline = outlines->LR_Collection[static_cast<size_t>(z.outline)].get();
    auto* line = outline->GetComponent<bw::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(outline->layer(), OutLineManager_Local::kOutLineLayer);
    // Worked out, 0.04 * 6.4 / 15 is about 0.0171, so the expected width is about 0.0271, give or
    // take 0.001.
    EXPECT_NEAR(line->startWidth, 0.01f + 0.04f * 6.4f / 15, 1e-3) << "the full-face zoom";
    Shot("outline_" + std::string(z.name) + ".png");
  }
  // Every drawing at once, for a look at how they sit on the face.
  for (const auto& outline : outlines->LR_Collection) OutLineManager_Local::GiveOutlineLook(*outline);
  Shot("outline_every_zone.png");
  // Must also hide the outlines that were given their look directly above, without going through
  // Actiavte; hence the check of the whole collection.
  outlines->DisableAll();
  Run(0.3f);
  EXPECT_EQ(outlines->ShownOutline(), -1);
  for (const auto& outline : outlines->LR_Collection) EXPECT_FALSE(outline->activeSelf());
}

}  // namespace
}  // namespace game::test
