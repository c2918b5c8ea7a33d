// The zoom lens: shown only with the setting on, for the fine tools, while a touch paints (and a
// moment after), looking at the world point under the tip through a camera of its own that is off
// whenever the lens is; the setting is a stored preference and the switch flips it.
#include <gtest/gtest.h>

#include "PaintingFixture.h"
#include "game/painting/PaintFromScript.h"
#include "game/painting/ToolsBase.h"
#include "game/painting/ZoomLens.h"
#include "game/persistence/GamePrefs.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace game::test {
namespace {

class ZoomLensTest : public PaintingTest {
 protected:
  ZoomLensTest() {
    bw::GameObject* r = world->CreateObject("ReferenceManager");
    r->SetActive(false);
    refs = r->AddComponent<ReferenceManager>();
    r->SetActive(true);
    driver = world->CreateObject("PaintFromScript")->AddComponent<PaintFromScript>();
    refs->_PaintFromScript.Reset(driver);
    bw::GameObject* toolObj = world->CreateObject("Tool");
    tool = toolObj->AddComponent<ToolsBase>();
    tool->BrushPos.Reset(world->CreateObject("Tip", toolObj));
    driver->toolsBase.Reset(tool);
    bw::GameObject* lensObj = world->CreateObject("ZoomLens");
    lensObj->SetActive(false);
    auto* rt = lensObj->AddComponent<bw::RectTransform>();
    rt->sizeDelta = {264, 264};
    frame = world->CreateObject("LensFrame", lensObj);
    frame->SetActive(false);
    view = world->CreateObject("LensView", frame)->AddComponent<bw::RawImage>();
    lens = lensObj->AddComponent<ZoomLens>();
    lens->Frame.Reset(frame);
    lens->View.Reset(view);
    lensObj->SetActive(true);
  }
  ~ZoomLensTest() override { PersonalInputController::InputController::ResetStatics(); }
  static void Touching(bool held) { PersonalInputController::InputController::TouchnHold = held; }

  ReferenceManager* refs{};
  PaintFromScript* driver{};
  ToolsBase* tool{};
  ZoomLens* lens{};
  bw::GameObject* frame{};
  bw::RawImage* view{};
};

TEST_F(ZoomLensTest, ShowsOnlyWhenTurnedOnForAFineToolWhilePainting) {
  struct Case {
    const char* what;
    bool setting;
    Tools tool;
    bool touching;
    bool shows;
  };
  const Case cases[] = {
      {"the default: off", false, Tools::EyeLiner, true, false},
      {"on, the liner, painting", true, Tools::EyeLiner, true, true},
      {"on, the long liner", true, Tools::EyeLiner_Long, true, true},
      {"on, the sponge: a large zone", true, Tools::BaseSpunh, true, false},
      {"on, the liner, not touching", true, Tools::EyeLiner, false, false},
  };
  EXPECT_FALSE(ZoomLens::Enabled()) << "off until the player turns it on";
  for (const Case& c : cases) {
    Touching(false);
    Frames(60);  // whatever showed has gone
    ZoomLens::SetEnabled(c.setting);
    tool->ToolType = c.tool;
    Touching(c.touching);
    Frames(1);
    EXPECT_EQ(lens->Showing(), c.shows) << c.what;
    EXPECT_EQ(frame->activeSelf(), c.shows) << c.what;
    bw::Camera* cam = lens->LensCamera();
    EXPECT_EQ(cam && cam->gameObject()->activeInHierarchy(), c.shows) << c.what << ": the camera runs only while shown";
  }
}

TEST_F(ZoomLensTest, LooksUnderTheTipCloserThanTheMainCameraAndLingersAfterTheLift) {
  ZoomLens::SetEnabled(true);
  tool->ToolType = Tools::EyeLiner;
  tool->BrushPos->SetPosition({1.5f, -2.0f, 0});
  Touching(true);
  Frames(1);
  ASSERT_TRUE(lens->Showing());
  bw::Camera* cam = lens->LensCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->gameObject()->position().x, 1.5f, 1e-3);
  EXPECT_NEAR(cam->gameObject()->position().y, -2.0f, 1e-3);
  EXPECT_NEAR(cam->orthographicSize, camera->orthographicSize / 2.5f, 1e-4);
  EXPECT_EQ(view->texture, cam->targetTexture()) << "the lens shows the camera's picture";
  // Above the finger: the tip is at screen (510, 440) in a 720 x 1280 screen, y up.
  auto* rt = lens->gameObject()->GetComponent<bw::RectTransform>();
  EXPECT_NEAR(rt->anchoredPosition.x, 510, 0.5f);
  EXPECT_NEAR(rt->anchoredPosition.y, 440 + 230, 0.5f);
  // Near the top edge it goes below the finger; near a side it stays whole on screen.
  tool->BrushPos->SetPosition({3.5f, 6.0f, 0});
  Frames(1);
  EXPECT_NEAR(rt->anchoredPosition.y, 1240 - 230, 0.5f);
  EXPECT_NEAR(rt->anchoredPosition.x, 720 - 132, 0.5f);

  Touching(false);
  Frames(18, 1.0f / 60);  // 0.3 s
  EXPECT_TRUE(lens->Showing()) << "the lens stays a moment after the lift";
  Frames(24, 1.0f / 60);
  EXPECT_FALSE(lens->Showing());
  EXPECT_FALSE(cam->gameObject()->activeSelf());
}

TEST_F(ZoomLensTest, TheSwitchFlipsTheStoredSetting) {
  bw::GameObject* s = world->CreateObject("ZoomLensSwitch");
  s->SetActive(false);
  bw::GameObject* on = world->CreateObject("On", s);
  bw::GameObject* off = world->CreateObject("Off", s);
  auto* sw = s->AddComponent<ZoomLensSwitch>();
  sw->On.Reset(on);
  sw->Off.Reset(off);
  s->SetActive(true);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  sw->Flip();
  EXPECT_EQ(prefs::GetInt(ZoomLens::kPref, -1), 1);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  sw->Flip();
  EXPECT_EQ(prefs::GetInt(ZoomLens::kPref, -1), 0);
  EXPECT_TRUE(off->activeSelf());
}

}  // namespace
}  // namespace game::test
