#pragma once
// The application: parses the command line, makes the world, loads the first scene and runs frames.
// Exit codes: 0 ok, 2 bad arguments, 3 content error, 4 a script expectation failed.
#include <string>
#include <vector>

namespace bw {

enum ExitCode { kExitOk = 0, kExitBadArguments = 2, kExitContentError = 3, kExitScriptFailed = 4 };

int RunApp(const std::vector<std::string>& args);

}  // namespace bw
