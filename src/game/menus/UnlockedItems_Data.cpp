/*
 * Keeps the unlock records in two forms: LocalData_Base, shaped like the file, and one store per
 * item kind, which the game queries and changes. Pairs ties each store to its file array, so
 * clearing, reading and writing are the same loop over that table. Reading copies the arrays into
 * the stores and rebuilds their dictionaries; writing copies the lists back before saving. Lookups
 * use the dictionary and saving uses the list, so a new record has to enter both.
 */
#include "game/menus/UnlockedItems_Data.h"

#include "game/persistence/FileHandler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UnlockedItems_Data)

namespace game {

void Serlized_DeseralizedData::Rebuild() {
  unlockedData_Dic.clear();
  // try_emplace ignores an ID that is already present. A list with IDs 3, 7, 3 gives two
  // dictionary entries, while the list keeps all three records and writes them back.
  for (const UnlockedData& record : unlockedData_List) unlockedData_Dic.try_emplace(record.ID, record);
}

void UnlockedItems_Data::Awake() {
  // The first component to wake stays the shared instance. A later one does not replace it, and
  // its destruction does not clear the pointer, since OnDestroy compares first.
  if (!Instance) Instance = this;
}

void UnlockedItems_Data::OnEnable() { ReadData(); }

void UnlockedItems_Data::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string UnlockedItems_Data::GetPath(const std::string& name) const {
  const auto& folder = world().dataDir();
  if (folder.empty()) return {};
  return (folder / (name + ".txt")).string();
}

// The pointers lead into this component's own members, so the table is valid only while the
// component lives. A new kind needs a row here and a case in StoreOf: without the row its records
// are never saved, without the case none are recorded.
std::vector<std::pair<Serlized_DeseralizedData*, std::vector<UnlockedData>*>> UnlockedItems_Data::Pairs() {
  Root& r = LocalData_Base;
  return {{&Local_unlockedData_Hairs, &r.unlockedData_Hairs},
          {&Local_unlockedData_EyeLenses, &r.unlockedData_EyeLenses},
          {&Local_unlockedData_EyeLashes, &r.unlockedData_EyeLashes},
          {&Local_unlockedData_Necklesses, &r.unlockedData_Necklesses},
          {&Local_unlockedData_EarRings, &r.unlockedData_EarRings},
          {&Local_unlockedData_ModelSelection, &r.unlockedData_ModelSelection},
          {&Local_unlockedData_FullBodyClothes, &r.unlockedData_FullBodyClothes},
          {&Local_unlockedData_FullBodyDatingClothes, &r.unlockedData_FullBodyDatingClothes}};
}

Serlized_DeseralizedData* UnlockedItems_Data::StoreOf(ItemType itemType) {
  // Casting const away is sound here because this overload is called on a non-const object, and it
  // keeps the switch in one place.
  return const_cast<Serlized_DeseralizedData*>(static_cast<const UnlockedItems_Data*>(this)->StoreOf(itemType));
}

const Serlized_DeseralizedData* UnlockedItems_Data::StoreOf(ItemType itemType) const {
  switch (itemType) {
    case ItemType::HairStyle: return &Local_unlockedData_Hairs;
    case ItemType::EyeLenses: return &Local_unlockedData_EyeLenses;
    case ItemType::EyeLashes: return &Local_unlockedData_EyeLashes;
    case ItemType::Neckless: return &Local_unlockedData_Necklesses;
    case ItemType::EarRings: return &Local_unlockedData_EarRings;
    case ItemType::ModelSelection: return &Local_unlockedData_ModelSelection;
    case ItemType::FullBody_Clothes: return &Local_unlockedData_FullBodyClothes;
    case ItemType::FullBody_DatingClothes: return &Local_unlockedData_FullBodyDatingClothes;
    default: return nullptr;
  }
}

void UnlockedItems_Data::ClearALLData() {
  for (auto [store, list] : Pairs()) {
    store->unlockedData_List.clear();
    store->unlockedData_Dic.clear();
    list->clear();
  }
}

void UnlockedItems_Data::ReadData() {
  ClearALLData();
  std::string path = GetPath(FileName);
  if (path.empty()) {
    bw::Log::Warn("[unlocks] no data folder: unlocks last this run only");
    return;
  }
  // A file that does not parse is kept aside by the file layer and its ".bak" used instead.
  std::optional<Root> stored = FileHandler::ReadFromJSON<Root>(path);
  // The stores were cleared above, so this write creates a file with eight empty arrays.
  if (!stored) {
    WriteData();
    return;
  }
  LocalData_Base = std::move(*stored);
  for (auto [store, list] : Pairs()) {
    store->unlockedData_List = *list;
    store->Rebuild();
  }
}

void UnlockedItems_Data::WriteData() {
  // The copy comes before the path check, so LocalData_Base matches the stores even when there is
  // no folder to write to.
  for (auto [store, list] : Pairs()) *list = store->unlockedData_List;
  std::string path = GetPath(FileName);
  if (path.empty()) return;
  if (auto written = FileHandler::SaveToJSON(LocalData_Base, path); !written)
    bw::Log::Warn("[unlocks] ", path, " not written (kept in memory, written whole with the next change): ",
                  written.message());
}

void UnlockedItems_Data::SetTo_UnlockStatus(ItemType itemType, int ID) {
  Serlized_DeseralizedData* store = StoreOf(itemType);
  if (!store) {
    bw::Log::Info("[unlocks] ", ItemTypeName(itemType), " keeps no unlocks; ", ID, " not recorded");
    return;
  }
  // A repeated unlock adds no second record but still reaches WriteData, which gives records left
  // over from a failed write another chance to be saved.
  if (store->Has(ID)) {
    bw::Log::Info("[unlocks] ", ItemTypeName(itemType), " ", ID, " is already unlocked");
  } else {
    UnlockedData record{static_cast<int>(itemType), ID};
    store->unlockedData_List.push_back(record);
    store->unlockedData_Dic.emplace(ID, record);
  }
  WriteData();
}

bool UnlockedItems_Data::Get_Unlock_Status(ItemType itemType, int ID) const {
  // A kind without a store reports every ID as locked.
  const Serlized_DeseralizedData* store = StoreOf(itemType);
  return store && store->Has(ID);
}

}  // namespace game
