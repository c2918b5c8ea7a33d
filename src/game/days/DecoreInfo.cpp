/*
 * Switches a room decoration on or off together with the objects it replaces; both activation
 * methods share ShowOverReplaced() and differ in whether they enable the animators.
 */
#include "game/days/DecoreInfo.h"

#include "platform/render/Animator.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DecoreInfo)

namespace game {

void DecoreInfo::ShowOverReplaced() {
  // Empty entries are skipped, so a decoration that replaces nothing just shows itself.
  for (const auto& replaced : LastDecoreInfo)
    if (replaced) replaced->SetActive(false);
  gameObject()->SetActive(true);
}

void DecoreInfo::Activate() {
  ShowOverReplaced();
  for (bw::Animator* animator : gameObject()->GetComponentsInChildren<bw::Animator>(true)) {
    animator->gameObject()->SetActive(true);
    animator->SetEnabled(true);
  }
}

void DecoreInfo::Activate_WihoutAnimation() {
  ShowOverReplaced();
  for (bw::Animator* animator : gameObject()->GetComponentsInChildren<bw::Animator>(true))
    animator->gameObject()->SetActive(true);
}

void DecoreInfo::Deactivate() { gameObject()->SetActive(false); }

}  // namespace game
