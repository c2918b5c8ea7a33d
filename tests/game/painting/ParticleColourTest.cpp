// The character's colour choices reach the paint driver's particles through
// Character::OnPaintParticleColour: only the driver that the service locator names takes them, a
// driver that never woke included; without a locator nothing changes.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/character/Character.h"
#include "game/painting/PaintFromScript.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace game::test {
namespace {

// Checks which particle systems take on a colour when the character's colour changes. Each test
// builds one or two paint drivers, names one of them in the locator or none, and calls the
// character; the colour then reaches the named driver's powder or glitter systems. The locator is
// looked up when a colour is sent, so tests may name a driver after everything else is built.
class ParticleColourTest : public GameSceneTest {
 protected:
  ParticleColourTest() {
    refsObj = MakeShown("Refs");
    refs = refsObj->AddComponent<ReferenceManager>();
    character = MakeShown("Character")->AddComponent<Character>();
  }
  struct Driver {
    PaintFromScript* paint;
    bw::ParticleSystem* powder;
    bw::ParticleSystem* glitter;
  };
  // A driver with one powder and one glitter system; `awake` puts it on a shown object.
  Driver MakeDriver(const std::string& name, bool awake) {
    // Make leaves the object hidden, so its components never wake; MakeShown builds one that does.
    bw::GameObject* o = awake ? MakeShown(name) : Make(name);
    Driver d{o->AddComponent<PaintFromScript>(), nullptr, nullptr};
    bw::GameObject* powder = MakeShown(name + "Powder", o);
    bw::GameObject* glitter = MakeShown(name + "Glitter", o);
    // The powder system sits on a child of the listed object, while the glitter system sits on the
    // listed object itself, so both places are covered.
    d.powder = MakeShown("Puff", powder)->AddComponent<bw::ParticleSystem>();
    d.glitter = glitter->AddComponent<bw::ParticleSystem>();
    d.paint->AllparticelsData = {{ParticelsType::Powder, powder}, {ParticelsType::Glitter, glitter}};
    return d;
  }
  bw::GameObject* refsObj{};
  ReferenceManager* refs{};
  Character* character{};
};

TEST_F(ParticleColourTest, OnlyTheLocatorsDriverTakesTheColours) {
  Driver named = MakeDriver("Named", true);
  Driver other = MakeDriver("Other", true);
  refs->_PaintFromScript = named.paint;
  character->UpdateColor({0.8f, 0.2f, 0.4f, 0.5f});
  // The alpha of 0.5 is not carried over: particles take the chosen colour at full opacity.
  EXPECT_EQ(named.powder->startColor, (bw::Color{0.8f, 0.2f, 0.4f, 1}));
  // A plain colour goes to the powder only; glitter changes through the gradient call below.
  EXPECT_EQ(named.glitter->startColor, bw::Color::White());
  EXPECT_EQ(other.powder->startColor, bw::Color::White()) << "a driver the locator does not name";

  auto* lips = MakeShown("Lips")->AddComponent<bw::SpriteRenderer>();
  ColorGradient g;
  g.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 0.5f}, 1}};
  character->GradientUpdate(lips->material(), g);
  // Compared with the character's own answer and not a fixed colour, so the check holds whichever
  // of the two keys was picked.
  EXPECT_EQ(named.glitter->startColor, character->GlitterParticleColor()) << "the key picked for the glitter";
  EXPECT_EQ(other.glitter->startColor, bw::Color::White());
}

TEST_F(ParticleColourTest, ADriverThatNeverWokeStillTakesThem) {
  Driver asleep = MakeDriver("Asleep", false);
  // Guards the premise: if the object were active, the test would pass without proving anything
  // about a sleeping driver.
  ASSERT_FALSE(asleep.paint->gameObject()->activeInHierarchy());
  refs->_PaintFromScript = asleep.paint;
  character->UpdateColor({0, 1, 0, 1});
  EXPECT_EQ(asleep.powder->startColor, (bw::Color{0, 1, 0, 1}));
}

TEST_F(ParticleColourTest, WithoutALocatorOrADriverNothingChanges) {
  Driver d = MakeDriver("Paint", true);
  character->UpdateColor({0, 0, 1, 1});  // the locator names no driver
  EXPECT_EQ(d.powder->startColor, bw::Color::White());
  // The driver is named now, so in the second half only the missing locator can keep the colour
  // away.
  refs->_PaintFromScript = d.paint;
  world->Destroy(refsObj);
  // The step lets the destruction take effect, so that Instance is null before the next colour is
  // sent. From here on refs points at a destroyed object and must not be used.
  Frames(1);
  ASSERT_EQ(ReferenceManager::Instance, nullptr);
  character->UpdateColor({0, 0, 1, 1});
  EXPECT_EQ(d.powder->startColor, bw::Color::White());
}

}  // namespace
}  // namespace game::test
