// The foundation dabs and the spreading layer, on a character built in code.
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/common/LevelRun.h"
#include "game/painting/OutLineManager_Local.h"
#include "game/painting/PrimerMasking_Manager.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/painting/Primer_Interactable.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace game::test {
namespace {

// A level that only counts its NextTask calls.
class CountingLevel : public LevelRun {
  BW_COMPONENT(CountingLevel, LevelRun)
 public:
  // Lets a test tell one level advance from several: a finished set of dabs must raise it by
  // exactly one.
  int next = 0;
  void NextTask() override { ++next; }
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
};

// Builds a character with four tappable spots and five shades per tone, with the spots manager
// hidden until a test starts it. A tap goes from the spot to the manager, which shows the dab,
// offers the next spot and after the last one calls NextTask on the locator's current level.
// Spots, dabs, outlines and taps are parallel lists, so the same index must mean the same spot in
// all of them.
class PrimerSpotsTest : public GameSceneTest {
 protected:
  static constexpr int kSpots = 4;
  static constexpr int kShades = 5;

  PrimerSpotsTest() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    level = MakeShown("Level")->AddComponent<CountingLevel>();
    refs->CurrentLevel = level;
    charObj = MakeShown("Character");
    character = charObj->AddComponent<Character>();
    refs->_Character = character;

    // Kept hidden while its lists are filled, because enabling the manager resets the spots in
    // them.
    bw::GameObject* m = Make("PrimerSpots", charObj);
    spots = m->AddComponent<PrimerSpots_ActivationManager>();
    for (int i = 0; i < kSpots; ++i) {
      bw::GameObject* spot = MakeShown("Spot" + std::to_string(i), m);
      spot->AddComponent<bw::CircleCollider2D>();
      auto* tap = spot->AddComponent<Primer_Interactable>();
      // A child that marks a spot as still to be tapped; an accepted tap hides it.
      tap->ExtraObj = MakeShown("Marker", spot);
      taps.push_back(tap);
      spots->ActiveSpots.emplace_back(spot);
      // Spots, dabs and outlines all start shown, so a "0000" in a test shows that the manager hid
      // them.
      spots->SpriteRenders.emplace_back(
          MakeShown("Dab" + std::to_string(i), m)->AddComponent<bw::SpriteRenderer>());
      spots->OutLines.emplace_back(MakeShown("Outline" + std::to_string(i), m));
    }
    for (int s = 0; s < kShades; ++s) {
      spots->lightSpots.emplace_back(Shade("light", s));
      spots->DarkSpots.emplace_back(Shade("dark", s));
    }
    character->_PrimerApplymanager = spots;
  }

  // Makes a shade that can be recognised on a dab: the path tells the tone and the red channel the
  // number, so shade 3 has red 0.3.
  bw::SpriteRenderer* Shade(const std::string& tone, int s) {
    auto* r = MakeShown(tone + std::to_string(s))->AddComponent<bw::SpriteRenderer>();
    r->sprite.path = "art/primer/dab_" + tone + ".svg";
    r->color = bw::Color{0.1f * static_cast<float>(s), 0.5f, 0.5f, 1};
    return r;
  }

  // "1100": which spots (or dabs, outlines) are shown.
  template <class T>
  static std::string Pattern(const std::vector<bw::Ref<T>>& list) {
    std::string out;
    for (const auto& e : list) {
      // An empty reference leaves this null and counts as '0'. The branch is chosen at compile
      // time because a list of objects has no component to ask for its object.
      bw::GameObject* o = nullptr;
      if constexpr (std::is_same_v<T, bw::GameObject>)
        o = e.get();
      else
        o = e ? e->gameObject() : nullptr;
      out += o && o->activeSelf() ? '1' : '0';
    }
    return out;
  }
  // Reads the collider's own switch, which stays meaningful while the spot's object is hidden.
  bool ColliderOn(int i) const {
    return spots->ActiveSpots[static_cast<size_t>(i)]->GetComponent<bw::CircleCollider2D>()->enabled();
  }
  // Counts log lines that name the beige shade. A test must first put "Foundation_Beige" into the
  // locator's applied item, or the count stays 0.
  int ShadeEvents() const {
    int n = 0;
    for (const std::string& line : AnalyticsLines())
      if (line.find("Foundation_Beige") != std::string::npos) ++n;
    return n;
  }
  static std::vector<std::string> AnalyticsLines() {
    // Events wait in the dispatcher's queue, so a pass has to run before the log is read or the
    // latest ones would be missing.
    ThreadDispatcher::RunPass();
    return AnalyticsLog::Lines();
  }

