#pragma once
// Upgrade_Order: an ordered list of decoration upgrades (the room screen's families). Each entry
// is an object with an Upgrade_Entry (its id, its price and its display level). The count says how
// many entries are bought; they show, the rest hide.
//
//   InitializeUpgrade(n)  hides every entry, then (when there are at least n) shows the first n
//                         without animation; the count becomes n
//   MakeAnUpgrade()       shows the next entry with its animation and counts it, if there is one
//   SetDefulat_Upgrade()  hides every entry, shows the defaults, count 1
//   getID / getCash       the next entry's id (0) and price (-100 when all are bought)
//   getUpgradelevel       min(count, entries)
//   ArrangeAllData        each entry's level = its place in the list
//   ActivateAll           shows every image below the list's object
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class Upgrade_Entry : public bw::Component {
  BW_COMPONENT(Upgrade_Entry, bw::Component)
 public:
  static constexpr float kPopSeconds = 0.35f;

  int ID = 0;
  int cashCount = 0;
  int level = 0;
  BW_FIELDS(ID, cashCount, level)

  // Shows the entry; animated, it grows from nothing with a small overshoot.
  void Show(bool animate);
  void Hide();

 private:
  bw::Routine Pop();
};

class Upgrade_Order : public bw::Component {
  BW_COMPONENT(Upgrade_Order, bw::Component)
 public:
  std::vector<bw::Ref<Upgrade_Entry>> Defualtcollection;
  std::vector<bw::Ref<Upgrade_Entry>> collection;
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

 private:
  const Upgrade_Entry* Next() const;
};

}  // namespace game
