// Slot holders: the slot map, showing one item and hiding the last, the eye holder, items whose
// sprite is loaded first, the HairsNew rule, the settings routes and the authoring helpers.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "game/character/CharacterSettings.h"
#include "game/resources/ResourcesLoader.h"
#include "platform/scene/Json.h"
#include "platform/scene/SceneLoader.h"

namespace game::test {
namespace {

// Holders are added while the character object is still hidden, and Wake() comes last, so whatever
// runs on waking finds the slot list complete. A holder pushed to AllItems after Wake() would not
// have that guarantee.
class HolderTest : public CharacterTestBase {};

// Both Hairs holders are entries of AllItems, in the order they were added, so the lookup has to
// settle on the earlier one. Slots without an entry, None among them, give null, and callers have
// to check for that.
TEST_F(HolderTest, SlotMapFindsEachSlotsHolderAndNoneForAnUnknownSlot) {
  auto* hairs = AddHolder(CharacterItems::Hairs, "Hairs", 1);
  auto* shirts = AddHolder(CharacterItems::Shirts, "Shirts", 1);
  auto* second = AddHolder(CharacterItems::Hairs, "HairsAgain", 1);
  Wake();
  EXPECT_EQ(character->Get_CharItemHolder_Info(CharacterItems::Hairs), hairs) << "a repeated slot keeps its first holder";
  EXPECT_NE(character->Get_CharItemHolder_Info(CharacterItems::Hairs), second);
  EXPECT_EQ(character->Get_CharItemHolder_Info(CharacterItems::Shirts), shirts);
  EXPECT_EQ(character->Get_CharItemHolder_Info(CharacterItems::Glasses), nullptr);
  EXPECT_EQ(character->Get_CharItemHolder_Info(CharacterItems::None), nullptr);
}

// One run of calls on a holder of three items and the state it must end in. Valid indices are 0 to
// 2, so -1 and 3 are the nearest values outside the range on either side.
struct ShowCase {
  const char* name;
  std::vector<int> indices;  // shown one after the other
  std::string shown;         // items shown afterwards
  int lastSelected;          // -1: none
};

class ShowOnlyLastTest : public HolderTest, public ::testing::WithParamInterface<ShowCase> {};

// The whole run goes to one holder and only the end state is checked. For {0, 2}, item 0 is shown
// and remembered, then item 2 is shown, item 0 is hidden through LastSelected, and item 2 becomes
// the remembered one.
TEST_P(ShowOnlyLastTest, ShowsTheItemAndHidesTheOneShownBefore) {
  auto* holder = AddHolder(CharacterItems::Shirts, "Shirts", 3);
  Wake();
  for (int i : GetParam().indices) holder->ActiaveonlyByDisablingLastSelectedItem(i);
  EXPECT_EQ(ShownItems(*holder), GetParam().shown);
  int expected = GetParam().lastSelected;
  // The sign is tested first because -1 stands for no item and must not index the collection.
  EXPECT_EQ(holder->LastSelected.get(), expected < 0 ? nullptr : holder->collection[expected].get());
}

// The case same_twice fixes the order of hiding and showing: if the holder showed item 1 first and
// hid the last selection afterwards, both would be the same item and nothing would stay visible.
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, ShowOnlyLastTest,
                         ::testing::Values(ShowCase{"minus_one", {-1}, "", -1}, ShowCase{"past_the_end", {3}, "", -1},
                                           ShowCase{"first", {0}, "0", 0}, ShowCase{"then_another", {0, 2}, "2", 2},
                                           ShowCase{"same_twice", {1, 1}, "1", 1},
                                           ShowCase{"minus_one_keeps_the_last", {0, -1}, "0", 0},
                                           ShowCase{"out_of_range_keeps_the_last", {2, 5}, "2", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here -1 leaves item 1 on, while the same call on the eye holder in the next test hides
// everything. The two kinds of holder must not be swapped for each other without looking at their
// callers.
TEST_F(HolderTest, ActiaveItemOfTheBaseHolderShowsByPosition) {
  auto* holder = AddHolder(CharacterItems::Shirts, "Shirts", 3);
  Wake();
  holder->ActiaveItem(1);
  EXPECT_EQ(ShownItems(*holder), "1");
  holder->ActiaveItem(-1);
  EXPECT_EQ(ShownItems(*holder), "1") << "-1 changes nothing on the base holder";
}

TEST_F(HolderTest, EyeHolderShowsTheMatchingIdAndHidesTheRest) {
  auto* eyes = AddHolder<CharacterItems_EyeInfoHolder>(CharacterItems::BeforeAfter_Eyes_LR_LightTone, "Eyes", 3);
  // Item 0 is shown behind the holder's back, so no selection remembers it. It can only disappear
  // if ActiaveItem goes over all the items and not just over the one shown last.
  eyes->collection[0]->gameObject()->SetActive(true);
  Wake();
  eyes->ActiaveItem(2);
  EXPECT_EQ(ShownItems(*eyes), "2");
  EXPECT_EQ(eyes->LastSelected.get(), nullptr) << "the eye holder keeps no last selection";
  eyes->ActiaveItem(-1);
  EXPECT_EQ(ShownItems(*eyes), "") << "an ID no item has hides them all";
}

TEST_F(HolderTest, DicActiaveItemOnlyHides) {
  auto* holder = AddHolder(CharacterItems::Shirts, "Shirts", 2);
  Wake();
  holder->ActiaveItem(1);
  // The key is that of the item on show, so a method that showed its match would leave "1" here.
  // The result is empty, and the call with key 0 does not bring item 0 up either.
  holder->Dic_ActiaveItem(1);
  EXPECT_EQ(ShownItems(*holder), "");
  holder->Dic_ActiaveItem(0);
  EXPECT_EQ(ShownItems(*holder), "");
  // No item has the key 7, so the call must pass without touching an item. The lookups after it
  // check that 7 still finds null and that key 0 still finds its item.
  holder->Dic_ActiaveItem(7);
  EXPECT_EQ(holder->Get_CharItem(7), nullptr);
  EXPECT_EQ(holder->Get_CharItem(0), holder->collection[0].get());
}

// The rule works on the object of the Hairs holder, not on the items inside it, which is why the
// checks read the holder's own active state. Index -1 puts on no newer hair, so it has to leave
// the old slot visible; hiding it would leave the character with no hair at all.
TEST_F(HolderTest, ShowingANewerHairStyleHidesTheHairSlot) {
  auto* hairs = AddHolder(CharacterItems::Hairs, "Hairs", 1);
  auto* newer = AddHolder(CharacterItems::HairsNew, "HairsNew", 2);
  Wake();
  newer->ActiaveItem(-1);
  EXPECT_TRUE(hairs->gameObject()->activeSelf());
  newer->ActiaveItem(1);
  EXPECT_FALSE(hairs->gameObject()->activeSelf());
}

TEST_F(HolderTest, LensHolderShowsAndHidesItsOutline) {
  auto* lenses = AddHolder<CharacterItems_InfoHolder_Lenses>(CharacterItems::EyeLense_R, "Lens", 1);
  // The outline starts hidden, so the first check can pass only if Activate_OutLine shows it.
  bw::GameObject* outline = Make("Outline", charObj);
  lenses->OutLineObj = outline;
  Wake();
  lenses->Activate_OutLine();
  EXPECT_TRUE(outline->activeSelf());
  lenses->Disabel_OutLine();
  EXPECT_FALSE(outline->activeSelf());
}

TEST_F(HolderTest, DatingClothesShowOnlyTheirOwnClothingGroups) {
  auto* holder = AddHolder<CharacterItems_InfoHolder, CharItem_Replaceable_DatingClothes>(
      CharacterItems::FullBody_DatingClothes, "Dates", 2);
  std::vector<bw::GameObject*> groups;
  for (int i = 0; i < 2; ++i) {
    // The collection stores the base type. The cast holds because AddHolder was told to create
    // exactly this item type.
    auto* item = static_cast<CharItem_Replaceable_DatingClothes*>(holder->collection[i].get());
    for (int g = 0; g < 2; ++g) {
      // Group g of item i lands at groups[2 * i + g], so item 0 owns 0 and 1 and item 1 owns 2 and
      // 3. All four start shown, so 0 and 1 have to be hidden although item 0 was never selected.
      groups.push_back(MakeShown("Group" + std::to_string(i) + std::to_string(g), charObj));
      item->ClothesCollection.emplace_back(groups.back());
    }
  }
  Wake();
  holder->ActiaveItem(1);
  EXPECT_FALSE(groups[0]->activeSelf());
  EXPECT_FALSE(groups[1]->activeSelf());
  EXPECT_TRUE(groups[2]->activeSelf());
  EXPECT_TRUE(groups[3]->activeSelf());
  // Switching back checks the other direction: a group that was hidden for item 1 must come up
  // again, and one of item 1 must go.
  holder->ActiaveItem(0);
  EXPECT_TRUE(groups[0]->activeSelf());
  EXPECT_FALSE(groups[2]->activeSelf());
}

// Adds a loader to the world, created before the test body adds or wakes any holder. Tests that
// need a world without a loader use HolderTest instead.
class ResourceHolderTest : public HolderTest {
 protected:
  ResourceHolderTest() { loader = MakeShown("Loader")->AddComponent<ResourcesLoader>(); }
  // Turns an item made by AddHolder into one whose sprite is loaded, and writes the picture it
  // will load. The path has neither folder prefix nor extension: "Hairs/hair_1" ends up on the
  // renderer as "art/Hairs/hair_1.svg". The index is not checked and must lie inside the
  // collection.
  void FromStore(CharacterItems_InfoHolder* holder, int index, const std::string& path) {
    CharItem_Base* item = holder->collection[index].get();
    item->getFromResources = true;
    item->Res_Path = path;
    WriteArt(path);
  }
  ResourcesLoader* loader{};
};

TEST_F(ResourceHolderTest, AnItemFromTheStoreIsShownWhenItsSpriteHasLoaded) {
  auto* holder = AddHolder(CharacterItems::HairsNew, "HairsNew", 2);
  FromStore(holder, 1, "Hairs/hair_1");
  Wake();
  holder->ActiaveItem(0);
  // Item 0 has its sprite already and shows at once, while this call only starts a load. The
  // switch, including LastSelected, happens on completion, so the character keeps wearing item 0
  // in the meantime.
  holder->ActiaveItem(1);
  EXPECT_EQ(ShownItems(*holder), "0") << "item 1 waits for its sprite";
  EXPECT_EQ(holder->LastSelected.get(), holder->collection[0].get());
  Frames(1);
  EXPECT_EQ(ShownItems(*holder), "1");
  EXPECT_EQ(holder->LastSelected.get(), holder->collection[1].get());
  EXPECT_EQ(holder->collection[1]->spriteRenderer->sprite.path, "art/Hairs/hair_1.svg");
  WriteArt("Other/poster");
  // Loading an unrelated picture makes another path the loader's latest one. The next request for
  // item 1 therefore cannot pass merely as a repeat of the last load; zero pending loads means
  // that none was queued for it.
  loader->GetResources(nullptr, "Other/poster", MakeShown("Poster")->AddComponent<bw::SpriteRenderer>(), "Poster");
  Frames(2);
  holder->ActiaveItem(1);
  EXPECT_EQ(loader->pendingLoads(), 0) << "the item already shown is initialised again without a load";
  EXPECT_EQ(ShownItems(*holder), "1");
}

// Both requests are made before a frame runs, and the second does not cancel the first, so two
// loads are pending. Both finish within the one frame, and the end state must hold item 2 alone,
// with item 1 neither visible nor remembered.
TEST_F(ResourceHolderTest, WithTwoLoadsPendingTheLastCompletionWins) {
  auto* holder = AddHolder(CharacterItems::HairsNew, "HairsNew", 3);
  FromStore(holder, 1, "Hairs/hair_1");
  FromStore(holder, 2, "Hairs/hair_2");
  Wake();
  holder->ActiaveItem(1);
  holder->ActiaveItem(2);
  EXPECT_EQ(loader->pendingLoads(), 2);
  Frames(1);
  EXPECT_EQ(ShownItems(*holder), "2");
  EXPECT_EQ(holder->LastSelected.get(), holder->collection[2].get());
}

// The left load has finished before the right slot asks for the same path, so the right request
// repeats the loader's latest one. A loader that dropped it as already done, without answering,
// would leave the right item hidden for good. The last check makes sure the left renderer keeps
// its sprite.
TEST_F(ResourceHolderTest, TwoSlotsShowingTheSameStoredSpriteBothShowIt) {
  auto* left = AddHolder(CharacterItems::EyeLense_L, "LensL", 1);
  auto* right = AddHolder(CharacterItems::EyeLense_R, "LensR", 1);
  FromStore(left, 0, "Lenses/blue");
  FromStore(right, 0, "Lenses/blue");
  Wake();
  left->ActiaveItem(0);
  Frames(1);
  right->ActiaveItem(0);
  Frames(1);
  EXPECT_EQ(ShownItems(*left), "0");
  EXPECT_EQ(ShownItems(*right), "0") << "the second request for the path loaded last is answered";
  EXPECT_EQ(right->collection[0]->spriteRenderer->sprite.path, "art/Lenses/blue.svg");
  EXPECT_EQ(left->collection[0]->spriteRenderer->sprite.path, "art/Lenses/blue.svg");
}

// The suite is HolderTest on purpose, as its world has no ResourcesLoader. Two frames pass so that
// a late showing would be noticed, and LastSelected stays null because nothing was put on.
TEST_F(HolderTest, WithoutALoaderAStoredItemIsNotShown) {
  auto* holder = AddHolder(CharacterItems::HairsNew, "HairsNew", 1);
  holder->collection[0]->getFromResources = true;
  holder->collection[0]->Res_Path = "Hairs/none";
  Wake();
  holder->ActiaveItem(0);
  Frames(2);
  EXPECT_EQ(ShownItems(*holder), "");
  EXPECT_EQ(holder->LastSelected.get(), nullptr);
}

TEST_F(HolderTest, SettingsRoutesPutItemsOnBySlot) {
  auto* shirts = AddHolder(CharacterItems::Shirts, "Shirts", 3);
  auto* pants = AddHolder(CharacterItems::Pants, "Pants", 2);
  auto* settings = charObj->AddComponent<CharacterSettings>();
  charObj->AddComponent<Character_Helper>();
  settings->Settings_Struct = {{CharacterItems::Shirts, 2}, {CharacterItems::Pants, 1}};
  Wake();
  // Activate puts on the item it is given, here 1, whatever the list says. EnableSelected applies
  // the list itself, which gives shirt 2 and pants 1.
  settings->Activate(CharacterItems::Shirts, 1);
  EXPECT_EQ(ShownItems(*shirts), "1");
  settings->EnableSelected();
  EXPECT_EQ(ShownItems(*shirts), "2");
  EXPECT_EQ(ShownItems(*pants), "1");
  settings->Activate(CharacterItems::Glasses, 0);  // no such slot: nothing

  auto* choice = MakeShown("Choice")->AddComponent<CharInitial_Settings>();
  // The choice carries a list of its own and reaches the character through the settings it points
  // to.
  choice->_CharacterSettings = settings;
  choice->Settings_Struct = {{CharacterItems::Shirts, 0}};
  choice->ActivateAllItems();
  EXPECT_EQ(ShownItems(*shirts), "0");
  // Shoes has no holder on this character, so its entry must be passed over without harm.
  character->InitializeCharacterSettings({{CharacterItems::Pants, 0}, {CharacterItems::Shoes, 0}});
  EXPECT_EQ(ShownItems(*pants), "0");
  // The choice was given a single entry, so two entries afterwards show that UpdateValues changes
  // its stored list.
  choice->UpdateValues();
  EXPECT_EQ(choice->Settings_Struct.size(), 2u);
}

TEST_F(HolderTest, EditModeReappliesTheSettingsEveryFrame) {
  auto* shirts = AddHolder(CharacterItems::Shirts, "Shirts", 2);
  auto* settings = charObj->AddComponent<CharacterSettings>();
  charObj->AddComponent<Character_Helper>();
  settings->Settings_Struct = {{CharacterItems::Shirts, 1}};
  settings->ActivateEditMode = true;
  Wake();
  Frames(1);
  EXPECT_EQ(ShownItems(*shirts), "1");
  // An item put on by hand lasts only until the next frame, when edit mode puts the listed item 1
  // back.
  shirts->ActiaveItem(0);
  Frames(1);
  EXPECT_EQ(ShownItems(*shirts), "1");
  // DisableAll has to end edit mode as well. If it stayed on, item 0 shown below would be replaced
  // by item 1 in the next frame, as happened above.
  settings->DisableAll();
  EXPECT_FALSE(settings->ActivateEditMode);
  shirts->ActiaveItem(0);
  Frames(1);
  EXPECT_EQ(ShownItems(*shirts), "0");
}

TEST_F(HolderTest, AuthoringHelpersBuildTheListsAndTheSlotMap) {
  bw::GameObject* holderObj = MakeShown("Shoes", charObj);
  auto* holder = holderObj->AddComponent<CharacterItems_InfoHolder>();
  holder->characterItems = CharacterItems::Shoes;
  // The children are Shoe2, Shoe0, Shoe1 and Shoe0 in tree order: unsorted, and with ID 0 twice.
  // They are hidden and the character is never woken here, so the helpers must find objects that
  // are not active.
  for (int id : {2, 0, 1, 0}) {
    bw::GameObject* o = Make("Shoe" + std::to_string(id), holderObj);
    o->AddComponent<CharItem_Replaceable>()->ID = id;
  }
  auto* helper = holderObj->AddComponent<CharacterItems_InfoHolder_Helper>();
  helper->UpDateAllData();
  ASSERT_EQ(holder->collection.size(), 4u);
  std::vector<std::string> names;
  for (auto& item : holder->collection) names.push_back(item->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Shoe0", "Shoe0", "Shoe1", "Shoe2"}));
  // Child 1 is the first Shoe0 and child 3 the second. A sort that does not keep the order of
  // equal IDs could swap them, and the map built next would then keep the other item.
  EXPECT_EQ(holder->collection[0]->gameObject(), holderObj->child(1)) << "equal IDs keep tree order";
  holder->SlowelyActiavting();
  EXPECT_EQ(holder->Dic_Collection.size(), 3u);
  EXPECT_EQ(holder->Dic_Collection[0].get(), holder->collection[0].get()) << "the first item of an ID is kept";

  // This holder was not made by AddHolder, so the character's slot list is still empty.
  // GetherAllData has to find the holder below the character and list it before the lookup can
  // work.
  auto* characterHelper = charObj->AddComponent<Character_Helper>();
  characterHelper->GetherAllData();
  ASSERT_EQ(character->AllItems.size(), 1u);
  EXPECT_EQ(character->Get_CharItemHolder_Info(CharacterItems::Shoes), holder);
}

TEST_F(HolderTest, SceneFilesListItemsByIdInDicCollection) {
  // JSON object keys are strings, so the integer IDs of Dic_Collection are written as "0" and "1"
  // and converted on loading. The refs name children of the same tree.
  bw::Json tree = bw::Json::parse(R"({
    "name": "Hats", "components": [{"type": "CharacterItems_InfoHolder", "characterItems": "Glasses",
      "collection": [{"ref": "Hat0"}, {"ref": "Hat1"}],
      "Dic_Collection": {"0": {"ref": "Hat0"}, "1": {"ref": "Hat1"}}}],
    "children": [{"name": "Hat0", "components": [{"type": "CharItem_Replaceable", "ID": 0}]},
                 {"name": "Hat1", "components": [{"type": "CharItem_Replaceable", "ID": 1}]}]})");
  auto built = bw::SceneLoader::BuildTemplate(*world, tree, "hats.json", charObj);
  ASSERT_TRUE(built.ok()) << built.message();
  auto* holder = built.value()->GetComponent<CharacterItems_InfoHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->characterItems, CharacterItems::Glasses);
  ASSERT_EQ(holder->Dic_Collection.size(), 2u);
  EXPECT_EQ(holder->Get_CharItem(1)->gameObject()->name(), "Hat1");

  // A key that is not a number must fail the whole build instead of being dropped, and the message
  // has to name both the field and the key so that the content can be corrected.
  tree["components"][0]["Dic_Collection"] = bw::Json::parse(R"({"one": {"ref": "Hat1"}})");
  auto bad = bw::SceneLoader::BuildTemplate(*world, tree, "hats.json", charObj);
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.message().find("Dic_Collection"), std::string::npos) << bad.message();
  EXPECT_NE(bad.message().find("one"), std::string::npos) << bad.message();
}

}  // namespace
}  // namespace game::test
