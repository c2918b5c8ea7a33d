// The dashed outlines: the local manager's one-at-a-time showing, the shared scrolling material,
// the zoom-following thickness and the circle.
#include <cmath>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/camera/CameraStates_Manager.h"
#include "game/painting/Circular_OutLine.h"
#include "game/painting/MaterialOutLine.h"
#include "game/painting/OutLineManager_Local.h"
#include "game/painting/OutLineThicknessControl.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace game::test {
namespace {

// Runs the outline components in a small scene built by the constructor: a locator, a scrolling
// dash material, and a manager with five entries, the last of them empty. The manager tests send
// show requests and step the clock with Advance, then read the list back as a string of ones and
// zeros. The other tests add their own lines and step single frames to check scroll, thickness and
// circle points. The dash material is shared through the locator, so scroll offset and tiling are
// read from that one material and not from a line.
class OutlinesTest : public GameSceneTest {
 protected:
  OutlinesTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    dashes = MakeShown("OutlineMaterial")->AddComponent<MaterialOutLine>();
    dashes->speed = 2;
    refs->_MaterialOutLine_075f = dashes;
    // Made hidden and shown only at the end of the constructor, so the manager wakes with its list
    // already filled.
    bw::GameObject* m = Make("Outlines");
    manager = m->AddComponent<OutLineManager_Local>();
    for (int i = 0; i < 4; ++i) {
      bw::GameObject* o = MakeShown("Outline" + std::to_string(i), m);
      // Outline 1 is two drawings under one object; the others one line on the object itself.
      if (i == 1) {
        MakeShown("Upper", o)->AddComponent<bw::LineRenderer>();
        MakeShown("Lower", o)->AddComponent<bw::LineRenderer>();
      } else {
        o->AddComponent<bw::LineRenderer>();
      }
      manager->LR_Collection.emplace_back(o);
    }
    manager->LR_Collection.emplace_back(nullptr);  // an empty entry
    Show(m);
  }
  // One character per entry in list order: '1' only for an object whose own active flag is set,
  // '0' for a hidden object and for the empty entry. With five entries, outline 3 alone reads
  // "00010".
  std::string Shown() const {
    std::string out;
    for (const auto& o : manager->LR_Collection) out += o && o->activeSelf() ? '1' : '0';
    return out;
  }

  ReferenceManager* refs{};
  MaterialOutLine* dashes{};
  OutLineManager_Local* manager{};
};

TEST_F(OutlinesTest, AllStartHiddenAndOneShowsAQuarterSecondAfterTheLastRequest) {
  EXPECT_EQ(Shown(), "00000");
  manager->Actiavte(2);
  Advance(0.1f);
  manager->Actiavte(3);
  // Now 0.3 s after the first request but only 0.2 s after the second. If the second request did
  // not restart the wait, something would already show here.
  Advance(0.2f);
  EXPECT_EQ(Shown(), "00000") << "0.2 s after the second request";
  // 0.3 s after the second request, past the quarter second, so outline 3 appears and the replaced
  // request for outline 2 never does.
  Advance(0.1f);
  EXPECT_EQ(Shown(), "00010");
  EXPECT_EQ(manager->ShownOutline(), 3);
  manager->Actiavte(0);
  EXPECT_EQ(Shown(), "00000") << "a new request hides the shown outline at once";
  Advance(0.3f);
  EXPECT_EQ(Shown(), "10000");
}

TEST_F(OutlinesTest, HidingCancelsAPendingShow) {
  manager->Actiavte(1);
  Advance(0.1f);
  manager->DisableAll();
  // Far longer than the quarter-second wait, so a show that was still pending would have appeared
  // by now.
  Advance(1.0f);
  EXPECT_EQ(Shown(), "00000");
}

TEST_F(OutlinesTest, NumbersOutsideTheListOrEmptyEntriesShowNothing) {
  // The list has indexes 0 to 4: -1 lies before it, 4 is the empty entry, 5 is the first index
  // past the end and 100 is far outside.
  for (int n : {-1, 4, 5, 100}) {
    manager->Actiavte(n);
    Advance(0.3f);
    EXPECT_EQ(Shown(), "00000") << n;
  }
}

TEST_F(OutlinesTest, AShownOutlineTakesTheOutlineLook) {
  bw::GameObject* outline = manager->LR_Collection[1].get();
  // The outline itself is hidden at this point, so the search has to include inactive objects (the
  // true argument) to reach its two lines.
  for (bw::LineRenderer* line : outline->GetComponentsInChildren<bw::LineRenderer>(true))
    line->gameObject()->SetActive(false);  // drawings hidden inside are shown too
  manager->Actiavte(1);
  Advance(0.3f);
  auto lines = outline->GetComponentsInChildren<bw::LineRenderer>(true);
  ASSERT_EQ(lines.size(), 2u);
  for (bw::LineRenderer* line : lines) {
    EXPECT_TRUE(line->gameObject()->activeSelf());
    EXPECT_EQ(line->gameObject()->layer(), OutLineManager_Local::kOutLineLayer);
    EXPECT_EQ(line->sharedMaterial(), dashes->GetMAt());
    // The control is added to each line when the outline is shown; nothing in this test put one
    // there.
    EXPECT_EQ(line->gameObject()->GetComponents<OutLineThicknessControl>().size(), 1u);
  }
  // Shown again: still one thickness control per line.
  manager->Actiavte(1);
  // The second request hides the outline and waits again, so the whole showing step runs twice on
  // the same two lines.
  Advance(0.3f);
  for (bw::LineRenderer* line : lines)
    EXPECT_EQ(line->gameObject()->GetComponents<OutLineThicknessControl>().size(), 1u);
}

