// The character choice: "LastPlayerSkin" walks the characters and wraps, and survives a restart;
// applying a character sets her dark-tone flag, puts on her items and her own skin tone, and picks
// the eye set of her tone (none while the eyes are closed); the tone the player picked dresses
// every character; indices outside the lists apply nothing. The full-body figure takes the sprites
// of the face's tone with crossed hands. Every marked brow wears the applied character's brow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "game/character/CharacterSelection.h"
#include "game/character/CharacterSettings.h"
#include "game/character/EyebrowSelector.h"
#include "game/character/FullBodyChar_ToneChanger.h"
#include "game/common/LevelRun.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"

namespace game::test {
namespace {

// A level reduced to what the selection needs: it stores a tone and counts refreshes. Tests write
// the tone field directly to play the player's pick; the remaining overrides exist only because a
// concrete LevelRun needs them.
class ToneLevel : public LevelRun {
 public:
  int tone = 0;
  // Nothing resets this, so a check of it covers every refresh since the level was made, including
  // any during set-up.
  int foundationRefreshes = 0;
  void NextTask() override {}
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
  int BaseCharacterIndex() const override { return tone; }
  void SetBaseCharacterIndex(int t) override { tone = t; }
  void Update_FoundationSelectionButtons() override { ++foundationRefreshes; }
};

class CharacterSelectionTest : public CharacterTestBase {
 protected:
  CharacterSelectionTest() {
    // Four tones and three hairs are enough for every index the characters below use. Each eye set
    // has one item, so ShownItems gives "0" for a set that is on and an empty string for one that
    // is off.
    skinTones = AddHolder(CharacterItems::Skin_NoMakeUp, "SkinTones", 4);
    hairs = AddHolder(CharacterItems::Hairs, "Hairs", 3);
    lightEyes = AddHolder(CharacterItems::BeforeAfter_Eyes_LR_LightTone, "LightEyes", 1);
    darkEyes = AddHolder(CharacterItems::BeforeAfter_Eyes_LR_DarkTone, "DarkEyes", 1);
    // The character wakes once its four holders are listed and before any character can be
    // applied, since applying one needs the slots to be found.
    Wake();
    level = MakeShown("Level")->AddComponent<ToneLevel>();
    refs->CurrentLevel = level;
    BuildSelection();
  }

  // Mia (tone 0, hair 0), Amara (dark, tone 3, hair 1), Sofia (tone 1, hair 2).
  void BuildSelection() {
    // The parent object stays hidden until Show(o) at the end, so the selection wakes with its
    // tones and its character list complete. Tones 0 to 3 exist, and 2 and 3 of them count as
    // dark.
    bw::GameObject* o = Make("Characters");
    selection = o->AddComponent<CharacterSelection>();
    selection->DarkTones = {2, 3};
    selection->ToneCount = 4;
    struct Who {
      const char* name;
      bool dark;
      int tone, hair;
    };
    // List index, tone and hair differ on purpose: Amara is index 1 with tone 3, Sofia index 2
    // with tone 1. Code that mixed up index and tone would put on a visibly wrong skin.
    for (Who who : {Who{"Mia", false, 0, 0}, Who{"Amara", true, 3, 1}, Who{"Sofia", false, 1, 2}}) {
      auto* c = MakeShown(who.name, o)->AddComponent<CharInitial_Settings>();
      c->CustomerName = who.name;
      c->IsDarkTone = who.dark;
      c->BaseCharacter_Index = who.tone;
      c->Settings_Struct = {{CharacterItems::Skin_NoMakeUp, who.tone}, {CharacterItems::Hairs, who.hair}};
      selection->collection.emplace_back(c);
    }
    Show(o);
  }

