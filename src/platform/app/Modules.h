#pragma once
// How a new world gets the engine's modules: one list, in one place, in the order they must join.
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"

namespace bw {

class World;

// Network services, the game's own set-up, sound, input, interface events, drawing, and the
// interface drawn over the world. Frame systems run each frame in this order too.
void SetUpWorld(World& world, const AppOptions& options, const GameSetup& gameSetup = {});

}  // namespace bw
