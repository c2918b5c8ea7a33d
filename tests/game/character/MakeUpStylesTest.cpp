// The authored looks: the painting order built from LevelFlow (reordered, repeated, empty, with a
// bad index), Activate by ID, the mirrored eye copies, and the eyebrow marker (its sprite from the
// character choice, no pulsing hint when it is the painting surface).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/Character.h"
#include "game/character/EyeMakeUpStyle.h"
#include "game/character/EyebrowSelector.h"
#include "game/character/LipMakeUpStyle.h"
#include "game/painting/HightingSprite.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/MaskSurfaceSetup.h"
#include "platform/render/SpriteRenderer.h"

namespace game::test {
namespace {

// Builds small looks by hand and checks what the style code makes of them. A look is one object
// carrying a style, which lists the layers, and an info, which holds LevelFlow; DefulatSetting
// turns the two into the info's collection, the order the tests then compare by name or pointer.
// Looks that have to be mirrored or rebuilt hang under one shared parent. The content test at the
// end leaves this fixture aside and runs the same calls on the shipped character template.
class MakeUpStylesTest : public GameSceneTest {
 protected:
  MakeUpStylesTest() { parent = MakeShown("Looks"); }
  // CurrentEyebrow is static and outlives the scene, so a lambda set by one test would still
  // choose the brow in the next.
  ~MakeUpStylesTest() override { EyebrowSelector::CurrentEyebrow = nullptr; }

  // An eye look of `count` layers with IDs `ids` (default 0 .. count - 1), shown.
  EyemakeUpStyle_Info* EyeLook(int count, std::vector<int> flow, std::vector<int> ids = {}) {
    bw::GameObject* root = MakeShown("EyeLook", parent);
    root->SetLocalPosition({0.5f, 0, 0});
    auto* style = root->AddComponent<EyemakeUpStyle>();
    auto* info = root->AddComponent<EyemakeUpStyle_Info>();
    info->_EyemakeUpStyle = style;
    info->LevelFlow = std::move(flow);
    for (int i = 0; i < count; ++i) {
      auto* item =
          MakeShown("Layer" + std::to_string(i), root)->AddComponent<CharItem_EyeMakeUp_MaskNoColor>();
      // A non-empty `ids` needs at least `count` entries, as the index is not checked. IDs may
      // repeat: {4, 7, 4} gives the first and third layer the same one.
      item->ID = ids.empty() ? i : ids[size_t(i)];
      style->collection.emplace_back(item);
    }
    // Hidden last, so that a test can tell whether DefulatSetting shows the look again.
    root->SetActive(false);
    return info;
  }
  // An empty reference becomes "-", so a stray null entry shows up as a wrong name in the failure
  // message instead of crashing the test.
  static std::vector<std::string> Names(const std::vector<bw::Ref<CharItem_EyeMakeUp_MaskNoColor>>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i ? i->gameObject()->name() : "-");
    return out;
  }

