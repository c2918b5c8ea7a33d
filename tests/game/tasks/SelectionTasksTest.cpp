// The selection tasks: the foundation choice opens the menu of the character's tone and applies
// its first shade at once; the lens choice tells the character which eyes the lens goes to, shows
// only those lens outlines, offers Next 0.5 s after it starts and hides the outlines when it
// finishes; the hair choice of the newer menus shows the full-body figure in the face's tone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskSceneFixture.h"
#include "game/character/CharacterSelection.h"
#include "game/character/FullBodyChar_ToneChanger.h"
#include "game/common/ItemMenuHost.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/tasks/Task_EyelenseSelectionFrom_UI.h"
#include "game/tasks/Task_ItemFoundationSelection.h"
#include "game/tasks/Task_ItemSelectionFrom_UI.h"

namespace game::test {
namespace {

// Stands in for the item menu: notes what is opened and which first entries are pressed.
class RecordingMenu : public ItemMenuHost {
 public:
  RecordingMenu() { Current = this; }
  ~RecordingMenu() override { Current = nullptr; }
  void ActiavateMenu(ItemType itemType, std::function<void()> callback) override {
    log.push_back("open:" + ItemTypeName(itemType));
    if (callback) callback();
  }
  void DeAllActiavateMenu() override {}
  void SetUp_Dic() override {}
  void PressFirstEntry(ItemType itemType) override { log.push_back("first:" + ItemTypeName(itemType)); }
  void PressEntry(ItemType itemType, int itemId) override {
    log.push_back("entry:" + ItemTypeName(itemType) + ":" + std::to_string(itemId));
  }
  std::vector<std::string> log;
};

class SelectionTasksTest : public TaskSceneTest {
 protected:
  // A lens slot with its outline object, listed on the character.
  bw::GameObject* AddLensSlot(CharacterItems slot, const std::string& name) {
    bw::GameObject* o = MakeShown(name, charObj);
    auto* holder = o->AddComponent<CharacterItems_InfoHolder_Lenses>();
    holder->characterItems = slot;
    bw::GameObject* outline = MakeShown(name + "_Outline", o);
    outline->SetActive(false);
    holder->OutLineObj = outline;
    character->AllItems.push_back({slot, holder});
    character->BuildSlotMap();
    return outline;
  }
  bool NextShown() const { return screen->NextButton->gameObject()->activeSelf(); }

