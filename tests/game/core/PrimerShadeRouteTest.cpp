// A foundation shade chosen in the menu reaches the scene's primer spots.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/character/Character.h"
#include "game/core/GameWorld.h"
#include "game/menus/ItemButtons.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "platform/render/SpriteRenderer.h"

namespace game::test {
namespace {

class PrimerShadeRoute : public GameSceneTest {};

TEST_F(PrimerShadeRoute, AChosenShadeColoursTheDabsOfTheScenesSpots) {
  game::SetUpGameWorld(*world);
  game::SetUpGameWorld(*world);  // a second world set-up adds no second route
  auto* refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
  auto* character = MakeShown("Character")->AddComponent<Character>();
  refs->_Character = character;
  // No spots manager on the character: the shade changes nothing and breaks nothing.
  Founation_ColorTone_Button::OnPrimerTone.Raise(CharacterItems::Skin_WithMakeUP, 1);
  EXPECT_EQ(character->Primer_Active_Index, 0);

  auto* spots = MakeShown("Spots", character->gameObject())->AddComponent<PrimerSpots_ActivationManager>();
  spots->SpriteRenders.emplace_back(
      MakeShown("Dab", spots->gameObject())->AddComponent<bw::SpriteRenderer>());
  for (const char* colour : {"#101010", "#202020", "#303030"}) {
    auto* shade = MakeShown(colour)->AddComponent<bw::SpriteRenderer>();
    shade->sprite.path = "art/primer/dab.svg";
    ASSERT_TRUE(bw::Color::FromHex(colour, shade->color));
    spots->lightSpots.emplace_back(shade);
  }
  character->_PrimerApplymanager = spots;
  int listeners = static_cast<int>(Founation_ColorTone_Button::OnPrimerTone.Count());
  Founation_ColorTone_Button::OnPrimerTone.Raise(CharacterItems::Skin_WithMakeUP, 2);
  EXPECT_EQ(character->Primer_Active_Index, 2);
  EXPECT_EQ(spots->SpriteRenders[0]->color, spots->lightSpots[2]->color);
  EXPECT_EQ(static_cast<int>(Founation_ColorTone_Button::OnPrimerTone.Count()), listeners);
}

}  // namespace
}  // namespace game::test
