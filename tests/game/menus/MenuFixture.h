/*
 * Builds the scene that the item menu tests run in and gives them helpers to drive it and read the
 * result. The constructor sets up the character and a menu host that is not yet shown; a test then
 * adds its sub-menus and calls Wake, in that order, because the host gathers them as it wakes.
 * Presses go through the real buttons, and the outcome is read from the lenses shown, the target's
 * colour and the positions of the entries. The day and the advertisement answers reach the buttons
 * through shared hooks that point back into the fixture, so the destructor takes them out again.
 */
#pragma once
// An item menu built in code the way item_menu.json builds it: the host with its frame and scroll
// view, sub-menus of buttons with a lifted root, a selection frame and the three tags, on a hub
// (for the staggered activation) beside a character with lens slots and a colour target.
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/character/CharacterSettings.h"
#include "game/common/ItemMenuHost.h"
#include "game/menus/ItemButtons.h"
#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/menus/UnlockedItems_Data.h"
#include "game/settings/ServiceSeams.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace game::test {

// The lock of one entry, matched to it by its place in the list given to AddSubMenu. The defaults
// mean a free entry, so {{}, {Ad_Unlock, 5}} leaves entry 0 free and locks entry 1.
struct Lock {
  ItemUnlockedStatus status = ItemUnlockedStatus::Unlocked;
  int day = 0;
};

class MenuTest : public GameSceneTest {
 protected:
  MenuTest() {
    // Reads the member at each call, so a test can move to another day halfway by assigning to it.
    UI_ItemSelection_Base::UnlockDaySource = [this] { return day; };
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    MakeShown("Hub")->AddComponent<UI_Handler>();
    bw::GameObject* charObj = MakeShown("Character");
    character = charObj->AddComponent<Character>();
    character->_CharacterSettings = charObj->AddComponent<CharacterSettings>();
    charObj->AddComponent<Character_Helper>();
    refs->_Character = character;
    // Both eyes get the same eight lenses with ids 0 to 7, so a lens menu of up to eight entries
    // finds a lens for each of them.
    for (auto [slot, name] : {std::pair{CharacterItems::EyeLense_L, "LensL"}, std::pair{CharacterItems::EyeLense_R, "LensR"}}) {
      bw::GameObject* h = MakeShown(name, charObj);
      auto* holder = h->AddComponent<CharacterItems_InfoHolder_Lenses>();
      holder->characterItems = slot;
      for (int i = 0; i < 8; ++i) {
        bw::GameObject* o = MakeShown(std::string(name) + std::to_string(i), h);
        auto* item = o->AddComponent<CharItem_Replaceable>();
        item->ID = i;
        // Every lens starts hidden, so one that shows later was put on by the menu.
        o->SetActive(false);
        holder->collection.emplace_back(item);
        // The list and the lookup by id are both filled by hand and must hold the same items.
        holder->Dic_Collection[i] = item;
      }
      character->AllItems.push_back({slot, holder});
      lenses.push_back(holder);
    }
    // Has to follow the filling of AllItems. A test that adds another slot builds the map again,
    // as ActivatorButtonTest does for the hair.
    character->BuildSlotMap();
    target = MakeShown("Zone")->AddComponent<bw::SpriteRenderer>();
    character->SetNewColorDependentSprites({target});

    menuObj = Make("Menu");
    menu = menuObj->AddComponent<MakeUp_ScrolMenu>();
    frame = MakeShown("Frame", menuObj);
    frame->AddComponent<bw::RectTransform>();
    bw::GameObject* scroll = MakeShown("Scroll", frame);
    scroll->AddComponent<bw::RectTransform>();
    menu->_ScrollRect = scroll->AddComponent<bw::ScrollView>();
    menu->MakeSelectionMenu = frame;
    // The local variable hides the member of the same name, hence the explicit this.
    this->scroll = scroll;
  }
  // Both hooks capture this fixture and are not owned by it; left in place they would point to a
  // destroyed object in the next test.
  ~MenuTest() override {
    UI_ItemSelection_Base::UnlockDaySource = nullptr;
    seams::SetRewardedHandler(nullptr);
  }

