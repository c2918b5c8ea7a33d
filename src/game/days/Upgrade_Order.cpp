/*
 * Keeps a family's decorations in buying order, with CurrnetUpgradeCount serving both as the level
 * reached and as the index of the next entry to buy. InitializeUpgrade sets it from a given level,
 * getCash and getID read the entry it points to, and MakeAnUpgrade shows that entry and advances
 * it. At a count of 2, entries 0 and 1 are on and entry 2 is for sale.
 */
#include "game/days/Upgrade_Order.h"

#include <algorithm>

#include "game/days/DecoreInfo.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Upgrade_Order)

namespace game {

void Upgrade_Order::InitializeUpgrade(int n) {
  for (const auto& entry : collection)
    if (entry) entry->Deactivate();
  // Stored before the range check, so a level past the end is kept: with 5 entries and n = 7,
  // getCash returns kAllDone and getUpgradelevel gives 5.
  CurrnetUpgradeCount = n;
  if (n > Entries()) {
    bw::Log::Warn(gameObject()->Path(), ": upgrade level ", n, " is past the ", Entries(), " decorations; none shown");
    return;
  }
  for (int i = 0; i < n; ++i)
    if (DecoreInfo* entry = collection[static_cast<size_t>(i)].get()) entry->Activate_WihoutAnimation();
}

DecoreInfo* Upgrade_Order::Next() const {
  if (CurrnetUpgradeCount < 0 || CurrnetUpgradeCount >= Entries()) return nullptr;
  return collection[static_cast<size_t>(CurrnetUpgradeCount)].get();
}

void Upgrade_Order::MakeAnUpgrade() {
  if (CurrnetUpgradeCount < 0 || CurrnetUpgradeCount >= Entries()) return;
  if (DecoreInfo* entry = Next()) entry->Activate();
  // Advanced last, since Next() above finds its entry through the count.
  ++CurrnetUpgradeCount;
}

void Upgrade_Order::SetDefulat_Upgrade() {
  for (const auto& entry : collection)
    if (entry) entry->Deactivate();
  for (const auto& entry : Defualtcollection)
    if (entry) entry->gameObject()->SetActive(true);
  CurrnetUpgradeCount = 1;
}

int Upgrade_Order::getID() const {
  DecoreInfo* entry = Next();
  return entry ? entry->ID : 0;
}

int Upgrade_Order::getCash() const {
  if (CurrnetUpgradeCount < 0 || CurrnetUpgradeCount >= Entries()) return kAllDone;
  DecoreInfo* entry = Next();
  return entry ? entry->cashCount : kAllDone;
}

int Upgrade_Order::getUpgradelevel() const { return std::min(CurrnetUpgradeCount, Entries()); }

void Upgrade_Order::ArrangeAllData() {
  for (size_t i = 0; i < collection.size(); ++i)
    if (collection[i]) collection[i]->level = static_cast<int>(i);
}

void Upgrade_Order::ActivateAll() {
  for (const auto& entry : collection)
    if (entry) entry->gameObject()->SetActive(true);
}

}  // namespace game
