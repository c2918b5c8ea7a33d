/*
 * Shows and hides a list of purchasable objects to match a single integer: the entry at that index
 * is the next one for sale. Next() makes the bounds check on which the id and price getters rely,
 * while MakeAnUpgrade checks for itself, then shows the entry and moves the count. Each entry can
 * play its appearance as a routine.
 */
#include "game/photo/Upgrade_Order.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"

BW_REGISTER_COMPONENT(game::Upgrade_Entry)
BW_REGISTER_COMPONENT(game::Upgrade_Order)

namespace game {

void Upgrade_Entry::Show(bool animate) {
  gameObject()->SetActive(true);
  if (animate) {
    gameObject()->SetLocalScale({0, 0, 1});
    StartRoutine(Pop());
  } else {
    gameObject()->SetLocalScale({1, 1, 1});
  }
}

void Upgrade_Entry::Hide() { gameObject()->SetActive(false); }

bw::Routine Upgrade_Entry::Pop() {
  float t = 0;
  while (t < 1) {
    // The clamp makes the last step land on exactly 1, which ends the loop; a frame of 0.07 s adds
    // 0.07 / 0.35 = 0.2.
    t = std::min(1.0f, t + world().clock().deltaTime / kPopSeconds);
    // Grows a little ahead of the straight line and settles on 1.
    const float grown = t + 0.15f * std::sin(t * 3.14159265f);
    gameObject()->SetLocalScale({grown, grown, 1});
    co_await bw::NextFrame();
  }
  gameObject()->SetLocalScale({1, 1, 1});
}

const Upgrade_Entry* Upgrade_Order::Next() const {
  // Null means either that the count is outside the list or that the slot holds no entry, and the
  // getters answer both alike.
  if (CurrnetUpgradeCount < 0 || CurrnetUpgradeCount >= static_cast<int>(collection.size())) return nullptr;
  return collection[static_cast<size_t>(CurrnetUpgradeCount)].get();
}

void Upgrade_Order::InitializeUpgrade(int n) {
  for (auto& entry : collection)
    if (entry) entry->Hide();
  CurrnetUpgradeCount = n;
  // The count is already stored here, so n = 7 with 5 entries leaves all hidden, and
  // getUpgradelevel gives 5.
  if (n < 0 || static_cast<int>(collection.size()) < n) return;
  for (int i = 0; i < n; ++i)
    if (Upgrade_Entry* entry = collection[static_cast<size_t>(i)].get()) entry->Show(false);
}

void Upgrade_Order::MakeAnUpgrade() {
  if (CurrnetUpgradeCount < 0 || CurrnetUpgradeCount >= static_cast<int>(collection.size())) return;
  if (Upgrade_Entry* entry = collection[static_cast<size_t>(CurrnetUpgradeCount)].get()) entry->Show(true);
  // Counts an empty slot too, so the sequence moves past it.
  ++CurrnetUpgradeCount;
}

void Upgrade_Order::SetDefulat_Upgrade() {
  for (auto& entry : collection)
    if (entry) entry->Hide();
  for (auto& entry : Defualtcollection)
    if (entry) entry->Show(false);
  CurrnetUpgradeCount = 1;
}

int Upgrade_Order::getID() const {
  const Upgrade_Entry* next = Next();
  return next ? next->ID : 0;
}

int Upgrade_Order::getCash() const {
  const Upgrade_Entry* next = Next();
  return next ? next->cashCount : -100;
}

int Upgrade_Order::getUpgradelevel() const {
  return std::min(CurrnetUpgradeCount, static_cast<int>(collection.size()));
}

void Upgrade_Order::ArrangeAllData() {
  for (size_t i = 0; i < collection.size(); ++i)
    if (collection[i]) collection[i]->level = static_cast<int>(i);
}

void Upgrade_Order::ActivateAll() {
  for (bw::UiImage* image : gameObject()->GetComponentsInChildren<bw::UiImage>(true)) image->gameObject()->SetActive(true);
}

}  // namespace game