  // Builds a new world over the same data and asset folders, so only what reached the disk carries
  // over. It sets refs, charObj, character and selection anew; skinTones, hairs, lightEyes,
  // darkEyes and level still point into the old world and must not be used afterwards.
  void Restart() {
    world.reset();
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    world = std::make_unique<bw::World>(options);
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    charObj = Make("Character");
    character = charObj->AddComponent<Character>();
    refs->_Character = character;
    BuildSelection();
  }

  CharacterItems_InfoHolder *skinTones{}, *hairs{}, *lightEyes{}, *darkEyes{};
  ToneLevel* level{};
  CharacterSelection* selection{};
};

TEST_F(CharacterSelectionTest, TheNextCharacterWalksTheListWrapsAndSurvivesARestart) {
  std::string seen;
  // The index is read before each step. With three characters the reads give 0, 1, 2 and again 0,
  // and the fourth step then leaves 1, which is Amara.
  for (int i = 0; i < 4; ++i) {
    seen += std::to_string(selection->GetSkinPref());
    selection->onlevelcomplete();
  }
  EXPECT_EQ(seen, "0120");
  EXPECT_EQ(selection->GetSkinPref(), 1);
  EXPECT_EQ(selection->getCurrentCustomerName(), "Amara");
  Restart();
  EXPECT_EQ(selection->GetSkinPref(), 1) << "the next character is kept on disk";
  EXPECT_EQ(selection->getCurrentCustomerName(), "Amara");
}

TEST_F(CharacterSelectionTest, ACharacterComesWithHerItemsHerToneAndTheEyesOfHerTone) {
  selection->ActiveCharacterTheme(1);
  EXPECT_TRUE(character->DarkColorTone);
  EXPECT_EQ(ShownItems(*skinTones), "3");
  EXPECT_EQ(ShownItems(*hairs), "1");
  EXPECT_EQ(ShownItems(*darkEyes), "0");
  EXPECT_EQ(ShownItems(*lightEyes), "");
  EXPECT_EQ(level->foundationRefreshes, 1) << "the foundation choice follows the new tone";

  // Going from a dark character to a light one checks the way back. The eye sets are two separate
  // holders, each with its own last selection, so putting on the light eyes does not by itself
  // take off the dark ones.
  selection->ActiveCharacterTheme(2);
  EXPECT_FALSE(character->DarkColorTone);
  EXPECT_EQ(ShownItems(*skinTones), "1");
  EXPECT_EQ(ShownItems(*hairs), "2");
  EXPECT_EQ(ShownItems(*lightEyes), "0");
  EXPECT_EQ(ShownItems(*darkEyes), "");
}

TEST_F(CharacterSelectionTest, WithTheEyesClosedNeitherEyeSetShows) {
  // Sofia's light eyes are put on first, so the empty light set at the end shows that applying a
  // character with closed eyes also hides a set that was already visible.
  selection->ActiveCharacterTheme(2);
  ReferenceManager::eyesState_Static = EyesState::Close;
  selection->ActiveCharacterTheme(1);
  EXPECT_EQ(ShownItems(*darkEyes), "");
  EXPECT_EQ(ShownItems(*lightEyes), "");
}

TEST_F(CharacterSelectionTest, ThePickedToneDressesEveryCharacterAndSetsTheDarkFlag) {
  // The level's tone counts only once this mark is set. The tests without it leave the level at
  // tone 0 and still see each character in her own tone.
  CharacterSelection::MarkToneChosen(*world);
  level->tone = 2;
  selection->ActiveCharacterTheme(0);  // Mia is light-skinned by herself
  EXPECT_EQ(ShownItems(*skinTones), "2");
  EXPECT_TRUE(character->DarkColorTone) << "tone 2 takes the dark foundation shades";
  EXPECT_EQ(ShownItems(*darkEyes), "0");
  EXPECT_EQ(character->BaseCharacter_Index, 2);
  // Tone 1 is not among DarkTones, so the flag goes off although Amara is marked dark herself.
  // Only the tone is overridden; her hair stays her own.
  level->tone = 1;
  selection->ActiveCharacterTheme(1);  // Amara in the light tone the player chose
  EXPECT_EQ(ShownItems(*skinTones), "1");
  EXPECT_FALSE(character->DarkColorTone);
  EXPECT_EQ(ShownItems(*hairs), "1");
  Restart();
  EXPECT_TRUE(selection->ToneChosen()) << "the choice is kept on disk";
}

// Each character wears her own brows on every marked brow sprite (both brows, the right one flipped
// in content); a character past the brow list wears the authored brows, never the previous one's.
TEST_F(CharacterSelectionTest, EveryMarkedBrowWearsTheAppliedCharactersBrow) {
  // Two brows for three characters, so Sofia, at index 2, lies past the end of the list.
  selection->EyeBrows = {bw::SpriteAsset{"art/brow_mia.svg"}, bw::SpriteAsset{"art/brow_amara.svg"}};
  std::vector<bw::SpriteRenderer*> brows;
  for (const char* name : {"Brow_Left", "Brow_Right"}) {
    bw::GameObject* o = MakeShown(name, charObj);
    auto* sprite = o->AddComponent<bw::SpriteRenderer>();
    // The authored path is in place before the selector is added, because the selector must be
    // able to give it back for a character who has no brow.
    sprite->sprite.path = "art/brow_authored.svg";
    o->AddComponent<EyebrowSelector>();
    brows.push_back(sprite);
  }
  bw::GameObject* unmarked = MakeShown("Zone_Brow", charObj);
  auto* zone = unmarked->AddComponent<bw::SpriteRenderer>();
  zone->sprite.path = "art/zone_brow.svg";
  struct Step {
    int character;
    const char* brow;
  };
  // Character 2 follows directly on 0, so a selector that simply left the sprite alone would still
  // show Mia's brow. The last step checks that a listed brow is taken again after the fallback.
  for (Step step : {Step{1, "art/brow_amara.svg"}, Step{0, "art/brow_mia.svg"}, Step{2, "art/brow_authored.svg"},
                    Step{1, "art/brow_amara.svg"}}) {
    SCOPED_TRACE(step.character);
    selection->ActiveCharacterTheme(step.character);
    // For Sofia the selection itself holds no brow, so its path is empty; the authored picture
    // comes from each selector, not from here.
    EXPECT_EQ(selection->currEyebrow.path, step.character < 2 ? step.brow : "");
    for (bw::SpriteRenderer* brow : brows) EXPECT_EQ(brow->sprite.path, step.brow) << brow->gameObject()->name();
    EXPECT_EQ(zone->sprite.path, "art/zone_brow.svg") << "an unmarked sprite is left alone";
  }
  // A brow shown later (a hidden brow object) takes the current character's when it appears.
  bw::GameObject* late = Make("Brow_Late", charObj);
  auto* lateSprite = late->AddComponent<bw::SpriteRenderer>();
  lateSprite->sprite.path = "art/brow_authored.svg";
  late->AddComponent<EyebrowSelector>();
  // Amara was applied last in the loop, and no character is applied after this, so the brow has to
  // fetch her picture by itself on waking.
  Show(late);
  EXPECT_EQ(lateSprite->sprite.path, "art/brow_amara.svg");
}

TEST_F(CharacterSelectionTest, IndicesOutsideTheListsApplyNothing) {
  // Sofia is put on first so that there is something to lose. Index 3 is one past the list and -1
  // one before it, and both must leave her hair on.
  selection->ActiveCharacterTheme(2);
  selection->ActiveCharacterTheme(3);
  selection->ActiveCharacterTheme(-1);
  EXPECT_EQ(ShownItems(*hairs), "2");
  CharacterSelection::MarkToneChosen(*world);
  // ToneCount is 4, so 7 is outside the range even though the player's pick is marked. Amara falls
  // back to her own tone 3 and to her own dark flag.
  level->tone = 7;
  selection->ActiveCharacterTheme(1);
  EXPECT_EQ(ShownItems(*skinTones), "3") << "an unknown tone leaves her own";
  EXPECT_TRUE(character->DarkColorTone);
  // A stored next-character index past the list (a shorter list after an update) names nobody.
  world->preferences()->SetInt("LastPlayerSkin", 9);
  EXPECT_EQ(selection->CurrentCharacter(), nullptr);
  EXPECT_EQ(selection->getCurrentCustomerName(), "");
  // Plain wrapping, (9 + 1) % 3, would give 1. The expected 0 means that an index past the list
  // starts again at the first character.
  selection->onlevelcomplete();
  EXPECT_EQ(selection->GetSkinPref(), 0);
}

class FullBodyToneTest : public CharacterTestBase {};

TEST_F(FullBodyToneTest, TheFigureTakesItsTonesSpritesWithCrossedHands) {
  bw::GameObject* figure = MakeShown("FullBody");
  auto* tone = figure->AddComponent<FullBodyChar_ToneChanger>();
  auto renderer = [&](const char* name) { return MakeShown(name, figure)->AddComponent<bw::SpriteRenderer>(); };
  tone->Body = renderer("Body");
  tone->L_Arm = renderer("LArm");
  tone->R_Arm = renderer("RArm");
  tone->L_Hand = renderer("LHand");
  tone->R_Hand = renderer("RHand");
  bw::GameObject* light = MakeShown("Light", figure);
  bw::GameObject* dark = MakeShown("Dark", figure);
  // Each parent gets one child per tone, so child i goes with tone i of its list.
  for (bw::GameObject* parent : {light, dark})
    for (int i = 0; i < 2; ++i) MakeShown(parent->name() + std::to_string(i), parent)->AddComponent<CharItem_Info>();
  tone->Light_parent = light;
  tone->Dark_parent = dark;
  // Builds one tone whose paths spell out where they belong: "d1" gives "d1body", "d1larm" and so
  // on. The parts must stay in the field order body, left arm, right arm, left hand, right hand.
  auto tones = [](const std::string& k) {
    return FullBody_CharTones{{k + "body"}, {k + "larm"}, {k + "rarm"}, {k + "lhand"}, {k + "rhand"}};
  };
  tone->Light_Tones = {tones("l0"), tones("l1")};
  tone->Dark_Tones = {tones("d0"), tones("d1")};

  // Index 1 with the dark flag selects "d1". Had the figure used Primer_Active_Index, which is 0,
  // the paths would start with "d0".
  character->BaseCharacter_Index = 1;
  character->Primer_Active_Index = 0;  // the foundation shade is no skin tone
  character->DarkColorTone = true;
  tone->InitializeFullBody_ColorTone();
  EXPECT_EQ(tone->Body->sprite.path, "d1body");
  EXPECT_EQ(tone->L_Arm->sprite.path, "d1larm");
  // Only the hands are crossed: the left hand takes the right-hand sprite and the right hand the
  // left one, while the left arm keeps its own side.
  EXPECT_EQ(tone->L_Hand->sprite.path, "d1rhand");
  EXPECT_EQ(tone->R_Hand->sprite.path, "d1lhand");
  EXPECT_TRUE(dark->child(1)->activeSelf());
  EXPECT_FALSE(dark->child(0)->activeSelf());
  EXPECT_FALSE(light->child(1)->activeSelf());

  // Each list holds two tones, so 5 is out of range. The call still hides the child shown before,
  // so the state afterwards is a mix: no child visible, but the sprites of the previous tone.
  tone->SetFullBody_BasedOnColorTone(5, false);
  EXPECT_FALSE(dark->child(1)->activeSelf()) << "everything hides first";
  EXPECT_EQ(tone->Body->sprite.path, "d1body") << "an unknown tone sets no sprites";
}

}  // namespace
}  // namespace game::test
