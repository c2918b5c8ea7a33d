#pragma once
// The PNG a game run wrote with --screenshot, decoded; a missing or broken file is a test failure
// (and an empty image).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/image/ImageCodec.h"
#include "platform/storage/FileIO.h"

namespace bw::test {

inline Image ReadScreenshot(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) {
    ADD_FAILURE() << "no screenshot: " << bytes.message();
    return {};
  }
  auto image = DecodeImage(bytes.value());
  if (!image) {
    ADD_FAILURE() << "screenshot does not decode: " << image.message();
    return {};
  }
  return std::move(image.value());
}

// A pixel's colour, 0-255 a channel; Distance is the sum of the channels' differences.
struct Rgb {
  int r = 0, g = 0, b = 0;
  int Distance(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
  int Sum() const { return r + g + b; }
};

inline int Distance(Rgb a, Rgb b) { return a.Distance(b); }

inline Rgb At(const Image& frame, int x, int y) {
  uint32_t p = frame.Row(y)[x];
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

// Mean colour of the pixels within `radius` of (x, y) (7 x 7 by default), top-left origin: one
// stray pixel of a brush edge or a glint does not decide a check.
inline Rgb Mean(const Image& frame, int x, int y, int radius = 3) {
  Rgb sum;
  // A missing screenshot (already reported) or a window off the picture reads as black.
  if (x - radius < 0 || y - radius < 0 || x + radius >= frame.Width() || y + radius >= frame.Height()) return sum;
  for (int yy = y - radius; yy <= y + radius; ++yy)
    for (int xx = x - radius; xx <= x + radius; ++xx) {
      Rgb c = At(frame, xx, yy);
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
    }
  const int n = (2 * radius + 1) * (2 * radius + 1);
  return {sum.r / n, sum.g / n, sum.b / n};
}

}  // namespace bw::test
