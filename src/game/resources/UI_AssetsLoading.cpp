/*
 * Shows and hides the loading panel by switching its whole object, so repeating a call leaves the
 * same state.
 */
#include "game/resources/UI_AssetsLoading.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_AssetsLoading)

namespace game {

void UI_AssetsLoading::Initialize() { gameObject()->SetActive(false); }
void UI_AssetsLoading::Activate() { gameObject()->SetActive(true); }
void UI_AssetsLoading::Deactivate() { gameObject()->SetActive(false); }

}  // namespace game
