#pragma once
// The command line:
//   blushwork [--headless] [--draw-every-frame] [--frames N] [--dt S] [--seed N] [--data-dir DIR]
//             [--assets DIR] [--script FILE] [--screenshot FILE] [--config-url URL] [--image-host URL]
//             [--show-damage] [--render-threads N] [--level TEMPLATE]
// A headless run composes a frame only when something reads it (a screenshot); --draw-every-frame
// composes every frame, as a window does (benchmarks, debugging). Either way the game plays the same.
// Before the first frame the application also refuses (exit 2) an --assets folder that is not
// there, a --screenshot path whose folder is missing or cannot be written, and a data folder that
// another copy of the game is using (DataFolderLock.h).
// Without --seed a headless run plays seed 1 and a window a seed from the clock (SeedFor).
// --show-damage (or BLUSHWORK_SHOW_DAMAGE=1 in the environment) tints what each frame redrew.
// --render-threads N composes frames in N bands at once (1..4); a window uses its cores (at most 4),
// a headless run one thread unless told.
// --level TEMPLATE: the level template (assets-relative, under templates/, a .json file) that the
// start button loads instead of the scene's own, to play one level on its own (tests, content checks).
#include <cstdint>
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
  std::optional<uint32_t> seed;  // --seed; none: see SeedFor
  std::string dataDir;
  std::string assetsDir;
  std::string script;
  std::string screenshot;
  std::string configUrl;
  std::string imageHost;
  bool showDamage = false;
  std::optional<int> renderThreads;
  std::string level;  // launch setting "level"
};

Result<AppOptions> ParseCommandLine(const std::vector<std::string>& args);

// The random generator's seed for a run: --seed when given; else 1 for a headless run (scripted
// sessions replay identically) and, for a window, one taken from the clock reading `clockTicks`,
// so rewards and other draws differ from one play to the next.
uint32_t SeedFor(const AppOptions& options, uint64_t clockTicks);
const char* UsageLine();

}  // namespace bw
