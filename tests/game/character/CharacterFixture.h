#pragma once
// A character with slot holders and items, built in code (see GameSceneFixture.h).
#include <string>

#include "../core/GameSceneFixture.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "platform/render/SpriteRenderer.h"

namespace game::test {

class CharacterTestBase : public GameSceneTest {
 protected:
  CharacterTestBase() {
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    charObj = Make("Character");
    character = charObj->AddComponent<Character>();
    refs->_Character = character;
  }

  // A holder of `count` items under the character, items hidden, item i with ID i and its own
  // sprite renderer; listed in the character's slot list.
  template <class Holder = CharacterItems_InfoHolder, class Item = CharItem_Replaceable>
  Holder* AddHolder(CharacterItems slot, const std::string& name, int count) {
    bw::GameObject* o = MakeShown(name, charObj);
    auto* holder = o->template AddComponent<Holder>();
    holder->characterItems = slot;
    for (int i = 0; i < count; ++i) {
      bw::GameObject* itemObj = MakeShown(name + std::to_string(i), o);
      auto* item = itemObj->template AddComponent<Item>();
      item->ID = i;
      item->spriteRenderer = itemObj->template AddComponent<bw::SpriteRenderer>();
      itemObj->SetActive(false);
      holder->collection.emplace_back(item);
      holder->Dic_Collection[i] = item;
    }
    character->AllItems.push_back({slot, holder});
    return holder;
  }
  void Wake() { Show(charObj); }

  static bool Shown(const bw::Ref<CharItem_Base>& item) { return item && item->gameObject()->activeSelf(); }
  // Which items of a holder are shown, as "0", "02", ... (empty: none).
  static std::string ShownItems(const CharacterItems_InfoHolder& holder) {
    std::string out;
    for (size_t i = 0; i < holder.collection.size(); ++i)
      if (Shown(holder.collection[i])) out += std::to_string(i);
    return out;
  }

  ReferenceManager* refs{};
  bw::GameObject* charObj{};
  Character* character{};
};

}  // namespace game::test
