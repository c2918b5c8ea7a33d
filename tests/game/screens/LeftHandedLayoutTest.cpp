// The left-handed layout: the mirror of a control's place (a table of placements), the gameplay
// screen's controls following the setting whenever it changes, and the setting kept in the
// preferences for the next run.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/screens/LeftHandedLayout.h"
#include "game/settings/LeftHanded.h"
#include "game/settings/LeftHandedSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game::test {
namespace {

// Checks the mirror first on bare rects, then the layout component as the setting changes, while
// its screen is hidden, and after a restart. Mirroring is its own inverse, so a layout that
// mirrored on every notice would undo itself; the tests therefore set the same value twice and
// change it while the screen is hidden. MakeScreen provides one control in each bottom corner, and
// its pointers belong to the world that was current when it ran.
struct LeftHandedMirrorCase {
  const char* what;
  bw::Vec2 anchorMin, anchorMax, pivot, position;
  bw::Vec2 mirroredMin, mirroredMax, mirroredPivot, mirroredPosition;
};

TEST(LeftHandedMirrorTest, AControlMovesToTheMirroredPlaceAndBackExactly) {
  const LeftHandedMirrorCase cases[] = {
      {"Next, bottom right", {1, 0}, {1, 0}, {1, 0}, {-48, 318}, {0, 0}, {0, 0}, {0, 0}, {48, 318}},
      {"Previous, bottom left", {0, 0}, {0, 0}, {0, 0}, {48, 318}, {1, 0}, {1, 0}, {1, 0}, {-48, 318}},
      {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}},
      {"off-centre anchors", {0.1f, 0.2f}, {0.3f, 0.4f}, {0.25f, 0.5f}, {7, -3}, {0.7f, 0.2f}, {0.9f, 0.4f}, {0.75f, 0.5f}, {-7, -3}},
  };
  for (const LeftHandedMirrorCase& c : cases) {
    bw::RectTransform rect;
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    LeftHandedLayout::MirrorHorizontally(rect);
    // Subtracting from 1 rounds in floating point, so anchors and pivot are compared with a
    // tolerance; a change of sign is exact, and y is untouched.
    EXPECT_NEAR(rect.anchorMin.x, c.mirroredMin.x, 1e-6f) << c.what;
    EXPECT_NEAR(rect.anchorMax.x, c.mirroredMax.x, 1e-6f) << c.what;
    EXPECT_EQ(rect.anchorMin.y, c.mirroredMin.y) << c.what;
    EXPECT_NEAR(rect.pivot.x, c.mirroredPivot.x, 1e-6f) << c.what;
    EXPECT_EQ(rect.pivot.y, c.mirroredPivot.y) << c.what;
    EXPECT_EQ(rect.anchoredPosition.x, c.mirroredPosition.x) << c.what;
    EXPECT_EQ(rect.anchoredPosition.y, c.mirroredPosition.y) << c.what;
    LeftHandedLayout::MirrorHorizontally(rect);
    EXPECT_NEAR(rect.anchorMin.x, c.anchorMin.x, 1e-6f) << c.what << " and back";
    EXPECT_NEAR(rect.pivot.x, c.pivot.x, 1e-6f) << c.what << " and back";
    EXPECT_EQ(rect.anchoredPosition.x, c.position.x) << c.what << " and back";
  }
}

class LeftHandedLayoutTest : public GameSceneTest {
 protected:
  // The gameplay screen's Next (bottom right) and Previous (bottom left), hidden until shown.
  void MakeScreen() {
    screen = Make("GamePlay");
    screen->AddComponent<bw::RectTransform>();
    next = MakeShown("NextButton", screen)->AddComponent<bw::RectTransform>();
    // Anchors and pivot share one corner, so an offset of -48 places the control 48 units in from
    // the right edge.
    next->anchorMin = next->anchorMax = next->pivot = {1, 0};
    next->anchoredPosition = {-48, 318};
    previous = MakeShown("PreviousButton", screen)->AddComponent<bw::RectTransform>();
    previous->anchorMin = previous->anchorMax = previous->pivot = {0, 0};
    previous->anchoredPosition = {48, 318};
    layout = screen->AddComponent<LeftHandedLayout>();
    // Filled while the screen is still hidden, so the controls are known when the layout is first
    // shown.
    layout->Controls = {bw::Ref<bw::RectTransform>(next), bw::Ref<bw::RectTransform>(previous)};
  }
  // Anchor and offset are tested together, so a control that is only half mirrored is on neither
  // side.
  bool NextOnTheLeft() const { return next->anchorMin.x == 0 && next->anchoredPosition.x == 48; }
  bool NextOnTheRight() const { return next->anchorMin.x == 1 && next->anchoredPosition.x == -48; }

  bw::GameObject* screen{};
  bw::RectTransform* next{};
  bw::RectTransform* previous{};
  LeftHandedLayout* layout{};
};

TEST_F(LeftHandedLayoutTest, TheControlsFollowTheSettingWhenShownAndWhenItChanges) {
  MakeScreen();
  Show(screen);
  EXPECT_FALSE(lefthand::IsOn()) << "right-handed unless turned on";
  EXPECT_TRUE(NextOnTheRight());

  // No frame runs between the change and the checks: a visible layout follows within the call.
  lefthand::Set(true);
  EXPECT_TRUE(NextOnTheLeft());
  EXPECT_EQ(previous->anchorMin.x, 1);
  EXPECT_EQ(previous->anchoredPosition.x, -48);
  lefthand::Set(true);  // told twice: still one mirror, not two
  EXPECT_TRUE(NextOnTheLeft());

  screen->SetActive(false);
  lefthand::Set(false);  // changed while hidden: applied when shown again
  // The setting is already off while the controls still hold their mirrored places, so the next
  // showing has to take one mirror away.
  EXPECT_TRUE(NextOnTheLeft());
  Show(screen);
  EXPECT_TRUE(NextOnTheRight());
  EXPECT_EQ(previous->anchoredPosition.x, 48);
}

TEST_F(LeftHandedLayoutTest, TheSettingsSwitchStoresTheSettingForTheNextRun) {
  bw::GameObject* row = Make("LeftHanded");
  auto* sw = row->AddComponent<LeftHandedSwitch>();
  sw->On = MakeShown("On", row);
  sw->Off = MakeShown("Off", row);
  sw->Switch = MakeShown("Switch", row)->AddComponent<bw::Button>();
  Show(row);
  EXPECT_FALSE(sw->On->activeSelf());
  EXPECT_TRUE(sw->Off->activeSelf());
  // Pressing the button, rather than calling the setting, also checks that the switch listens to
  // it.
  ASSERT_TRUE(sw->Switch->ScriptPress());
  EXPECT_TRUE(sw->On->activeSelf());
  EXPECT_TRUE(lefthand::IsOn());

  // The next run: a new world over the same data folder starts left-handed.
  world.reset();
  bw::WorldOptions options;
  // The data folder is what carries the setting across; row and sw died with the old world and
  // must not be used below.
  options.dataDir = data.path();
  options.assetsDir = assets.path();
  world = std::make_unique<bw::World>(options);
  EXPECT_TRUE(lefthand::IsOn());
  // The fixture's pointers are filled again from the new world, and no Set call is made in this
  // run.
  MakeScreen();
  Show(screen);
  EXPECT_TRUE(NextOnTheLeft());
}

}  // namespace
}  // namespace game::test
