// Accessory placement: the task builds the menu of its kind, offers its spots one after the other,
// a tapped spot takes the accessory selected in the menu (its pieces sliding in Delay seconds
// apart, only that spot's pieces), a spot can be tapped once, and after the last spot the level
// moves on by itself. The accessory manager builds only the generators of the asked kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tasks/TaskSceneFixture.h"
#include "game/accessories/Accesseries_Interactable.h"
#include "game/accessories/Task_AccesseriesManager.h"
#include "game/accessories/Task_ItemSelection_PoducesProcedural.h"
#include "game/common/LevelRun.h"
#include "game/menus/DynamicScroolMenu_Generator.h"
#include "game/menus/ItemButtons.h"
#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace game::test {
namespace {

// Counts NextTask calls; the placement task hands back through the running level.
class CountingLevel : public LevelRun {
 public:
  int nexts = 0;
  void NextTask() override { ++nexts; }
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
};

// Builds a small level in code: a menu with one run-time sub-menu, a manager with two generators,
// and a pearl task with two spots of three pieces each. The tests drive it through the task and
// the spots and read the results from the sprites, the active states and the level's counter.
class AccessoryPlacementTest : public TaskSceneTest {
 protected:
  AccessoryPlacementTest() {
    level = MakeShown("RunningLevel")->AddComponent<CountingLevel>();
    refs->CurrentLevel = level;

    // The item menu with its run-time sub-menu and the button it copies.
    bw::GameObject* menuObj = Make("Menu");
    menu = menuObj->AddComponent<MakeUp_ScrolMenu>();
    bw::GameObject* frame = MakeShown("Frame", menuObj);
    frame->AddComponent<bw::RectTransform>();
    bw::GameObject* scroll = MakeShown("Scroll", frame);
    scroll->AddComponent<bw::RectTransform>();
    menu->_ScrollRect = scroll->AddComponent<bw::ScrollView>();
    menu->MakeSelectionMenu = frame;
    bw::GameObject* subObj = MakeShown("Accessories", scroll);
    subObj->AddComponent<bw::RectTransform>();
    sub = subObj->AddComponent<UI_ItemsInfoHolder>();
    sub->itemType = ItemType::DynamicScroolMenu;
    bw::GameObject* prefab = Make("AccessoryButton", menuObj);
    prefab->AddComponent<bw::RectTransform>();
    auto* button = prefab->AddComponent<DynamicButtons>();
    button->image = MakeShown("Picture", prefab)->AddComponent<bw::UiImage>();
    sub->ButtonAsPrefeb = prefab;
    subObj->SetActive(false);
    // Shown last, after the scroll view, the sub-menu and the button to copy have been wired up.
    Show(menuObj);

    bw::GameObject* managerObj = MakeShown("AccessoryMenus");
    manager = managerObj->AddComponent<Task_AccesseriesManager>();
    // Two pearl icons against one flower icon, so the number of buttons alone tells which menu was
    // built.
    pearls = AddGenerator(managerObj, AccesseriesType::Perls, {"art/acc/pearl_white.svg", "art/acc/pearl_pink.svg"});
    flowers = AddGenerator(managerObj, AccesseriesType::Flowers, {"art/acc/daisy.svg"});
    // Has to follow both AddGenerator calls, since the tests expect the gathered list to hold the
    // two generators.
    manager->GetherAllAccesseriesData();

    task = MakeShown("Accessory", levelObj)->AddComponent<Task_ItemSelection_PoducesProcedural>();
    task->accesseriesType = AccesseriesType::Perls;
    for (int s = 0; s < 2; ++s) {
      bw::GameObject* spotObj = Make("Spot" + std::to_string(s), task->gameObject());
      auto* spot = spotObj->AddComponent<Accesseries_Interactable>();
      spotObj->AddComponent<bw::CircleCollider2D>();
      spot->SpotMarker = MakeShown("Marker", spotObj);
      for (int p = 0; p < 3; ++p) {
        bw::GameObject* piece = MakeShown("Piece" + std::to_string(p), spotObj);
        // Pieces stand at x = -1, 0 and 1, at y = 2 for the first spot and y = 1 for the second.
        piece->SetPosition({-1.0f + p, 2.0f - s, 0});
        // This picture is in neither generator, so a piece that was never touched can be told from
        // an emptied one and from a filled one.
        piece->AddComponent<bw::SpriteRenderer>()->SetSpriteAsset(bw::SpriteAsset{"art/acc/authored.svg"});
        spot->AllObjs.emplace_back(piece);
      }
      // Kept in the same order as the task's own list, so spots[s] is the one the task offers at
      // step s.
      spots.push_back(spot);
      task->Access_Interactables.emplace_back(spot);
    }
  }

  // The order of the icons becomes the order of the menu entries: for the pearls, entry 0 is white
  // and entry 1 is pink.
  DynamicScroolMenu_Generator* AddGenerator(bw::GameObject* parent, AccesseriesType kind, std::vector<std::string> icons) {
    auto* generator = MakeShown(std::string(bw::EnumName(kind)), parent)->AddComponent<DynamicScroolMenu_Generator>();
    generator->accesseriesType = kind;
    for (const std::string& icon : icons) generator->IconsInfo.push_back({ButtonType::IsUnlocked, bw::SpriteAsset{icon}});
    return generator;
  }

  // An empty string means the piece has been cleared and shows no picture.
  static std::string PieceSprite(Accesseries_Interactable* spot, int piece) {
    return spot->AllObjs[static_cast<size_t>(piece)]->GetComponent<bw::SpriteRenderer>()->sprite.path;
  }
  bool Offered(int s) const { return spots[static_cast<size_t>(s)]->gameObject()->activeSelf(); }

