// A tool held in the left hand is the right-handed drawing mirrored about the tool's origin:
// sprites flipped, the tip and the pressed pictures at their mirrored places; holding it in the
// same hand again changes nothing, and the right hand gets back exactly what was authored.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/painting/ToolHand.h"
#include "platform/render/SpriteRenderer.h"

namespace game::test {
namespace {

class ToolHandTest : public GameSceneTest {};

TEST_F(ToolHandTest, TheLeftHandMirrorsTheToolAboutItsOriginAndTheRightHandRestoresIt) {
  bw::GameObject* tool = MakeShown("Sponge");
  auto* body = tool->AddComponent<bw::SpriteRenderer>();
  bw::GameObject* tip = MakeShown("BrushPos", tool);
  tip->SetLocalPosition({-0.6f, 0.6f, 0});
  bw::GameObject* pressed = MakeShown("Pressed", tool);
  pressed->SetLocalPosition({0.2f, -0.1f, 0});
  pressed->SetLocalRotation(15);
  auto* pressedPicture = pressed->AddComponent<bw::SpriteRenderer>();
  pressedPicture->flipX = true;  // authored flipped: mirroring flips it back
  bw::GameObject* sparkle = MakeShown("Sparkle", pressed);
  sparkle->SetLocalPosition({0.05f, 0, 0});

  ToolHand& hand = ToolHand::Of(*tool);
  EXPECT_EQ(&ToolHand::Of(*tool), &hand) << "one per tool";
  EXPECT_FALSE(hand.LeftHand());

  for (int twice = 0; twice < 2; ++twice) {
    hand.Hold(true);
    EXPECT_TRUE(body->flipX);
    EXPECT_FALSE(pressedPicture->flipX);
    EXPECT_FLOAT_EQ(tip->localPosition().x, 0.6f);
    EXPECT_FLOAT_EQ(tip->localPosition().y, 0.6f);
    EXPECT_FLOAT_EQ(pressed->localPosition().x, -0.2f);
    EXPECT_FLOAT_EQ(pressed->localRotation(), -15);
    EXPECT_FLOAT_EQ(sparkle->localPosition().x, -0.05f) << "nested objects mirror with their parent";
    // Where it counts, in the world: the tip sits mirrored through the tool's origin.
    EXPECT_NEAR(tip->position().x - tool->position().x, 0.6f, 1e-5f);
  }
  hand.Hold(false);
  EXPECT_FALSE(body->flipX);
  EXPECT_TRUE(pressedPicture->flipX);
  EXPECT_FLOAT_EQ(tip->localPosition().x, -0.6f);
  EXPECT_FLOAT_EQ(pressed->localRotation(), 15);
  EXPECT_FLOAT_EQ(sparkle->localPosition().x, 0.05f);
}

}  // namespace
}  // namespace game::test
