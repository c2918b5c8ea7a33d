/*
 * Asks the installed probe about the network and, on a no, raises the warning or logs one when no
 * panel exists.
 */
#include "game/screens/InternetConnectivity_Check.h"

#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::InternetConnectivity_Check)

namespace game {

void InternetConnectivity_Check::Check() {
  // Calling an empty std::function would throw, so it is tested first.
  if (!IsReachable || IsReachable()) return;
  if (WarningPanel* warnings = WarningPanel::Instance)
    warnings->ShowWarning_WithOk_Button("");
  else
    bw::Log::Warn("InternetConnectivity_Check: no network, and no warning panel to say so");
}

}  // namespace game