  // A sub-menu of `count` entries whose buttons are `Button`s; colours 0.1 * i red.
  template <class Button>
  UI_ItemsInfoHolder* AddSubMenu(ItemType kind, int count, std::vector<Lock> locks = {}) {
    bw::GameObject* o = MakeShown(ItemTypeName(kind), scroll);
    o->AddComponent<bw::RectTransform>();
    auto* sub = o->AddComponent<UI_ItemsInfoHolder>();
    sub->itemType = kind;
    for (int i = 0; i < count; ++i) {
      const std::string p = ItemTypeName(kind) + "_" + std::to_string(i);
      bw::GameObject* b = MakeShown(p, o);
      b->AddComponent<bw::RectTransform>();
      auto* button = b->AddComponent<Button>();
      // Button id, item id and list index are all the same number, so pressing entry 3 puts on
      // lens 3.
      button->ID = i;
      bw::GameObject* root = MakeShown(p + "_Root", b);
      root->AddComponent<bw::RectTransform>();
      // The frame, the picture and the tags hang below this root, so lifting it moves them
      // together while the button itself keeps its place in the row.
      button->Anim_Root = root;
      bw::GameObject* selected = MakeShown(p + "_Selected", root);
      button->SelectedImage = selected->AddComponent<bw::UiImage>();
      bw::GameObject* picture = MakeShown(p + "_Picture", root);
      button->image = picture->AddComponent<bw::UiImage>();
      button->New_Tag = MakeShown(p + "_New", root);
      button->Try_Tag = MakeShown(p + "_Try", root);
      button->UnlockOnAd_Tag = MakeShown(p + "_Ad", root);
      // Placed below the try tag, so the day text can be seen only while that tag shows.
      bw::GameObject* dayLabel = MakeShown(p + "_Day", button->Try_Tag.get());
      button->DayText = dayLabel->AddComponent<bw::Text>();
      UI_ItemData entry;
      entry.ItemSelection_Button = button;
      entry.item_ID = i;
      // The red part tells which entry was applied: entry 3 gives 0.3. Alpha is only 0.5, so a
      // target that ends up at 1 shows that the press makes the shade opaque.
      entry.ColorToon = bw::Color(0.1f * i, 0.5f, 0.5f, 0.5f);
      // The lock list may be shorter than the menu; entries past its end stay free.
      if (i < static_cast<int>(locks.size()) && locks[i].status != ItemUnlockedStatus::Unlocked) {
        button->HaveUnlockAbleFeatures = true;
        button->itemUnlockedStatus = locks[i].status;
        button->UnlockDay = locks[i].day;
        // The entry carries the same lock as its button. It is stored by copy below, so it must be
        // complete before that.
        entry.itemUnlockedStatus = locks[i].status;
        entry.UnlockDay = locks[i].day;
      }
      sub->collection.push_back(entry);
    }
    o->SetActive(false);
    return sub;
  }

  // Wakes the menu: it gathers its sub-menus and builds the kind map.
  void Wake() { Show(menuObj); }
  // Takes the entry's index in the collection, which stays the same when an offer moves the button
  // to another place among its siblings.
  UI_ItemSelection_Base* Button(UI_ItemsInfoHolder* sub, int i) { return sub->ButtonAt(i); }
  // A missing object counts as off.
  static bool On(const bw::Ref<bw::GameObject>& o) { return o && o->activeSelf(); }
  float X(UI_ItemsInfoHolder* sub) { return sub->GetComponent<bw::RectTransform>()->anchoredPosition.x; }
  float Lift(UI_ItemsInfoHolder* sub, int i) {
    return Button(sub, i)->Anim_Root->GetComponent<bw::RectTransform>()->anchoredPosition.y;
  }
  // Joins the indices of the lenses shown in the left eye: "2" means that lens 2 alone is on, "02"
  // would mean two at once, and an empty text none.
  std::string ShownLenses() const {
    std::string out;
    for (size_t i = 0; i < lenses[0]->collection.size(); ++i)
      if (lenses[0]->collection[i]->gameObject()->activeSelf()) out += std::to_string(i);
    return out;
  }

  // Every rewarded request goes to this handler: the placement is kept and the answer given.
  void AnswerAds(bool granted) {
    // The answer is given inside the request, so a test can check the result right after the
    // press. A further call replaces the handler and its answer.
    seams::SetRewardedHandler([this, granted](const std::string& placement, std::function<void(bool)> answer) {
      placements.push_back(placement);
      answer(granted);
      return true;
    });
  }

  int day = 1;
  ReferenceManager* refs{};
  Character* character{};
  // The left eye's holder comes first; ShownLenses relies on that.
  std::vector<CharacterItems_InfoHolder*> lenses;
  bw::SpriteRenderer* target{};
  bw::GameObject* menuObj{};
  bw::GameObject* frame{};
  bw::GameObject* scroll{};
  MakeUp_ScrolMenu* menu{};
  // Grows with each request until a test clears it.
  std::vector<std::string> placements;
};

}  // namespace game::test
