// The skin-tone menu and the main menu's character card: opening the menu selects the stored
// tone's button and puts it first; a tone button selects its tone only; OK stores the tone in the
// save data (kept over a restart), marks it as the player's choice, hands it to the running level
// and dresses the character again; the card names the next client and shows the tone she will wear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/character/CharacterSelection.h"
#include "game/character/CharacterSettings.h"
#include "game/common/LevelRun.h"
#include "game/menus/UI_CharacterCard.h"
#include "game/menus/UI_SkinToneSelection.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// A level that records what it is told: the last tone set and how many times the character was
// dressed. The remaining overrides do nothing of note and are there because LevelRun needs them.
class DressingLevel : public LevelRun {
 public:
  int tone = 0;
  int dressed = 0;
  void NextTask() override {}
  void PriviousTask() override {}
  int LevelHeartCount() const override { return 0; }
  int BaseCharacterIndex() const override { return tone; }
  void SetBaseCharacterIndex(int t) override { tone = t; }
  void InitializeCharacterSetting(int) override { ++dressed; }
};

class SkinToneMenuTest : public GameSceneTest {
 protected:
  // The scene is built by a separate method so that Restart can build the same one again in a new
  // world.
  SkinToneMenuTest() { Build(); }

  // Each main object is made first, has its fields wired, and is shown last, so its components
  // meet complete references once they are active.
  void Build() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    bw::GameObject* hubObj = Make("Hub");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    save = hubObj->AddComponent<GameInfo_jsonData>();
    hub->_GameInfo_JsonData = save;
    Show(hubObj);
    Frames(2);

    bw::GameObject* selectionObj = Make("Characters");
    selection = selectionObj->AddComponent<CharacterSelection>();
    // The order counts: Mia is the first client and Amara the second. Their own tones, 0 and 3,
    // differ from each other and from the tone 1 picked later, so the swatch tells which rule
    // chose it.
    for (auto [name, tone] : {std::pair{"Mia", 0}, std::pair{"Amara", 3}}) {
      auto* c = MakeShown(name, selectionObj)->AddComponent<CharInitial_Settings>();
      c->CustomerName = name;
      c->BaseCharacter_Index = tone;
      selection->collection.emplace_back(c);
    }
    Show(selectionObj);

    bw::GameObject* menuObj = Make("ToneMenu");
    // Placed away from x 0 on purpose: opening must bring x to 0 and leave y at 40.
    menuObj->AddComponent<bw::RectTransform>()->anchoredPosition = {720, 40};
    menu = menuObj->AddComponent<UI_SkinToneSelection>();
    menu->rectTransform = menuObj->GetComponent<bw::RectTransform>();
    bw::GameObject* panel = MakeShown("Panel", menuObj);
    menu->ToneSelectionMenu = panel;
    bw::GameObject* row = MakeShown("Row", panel);
    // Each button's ID equals its place in AllTones, so AllTones[2] is the button of tone 2.
    for (int i = 0; i < 4; ++i) {
      bw::GameObject* b = MakeShown("Tone" + std::to_string(i), row);
      auto* button = b->AddComponent<SkinSelection_Button>();
      button->ID = i;
      button->Selected_Obj = MakeShown("Ring", b);
      button->Tick = MakeShown("Tick", b);
      menu->AllTones.emplace_back(button);
    }
    panel->SetActive(false);
    Show(menuObj);

