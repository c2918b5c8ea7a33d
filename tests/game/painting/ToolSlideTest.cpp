// The slide-in of a new tool when the main camera and the tools camera frame differently and
// the main camera is still moving onto the zone: the tip must end over the zone as the player
// sees it. Without a zone the tool slides to its own place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PaintingFixture.h"
#include "game/painting/PaintFromScript.h"
#include "game/painting/ToolsInfo_Holder.h"

namespace game::test {
namespace {

// Moves and zooms a camera linearly over `duration` seconds of game time, in LateUpdate as the
// camera brain does (after the frame's routines).
class CameraMove : public bw::Component {
  BW_COMPONENT(CameraMove, bw::Component)
 public:
  bw::Camera* camera = nullptr;
  bw::Vec3 from, to;
  float fromSize = 0, toSize = 0, duration = 1;
  float t = 0;

 protected:
  void LateUpdate() override {
    t = std::min(t + world().clock().deltaTime, duration);
    float k = t / duration;
    camera->gameObject()->SetPosition(from + (to - from) * k);
    camera->orthographicSize = fromSize + (toSize - fromSize) * k;
  }
};

class ToolSlide : public PaintingTest {
 protected:
  void SetUp() override {
    bw::test::WriteText(assets / "art/brush.svg",
                        R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                        R"(<rect width="16" height="16" fill="#fff"/></svg>)");
    MakePaintingScene();
    // The tools are drawn by their own camera: another place, twice the zoom.
    bw::GameObject* toolsCamObj = world->CreateObject("ToolsCamera");
    toolsCamObj->SetLocalPosition({2, 1, -10});
    toolsCam = toolsCamObj->AddComponent<bw::Camera>();
    toolsCam->orthographicSize = 3.2f;
    toolsCam->depth = 5;

    bw::GameObject* driverObj = world->CreateObject("PaintFromScript");
    driverObj->SetActive(false);
    driver = driverObj->AddComponent<PaintFromScript>();
    driver->MoveTime = 0.5f;
    driver->_MaskSurface.Reset(surface);
    driverObj->SetActive(true);
    refs = world->CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
    refs->_MaskSurface.Reset(surface);
    refs->_PaintFromScript.Reset(driver);
    refs->ToolsCamera.Reset(toolsCam);

    bw::GameObject* holderObj = world->CreateObject("Tools");
    holder = holderObj->AddComponent<ToolsInfo_Holder>();
    brush = AddTool("Brush", Tools::BlushOn_Brush, holderObj);
    sponge = AddTool("Sponge", Tools::BaseSpunh, holderObj);
    holderObj->AddComponent<ToolsInfo_Holder_Helper>()->UpDateAllData();

    zone = MakeSprite("Zone", 200, 200, {2, -2.5f, 0});
  }

  ToolsBase* AddTool(const std::string& name, Tools type, bw::GameObject* parent) {
    bw::GameObject* o = world->CreateObject(name, parent);
    o->SetLocalPosition(kPlace);
    auto* t = o->AddComponent<Tool_Info>();
    t->ToolType = type;
    t->BrushImage.path = "art/brush.svg";
    bw::GameObject* tip = world->CreateObject("Tip", o);
    tip->SetLocalPosition({-0.5f, -0.5f, 0});
    t->BrushPos.Reset(tip);
    o->SetActive(false);
    return t;
  }

  // Runs frames until the slide has made its last move (T has passed 1); false if it never does.
  bool RunSlide() {
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      if (driver->T > 1) return true;
    }
    return false;
  }
  bw::Vec2 TipOnScreen(ToolsBase* t) const {
    return painting::WorldToScreen(*toolsCam, t->BrushPos->position());
  }
  bw::Vec2 ZoneCentreOnScreen() const { return ScreenOf(surface->VisibleCentre().value()); }

