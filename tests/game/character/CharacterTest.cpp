// The character's colour targets (tint, gradient keys, glitter), the ownership of the material
// copies they make, the skin's eye states, and the makeup mask items.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "game/character/CharItem_MakeUpMasks.h"
#include "game/painting/PaintFromScript.h"
#include "game/tasks/Task_Masking.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"

namespace game::test {
namespace {

class CharacterTest : public CharacterTestBase {
 protected:
  // Makes a renderer and notes it in targets only. The character does not know it until a test
  // passes the list to SetNewColorDependentSprites, which the test without targets relies on.
  bw::SpriteRenderer* Target(const std::string& name) {
    auto* r = MakeShown(name, charObj)->AddComponent<bw::SpriteRenderer>();
    targets.emplace_back(r);
    return r;
  }
  std::vector<bw::Ref<bw::SpriteRenderer>> targets;

  // Outline requests of the mask items are recorded in `asked` (as an outline manager takes them).
  void RecordOutlineRequests() {
    // The callback is static and captures this fixture, so it must not outlive the test that set
    // it.
    MaskItemOutlines::Actiavte = [this](int outline) { asked.push_back(outline); };
  }
  // Clears the callback even for tests that never set it. Left in place, the next outline request
  // in the same process would call into a destroyed fixture.
  ~CharacterTest() override { MaskItemOutlines::Actiavte = nullptr; }
  // A task of the level that paints item `id` of `slot`.
  Task_Masking* PaintingTask(CharacterItems slot, int id) {
    // The task is only described here. It looks up its item when Initializetask runs, so the
    // holder for the slot has to exist by then, not before this call.
    bw::GameObject* level = MakeShown("Level");
    auto* task = MakeShown("Task", level)->AddComponent<Task_Masking>();
    task->ItemToMask = slot;
    task->ID = id;
    return task;
  }
  std::vector<int> asked;
};

TEST_F(CharacterTest, UpdateColorTintsEveryTargetFullyOpaqueAndColoursThePowder) {
  auto* paint = MakeShown("Paint")->AddComponent<PaintFromScript>();
  bw::GameObject* powder = MakeShown("Powder");
  // The powder's particle system sits on a child of the listed object, so the colour has to be
  // passed down to it. The glitter has its system on the object itself and comes first in the
  // list, so taking the first entry would colour the wrong one.
  auto* powderPs = MakeShown("Puff", powder)->AddComponent<bw::ParticleSystem>();
  bw::GameObject* glitter = MakeShown("Glitter");
  auto* glitterPs = glitter->AddComponent<bw::ParticleSystem>();
  paint->AllparticelsData = {{ParticelsType::Glitter, glitter}, {ParticelsType::Powder, powder}};
  refs->_PaintFromScript = paint;
  Wake();
  auto* a = Target("A");
  auto* b = Target("B");
  character->SetNewColorDependentSprites(targets);
  // The given alpha of 0.5 must not reach the targets or the powder; all are expected with alpha
  // 1.
  character->UpdateColor({0.8f, 0.2f, 0.4f, 0.5f});
  EXPECT_EQ(a->color, (bw::Color{0.8f, 0.2f, 0.4f, 1}));
  EXPECT_EQ(b->color, (bw::Color{0.8f, 0.2f, 0.4f, 1}));
  EXPECT_EQ(powderPs->startColor, (bw::Color{0.8f, 0.2f, 0.4f, 1}));
  EXPECT_EQ(glitterPs->startColor, bw::Color::White()) << "only the powder takes the colour";
}

TEST_F(CharacterTest, ColourOperationsWithoutTargetsDoNothing) {
  Wake();
  // The renderer exists below the character but is never handed over, so all three calls run on an
  // empty list. That it has no material of its own shows that not even a copy was made.
  auto* r = Target("A");
  character->UpdateColor({1, 0, 0, 1});
  character->UpdateGradient({{{bw::Color{1, 0, 0, 1}, 0}}, {}}, 45);
  character->UpdateGliterTexture(nullptr);
  EXPECT_EQ(r->color, bw::Color::White());
  EXPECT_FALSE(r->hasOwnMaterial());
}

TEST_F(CharacterTest, GradientKeysBecomeIndexedMaterialParameters) {
  Wake();
  auto* r = Target("Lips");
  character->SetNewColorDependentSprites(targets);
  ColorGradient g;
  // Three colour keys against two alpha keys, so the two counts cannot be confused. The absent
  // _Color3 and _Alpha2 show that nothing is written past the last key.
  g.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1}};
  g.alphaKeys = {{1, 0}, {0.25f, 1}};
  character->UpdateGradient(g, 30);
  const bw::Material& m = r->material();
  for (int j = 0; j < 3; ++j) {
    // The fallback values, a clear colour and -1, match none of the keys, so a missing parameter
    // fails the check instead of passing by chance.
    EXPECT_EQ(m.GetColor("_Color" + std::to_string(j), bw::Color::Clear()), g.colorKeys[j].color) << j;
    EXPECT_FLOAT_EQ(m.GetFloat("_ColorTime" + std::to_string(j), -1), g.colorKeys[j].time) << j;
  }
  EXPECT_FALSE(m.HasProperty("_Color3"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Alpha1", -1), 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat("_AlphaTime1", -1), 1);
  EXPECT_FALSE(m.HasProperty("_Alpha2"));
  EXPECT_EQ(m.GetInt("_Colors"), 3);
  EXPECT_EQ(m.GetInt("_Alphas"), 2);
  EXPECT_FLOAT_EQ(m.GetFloat("_Angle"), 30);
  // The particle colour is one of the key colours. Which one is left open, so the check accepts
  // any of the three.
  bw::Color glitter = character->GlitterParticleColor();
  EXPECT_TRUE(glitter == g.colorKeys[0].color || glitter == g.colorKeys[1].color || glitter == g.colorKeys[2].color);
}

TEST_F(CharacterTest, MaterialCopiesBelongToTheirRendererAndGoWithIt) {
  Wake();
  auto* r = Target("Lips");
  auto shared = r->sharedMaterial();
  character->SetNewColorDependentSprites(targets);
  ColorGradient g{{{{1, 0, 0, 1}, 0}}, {{1, 0}}};
  character->UpdateGradient(g, 0);
  // A weak pointer is needed here: a shared one would itself keep the copy alive, and expired()
  // could never become true.
  std::weak_ptr<bw::Material> firstCopy = r->sharedMaterial();
  ASSERT_NE(firstCopy.lock(), shared) << "the renderer got its own copy";
  character->UpdateGradient(g, 10);
  character->UpdateGliterTexture(nullptr);
  EXPECT_EQ(firstCopy.lock(), r->sharedMaterial()) << "later changes reuse the same copy";
  EXPECT_FALSE(shared->HasProperty("_Angle")) << "the shared material is untouched";

  r->SetSharedMaterial(std::make_shared<bw::Material>());
  EXPECT_TRUE(firstCopy.expired()) << "replacing the material frees the copy";

  // The renderer now holds a foreign material, so the gradient has to make a second copy, which
  // gives the scene unload something to free.
  character->UpdateGradient(g, 20);
  std::weak_ptr<bw::Material> secondCopy = r->sharedMaterial();
  // The renderer belongs to the scene, so r is not used after this call; only the weak pointer is
  // looked at.
  world->UnloadSceneObjects();
  EXPECT_TRUE(secondCopy.expired()) << "unloading the scene frees every copy";
}

TEST_F(CharacterTest, GlitterTilingFollowsTheTextureSize) {
  Wake();
  auto* r = Target("Lips");
  character->SetNewColorDependentSprites(targets);
  auto tex = bw::Texture::Create(4, 4).value();
  // The same 4 by 4 texture is used both times, so the tiling comes from this flag and not from
  // the measured size: 1.5 when it is set, 10 when it is not.
  character->IstextureBig = true;
  character->UpdateGliterTexture(tex);
  EXPECT_EQ(r->material().GetTexture("_GlitterTex"), tex);
  EXPECT_EQ(r->material().GetTextureScale("_GlitterTex"), (bw::Vec2{1.5f, 1.5f}));
  character->IstextureBig = false;
  character->UpdateGliterTexture(tex);
  EXPECT_EQ(r->material().GetTextureScale("_GlitterTex"), (bw::Vec2{10, 10}));
}

TEST_F(CharacterTest, AfterNextClearsTheColourTargets) {
  Wake();
  Target("A");
  character->SetNewColorDependentSprites(targets);
  // With the list empty, later colour calls change nothing until new targets are set, so one
  // step's colour cannot land on the sprites of the step before.
  character->AfterNext();
  EXPECT_TRUE(character->Current_ColorChangeableSprite.empty());
}

TEST_F(CharacterTest, EyebrowCollidersAreShownOneAtATime) {
  bw::GameObject* left = MakeShown("BrowL", charObj);
  bw::GameObject* right = MakeShown("BrowR", charObj);
  bw::GameObject* dummy = Make("DummyBrows", charObj);
  character->EyeBrowCollider_L = left;
  character->EyeBrowCollider_R = right;
  character->DummyEyeBrows = dummy;
  Wake();
  // Both colliders start shown, so each call has to hide one side as well as show the other. True
  // selects the left side, false the right.
  character->ActiavteEyeBrowCollider(true);
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  character->ActiavteEyeBrowCollider(false);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
  character->ActivateEyeBrows();
  EXPECT_TRUE(dummy->activeSelf());
  character->DeactiveEyeBrows();
  EXPECT_FALSE(dummy->activeSelf());
}

// One eye state and what the animator must look like after it. Blinking and None play no state and
// differ only in what happens to the Blinking parameter.
struct EyeCase {
  EyesState state;
  const char* playedState;  // "" : none played
  bool blinking;
};

class SkinEyeStateTest : public CharacterTest, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(SkinEyeStateTest, TheSkinsAnimatorTakesTheEyeState) {
  bw::GameObject* skinObj = Make("Skin", charObj);
  auto* skin = skinObj->AddComponent<Skin>();
  auto* animator = skinObj->AddComponent<bw::Animator>();
  for (const char* name : {"Idle", "Open", "Close"}) {
    bw::AnimState state;
    state.name = name;
    animator->states.push_back(state);
  }
  animator->defaultState = "Idle";
  animator->parameters = {{"Blinking", false}};
  Wake();
  Frames(1);
  // The parameter starts so that a change is visible: true for Open and Close, which must clear
  // it, and false for Blinking, which must set it. For None it starts true and is expected to stay
  // true, so that state leaves it alone.
  animator->SetBool("Blinking", GetParam().state != EyesState::Blinking);
  skin->eyesState = GetParam().state;
  skin->Initilaize();
  EXPECT_TRUE(skinObj->activeSelf());
  EXPECT_EQ(skin->animator.get(), animator) << "the animator is found and cached";
  std::string played = GetParam().playedState;
  // An empty playedState is compared with Idle, the animator's default, because no other state may
  // have been entered.
  EXPECT_EQ(animator->currentState(), played.empty() ? std::string("Idle") : played);
  EXPECT_EQ(animator->GetBool("Blinking"), GetParam().blinking);
}

INSTANTIATE_TEST_SUITE_P(States, SkinEyeStateTest,
                         ::testing::Values(EyeCase{EyesState::Open, "Open", false}, EyeCase{EyesState::Close, "Close", false},
                                           EyeCase{EyesState::Blinking, "", true},
                                           EyeCase{EyesState::None, "", true}));

TEST_F(CharacterTest, ASkinWithoutAnAnimatorOnlyShowsItself) {
  bw::GameObject* skinObj = Make("Skin", charObj);
  auto* skin = skinObj->AddComponent<Skin>();
  Wake();
  // Close would play a state if there were an animator. Without one the skin must skip that part
  // and still show its object, which starts hidden.
  skin->eyesState = EyesState::Close;
  skin->Initilaize();
  EXPECT_TRUE(skinObj->activeSelf());
}

TEST_F(CharacterTest, MaskItemsTakeTheirDefaultVisibilityWhenTheyWake) {
  bw::GameObject* on = MakeShown("On", charObj);
  // The flag can be set after the component is added because the character is still hidden and
  // nothing below it has woken. On an awake character the item would wake inside AddComponent and
  // miss the value.
  on->AddComponent<CharItem_EyeMakeUp_MaskNoColor>()->EnableByDefulat = true;
  bw::GameObject* off = MakeShown("Off", charObj);
  off->AddComponent<CharItem_LipMakeUp>()->EnableByDefulat = false;
  Wake();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
}

// The order is the reverse of the test above: the character is awake and the item hidden, so its
// first waking happens while Initilaize shows it. Applying the default of false at that moment
// would hide the item again in the middle of being put on.
TEST_F(CharacterTest, AMaskItemFirstWokenByBeingShownStaysShown) {
  Wake();
  bw::GameObject* o = Make("Liner", charObj);
  auto* item = o->AddComponent<CharItem_EyeMakeUp_MaskNoColor>();
  item->EnableByDefulat = false;
  item->spriteRenderer = o->AddComponent<bw::SpriteRenderer>();
  item->HasColorOption = true;
  item->Initilaize();
  EXPECT_TRUE(o->activeSelf());
  ASSERT_EQ(character->Current_ColorChangeableSprite.size(), 1u);
  EXPECT_EQ(character->Current_ColorChangeableSprite[0].get(), item->spriteRenderer.get())
      << "a colour option makes the item's renderer the only colour target";
}

// The outlines a painting task's item asks for when the task starts, as the level starts it: the
// task finds its item through the character's slot and initialises it.
TEST_F(CharacterTest, MirroredEyeItemsAskForTheLeftOutline) {
  struct Case {
    const char* name;
    bool mirrored;
    int right, left;
    std::vector<int> expected;
  };
  // The value -10 marks an outline the item does not have. In the third case the item is mirrored
  // with right 1 and left -10, and asking for 1 would draw the outline around the wrong eye, so no
  // request is expected.
  const Case cases[] = {
      {"the first eye asks for its right outline", false, 1, 3, {1}},
      {"the mirrored eye asks for its left outline", true, 1, 3, {3}},
      {"a mirrored eye without a left outline asks for none, not the right one", true, 1, -10, {}},
      {"an eye without a right outline asks for none", false, -10, 3, {}},
  };
  auto* holder = AddHolder<CharacterItems_InfoHolder, CharItem_EyeMakeUp_MaskNoColor>(
      CharacterItems::EyeShadeMasks_L, "EyeShade_L", 1);
  auto* item = static_cast<CharItem_EyeMakeUp_MaskNoColor*>(holder->collection[0].get());
  Wake();
  RecordOutlineRequests();
  Task_Masking* task = PaintingTask(CharacterItems::EyeShadeMasks_L, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one item and one task, so the record is emptied and the three outline fields
    // are set again before each start.
    asked.clear();
    item->Is_Mirrored = c.mirrored;
    item->R_OutLineIndex = c.right;
    item->L_OutLineIndex = c.left;
    task->Initializetask();
    EXPECT_EQ(task->spriteRenderer.get(), item->spriteRenderer.get()) << "the task paints the item";
    EXPECT_EQ(asked, c.expected);
  }
}

TEST_F(CharacterTest, LipItemsAskForTheirOneOutlineAndAMissingManagerIsLogged) {
  auto* holder =
      AddHolder<CharacterItems_InfoHolder, CharItem_LipMakeUp>(CharacterItems::LipGlause, "Lips", 1);
  // Lip items have a single outline index, with no left and right to choose between, so the task
  // must ask for exactly this one.
  static_cast<CharItem_LipMakeUp*>(holder->collection[0].get())->OutLineIndex = 2;
  Wake();
  RecordOutlineRequests();
  Task_Masking* task = PaintingTask(CharacterItems::LipGlause, 0);
  task->Initializetask();
  EXPECT_EQ(asked, std::vector<int>{2});
  // Without an outline manager in the level the request shows nothing, and says so.
  MaskItemOutlines::Actiavte = nullptr;
  // Emptying the log first makes sure the message comes from the second start of the task and not
  // from anything earlier.
  bw::Log::ClearLines();
  task->Initializetask();
  EXPECT_TRUE(bw::Log::Contains("no outline manager"));
}

}  // namespace
}  // namespace game::test
