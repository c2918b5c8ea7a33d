/*
 * Turns the argument list into AppOptions, then picks the run's seed from them. Parsing goes left
 * to right and stops at the first error, so the caller gets either a complete set of options or
 * one message. Options that take a value share a lambda, which also moves the loop past that
 * value. A repeated option overwrites the earlier one.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace bw {

const char* UsageLine() {
  return "usage: blushwork [--headless] [--draw-every-frame] [--frames N] [--dt S] [--seed N] [--data-dir DIR] [--assets DIR] "
         "[--script FILE] [--screenshot FILE] [--config-url URL] [--image-host URL] [--show-damage] [--render-threads N] [--level TEMPLATE]";
}

namespace {
// The whole string must be the number: "12x" stops at the x and fails, as do an empty string, a
// leading "+" and a number too large for long.
bool ParseLong(const std::string& s, long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// The empty test is needed because strtof consumes nothing from "", which would otherwise look
// like a full match. The finite test drops "nan", "inf" and overflow such as "1e99".
bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

// The first entry is already read as an option, so args must not include the program name.
Result<AppOptions> ParseCommandLine(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Captures i by reference, so ++i makes the loop skip the value. The next argument is taken
    // whatever it looks like: "--script --headless" names a script "--headless".
    auto value = [&](std::string& out) -> Status {
      if (i + 1 >= args.size() || args[i + 1].empty()) return MakeError(a + " needs a value");
      out = args[++i];
      return Ok();
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (a == "--frames") {
      long n = 0;
      if (auto s = value(v); !s) return s.error();
      if (!ParseLong(v, n) || n < 0) return MakeError("--frames needs a whole number of frames, not \"" + v + "\"");
      o.frames = n;
    } else if (a == "--dt") {
      if (auto s = value(v); !s) return s.error();
      if (!ParseFloat(v, o.dt) || o.dt <= 0 || o.dt > 1) return MakeError("--dt needs seconds in (0, 1], not \"" + v + "\"");
    } else if (a == "--seed") {
      long n = 0;
      if (auto s = value(v); !s) return s.error();
      // The upper bound keeps the cast below from wrapping a larger number into a different seed.
      if (!ParseLong(v, n) || n < 0 || n > 0xffffffffL) return MakeError("--seed needs a whole number, not \"" + v + "\"");
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--data-dir") {
      if (auto s = value(o.dataDir); !s) return s.error();
    } else if (a == "--assets") {
      if (auto s = value(o.assetsDir); !s) return s.error();
    } else if (a == "--script") {
      if (auto s = value(o.script); !s) return s.error();
    } else if (a == "--screenshot") {
      if (auto s = value(o.screenshot); !s) return s.error();
    } else if (a == "--config-url") {
      if (auto s = value(o.configUrl); !s) return s.error();
    } else if (a == "--image-host") {
      if (auto s = value(o.imageHost); !s) return s.error();
    } else if (a == "--level") {
      if (auto s = value(o.level); !s) return s.error();
      // Only a template file of the assets: no other folder, no way out of it.
      if (o.level.rfind("templates/", 0) != 0 || o.level.find("..") != std::string::npos ||
          o.level.size() < 6 || o.level.substr(o.level.size() - 5) != ".json")
        return MakeError("--level needs a template file under templates/, not \"" + o.level + "\"");
    } else if (a == "--show-damage") {
      o.showDamage = true;
    } else if (a == "--render-threads") {
      long n = 0;
      if (auto s = value(v); !s) return s.error();
      if (!ParseLong(v, n) || n < 1 || n > 4) return MakeError("--render-threads needs 1 to 4 threads, not \"" + v + "\"");
      o.renderThreads = int(n);
    } else {
      return MakeError("unknown argument \"" + a + "\"");
    }
  }
  return o;
}

}  // namespace bw

namespace bw {

uint32_t SeedFor(const AppOptions& options, uint64_t clockTicks) {
  // Tests presence, not value, so an explicit seed of 0 is honoured.
  if (options.seed) return *options.seed;
  if (options.headless) return 1;
  // Fold the whole reading in (splitmix64's finaliser), so nearby starts give unrelated seeds.
  uint64_t z = clockTicks + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Folds the high half into the low one, so the cut to 32 bits still depends on both.
  return uint32_t(z ^ (z >> 32));
}

}  // namespace bw