  static constexpr bw::Vec3 kPlace{0.7f, -0.3f, 0};  // where the tools are authored
  bw::Camera* toolsCam = nullptr;
  PaintFromScript* driver = nullptr;
  ReferenceManager* refs = nullptr;
  ToolsInfo_Holder* holder = nullptr;
  ToolsBase* brush = nullptr;
  ToolsBase* sponge = nullptr;
  bw::SpriteRenderer* zone = nullptr;
};

TEST_F(ToolSlide, TheTipEndsOverTheZoneWhileTheMainCameraMovesAndZooms) {
  struct Case {
    const char* name;
    float cameraSeconds;  // the framing's move, against a 0.5 s slide
  };
  const Case cases[] = {
      {"the framing settles during the slide", 0.3f},
      {"the framing settles just before the slide ends", 0.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->gameObject()->SetPosition({0, 0, -10});
    camera->orthographicSize = 6.4f;
    masks->SetScratchAbleTexture(zone, ScratchMode::Erase, ExtraScratchMode::None);
    const bw::Vec2 before = ZoneCentreOnScreen();
    bw::GameObject* moverObj = world->CreateObject(std::string("Framing ") + c.name);
    auto* mover = moverObj->AddComponent<CameraMove>();
    mover->camera = camera;
    mover->from = {0, 0, -10};
    mover->to = {1.8f, -2.2f, -10};
    mover->fromSize = 6.4f;
    mover->toSize = 3.5f;
    mover->duration = c.cameraSeconds;

    ToolsBase* tool = &c == &cases[0] ? brush : sponge;
    holder->ActivateTool(tool->ToolType);
    ASSERT_TRUE(driver->DisabelInput);
    ASSERT_TRUE(RunSlide());
    const bw::Vec2 after = ZoneCentreOnScreen();
    ASSERT_GT(bw::Vec2::Distance(before, after), 100.0f) << "the framing really moved the zone on screen";
    const bw::Vec2 tip = TipOnScreen(tool);
    EXPECT_NEAR(tip.x, after.x, 1.5f);
    EXPECT_NEAR(tip.y, after.y, 1.5f);
    Frames(1);
    EXPECT_FALSE(driver->DisabelInput) << "the slide is over";
    world->Destroy(moverObj);
    Frames(1);
  }
}

TEST_F(ToolSlide, WithoutAZoneTheToolSlidesToItsOwnPlace) {
  // No zone is being painted yet.
  holder->ActivateTool(Tools::BlushOn_Brush);
  Frames(1);
  EXPECT_GT(bw::Vec3::Distance(brush->gameObject()->position(), kPlace), 0.5f) << "it slides from the corner";
  ASSERT_TRUE(RunSlide());
  EXPECT_LT(bw::Vec3::Distance(brush->gameObject()->position(), kPlace), 1e-4f);
  Frames(1);
  EXPECT_FALSE(driver->DisabelInput);

  // No mask manager at all.
  world->Destroy(masks->gameObject());
  Frames(1);
  ASSERT_EQ(MaskManager::Instance, nullptr);
  holder->ActivateTool(Tools::BaseSpunh);
  ASSERT_TRUE(RunSlide());
  EXPECT_LT(bw::Vec3::Distance(sponge->gameObject()->position(), kPlace), 1e-4f);
  Frames(1);
  EXPECT_FALSE(driver->DisabelInput);
}

TEST_F(ToolSlide, AZoneRemovedMidSlideLeavesTheToolWhereItLastAimed) {
  masks->SetScratchAbleTexture(zone, ScratchMode::Erase, ExtraScratchMode::None);
  const bw::Vec2 centre = ZoneCentreOnScreen();
  holder->ActivateTool(Tools::BlushOn_Brush);
  Frames(10);
  world->Destroy(zone->gameObject());
  ASSERT_TRUE(RunSlide());
  const bw::Vec2 tip = TipOnScreen(brush);
  EXPECT_NEAR(tip.x, centre.x, 1.5f);
  EXPECT_NEAR(tip.y, centre.y, 1.5f);
  Frames(1);
  EXPECT_FALSE(driver->DisabelInput);
}

}  // namespace
}  // namespace game::test
