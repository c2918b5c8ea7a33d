/*
 * Forwards the link's press to the shared service function and keeps no state.
 */
#include "game/screens/PrivacyPolicyBtn.h"

#include "game/settings/ServiceSeams.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::PrivacyPolicyBtn)

namespace game {

void PrivacyPolicyBtn::VisitWebsite() { seams::VisitWebsite(); }

}  // namespace game
