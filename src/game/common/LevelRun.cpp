#include "game/common/LevelRun.h"

#include "platform/scene/RefCodec.h"

// The locator's CurrentLevel names the level by this interface.
BW_REF_TYPE(game::LevelRun)
