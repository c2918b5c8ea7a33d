#pragma once
// UnlockedItems_Data: the items the player has unlocked for good (by a rewarded advertisement on
// an Ad_Unlock button, or the day's offers unlocked permanently), kept in the data folder as
// "UnlockedItem_Filename.txt" through the save's file layer (FileHandler: atomic writes, the
// previous copy kept as ".bak", a file that does not parse kept aside as ".corrupt" and the ".bak"
// used instead).
//
// The file is one compact JSON object with eight arrays, in this order: "unlockedData_Hairs",
// "unlockedData_EyeLenses", "unlockedData_EyeLashes", "unlockedData_Necklesses",
// "unlockedData_EarRings", "unlockedData_ModelSelection", "unlockedData_FullBodyClothes",
// "unlockedData_FullBodyDatingClothes"; each element {"itemType": <ItemType value>, "ID": <n>}.
// A missing, empty or "{}" file means no records (a fresh file is written); an absent member
// reads as an empty array; unknown members are ignored. Records are only ever added. Other kinds
// have no store and record nothing.
//
// Read whenever the component is enabled (it sits on the persistent hub); every change writes the
// whole file. A write that fails keeps the records in memory (logged) and the next change writes
// them all again. One instance: Instance.
#include <map>
#include <string>
#include <vector>

#include "game/common/ItemType.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

struct UnlockedData {
  int itemType = 0;  // the ItemType value, a number in the file
  int ID = 0;
  BW_RECORD_FIELDS(itemType, ID)
};

struct Serlized_DeseralizedData {
  std::vector<UnlockedData> unlockedData_List;
  std::map<int, UnlockedData> unlockedData_Dic;  // rebuilt from the list; the first record of an ID wins
  void Rebuild();
  bool Has(int ID) const { return unlockedData_Dic.count(ID) != 0; }
};

class UnlockedItems_Data : public bw::Component {
  BW_COMPONENT(UnlockedItems_Data, bw::Component)
 public:
  struct Root {
    std::vector<UnlockedData> unlockedData_Hairs;
    std::vector<UnlockedData> unlockedData_EyeLenses;
    std::vector<UnlockedData> unlockedData_EyeLashes;
    std::vector<UnlockedData> unlockedData_Necklesses;
    std::vector<UnlockedData> unlockedData_EarRings;
    std::vector<UnlockedData> unlockedData_ModelSelection;
    std::vector<UnlockedData> unlockedData_FullBodyClothes;
    std::vector<UnlockedData> unlockedData_FullBodyDatingClothes;
    BW_RECORD_FIELDS(unlockedData_Hairs, unlockedData_EyeLenses, unlockedData_EyeLashes, unlockedData_Necklesses,
                     unlockedData_EarRings, unlockedData_ModelSelection, unlockedData_FullBodyClothes,
                     unlockedData_FullBodyDatingClothes)
  };

  static inline UnlockedItems_Data* Instance = nullptr;
  static inline const std::string FileName = "UnlockedItem_Filename";

  Root LocalData_Base;
  Serlized_DeseralizedData Local_unlockedData_Hairs;
  Serlized_DeseralizedData Local_unlockedData_EyeLenses;
  Serlized_DeseralizedData Local_unlockedData_EyeLashes;
  Serlized_DeseralizedData Local_unlockedData_Necklesses;
  Serlized_DeseralizedData Local_unlockedData_EarRings;
  Serlized_DeseralizedData Local_unlockedData_ModelSelection;
  Serlized_DeseralizedData Local_unlockedData_FullBodyClothes;
  Serlized_DeseralizedData Local_unlockedData_FullBodyDatingClothes;

  void ReadData();
  void WriteData();
  void SetTo_UnlockStatus(ItemType itemType, int ID);
  bool Get_Unlock_Status(ItemType itemType, int ID) const;
  void ClearALLData();
  // The data folder's file for a name ("<data folder>/<name>.txt"); empty without a data folder.
  std::string GetPath(const std::string& name) const;

  // The store of a kind, or null for a kind without one.
  Serlized_DeseralizedData* StoreOf(ItemType itemType);
  const Serlized_DeseralizedData* StoreOf(ItemType itemType) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Each store with the member of LocalData_Base it is written to.
  std::vector<std::pair<Serlized_DeseralizedData*, std::vector<UnlockedData>*>> Pairs();
};

}  // namespace game
