#pragma once
// The command line:
//   blushwork [--headless] [--draw-every-frame] [--frames N] [--dt S] [--seed N] [--data-dir DIR]
//             [--assets DIR] [--script FILE] [--screenshot FILE] [--config-url URL] [--image-host URL]
// A headless run composes a frame only when something reads it (a screenshot); --draw-every-frame
// composes every frame, as a window does (benchmarks, debugging). Either way the game plays the same.
// Before the first frame the application also refuses (exit 2) an --assets folder that is not
// there, a --screenshot path whose folder is missing or cannot be written, and a data folder that
// another copy of the game is using (DataFolderLock.h).
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace bw {

struct AppOptions {
  bool headless = false;
  bool drawEveryFrame = false;  // headless: compose every frame, not only the ones read
  std::optional<long> frames;  // frames to run; none: until the window closes or the script ends
  float dt = 1.0f / 60.0f;     // fixed step of a headless run, seconds
  uint32_t seed = 1;
  std::string dataDir;
  std::string assetsDir;
  std::string script;
  std::string screenshot;
  std::string configUrl;
  std::string imageHost;
};

Result<AppOptions> ParseCommandLine(const std::vector<std::string>& args);
const char* UsageLine();

}  // namespace bw
