/*
 * Switches between the items of one slot, and reads and writes the map from item ID to item. The
 * base holder works by list position: it checks the index, loads the sprite first if needed, and
 * then FinishShowing shows the item, hides the previous one and records the new one in
 * LastSelected. The eye holder goes through its whole list by ID instead. The helper fills and
 * sorts the list that the position lookup relies on.
 */
#include "game/character/CharacterItems_InfoHolder.h"

#include <algorithm>
#include <charconv>

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/resources/ResourcesLoader.h"
#include "platform/base/Log.h"
#include "platform/scene/CodecImpl.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::CharacterItems_InfoHolder)
BW_REGISTER_COMPONENT(game::CharacterItems_EyeInfoHolder)
BW_REGISTER_COMPONENT(game::CharacterItems_InfoHolder_Lenses)
BW_REGISTER_COMPONENT(game::CharacterItems_InfoHolder_Helper)

bw::Status bw::Codec<game::ItemMap>::ReadValue(const bw::Json& j, game::ItemMap& v, bw::ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected an object of item IDs, found " + bw::detail::JsonKind(j));
  v.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    int id = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The key joins the field stack so that errors raised below can name the entry; the failing
    // and the normal path both pop it again.
    ctx.fieldStack.push_back(key);
    // from_chars stops at the first character that does not fit, so the end check rejects "12a",
    // which would otherwise read as 12. A leading minus is accepted, and a number too large for
    // int fails through ec.
    if (key.empty() || ec != std::errc() || end != key.data() + key.size()) {
      auto err = ctx.Fail("item IDs are whole numbers, found \"" + key + "\"");
      ctx.fieldStack.pop_back();
      return err;
    }
    auto s = bw::Codec<bw::Ref<game::CharItem_Base>>::ReadValue(*it, v[id], ctx);
    ctx.fieldStack.pop_back();
    if (!s) return s;
  }
  return bw::Ok();
}

bw::Json bw::Codec<game::ItemMap>::WriteValue(const game::ItemMap& v, bw::WriteContext& ctx) {
  bw::Json out = bw::Json::object();
  for (const auto& [id, item] : v) out[std::to_string(id)] = bw::Codec<bw::Ref<game::CharItem_Base>>::WriteValue(item, ctx);
  return out;
}

namespace game {

CharItem_Base* CharacterItems_InfoHolder::Get_CharItem(int id) {
  auto it = Dic_Collection.find(id);
  if (it == Dic_Collection.end() || !it->second) {
    bw::Log::Info(gameObject()->Path(), ": no item ", id, " in slot ", bw::EnumName(characterItems));
    return nullptr;
  }
  return it->second.get();
}

void CharacterItems_InfoHolder::ActiaveItem(int id) { ActiaveonlyByDisablingLastSelectedItem(id); }

void CharacterItems_InfoHolder::ActiaveonlyByDisablingLastSelectedItem(int index) {
  if (index < 0 || index >= static_cast<int>(collection.size())) return;
  CharItem_Base* item = collection[static_cast<size_t>(index)].get();
  if (!item) {
    bw::Log::Warn(gameObject()->Path(), ": item ", index, " of the list is missing");
    return;
  }
  if (item->getFromResources && LastSelected.get() != item) {
    ResourcesLoader* loader = ResourcesLoader::Instance;
    if (!loader) {
      bw::Log::Warn(gameObject()->Path(), ": no resource loader in the scene; \"", item->Res_Path, "\" not loaded");
      return;
    }
    // The callback holds references instead of raw pointers and tests both before use, since the
    // holder or the item may be gone when the load completes.
    bw::Ref<CharacterItems_InfoHolder> self(this);
    bw::Ref<CharItem_Base> shown(item);
    loader->GetResources(
        [self, shown] {
          if (self && shown) self->FinishShowing(shown.get());
        },
        item->Res_Path, item->spriteRenderer.get(), gameObject()->name());
    return;
  }
  FinishShowing(item);
}

void CharacterItems_InfoHolder::FinishShowing(CharItem_Base* item) {
  item->Initilaize();
  // Showing the same item again must not hide it, hence the comparison. Going from item 0 to item
  // 2, item 2 is initialised first, then item 0 is disabled, then LastSelected becomes item 2.
  if (LastSelected && LastSelected.get() != item) LastSelected->SetDisable();
  LastSelected = item;
  if (characterItems != CharacterItems::HairsNew) return;
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->_Character)
    if (CharacterItems_InfoHolder* hairs = refs->_Character->Get_CharItemHolder_Info(CharacterItems::Hairs))
      hairs->gameObject()->SetActive(false);
}

void CharacterItems_InfoHolder::Dic_ActiaveItem(int id) {
  auto it = Dic_Collection.find(id);
  if (it != Dic_Collection.end() && it->second) it->second->SetDisable();
}

// Existing keys keep their item, and of two list items with the same new ID the first one wins.
void CharacterItems_InfoHolder::SlowelyActiavting() {
  for (const auto& item : collection)
    if (item && !Dic_Collection.count(item->ID)) Dic_Collection[item->ID] = item;
}

// Initialises the item directly, without the resource request that the base holder makes.
void CharacterItems_EyeInfoHolder::ActiaveItem(int id) {
  for (const auto& item : collection) {
    if (!item) continue;
    if (item->ID == id)
      item->Initilaize();
    else
      item->SetDisable();
  }
}

void CharacterItems_InfoHolder_Lenses::Activate_OutLine() {
  if (OutLineObj) OutLineObj->SetActive(true);
}

void CharacterItems_InfoHolder_Lenses::Disabel_OutLine() {
  if (OutLineObj) OutLineObj->SetActive(false);
}

void CharacterItems_InfoHolder_Helper::UpDateAllData() {
  if (!_CharacterItems_InfoHolder) _CharacterItems_InfoHolder = GetComponent<CharacterItems_InfoHolder>();
  CharacterItems_InfoHolder* holder = _CharacterItems_InfoHolder.get();
  if (!holder) return;
  holder->collection.clear();
  for (CharItem_Base* item : holder->gameObject()->GetComponentsInChildren<CharItem_Base>(true))
    holder->collection.emplace_back(item);
  // Sorting makes position match ID when the IDs run from 0 without gaps: tree order 2, 0, 1
  // becomes 0, 1, 2, so the base ActiaveItem(2) reaches the item with ID 2. Dic_Collection is left
  // alone; SlowelyActiavting adds new items to it.
  std::stable_sort(holder->collection.begin(), holder->collection.end(),
                   [](const auto& a, const auto& b) { return a->ID < b->ID; });
}

// Does nothing while the holder reference is unset; unlike UpDateAllData it does not look for one.
void CharacterItems_InfoHolder_Helper::DeleteAll() {
  if (_CharacterItems_InfoHolder) _CharacterItems_InfoHolder->collection.clear();
}

}  // namespace game

BW_DEFINE_CODEC(game::ItemMap)