  CountingLevel* level{};
  MakeUp_ScrolMenu* menu{};
  UI_ItemsInfoHolder* sub{};
  Task_AccesseriesManager* manager{};
  DynamicScroolMenu_Generator* pearls{};
  DynamicScroolMenu_Generator* flowers{};
  Task_ItemSelection_PoducesProcedural* task{};
  std::vector<Accesseries_Interactable*> spots;
};

TEST_F(AccessoryPlacementTest, TheManagerBuildsOnlyTheMenuOfTheAskedKind) {
  ASSERT_EQ(manager->accessDatas.size(), 2u);
  EXPECT_EQ(manager->CreateMenu(AccesseriesType::Flowers), flowers);
  // Three frames are enough for the longest menu here, which has two entries.
  Frames(3);
  ASSERT_EQ(sub->collection.size(), 1u);
  // No generator of this kind was added, so the call must return null and keep the flower button
  // built before.
  EXPECT_EQ(manager->CreateMenu(AccesseriesType::Star_Glow), nullptr);
  Frames(3);
  EXPECT_EQ(sub->collection.size(), 1u) << "a kind without a generator leaves the menu as it was";
}

TEST_F(AccessoryPlacementTest, ATappedSpotTakesTheSelectedAccessoryOnItsOwnPiecesOnly) {
  task->Initializetask();
  Frames(3);  // the menu is built one entry a frame
  ASSERT_EQ(sub->collection.size(), 2u);
  // Counts on with the offers: 1 while the first spot waits, 3 once both spots are done.
  EXPECT_EQ(task->c, 1);
  EXPECT_TRUE(Offered(0));
  EXPECT_FALSE(Offered(1));
  for (int p = 0; p < 3; ++p) EXPECT_EQ(PieceSprite(spots[0], p), "") << "an offered spot starts empty";
  EXPECT_FALSE(screen->NextButton->gameObject()->activeSelf());

  // Entry 1 rather than the preselected entry 0, so the pink pearls can appear only if the spot
  // reads the current selection.
  sub->UpdateSelectedUnSelected_Visuals(1);  // the player picks the pink pearls
  spots[0]->Action();
  EXPECT_EQ(PieceSprite(spots[0], 0), "art/acc/pearl_pink.svg");
  EXPECT_EQ(PieceSprite(spots[0], 1), "") << "the next piece waits Delay seconds";
  // The pieces start at 0, 0.2 and 0.4 s, so at 0.45 s the third has just received its picture.
  Advance(0.45f);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(PieceSprite(spots[0], p), "art/acc/pearl_pink.svg");
  for (int p = 0; p < 3; ++p) EXPECT_EQ(PieceSprite(spots[1], p), "art/acc/authored.svg") << "the other spot is untouched";
  // Brings the time to 0.75 s, which leaves the third piece 0.35 s to finish its slide before the
  // positions are read.
  Advance(0.3f);
  // Each piece ends on its authored place.
  for (int p = 0; p < 3; ++p) {
    bw::Vec3 at = spots[0]->AllObjs[static_cast<size_t>(p)]->position();
    EXPECT_NEAR(at.x, -1.0f + p, 1e-4);
    EXPECT_NEAR(at.y, 2.0f, 1e-4);
  }
  EXPECT_FALSE(spots[0]->SpotMarker->activeSelf());
  EXPECT_FALSE(spots[0]->GetComponent<bw::CircleCollider2D>()->enabled()) << "a spot is tapped once";
}

TEST_F(AccessoryPlacementTest, TheNextSpotComesAfterTheLastPieceAndTheLevelMovesOnAfterTheLastSpot) {
  task->Initializetask();
  Frames(3);
  spots[0]->Action();
  // Third piece begins at 0.4 s; then 0.2 s, then 0.5 s before the second spot is offered.
  Advance(1.05f);
  // The second spot is due 0.4 + 0.2 + 0.5 = 1.1 s after the tap. The checks at 1.05 s and 1.15 s
  // stand on either side of that moment, so a change to any of these delays has to move both.
  EXPECT_FALSE(Offered(1));
  Advance(0.1f);
  EXPECT_TRUE(Offered(1));
  EXPECT_EQ(PieceSprite(spots[1], 0), "");
  EXPECT_EQ(level->nexts, 0);
  spots[1]->Action();
  EXPECT_EQ(PieceSprite(spots[1], 0), "art/acc/pearl_white.svg") << "entry 0 is selected when the task starts";
  // The last spot runs through the same 1.1 s, after which the task finds no further spot and
  // calls NextTask.
  Advance(1.2f);
  EXPECT_EQ(level->nexts, 1) << "after the last spot the level goes on without Next";
  EXPECT_EQ(task->c, 3);
}

// The parent here carries no placement task, so the tap has nothing to report to and must neither
// crash nor advance the level. A box collider stands in for the usual circle, which shows that the
// switching off does not depend on the shape.
TEST_F(AccessoryPlacementTest, ATapOnASpotWithoutATaskOnlySwitchesItsCollidersOff) {
  bw::GameObject* loose = MakeShown("Loose");
  auto* spot = MakeShown("LooseSpot", loose)->AddComponent<Accesseries_Interactable>();
  auto* collider = spot->gameObject()->AddComponent<bw::BoxCollider2D>();
  spot->Action();
  EXPECT_FALSE(collider->enabled());
  // The reference stays empty after the tap, as the spot found no task to remember.
  EXPECT_FALSE(spot->task);
  Advance(1.0f);
  EXPECT_EQ(level->nexts, 0);
}

}  // namespace
}  // namespace game::test
