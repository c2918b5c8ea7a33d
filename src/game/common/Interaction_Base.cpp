#include "game/common/Interaction_Base.h"

#include "platform/scene/Registry.h"

// Scene files list touchable spots by their base class (a task's spots, in order).
BW_REF_TYPE(game::Interaction_Base)
