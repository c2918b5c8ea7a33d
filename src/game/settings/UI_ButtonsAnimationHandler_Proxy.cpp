/*
 * Registers the proxy button animation, whose behaviour comes from headers and base class.
 */
#include "game/settings/UI_ButtonsAnimationHandler_Proxy.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_ButtonsAnimationHandler_Proxy)
