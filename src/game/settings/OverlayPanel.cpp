/*
 * Asks the world for a shown panel at each call, so no list of open panels is kept.
 */
#include "game/settings/OverlayPanel.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::OverlayPanel)

namespace game {

bool OverlayPanel::AnyShown(const bw::World& world) { return world.FindObjectOfType<OverlayPanel>(false) != nullptr; }

}  // namespace game
