#pragma once
// Upgrade_Order: one upgrade family of the room (mirror, decor or furniture) as an ordered list
// of decorations. The count is how many entries are on; the save keeps it per family
// (GameInfo_jsonData's room levels, 1 in a new save, so the first entry is the family's starting
// look and the upgrades to buy are the entries after it).
//
// InitializeUpgrade(n): every entry hidden, the count = n and the first n shown without animation
// (only when the list has at least n entries; a longer count shows nothing and is logged).
// MakeAnUpgrade(): the entry at the count shown with its animation, the count up by one (nothing
// when all are on). getCash(): the price of the next entry, or -100 once all are on; getID() its
// ID, or 0. getUpgradelevel(): min(count, entries). SetDefulat_Upgrade(): the list hidden, the
// default collection shown, the count 1. ArrangeAllData(): each entry's level = its position
// (also done when the list wakes). ActivateAll(): every entry shown (an authoring view).
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DecoreInfo;

class Upgrade_Order : public bw::Component {
  BW_COMPONENT(Upgrade_Order, bw::Component)
 public:
  static constexpr int kAllDone = -100;

  std::vector<bw::Ref<DecoreInfo>> Defualtcollection;
  std::vector<bw::Ref<DecoreInfo>> collection;
  int CurrnetUpgradeCount = 0;
  BW_FIELDS(Defualtcollection, collection, CurrnetUpgradeCount)

  void InitializeUpgrade(int n);
  void MakeAnUpgrade();
  void SetDefulat_Upgrade();
  int getID() const;
  int getCash() const;
  int getUpgradelevel() const;
  void ArrangeAllData();
  void ActivateAll();
  BW_METHODS(MakeAnUpgrade, SetDefulat_Upgrade, ArrangeAllData, ActivateAll)

  int Entries() const { return static_cast<int>(collection.size()); }

 protected:
  void Awake() override { ArrangeAllData(); }

 private:
  DecoreInfo* Next() const;
};

}  // namespace game
