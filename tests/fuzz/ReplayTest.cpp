// Every committed fuzz input (the seed corpus and the inputs that once crashed a reader) run through
// its harness in the normal test suite, without libFuzzer: a reader that crashes again, or a record
// that no longer reads back as it was written, fails here in both builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harnesses.h"

namespace bw::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(std::string_view harness, const char* kind) {
  std::vector<fs::path> files;
  fs::path folder = fs::path(BW_FUZZ_DIR) / kind / std::string(harness);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class ReplayTest : public ::testing::TestWithParam<NamedHarness> {};

TEST_P(ReplayTest, EveryCommittedInputRunsCleanly) {
  const NamedHarness& harness = GetParam();
  auto corpus = Inputs(harness.name, "corpus");
  EXPECT_FALSE(corpus.empty()) << "every harness has a seed corpus in corpus/" << harness.name;
  auto crashes = Inputs(harness.name, "crashes");
  corpus.insert(corpus.end(), crashes.begin(), crashes.end());
  for (const fs::path& file : corpus) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    harness.run(bytes.data(), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, ReplayTest, ::testing::ValuesIn(kHarnesses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::fuzz