TEST_F(OutlinesTest, TheDashesScrollTogetherAndStartOverAtAHundred) {
  Frames(30, 0.1f);  // 3 s at 2 widths per second
  bw::Vec2 offset = dashes->GetMAt()->GetTextureOffset("_MainTex");
  EXPECT_NEAR(offset.x, 6.0f, 1e-3);
  EXPECT_FLOAT_EQ(offset.y, MaterialOutLine::kOffsetY);
  // One step adds 0.1 s x 2 = 0.2, giving 100.15. That value still reaches the material in this
  // frame, and only then does t go back to 0, so the next frame starts from zero.
  dashes->t = 99.95f;
  Frames(1, 0.1f);
  EXPECT_NEAR(dashes->GetMAt()->GetTextureOffset("_MainTex").x, 100.15f, 1e-3);
  EXPECT_FLOAT_EQ(dashes->t, 0);
}

TEST_F(OutlinesTest, ThicknessAndDashTilingFollowTheOutlineCamerasZoom) {
  bw::GameObject* o = MakeShown("Line");
  auto* line = o->AddComponent<bw::LineRenderer>();
  line->SetSharedMaterial(dashes->GetMAt());
  auto* control = o->AddComponent<OutLineThicknessControl>();
  // The control found the line renderer on its own object when it was added; the test never fills
  // the list.
  ASSERT_EQ(control->LRs.size(), 1u);
  struct Case {
    float size, width, tiling;
  };
  // Both values run linearly from size 0 to 15 and stay put beyond that. Size 3 is a fifth of the
  // way: width 0.01 + 0.04 / 5 = 0.018, tiling 2.5 - 1.75 / 5 = 2.15. Size 30 gives the same as
  // 15.
  for (Case c : {Case{7.5f, 0.03f, 1.625f}, Case{15, 0.05f, 0.75f}, Case{30, 0.05f, 0.75f},
                 Case{0, 0.01f, 2.5f}, Case{3, 0.018f, 2.15f}}) {
    control->ApplyForSize(c.size);
    EXPECT_NEAR(line->startWidth, c.width, 1e-5) << c.size;
    EXPECT_NEAR(line->endWidth, c.width, 1e-5) << c.size;
    EXPECT_NEAR(dashes->GetMAt()->GetTextureScale("_MainTex").x, c.tiling, 1e-5) << c.size;
  }
  // Each frame the outline camera's size is taken.
  bw::GameObject* camObj = MakeShown("OutLineCamera");
  auto* outlineCamera = camObj->AddComponent<bw::Camera>();
  outlineCamera->orthographicSize = 7.5f;
  auto* cams = Make("Cams")->AddComponent<CameraStates_Manager>();
  cams->OutLineCamera = outlineCamera;
  Show(cams->gameObject());
  // The last direct call left the width at 0.018 for size 3, so 0.03 can only come from the frame
  // reading the camera's size of 7.5.
  Frames(1);
  EXPECT_NEAR(line->startWidth, 0.03f, 1e-5);
}

TEST_F(OutlinesTest, ACircleOfFourSegments) {
  bw::GameObject* o = MakeShown("Circle");
  auto* line = o->AddComponent<bw::LineRenderer>();
  // Set to the opposite of what is expected below, to show that the circle itself switches the
  // line to local points.
  line->useWorldSpace = true;
  auto* circle = o->AddComponent<Circular_OutLine>();
  circle->segments = 4;
  circle->Rad = 1;
  circle->LineWidth = 0.02f;
  Frames(1);
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_FLOAT_EQ(line->startWidth, 0.02f);
  // Four segments need five points, because the last one repeats the first to close the ring.
  ASSERT_EQ(line->positionCount(), 5);
  // The points start at the top and go clockwise in steps of 360 / 4 = 90 degrees, at radius 1.
  const bw::Vec3 expected[] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(line->positions[static_cast<size_t>(i)].x, expected[i].x, 1e-5) << i;
    EXPECT_NEAR(line->positions[static_cast<size_t>(i)].y, expected[i].y, 1e-5) << i;
    EXPECT_NEAR(line->positions[static_cast<size_t>(i)].z, 0, 1e-5) << i;
  }
  // With no segments the old points must go too, closing point included, so the line ends up with
  // none.
  circle->segments = 0;
  Frames(1);
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace game::test
