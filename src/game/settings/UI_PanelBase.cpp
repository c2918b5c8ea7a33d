/*
 * Shows or hides a panel by switching its own object, keeping no state besides that.
 */
#include "game/settings/UI_PanelBase.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_PanelBase)

namespace game {

void UI_PanelBase::Activate() { gameObject()->SetActive(true); }

void UI_PanelBase::Deactivate() { gameObject()->SetActive(false); }

}  // namespace game