  ReferenceManager* refs{};
  CountingLevel* level{};
  bw::GameObject* charObj{};
  Character* character{};
  PrimerSpots_ActivationManager* spots{};
  std::vector<Primer_Interactable*> taps;
};

TEST_F(PrimerSpotsTest, ResetHidesSpotsAndDabsWithCollidersOn) {
  Show(spots->gameObject());  // enabling resets
  EXPECT_EQ(Pattern(spots->ActiveSpots), "0000");
  EXPECT_EQ(Pattern(spots->SpriteRenders), "0000");
  for (int i = 0; i < kSpots; ++i) EXPECT_TRUE(ColliderOn(i));
  EXPECT_EQ(spots->Currenttask, 0);
}

TEST_F(PrimerSpotsTest, SpotsTappedInOrderShowDabsOneByOneThenTheLevelMovesOn) {
  refs->appliedItemInfoo = {"Foundation_Beige"};
  // Starting shows the manager's own object as well as the first spot and its outline; the test
  // never calls Show.
  spots->Initilaize();
  EXPECT_TRUE(spots->gameObject()->activeSelf());
  EXPECT_EQ(spots->TotalTask_Count, kSpots);
  EXPECT_EQ(Pattern(spots->ActiveSpots), "1000");
  EXPECT_EQ(Pattern(spots->OutLines), "1000");

  // Spots already dabbed stay shown and the next one joins them, so the spots are always one ahead
  // of the dabs. After the second tap the spots read "1110" and the dabs "1100".
  const char* spotsAfter[] = {"1100", "1110", "1111"};
  const char* dabsAfter[] = {"1000", "1100", "1110"};
  // Stops before the last spot, because the last tap offers no further spot and ends the task
  // instead.
  for (int i = 0; i < kSpots - 1; ++i) {
    taps[static_cast<size_t>(i)]->Action();
    EXPECT_EQ(Pattern(spots->ActiveSpots), spotsAfter[i]) << "tap " << i;
    EXPECT_EQ(Pattern(spots->SpriteRenders), dabsAfter[i]) << "tap " << i;
    EXPECT_EQ(spots->Currenttask, i + 1);
    EXPECT_EQ(spots->OutLines[static_cast<size_t>(i + 1)]->activeSelf(), true);
    EXPECT_FALSE(ColliderOn(i)) << "a dabbed spot cannot be tapped again";
    EXPECT_FALSE(taps[static_cast<size_t>(i)]->ExtraObj->activeSelf());
    EXPECT_EQ(level->next, 0);
  }
  // Three dabs are down and nothing has been sent yet, so the event found below belongs to the
  // last tap.
  EXPECT_EQ(ShadeEvents(), 0);
  taps[kSpots - 1]->Action();
  EXPECT_EQ(Pattern(spots->SpriteRenders), "1111");
  EXPECT_EQ(Pattern(spots->OutLines), "0000");
  EXPECT_EQ(level->next, 1);
  EXPECT_GT(ShadeEvents(), 0) << "the shade event is sent with the last dab";
}