  RecordingMenu menu;
};

struct ToneCase {
  bool dark;
  const char* menu;
};

class FoundationChoiceTest : public SelectionTasksTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(FoundationChoiceTest, TheMenuOfTheCharactersToneOpensWithItsFirstShadeApplied) {
  character->DarkColorTone = GetParam().dark;
  auto* task = AddTask<Task_ItemFoundationSelection>("Foundation", ScratchMode::Erase);
  task->UpdateIconProgress = true;
  task->Initializetask();
  const std::string kind = GetParam().menu;
  EXPECT_EQ(menu.log, (std::vector<std::string>{"open:" + kind, "first:" + kind}));
  EXPECT_FALSE(task->OnetImeProgressupdate);
}

INSTANTIATE_TEST_SUITE_P(Tones, FoundationChoiceTest,
                         ::testing::Values(ToneCase{false, "SkinFoundation_Light"}, ToneCase{true, "SkinFoundation_Dark"}));

// The shade choice starts on the shade the character selection lists for the face's tone; a tone
// past the list, or no selection at all, starts on the first shade.
struct StartShadeCase {
  int tone;
  bool withSelection;
  const char* pressed;
};

class StartShadeTest : public SelectionTasksTest, public ::testing::WithParamInterface<StartShadeCase> {};

TEST_P(StartShadeTest, TheShadeChoiceStartsOnTheShadeListedForTheTone) {
  const StartShadeCase& c = GetParam();
  if (c.withSelection) {
    auto* selection = MakeShown("Characters", nullptr)->AddComponent<CharacterSelection>();
    selection->ToneFoundationShade = {0, 3, 6};
    ASSERT_EQ(CharacterSelection::Instance, selection);
  }
  character->BaseCharacter_Index = c.tone;
  auto* task = AddTask<Task_ItemFoundationSelection>("Foundation_Spots", ScratchMode::Erase);
  task->Initializetask();
  EXPECT_EQ(menu.log, (std::vector<std::string>{"open:SkinFoundation_Light", c.pressed}));
}

INSTANTIATE_TEST_SUITE_P(Tones, StartShadeTest,
                         ::testing::Values(StartShadeCase{1, true, "entry:SkinFoundation_Light:3"},
                                           StartShadeCase{2, true, "entry:SkinFoundation_Light:6"},
                                           StartShadeCase{5, true, "first:SkinFoundation_Light"},
                                           StartShadeCase{1, false, "first:SkinFoundation_Light"}));

// The shade choice is where the dabs are tapped: the first spot is offered as the menu opens, and
// Next stays hidden (the last dab moves the level on). A character without spots gets Next instead.
TEST_F(SelectionTasksTest, TheShadeChoiceOffersTheFirstFoundationSpotAndLeavesNextToTheDabs) {
  bw::GameObject* spotsObj = MakeShown("PrimerSpots", charObj);
  auto* spots = spotsObj->AddComponent<PrimerSpots_ActivationManager>();
  bw::GameObject* forehead = MakeShown("Spot_Forehead", spotsObj);
  bw::GameObject* chin = MakeShown("Spot_Chin", spotsObj);
  spots->ActiveSpots = {forehead, chin};
  spotsObj->SetActive(false);
  character->_PrimerApplymanager = spots;
  Show(charObj);  // the level shows the character
  auto* task = AddTask<Task_ItemFoundationSelection>("Foundation_Spots", ScratchMode::Erase);
  screen->DisEnableNextButton();
  task->Initializetask();
  EXPECT_TRUE(spotsObj->activeSelf());
  EXPECT_EQ(spots->OfferedSpot(), forehead);
  EXPECT_FALSE(chin->activeSelf());
  EXPECT_EQ(menu.log, (std::vector<std::string>{"open:SkinFoundation_Light", "first:SkinFoundation_Light"}));
  Advance(1.0f);
  EXPECT_FALSE(NextShown()) << "the dabs, not Next, end the choice";

  // Started again halfway (the character choice refreshes the foundation buttons for a new tone):
  // the dabbing starts over from the first spot.
  spots->UpdateProgress();
  ASSERT_EQ(spots->OfferedSpot(), chin);
  task->Initializetask();
  EXPECT_EQ(spots->Currenttask, 0);
  EXPECT_EQ(spots->OfferedSpot(), forehead);
  EXPECT_FALSE(chin->activeSelf());
}

TEST_F(SelectionTasksTest, WithoutFoundationSpotsNextEndsTheShadeChoice) {
  character->_PrimerApplymanager.Reset();
  auto* task = AddTask<Task_ItemFoundationSelection>("Foundation_Spots", ScratchMode::Erase);
  screen->DisEnableNextButton();
  bw::Log::ClearLines();
  task->Initializetask();
  EXPECT_TRUE(bw::Log::Contains("the character has no primer spots"));
  Advance(0.6f);
  EXPECT_TRUE(NextShown()) << "the level is not left without a way on";
}

struct LensCase {
  Eyelense_SelectionOption option;
  bool left, right;
};

class LensChoiceTest : public SelectionTasksTest, public ::testing::WithParamInterface<LensCase> {};

TEST_P(LensChoiceTest, OnlyTheConcernedOutlinesShowAndNextComesHalfASecondLater) {
  bw::GameObject* left = AddLensSlot(CharacterItems::EyeLense_L, "LensL");
  bw::GameObject* right = AddLensSlot(CharacterItems::EyeLense_R, "LensR");
  auto* task = AddTask<Task_EyelenseSelectionFrom_UI>("Lenses", ScratchMode::Erase);
  task->itemType = ItemType::EyeLenses;
  task->eyelense_SelectionOption = GetParam().option;
  screen->DisEnableNextButton();
  ASSERT_FALSE(NextShown());
  task->Initializetask();
  EXPECT_EQ(character->eyelense_SelectionOption, GetParam().option);
  EXPECT_EQ(left->activeSelf(), GetParam().left);
  EXPECT_EQ(right->activeSelf(), GetParam().right);
  EXPECT_EQ(menu.log, std::vector<std::string>{"open:EyeLenses"});
  Advance(0.45f);
  EXPECT_FALSE(NextShown());
  Advance(0.1f);
  EXPECT_TRUE(NextShown()) << "lenses are optional";
  task->TaskFinished();
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Options, LensChoiceTest,
                         ::testing::Values(LensCase{Eyelense_SelectionOption::Mirror, true, true},
                                           LensCase{Eyelense_SelectionOption::Only_Left, true, false},
                                           LensCase{Eyelense_SelectionOption::OnlyRight, false, true}));

TEST_F(SelectionTasksTest, TheNewerHairMenuShowsTheFullBodyInTheFacesTone) {
  bw::GameObject* figure = Make("FullBody");
  auto* tone = figure->AddComponent<FullBodyChar_ToneChanger>();
  tone->Body = MakeShown("Body", figure)->AddComponent<bw::SpriteRenderer>();
  tone->Light_Tones = {{{"light0"}, {}, {}, {}, {}}, {{"light1"}, {}, {}, {}, {}}};
  tone->Dark_Tones = {{{"dark0"}, {}, {}, {}, {}}};
  character->FullBodyCharacter = figure;
  character->BaseCharacter_Index = 1;  // the face's tone
  character->Primer_Active_Index = 0;

  auto* clothes = AddTask<Task_ItemSelectionFrom_UI>("Clothes", ScratchMode::Erase);
  clothes->itemType = ItemType::FullBody_Clothes;
  clothes->Initializetask();
  EXPECT_FALSE(figure->activeSelf()) << "only the hair styles of the newer menus show the figure";

  auto* hair = AddTask<Task_ItemSelectionFrom_UI>("Hair", ScratchMode::Erase);
  hair->itemType = ItemType::HairsNew;
  hair->Initializetask();
  EXPECT_TRUE(figure->activeSelf());
  EXPECT_EQ(tone->Body->sprite.path, "light1");
  EXPECT_EQ(menu.log, (std::vector<std::string>{"open:FullBody_Clothes", "open:HairsNew"}));
}

}  // namespace
}  // namespace game::test
