// The shipped accessory content: every placement template loads, offers its spots in order, each
// spot has its pieces, a marker and a collider around them, and every kind a placement uses has a
// menu of its own under the accessory manager (pearls, stars and flowers at least).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/accessories/Accesseries_Interactable.h"
#include "game/accessories/Task_AccesseriesManager.h"
#include "game/accessories/Task_ItemSelection_PoducesProcedural.h"
#include "game/menus/DynamicScroolMenu_Generator.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace game::test {
namespace {

// Loads the real templates from the source tree into a fresh world for each test, so an edit to
// the shipped JSON can fail here without any code change. The parameter is the part of the
// placement's file name that tells its kind.
class AccessoryContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  AccessoryContentTest() {
    bw::WorldOptions options;
    options.assetsDir = BW_SOURCE_DIR "/assets";
    world = std::make_unique<bw::World>(options);
  }
  // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded with
  // EXPECT and comes back as null; callers must stop on null themselves before using the object.
  bw::GameObject* Load(const std::string& path) {
    auto made = world->InstantiateTemplate(path);
    EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.message());
    return made.ok() ? made.value() : nullptr;
  }
  std::unique_ptr<bw::World> world;
};

// Goes from the placement to its spots and pieces, then uses the task's accesseriesType to find
// the matching entry in the separately loaded menus. The two templates are tied by that value
// alone.
TEST_P(AccessoryContentTest, APlacementHasItsSpotsPiecesAndAMenuOfItsKind) {
  bw::GameObject* menus = Load("templates/accessory_menus.json");
  ASSERT_NE(menus, nullptr);
  auto* manager = menus->GetComponent<Task_AccesseriesManager>();
  ASSERT_NE(manager, nullptr);

  bw::GameObject* placement = Load(std::string("templates/accessory_") + GetParam() + ".json");
  ASSERT_NE(placement, nullptr);
  auto* task = placement->GetComponent<Task_ItemSelection_PoducesProcedural>();
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->itemType, ItemType::DynamicScroolMenu);
  ASSERT_GE(task->Access_Interactables.size(), 2u);
  for (const auto& ref : task->Access_Interactables) {
    // The cast gives null when the entry refers to some other component, so the assertion below
    // also guards the type.
    auto* spot = dynamic_cast<Accesseries_Interactable*>(ref.get());
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->gameObject()->parent(), placement) << "a spot tells the task on its parent";
    EXPECT_FALSE(spot->gameObject()->activeSelf()) << "spots wait to be offered";
    EXPECT_GE(spot->AllObjs.size(), 3u);
    auto* collider = spot->GetComponent<bw::CircleCollider2D>();
    ASSERT_NE(collider, nullptr);
    for (const auto& piece : spot->AllObjs) {
      ASSERT_TRUE(piece);
      EXPECT_NE(piece->GetComponent<bw::SpriteRenderer>(), nullptr);
      bw::Vec3 at = piece->localPosition();
      // Distance is measured from the local origin to the piece's position: one at (0.3, 0.4) is
      // 0.5 away and needs a radius of at least 0.5. The size of its picture does not count.
      EXPECT_LE(std::hypot(at.x, at.y), collider->radius) << "a piece lies outside its spot's touch area";
    }
    EXPECT_TRUE(spot->SpotMarker);
  }
  // The kind has a menu; its icons are the pieces' pictures.
  DynamicScroolMenu_Generator* generator = nullptr;
  // The kind is stored twice, in the manager's entry and in the generator. The search goes by the
  // entry, and the check after it makes sure the generator agrees.
  for (const auto& data : manager->accessDatas)
    if (data.accesseriesType == task->accesseriesType) generator = data._DynamicScroolMenu_Generator.get();
  ASSERT_NE(generator, nullptr) << "no menu for the kind of " << GetParam();
  EXPECT_EQ(generator->accesseriesType, task->accesseriesType);
  EXPECT_GE(generator->IconsInfo.size(), 3u);
  EXPECT_FALSE(generator->getSpriteAtID(0).empty());
}

// Each value completes templates/accessory_<value>.json, so a new kind is covered here once its
// name is added to this list.
INSTANTIATE_TEST_SUITE_P(Kinds, AccessoryContentTest, ::testing::Values("pearls", "stars", "flowers"));

TEST(AccessoryMenusTest, TheManagerListsEachOfItsMenusWithItsOwnKind) {
  bw::WorldOptions options;
  options.assetsDir = BW_SOURCE_DIR "/assets";
  bw::World world(options);
  auto made = world.InstantiateTemplate("templates/accessory_menus.json");
  ASSERT_TRUE(made.ok());
  auto* manager = made.value()->GetComponent<Task_AccesseriesManager>();
  // A copy, because the next call refills the manager's own list and the stored one would be lost
  // for the comparison.
  auto listed = manager->accessDatas;
  manager->GetherAllAccesseriesData();  // what the authoring step would list
  // Must stop the test on a mismatch, as the loop indexes both lists with the same i. Order
  // matters too: the same menus listed in another order fail.
  ASSERT_EQ(listed.size(), manager->accessDatas.size());
  std::set<AccesseriesType> kinds;
  for (size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].accesseriesType, manager->accessDatas[i].accesseriesType);
    EXPECT_EQ(listed[i]._DynamicScroolMenu_Generator.get(), manager->accessDatas[i]._DynamicScroolMenu_Generator.get());
    kinds.insert(listed[i].accesseriesType);
  }
  // Further kinds may be listed; these three have to be among them.
  EXPECT_TRUE(kinds.count(AccesseriesType::Perls) && kinds.count(AccesseriesType::Star_5Points) &&
              kinds.count(AccesseriesType::Flowers));
}

}  // namespace
}  // namespace game::test