  bw::GameObject* parent{};
};

TEST_F(MakeUpStylesTest, LevelFlowGivesThePaintingOrder) {
  struct Case {
    const char* name;
    std::vector<int> flow;
    std::vector<std::string> order;
    bool logged;
  };
  // With three layers the valid indices are 0 to 2. In the last case 3 is just past the end and -1
  // below the start; both drop out and the rest keep their order, leaving Layer1, Layer0.
  const Case cases[] = {
      {"reordered and repeated", {2, 0, 0}, {"Layer2", "Layer0", "Layer0"}, false},
      {"empty", {}, {}, false},
      {"a bad index is left out", {1, 3, -1, 0}, {"Layer1", "Layer0"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EyemakeUpStyle_Info* info = EyeLook(3, c.flow);
    // If the order were appended to the old collection, this null entry would lead it as "-"; even
    // the empty flow would then fail.
    info->collection.emplace_back();  // a stale entry is replaced
    // Cleared after the look is built, so the check below sees only what DefulatSetting logs for
    // this case.
    bw::Log::ClearLines();
    info->DefulatSetting();
    EXPECT_TRUE(info->gameObject()->activeSelf()) << "the style's object is shown";
    EXPECT_EQ(Names(info->collection), c.order);
    EXPECT_EQ(bw::Log::Contains("is outside the style's 3 layers"), c.logged);
  }
}

TEST_F(MakeUpStylesTest, TheLipLookBuildsItsOrderTheSameWay) {
  bw::GameObject* root = MakeShown("LipLook", parent);
  auto* style = root->AddComponent<LipMakeUp_Style>();
  auto* info = root->AddComponent<LipmakeUpStyle_Info>();
  info->_LipMakeUp_Style = style;
  // The reverse of the layer order, so simply copying the style's collection would fail.
  info->LevelFlow = {1, 0};
  for (int i = 0; i < 2; ++i) {
    auto* item = MakeShown("Lip" + std::to_string(i), root)->AddComponent<CharItem_LipMakeUp>();
    item->ID = i;
    style->collection.emplace_back(item);
  }
  root->SetActive(false);
  info->DefulatSetting();
  EXPECT_TRUE(root->activeSelf());
  ASSERT_EQ(info->collection.size(), 2u);
  // Pointers are compared because the order must refer to the style's own items, not to copies of
  // them.
  EXPECT_EQ(info->collection[0].get(), style->collection[1].get());
  EXPECT_EQ(info->collection[1].get(), style->collection[0].get());

  // The flow asks for layer 0 but no style is set: the call has to come back with an empty
  // collection rather than follow the null reference.
  auto* orphan = MakeShown("NoStyle")->AddComponent<LipmakeUpStyle_Info>();
  orphan->LevelFlow = {0};
  orphan->DefulatSetting();
  EXPECT_TRUE(orphan->collection.empty());
}

TEST_F(MakeUpStylesTest, ActivateShowsEveryItemOfThatIdAndNoOther) {
  EyemakeUpStyle_Info* info = EyeLook(3, {0}, {4, 7, 4});
  Show(info->gameObject());
  EyemakeUpStyle* style = info->_EyemakeUpStyle.get();
  // The layers were made shown, yet must be hidden once the look is up; otherwise the checks below
  // could not credit Activate with showing them.
  for (const auto& item : style->collection) ASSERT_FALSE(item->gameObject()->activeSelf());
  // No layer has ID 9, so nothing may appear.
  style->Activate(9);
  for (const auto& item : style->collection) EXPECT_FALSE(item->gameObject()->activeSelf());
  style->Activate(4);
  EXPECT_TRUE(style->collection[0]->gameObject()->activeSelf());
  EXPECT_FALSE(style->collection[1]->gameObject()->activeSelf());
  EXPECT_TRUE(style->collection[2]->gameObject()->activeSelf());
}

TEST_F(MakeUpStylesTest, MirroredCopiesAreFlippedAndTheManagerListsThem) {
  EyemakeUpStyle_Info* info = EyeLook(2, {0, 1});
  // Kept before MirrorEye, which replaces the info's style reference with the copy.
  EyemakeUpStyle* original = info->_EyemakeUpStyle.get();
  info->MirrorEye();
  ASSERT_NE(info->_EyemakeUpStyle.get(), original);
  bw::GameObject* copy = info->_EyemakeUpStyle->gameObject();
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->localScale().x, -1);
  // Has to follow MirrorEye: the order is built from whichever style the info refers to at the
  // time of the call.
  info->DefulatSetting();
  ASSERT_EQ(info->collection.size(), 2u);
  EXPECT_TRUE(info->collection[0]->gameObject()->IsDescendantOf(copy)) << "the info now paints the copy";

  auto* manager = MakeShown("EyeMakeUp")->AddComponent<EyeMakeUp_Manager>();
  manager->Collection_EyeMakeUpStyle = {EyeLook(2, {1, 0})};
  // Unlike MirrorEye, this leaves entry 0 in place and appends a second info. The result is the
  // new entry's index: one look in the list, so the copy sits at 1. An index outside the list
  // gives -1 and adds nothing.
  EXPECT_EQ(manager->Mirror_Obj(0), 1);
  ASSERT_EQ(manager->Collection_EyeMakeUpStyle.size(), 2u);
  EyemakeUpStyle_Info* added = manager->Collection_EyeMakeUpStyle[1].get();
  ASSERT_NE(added, manager->Collection_EyeMakeUpStyle[0].get());
  EXPECT_EQ(added->_EyemakeUpStyle->gameObject()->localScale().x, -1);
  EXPECT_EQ(manager->Mirror_Obj(5), -1) << "no look 5";
  EXPECT_EQ(manager->Collection_EyeMakeUpStyle.size(), 2u);
}

TEST_F(MakeUpStylesTest, TheEyebrowMarkerTakesTheCharactersBrowAndGetsNoPulse) {
  bw::GameObject* brow = Make("Brow_Left");
  auto* sprite = brow->AddComponent<bw::SpriteRenderer>();
  sprite->sprite.path = "art/character/brow_left.svg";
  brow->AddComponent<EyebrowSelector>();
  EyebrowSelector::CurrentEyebrow = [] { return bw::SpriteAsset{"art/character/brow_thin_left.svg"}; };
  Show(brow);
  EXPECT_EQ(sprite->sprite.path, "art/character/brow_thin_left.svg");
  // Hidden and shown again so that the selector makes its choice anew. The renderer's path already
  // holds the thin brow, so the authored one can return only if the selector kept it.
  brow->SetActive(false);
  EyebrowSelector::CurrentEyebrow = [] { return bw::SpriteAsset{}; };
  Show(brow);
  EXPECT_EQ(sprite->sprite.path, "art/character/brow_left.svg")
      << "a character without a brow of her own wears the authored one, not the previous character's";

  // As the painting surface, the marked brow gets no pulsing hint; an unmarked zone does.
  bw::GameObject* paint = MakeShown("Painting");
  auto* surface = paint->AddComponent<MaskSurface>();
  auto* setup = paint->AddComponent<MaskSurfaceSetup>();
  setup->_MaskSurface = surface;
  auto* masks = paint->AddComponent<MaskManager>();
  masks->_MaskSurfaceSetup = setup;
  masks->_MaskSurface = surface;
  // No field ties the hint to the mask manager here; sharing the Painting object is their only
  // link.
  auto* hint = paint->AddComponent<HightingSprite>();
  masks->SetScratchAbleTexture(sprite, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_FALSE(hint->DoHighlight);
  // Same modes as before, but this sprite's object has no EyebrowSelector. The flag turning true
  // shows that the false above comes from the marker and not from a hint that never switches on.
  auto* zone = MakeShown("Zone_Lid")->AddComponent<bw::SpriteRenderer>();
  masks->SetScratchAbleTexture(zone, ScratchMode::Erase, ExtraScratchMode::None);
  EXPECT_TRUE(hint->DoHighlight);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The shipped looks on the character: at least ten eye looks and ten lip looks of three or four
// layers, each layer numbered in order, its art present, and the eye layers right of the face's
// middle (an inner corner sits beside the nose) so that the mirrored copy lands on the left eye.
TEST(MakeUpLooksContent, TheCharacterCarriesTenEyeAndTenLipLooksOfThreeToFourLayers) {
  // A plain TEST has no fixture to clear statics left by earlier tests.
  ResetGameStatics();
  const std::filesystem::path assets = std::filesystem::path(BW_SOURCE_DIR) / "assets";
  // Declared before the world so that it is destroyed after it, and the data directory exists for
  // as long as the world does.
  bw::test::TempDir data;
  bw::WorldOptions options;
  options.assetsDir = assets;
  options.dataDir = data.path();
  bw::World world(options);
  auto built = world.InstantiateTemplate("templates/character.json");
  ASSERT_TRUE(built.ok()) << built.message();
  auto* character = built.value()->GetComponent<Character>();
  ASSERT_NE(character, nullptr);
  ASSERT_TRUE(character->_EyeMakeUp_Manager);
  ASSERT_TRUE(character->_LipsMakeUp_Manager);

  // A failed ASSERT leaves only this lambda, so the loop goes on to check the remaining layers.
  auto expectArt = [&](const bw::SpriteRenderer* r) {
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(std::filesystem::exists(assets / r->sprite.path)) << r->sprite.path;
  };
  const auto& eyes = character->_EyeMakeUp_Manager->Collection_EyeMakeUpStyle;
  ASSERT_GE(eyes.size(), 10u);
  for (const auto& info : eyes) {
    ASSERT_TRUE(info);
    SCOPED_TRACE(info->gameObject()->name());
    // The sizes below count painting steps, so a layer repeated in LevelFlow counts each time.
    info->DefulatSetting();
    EXPECT_GE(info->collection.size(), 3u);
    EXPECT_LE(info->collection.size(), 4u);
    // Walks the style's own list, since ID equal to index need not hold in the painting order,
    // where {2, 0, 0} is allowed.
    for (size_t i = 0; i < info->_EyemakeUpStyle->collection.size(); ++i) {
      auto* layer = info->_EyemakeUpStyle->collection[i].get();
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(layer->ID, int(i));
      expectArt(layer->spriteRenderer.get());
      EXPECT_GT(layer->gameObject()->localPosition().x, 0.35f) << "drawn for the right eye";
    }
    // A scale of -1 flips about the look's own origin. At 0, a layer at 0.4 lands on -0.4; a look
    // at 0.5 would instead take it from 0.9 to 0.1.
    EXPECT_EQ(info->gameObject()->localPosition().x, 0) << "the look mirrors about the face's middle";
  }
  const auto& lips = character->_LipsMakeUp_Manager->Collection_LipsMakeUpStyle;
  ASSERT_GE(lips.size(), 10u);
  for (const auto& info : lips) {
    ASSERT_TRUE(info);
    SCOPED_TRACE(info->gameObject()->name());
    info->DefulatSetting();
    EXPECT_GE(info->collection.size(), 3u);
    EXPECT_LE(info->collection.size(), 4u);
    // Goes through the painting order, so a lip layer that LevelFlow leaves out is not examined
    // here.
    for (const auto& layer : info->collection) {
      ASSERT_TRUE(layer);
      expectArt(layer->spriteRenderer.get());
    }
  }
}

}  // namespace
}  // namespace game::test
