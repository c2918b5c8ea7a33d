// Interaction_Base is made from scene files only through its subclasses; lists of them (a task's
// touchable objects) need its reference codec.
#include "game/common/Interaction_Base.h"

#include "platform/scene/Registry.h"

BW_REF_TYPE(game::Interaction_Base)
