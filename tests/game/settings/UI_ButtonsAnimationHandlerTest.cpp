// The button press animation, on its own object and through a proxy, and the click sound.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/UI_ButtonsAnimationHandler.h"
#include "game/settings/UI_ButtonsAnimationHandler_Proxy.h"
#include "game/settings/UI_PanelBase.h"
#include "platform/render/Animator.h"

namespace game::test {
namespace {

// Calls the pointer and click methods of the press components directly and reads the outcome from
// object scale, animator state and a counter. Buttons with an animator are built hidden, fitted
// with their components and then passed to Show, because the checks after Show expect the animator
// to have been found by then. AddAnimator supplies the named states that the click checks look up.
// The sound seam outlives a single test, so the fixture resets it.
bw::Animator* AddAnimator(bw::GameObject* o) {
  auto* a = o->AddComponent<bw::Animator>();
  for (const char* n : {"Idle", "OnClickDown", "OnClickUp"}) {
    bw::AnimState s;
    s.name = n;
    a->states.push_back(s);
  }
  // Turned off here, so that finding it on after Show proves that start-up enabled it.
  a->SetEnabled(false);
  return a;
}

class ButtonsAnimationTest : public GameSceneTest {
 protected:
  // The click test's handler refers to a counter local to its body, so it must not stay set once
  // that test is over.
  ~ButtonsAnimationTest() override { seams::SetButtonSoundHandler(nullptr); }
};

TEST_F(ButtonsAnimationTest, PressScalesTheButtonAndHoldsItsAnimator) {
  bw::GameObject* button = Make("Button");
  bw::Animator* animator = AddAnimator(button);
  auto* handler = button->AddComponent<UI_ButtonsAnimationHandler>();
  Show(button);
  EXPECT_EQ(handler->animator.get(), animator);  // found on its object
  EXPECT_TRUE(animator->enabled());
  handler->OnPointerDown({});
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(button->localScale(), (bw::Vec3{0.9f, 0.9f, 0.9f}));
  handler->OnPointerUp({});
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(button->localScale(), (bw::Vec3{1, 1, 1}));
}

TEST_F(ButtonsAnimationTest, TheProxyAnimatesAndScalesAnotherObject) {
  bw::GameObject* button = Make("Button");
  bw::GameObject* art = MakeShown("Art", button);
  bw::Animator* animator = AddAnimator(art);
  auto* proxy = button->AddComponent<UI_ButtonsAnimationHandler_Proxy>();
  // Assigned before Show, as the animator has to come from this object; the button itself has
  // none.
  proxy->ProxyObj = art;
  Show(button);
  EXPECT_EQ(proxy->animator.get(), animator);
  proxy->OnPointerDown({});
  EXPECT_EQ(art->localScale().x, 0.9f);
  // The object taking the press keeps its size and only the art shrinks.
  EXPECT_EQ(button->localScale().x, 1);
  proxy->OnClickDown();
  EXPECT_EQ(animator->currentState(), "OnClickDown");
  proxy->OnPointerUp({});
  EXPECT_EQ(art->localScale().x, 1);
}

TEST_F(ButtonsAnimationTest, ClickUpPlaysItsStateAndTheSoundOnlyWhenAsked) {
  int sounds = 0;
  seams::SetButtonSoundHandler([&] { ++sounds; });
  bw::GameObject* button = Make("Button");
  bw::Animator* animator = AddAnimator(button);
  auto* handler = button->AddComponent<UI_ButtonsAnimationHandler>();
  Show(button);
  handler->OnClickUp();
  EXPECT_EQ(animator->currentState(), "OnClickUp");
  // playButtonSound has not been touched yet, so this also pins its default as off.
  EXPECT_EQ(sounds, 0);
  handler->playButtonSound = true;
  handler->OnClickUp();
  EXPECT_EQ(sounds, 1);
  // Without an animator the press still scales and nothing fails.
  bw::GameObject* plain = MakeShown("Plain");
  auto* bare = plain->AddComponent<UI_ButtonsAnimationHandler>();
  bare->OnPointerDown({});
  bare->OnClickDown();
  EXPECT_EQ(plain->localScale().x, 0.9f);
}

TEST_F(ButtonsAnimationTest, APanelBaseShowsAndHidesItsObject) {
  bw::GameObject* o = MakeShown("Panel");
  auto* panel = o->AddComponent<UI_PanelBase>();
  panel->Deactivate();
  EXPECT_FALSE(o->activeSelf());
  panel->Activate();
  EXPECT_TRUE(o->activeSelf());
  // Called by name, the method must report success and hide the panel just as the direct call did.
  EXPECT_TRUE(panel->InvokeMethod("Deactivate"));
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace game::test
