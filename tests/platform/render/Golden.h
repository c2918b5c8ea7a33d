#pragma once
// Golden pictures: compare what the renderer drew with tests/golden/<name>.png.
//
// Two pixels "differ" when any premultiplied channel differs by more than maxChannelDifference;
// the picture matches when differing pixels are at most maxDifferingShare of all pixels (and the
// sizes agree). The tolerance absorbs SIMD-path rounding between machines, not real changes.
//
// When the golden file is missing and BW_UPDATE_GOLDEN=1 is set, the actual picture becomes the
// golden (look at it before committing it). Otherwise a missing or mismatching golden fails, and
// the actual picture (plus, on a mismatch, a diff picture with differing pixels in red) is written
// to golden-actual/ beside the test binary, named in the failure message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/image/Image.h"
#include "platform/render/Texture.h"

namespace bw::test {

struct GoldenTolerance {
  int maxChannelDifference = 3;      // 0..255
  double maxDifferingShare = 0.002;  // 0..1
};

// The same comparison against any golden file, writing failures into actualFolder.
::testing::AssertionResult CompareToGoldenFile(const Image& actual, const std::filesystem::path& golden,
                                               const std::filesystem::path& actualFolder,
                                               GoldenTolerance tolerance = {});

::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& name,
                                         GoldenTolerance tolerance = {});
::testing::AssertionResult MatchesGolden(const Texture& actual, const std::string& name,
                                         GoldenTolerance tolerance = {});

}  // namespace bw::test