TEST_F(PrimerSpotsTest, TapsOutOfOrderOrRepeatedCountNothing) {
  refs->appliedItemInfoo = {"Foundation_Beige"};
  spots->Initilaize();
  // Spots not yet offered (a direct call, as a stray collider would make) and the first spot twice.
  taps[2]->Action();
  // The task still waits for spot 0, so both calls are refused and leave the dab, the counter, the
  // collider and the marker as they were.
  taps[3]->Action();
  EXPECT_EQ(Pattern(spots->SpriteRenders), "0000");
  EXPECT_EQ(spots->Currenttask, 0);
  EXPECT_TRUE(ColliderOn(2));
  EXPECT_TRUE(taps[2]->ExtraObj->activeSelf());
  taps[0]->Action();
  // The first tap switched the collider off, but a direct call does not pass through it. The
  // repeat must therefore be refused by the order check too, or the counter would reach 2.
  taps[0]->Action();
  EXPECT_EQ(Pattern(spots->SpriteRenders), "1000");
  EXPECT_EQ(spots->Currenttask, 1);
  // After the last dab nothing counts any more: one NextTask, one shade event.
  for (int i = 1; i < kSpots; ++i) taps[static_cast<size_t>(i)]->Action();
  // The number is kept and compared later, since one shade event may account for more than one log
  // line.
  int events = ShadeEvents();
  EXPECT_GT(events, 0);
  for (auto* tap : taps) tap->Action();
  // Called directly as well, because progress past the last spot must not advance the level a
  // second time.
  spots->UpdateProgress();
  EXPECT_EQ(level->next, 1);
  EXPECT_EQ(ShadeEvents(), events);
}

TEST_F(PrimerSpotsTest, TheChosenShadeAndToneDecideTheDabs) {
  struct Case {
    bool dark;
    int shade;
    const char* sprite;
  };
  // The last case matters for the check after the loop: it leaves the dark tone with shade 0 as
  // the look to keep.
  for (Case c : {Case{false, 3, "art/primer/dab_light.svg"}, Case{true, 3, "art/primer/dab_dark.svg"},
                 Case{true, 0, "art/primer/dab_dark.svg"}}) {
    character->DarkColorTone = c.dark;
    spots->Initilaize();
    // The item passed is the light one in the dark cases too, yet they get dark dabs: the tone
    // comes from the character's DarkColorTone, and only the number from the call.
    spots->UpdatePrimerTone(CharacterItems::PrimerSpots_Light, c.shade);
    EXPECT_EQ(character->Primer_Active_Index, c.shade);
    for (const auto& dab : spots->SpriteRenders) {
      EXPECT_EQ(dab->sprite.path, c.sprite);
      EXPECT_FLOAT_EQ(dab->color.r, 0.1f * static_cast<float>(c.shade));
    }
  }
  // A shade the tone does not have keeps the last look and index.
  spots->UpdatePrimerTone(CharacterItems::None, kShades);
  EXPECT_EQ(character->Primer_Active_Index, 0);
  EXPECT_EQ(spots->SpriteRenders[0]->sprite.path, "art/primer/dab_dark.svg");
}

TEST_F(PrimerSpotsTest, StartingAgainBeginsWithShadeZeroAndARestartResetsEverySpot) {
  spots->Initilaize();
  spots->UpdatePrimerTone(CharacterItems::None, 2);
  // Shade 2 was chosen just before, so the 0 below comes from this second start and not from a
  // fresh character.
  spots->Initilaize();
  EXPECT_EQ(character->Primer_Active_Index, 0) << "the dabs start with shade 0";
  taps[0]->Action();
  taps[1]->Action();
  // Two spots are dabbed by now, with colliders off and the counter at 2; all of that has to be
  // undone.
  spots->PreInitialization();  // the level starts again
  EXPECT_EQ(Pattern(spots->ActiveSpots), "0000");
  EXPECT_EQ(Pattern(spots->SpriteRenders), "0000");
  for (int i = 0; i < kSpots; ++i) EXPECT_TRUE(ColliderOn(i));
  spots->Initilaize();
  // Accepted only if the counter went back to 0 as well; otherwise spot 0 would count as already
  // done.
  taps[0]->Action();
  EXPECT_EQ(Pattern(spots->SpriteRenders), "1000");
}

