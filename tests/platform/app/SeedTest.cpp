// Which seed a run plays with: --seed always wins; headless runs are fixed so that scripted
// sessions replay; a window takes its seed from the clock, so two plays draw differently.
#include <gtest/gtest.h>

#include <set>

#include "platform/app/CommandLine.h"

namespace bw {
namespace {

AppOptions Parsed(const std::vector<std::string>& args) {
  auto parsed = ParseCommandLine(args);
  EXPECT_TRUE(parsed.ok()) << parsed.message();
  return parsed.ok() ? parsed.value() : AppOptions{};
}

TEST(SeedFor, AGivenSeedWinsAndHeadlessRunsAreFixed) {
  struct Case {
    std::vector<std::string> args;
    uint64_t clock;
    uint32_t seed;
  };
  const Case cases[] = {
      {{"--headless"}, 1000, 1},
      {{"--headless"}, 987654321, 1},
      {{"--headless", "--seed", "42"}, 1000, 42},
      {{"--seed", "42"}, 1000, 42},
      {{"--seed", "42"}, 2000, 42},
      {{"--seed", "0"}, 2000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SeedFor(Parsed(c.args), c.clock), c.seed) << c.args.size() << " " << c.clock;
}

TEST(SeedFor, AWindowSeedsFromTheClock) {
  const AppOptions window = Parsed({});
  ASSERT_FALSE(window.headless);
  ASSERT_FALSE(window.seed.has_value());
  // Starts a tick apart, a second apart and a day apart all draw differently, and none falls back
  // to the headless seed.
  std::set<uint32_t> seeds;
  const uint64_t base = 1'766'000'000'000'000'000ull;  // nanoseconds since 1970, late 2025
  for (uint64_t d : {0ull, 1ull, 2ull, 1'000'000'000ull, 86'400'000'000'000ull}) {
    uint32_t s = SeedFor(window, base + d);
    EXPECT_NE(s, 1u);
    seeds.insert(s);
  }
  EXPECT_EQ(seeds.size(), 5u);
  EXPECT_EQ(SeedFor(window, base), SeedFor(window, base)) << "the same reading, the same seed";
}

}  // namespace
}  // namespace bw
