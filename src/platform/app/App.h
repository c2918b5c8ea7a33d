#pragma once
// The application: parses the command line, makes the world, loads the first scene and runs frames.
// Exit codes: 0 ok, 2 bad arguments, 3 content error, 4 a script expectation failed.
#include <functional>
#include <string>
#include <vector>

namespace bw {

enum ExitCode { kExitOk = 0, kExitBadArguments = 2, kExitContentError = 3, kExitScriptFailed = 4 };

class World;

// The game's part of every new world (its own frame systems), run after the network services and
// before sound, input and drawing join (see Modules.h). The engine knows the game only through it.
using GameSetup = std::function<void(World&)>;

int RunApp(const std::vector<std::string>& args, const GameSetup& gameSetup = {});

}  // namespace bw