TEST_F(PrimerSpotsTest, ATapStartsTheSpotsTapAnimationOverAndAResetHoldsItOff) {
  bw::GameObject* spot = spots->ActiveSpots[0].get();
  auto* animator = spot->AddComponent<bw::Animator>();
  bw::AnimState tap;
  tap.name = "Tap";
  tap.length = 1;
  animator->states.push_back(tap);
  animator->defaultState = "Tap";
  // The second run begins with an animator that was enabled and half played by the first, so it
  // shows that the reset stops a used one too.
  for (int run = 0; run < 2; ++run) {
    Show(spots->gameObject());
    // Needed in the second run, where the object is already shown and Show alone would not enable
    // it again.
    spots->PreInitialization();
    EXPECT_FALSE(animator->enabled()) << "run " << run;
    spots->Initilaize();
    // Time passes between the start and the tap, so a position of 0 after the tap means the
    // animation began there and not earlier.
    Advance(0.5f);
    taps[0]->Action();
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsInState("Tap"));
    EXPECT_NEAR(animator->normalizedTime(), 0, 1e-6) << "run " << run << ": the animation starts over";
    Advance(0.5f);
    // Half of the one-second state has passed, so about 0.5 is expected; the low limit only proves
    // that it is playing.
    EXPECT_GT(animator->normalizedTime(), 0.3f);
  }
}

TEST_F(PrimerSpotsTest, OutlineIndexPastTheEndHidesThemAll) {
  spots->Initilaize();
  // Starting showed outline 0, so "0010" also proves that the previous outline is hidden.
  spots->ActivateOutLine(2);
  EXPECT_EQ(Pattern(spots->OutLines), "0010");
  spots->ActivateOutLine(PrimerSpots_ActivationManager::kHideAllOutlines);
  EXPECT_EQ(Pattern(spots->OutLines), "0000");
  // A number below the list is treated like one past its end: no outline is shown.
  spots->ActivateOutLine(-1);
  EXPECT_EQ(Pattern(spots->OutLines), "0000");
}

// ---- the spreading layer -----------------------------------------------------------------------

class PrimerMaskingTest : public PrimerSpotsTest {
 protected:
  // Adds the spreading layer to the same character, so the shade chosen on the spots is what the
  // layer later reads. Every mask and finished object starts shown, so a '-' in a pattern means
  // that the manager hid it.
  PrimerMaskingTest() {
    bw::GameObject* m = Make("PrimerMasking", charObj);
    masking = m->AddComponent<PrimerMasking_Manager>();
    masking->OutLineObj = MakeShown("FaceOutline", m);
    for (int s = 0; s < kShades; ++s) {
      masking->light_Skin.push_back(Layer(m, "Light", s));
      masking->Dark_Skin.push_back(Layer(m, "Dark", s));
    }
    for (int c = 0; c < 3; ++c)
      masking->MakeUp_Comple.emplace_back(MakeShown("Finished" + std::to_string(c), m));
    character->_PrimerMasking_Manager = masking;
  }
  PrimerMasking_Manager::PrimerMakingData Layer(bw::GameObject* parent, const std::string& tone, int s) {
    bw::GameObject* mask = MakeShown("Mask" + tone + std::to_string(s), parent);
    auto* info = mask->AddComponent<CharItem_Info>();
    // The renderer sits on the mask object and is also named by its item info; the manager's
    // spriteRenderer must end up as this one.
    info->spriteRenderer = mask->AddComponent<bw::SpriteRenderer>();
    PrimerMasking_Manager::PrimerMakingData d;
    d.MaskObj = mask;
    d.FinishedObj = MakeShown("Finish" + tone + std::to_string(s), parent);
    return d;
  }
  // Which layers of a list are shown: "M" mask, "F" finished, "-" neither.
  static std::string Layers(const std::vector<PrimerMasking_Manager::PrimerMakingData>& list) {
    std::string out;
    // The mask is looked at first, so an 'F' says both that the finished object is shown and that
    // the mask is hidden.
    for (const auto& d : list) out += d.MaskObj->activeSelf() ? 'M' : d.FinishedObj->activeSelf() ? 'F' : '-';
    return out;
  }
  PrimerMasking_Manager* masking{};
};