    bw::GameObject* cardObj = Make("Card");
    card = cardObj->AddComponent<UI_CharacterCard>();
    card->NameText = MakeShown("Name", cardObj)->AddComponent<bw::Text>();
    card->ToneSwatch = MakeShown("Swatch", cardObj)->AddComponent<bw::UiImage>();
    // Indexed by tone number, one colour for each of the four buttons, all different so that a
    // wrong index shows.
    card->ToneColors = {bw::Color(1, 0.9f, 0.8f), bw::Color(0.9f, 0.7f, 0.6f), bw::Color(0.7f, 0.5f, 0.4f),
                        bw::Color(0.4f, 0.25f, 0.2f)};
    card->ToneMenu = menu;
    Show(cardObj);
  }

  // Plays a restart: the old world goes first, then the statics are reset, then a new world opens
  // on the same data folder, which is how the save carries over. Pointers into the old world are
  // dead afterwards; Build refills the fixture's own, but a test's local ones must not be used
  // again.
  void Restart() {
    world.reset();
    ResetGameStatics();
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    world = std::make_unique<bw::World>(options);
    Build();
  }

  // Joins the IDs of the buttons showing both ring and tick. "2" therefore means tone 2 alone is
  // fully marked, while two marked buttons would give two digits.
  std::string Selected() const {
    std::string out;
    for (const auto& b : menu->AllTones)
      if (b->Selected_Obj->activeSelf() && b->Tick->activeSelf()) out += std::to_string(b->ID);
    return out;
  }

  ReferenceManager* refs{};
  UI_Handler* hub{};
  GameInfo_jsonData* save{};
  CharacterSelection* selection{};
  UI_SkinToneSelection* menu{};
  UI_CharacterCard* card{};
};

TEST_F(SkinToneMenuTest, OpeningSelectsTheStoredToneAndPutsItFirst) {
  save->Set_SkinToneColor(2);
  card->OpenToneMenu();
  EXPECT_TRUE(menu->ToneSelectionMenu->activeSelf());
  EXPECT_EQ(menu->rectTransform->anchoredPosition.x, 0);
  EXPECT_EQ(menu->rectTransform->anchoredPosition.y, 40);
  EXPECT_EQ(Selected(), "2");
  // Only the order within the row changes; the AllTones list keeps its order, so the press on
  // AllTones[1] below still means tone 1.
  EXPECT_EQ(menu->AllTones[2]->gameObject()->siblingIndex(), 0);
  EXPECT_EQ(menu->CurrentSelectedID, 2);
  menu->AllTones[1]->ButtonPressed();
  EXPECT_EQ(Selected(), "1");
  EXPECT_EQ(save->Get_SkinToneColor(), 2) << "nothing is stored before OK";
}

TEST_F(SkinToneMenuTest, OkStoresTheToneHandsItToTheLevelAndSurvivesARestart) {
  auto* level = MakeShown("Level")->AddComponent<DressingLevel>();
  refs->CurrentLevel = level;
  EXPECT_EQ(card->NameText->text, "Client: Mia");
  EXPECT_EQ(card->ToneSwatch->color, card->ToneColors[0]) << "before a pick she wears her own tone";
  // Moves on to the next client, Amara. No tone has been picked yet, so after the Refresh the card
  // shows her own tone 3.
  selection->onlevelcomplete();
  card->Refresh();
  EXPECT_EQ(card->NameText->text, "Client: Amara");
  EXPECT_EQ(card->ToneSwatch->color, card->ToneColors[3]);

  card->OpenToneMenu();
  menu->AllTones[1]->ButtonPressed();
  // No Refresh follows in the test, so the card's new colour has to come from OK itself.
  menu->OK_ButtonPressed();
  EXPECT_FALSE(menu->ToneSelectionMenu->activeSelf());
  EXPECT_EQ(save->Get_SkinToneColor(), 1);
  EXPECT_EQ(level->tone, 1);
  // Exactly one dressing: neither opening the menu nor pressing a tone button may dress the
  // character before OK.
  EXPECT_EQ(level->dressed, 1);
  EXPECT_TRUE(selection->ToneChosen());
  EXPECT_EQ(card->ToneSwatch->color, card->ToneColors[1]) << "the card shows the pick at once";

  Restart();
  EXPECT_EQ(save->Get_SkinToneColor(), 1);
  // The client's turn is kept as well as the tone; a lost turn would show Mia again.
  EXPECT_EQ(card->NameText->text, "Client: Amara");
  // Tone 1 and not Amara's own 3, so the mark that the player chose a tone has also survived.
  EXPECT_EQ(card->ToneSwatch->color, card->ToneColors[1]);
  card->OpenToneMenu();
  EXPECT_EQ(Selected(), "1");
}

}  // namespace
}  // namespace game::test
