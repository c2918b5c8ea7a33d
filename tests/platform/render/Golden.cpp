/*
 * Compares a drawn picture with a stored PNG, pixel by pixel, and turns the outcome into a gtest
 * assertion result. The Texture overload converts to an Image and passes it to the Image overload,
 * which builds the golden's path and the output folder for CompareToGoldenFile. There a missing
 * golden, an unreadable one and a size mismatch each return early, so the pixel loop can use the
 * same coordinates in both pictures.
 */
#include "Golden.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/image/ImageCodec.h"

namespace bw::test {
namespace {

// Reading the /proc link gives the binary's own place whatever directory the test was started
// from; if that fails, the current directory stands in.
std::filesystem::path ActualFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "golden-actual";
}

// The bytes become int before subtracting, so the difference can go negative: 0xFF102030 against
// 0xFF142030 gives 4.
int MaxChannelDifference(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 32; shift += 8)
    d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

}  // namespace

::testing::AssertionResult CompareToGoldenFile(const Image& actual, const std::filesystem::path& golden,
                                               const std::filesystem::path& actualFolder,
                                               GoldenTolerance tolerance) {
  std::string name = golden.stem().string();
  std::error_code ec;
  std::filesystem::create_directories(actualFolder, ec);
  std::filesystem::path actualFile = actualFolder / (name + ".png");
  if (!std::filesystem::exists(golden)) {
    const char* update = std::getenv("BW_UPDATE_GOLDEN");
    // Only a missing golden gets here, so setting the variable never overwrites an existing one;
    // delete the old file first to renew it.
    if (update && std::string(update) == "1") {
      Status written = WritePngFile(golden, actual);
      if (!written) return ::testing::AssertionFailure() << "cannot write golden: " << written.message();
      std::cerr << "[golden] wrote new golden picture " << golden << ": look at it before committing\n";
      return ::testing::AssertionSuccess();
    }
    (void)WritePngFile(actualFile, actual);
    return ::testing::AssertionFailure() << "no golden picture " << golden << "; the actual picture is "
                                         << actualFile << " (run with BW_UPDATE_GOLDEN=1 to accept it)";
  }
  Result<Image> expected = ReadImageFile(golden);
  if (!expected) return ::testing::AssertionFailure() << "cannot read golden: " << expected.message();
  if (expected->Width() != actual.Width() || expected->Height() != actual.Height()) {
    (void)WritePngFile(actualFile, actual);
    return ::testing::AssertionFailure()
           << "size " << actual.Width() << "x" << actual.Height() << " but golden " << golden << " is "
           << expected->Width() << "x" << expected->Height() << "; actual picture: " << actualFile;
  }
  Image diff(actual.Width(), actual.Height());
  size_t differing = 0;
  int worst = 0;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      int d = MaxChannelDifference(actual.At(x, y), expected->At(x, y));
      worst = std::max(worst, d);
      // Strictly greater: at the default tolerance of 3, a difference of 3 passes and 4 counts.
      bool bad = d > tolerance.maxChannelDifference;
      differing += bad;
      // Differences in red over a faint copy of the golden.
      uint32_t g = expected->At(x, y);
      // The mask drops bits shifted in from the neighbouring channel, leaving at most 0x3F in
      // each; adding 0x40 then cannot carry, so 0xFF becomes 0x7F and 0 becomes 0x40.
      diff.Set(x, y, bad ? 0xFFFF0000u : (0xFF000000u | (((g >> 2) & 0x3F3F3F) + 0x404040)));
    }
  }
  // At the default share of 0.002, a 100 x 100 picture passes with 20 differing pixels and fails
  // with 21.
  double share = double(differing) / (double(actual.Width()) * actual.Height());
  if (share <= tolerance.maxDifferingShare) return ::testing::AssertionSuccess();
  (void)WritePngFile(actualFile, actual);
  std::filesystem::path diffFile = actualFolder / (name + ".diff.png");
  (void)WritePngFile(diffFile, diff);
  return ::testing::AssertionFailure()
         << differing << " pixels (" << share * 100 << "%) differ from " << golden << " by more than "
         << tolerance.maxChannelDifference << " (worst " << worst << "); actual: " << actualFile
         << ", diff: " << diffFile;
}

::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& name,
                                         GoldenTolerance tolerance) {
  return CompareToGoldenFile(actual, std::filesystem::path(BW_GOLDEN_DIR) / (name + ".png"), ActualFolder(),
                             tolerance);
}

::testing::AssertionResult MatchesGolden(const Texture& actual, const std::string& name,
                                         GoldenTolerance tolerance) {
  return MatchesGolden(actual.ToImage(), name, tolerance);
}

}  // namespace bw::test
