#pragma once
// CharacterItems_InfoHolder: the holder of one slot of the character and of that slot's items.
//
// Items are looked up by ID (Dic_Collection) but the base holder shows them by position in
// `collection`; the authored data keeps the two the same (IDs 0, 1, 2 ... in collection order).
// Passing -1 means "no item": the base holder then changes nothing, the eye holder hides them all.
//
// In scene files Dic_Collection is an object from decimal item IDs to item references:
//   "Dic_Collection": { "0": {"ref": "Character/Hairs/Hair0"}, "1": {"ref": "Character/Hairs/Hair1"} }
#include <map>
#include <vector>

#include "game/character/CharItem_Base.h"
#include "game/common/CharacterItems.h"

namespace game {
using ItemMap = std::map<int, bw::Ref<CharItem_Base>>;
}

template <>
struct bw::Codec<game::ItemMap> : bw::CodecBase<game::ItemMap> {
  static bw::Status ReadValue(const bw::Json& j, game::ItemMap& v, bw::ReadContext& ctx);
  static bw::Json WriteValue(const game::ItemMap& v, bw::WriteContext& ctx);
};

namespace game {

class CharacterItems_InfoHolder : public bw::Component {
  BW_COMPONENT(CharacterItems_InfoHolder, bw::Component)
 public:
  CharacterItems characterItems = CharacterItems::None;   // the slot it serves
  std::vector<bw::Ref<CharItem_Base>> collection;          // sorted by ID ascending
  ItemMap Dic_Collection;                                  // ID -> item
  bw::Ref<CharItem_Base> LastSelected;                     // shown last by the base holder
  BW_FIELDS(characterItems, collection, Dic_Collection, LastSelected)

  // The item with this ID, or null (logged).
  virtual CharItem_Base* Get_CharItem(int id);
  // Base: ActiaveonlyByDisablingLastSelectedItem(id).
  virtual void ActiaveItem(int id);
  // Shows collection[index] and hides the item shown before it. An index outside the list changes
  // nothing. An item with getFromResources is loaded first (unless it is LastSelected) and shown
  // when the load reports completion; a load that never completes leaves everything as it was.
  // Showing an item of slot HairsNew hides the whole holder of slot Hairs.
  virtual void ActiaveonlyByDisablingLastSelectedItem(int index);
  // Despite its name only hides: the item with this ID, when there is one.
  virtual void Dic_ActiaveItem(int id);
  virtual void Activate_OutLine() {}
  virtual void Disabel_OutLine() {}

  // Authoring: adds every item of collection whose ID is not yet a key of Dic_Collection.
  void SlowelyActiavting();

 private:
  void FinishShowing(CharItem_Base* item);
};

// The eye holder: ActiaveItem initialises the item with that ID and hides every other one (an ID
// that no item has hides them all). LastSelected is not used.
class CharacterItems_EyeInfoHolder : public CharacterItems_InfoHolder {
  BW_COMPONENT(CharacterItems_EyeInfoHolder, CharacterItems_InfoHolder)
 public:
  void ActiaveItem(int id) override;
};

// The lens holder, with an outline object shown and hidden with the lens choice.
class CharacterItems_InfoHolder_Lenses : public CharacterItems_InfoHolder {
  BW_COMPONENT(CharacterItems_InfoHolder_Lenses, CharacterItems_InfoHolder)
 public:
  bw::Ref<bw::GameObject> OutLineObj;
  BW_FIELDS(OutLineObj)

  void Activate_OutLine() override;
  void Disabel_OutLine() override;
};

// Authoring aid on a holder: fills its collection from the items below it.
class CharacterItems_InfoHolder_Helper : public bw::Component {
  BW_COMPONENT(CharacterItems_InfoHolder_Helper, bw::Component)
 public:
  bw::Ref<CharacterItems_InfoHolder> _CharacterItems_InfoHolder;  // found on the same object when unset
  BW_FIELDS(_CharacterItems_InfoHolder)

  // Clears the holder's collection, adds every CharItem_Base among its descendants (inactive
  // included) and sorts the list by ID ascending, keeping tree order among equal IDs.
  void UpDateAllData();
  void DeleteAll();
};

}  // namespace game