TEST_F(PrimerMaskingTest, TheChosenShadeOfTheCharactersToneIsSpreadThenFinished) {
  character->DarkColorTone = true;
  spots->Initilaize();
  // Must come after Initilaize, which sets the shade back to 0.
  spots->UpdatePrimerTone(CharacterItems::None, 3);  // shade 3 before the first tap
  for (auto* tap : taps) tap->Action();
  masking->Initilaize();
  // The shade travels through the character's Primer_Active_Index: the spots write 3 there and the
  // layer picks entry 3 of the dark list.
  EXPECT_EQ(masking->lastPrimerUsedIndex, 3);
  EXPECT_EQ(Layers(masking->Dark_Skin), "---M-");
  EXPECT_EQ(Layers(masking->light_Skin), "-----");
  EXPECT_EQ(masking->spriteRenderer.get(), masking->Dark_Skin[3].MaskObj->GetComponent<bw::SpriteRenderer>());
  EXPECT_TRUE(masking->OutLineObj->activeSelf());
  // The dabs stay visible while the player spreads them; only finishing takes them away.
  for (const auto& dab : spots->SpriteRenders) EXPECT_TRUE(dab->gameObject()->activeSelf()) << "dabbed";
  masking->FinishedAlltasks();
  EXPECT_EQ(Layers(masking->Dark_Skin), "---F-");
  EXPECT_EQ(Layers(masking->light_Skin), "-----");
  EXPECT_FALSE(masking->OutLineObj->activeSelf());
  for (const auto& dab : spots->SpriteRenders)
    EXPECT_FALSE(dab->gameObject()->activeSelf()) << "spread into the foundation, no dab shows through it";
}

TEST_F(PrimerMaskingTest, LightToneAndAMissingShade) {
  // Set directly, without the spots stage, and with the tone left as the character starts, which
  // selects the light list.
  character->Primer_Active_Index = 1;
  masking->Initilaize();
  EXPECT_EQ(Layers(masking->light_Skin), "-M---");
  character->Primer_Active_Index = kShades;  // authoring that must not occur: nothing to paint
  masking->Initilaize();
  EXPECT_EQ(Layers(masking->light_Skin), "-----");
  // The first start had set the renderer of shade 1; it has to be cleared, or painting would go on
  // with a layer that is now hidden.
  EXPECT_FALSE(masking->spriteRenderer);
  // Finishing with no valid shade must show no finished layer, not even that of the shade used
  // before.
  masking->FinishedAlltasks();
  EXPECT_EQ(Layers(masking->light_Skin), "-----");
}

TEST_F(PrimerMaskingTest, FinishedLookPerCharacterAndHidingTheManager) {
  // Shows only the entry with this number: of the three finished looks, 1 gives "010".
  masking->Activate_MakeupFinishToon_2(1);
  std::string shown;
  for (const auto& o : masking->MakeUp_Comple) shown += o->activeSelf() ? '1' : '0';
  EXPECT_EQ(shown, "010");
  masking->Initilaize();
  // Hiding the manager clears the flags of its layers and finished looks themselves, so nothing
  // reappears by itself when it is shown again.
  masking->gameObject()->SetActive(false);
  EXPECT_EQ(Layers(masking->light_Skin), "-----");
  for (const auto& o : masking->MakeUp_Comple) EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace game::test
