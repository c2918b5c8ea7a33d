#pragma once
// Image: a block of pixels in memory, the currency between PNG files, downloads and textures.
//
// Pixels are premultiplied ARGB32, the layout textures are drawn in: one uint32_t per pixel, alpha
// in the top byte, then red, green, blue (so on a little-endian machine the bytes in memory are
// B, G, R, A).
// Each colour channel is already multiplied by alpha, so a channel never exceeds its alpha.
// Rows run top to bottom with no padding: stride = width * 4 bytes.
//
// An Image owns its pixels and is an ordinary value (copyable, movable). A default Image is empty
// (0 x 0). The pixel helpers assert in debug builds when a coordinate is outside the image.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

namespace bw {

// Packs straight (not premultiplied) 8-bit channels into one premultiplied ARGB32 pixel, rounding
// to nearest exactly as the compositor does, so a packed pixel equals a drawn one.
constexpr uint8_t MultiplyAlpha(uint32_t channel, uint32_t alpha) {
  uint32_t t = channel * alpha + 0x80;
  return static_cast<uint8_t>(((t >> 8) + t) >> 8);
}
constexpr uint32_t PackPremultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return (uint32_t{a} << 24) | (uint32_t{MultiplyAlpha(r, a)} << 16) | (uint32_t{MultiplyAlpha(g, a)} << 8) |
         uint32_t{MultiplyAlpha(b, a)};
}
constexpr uint8_t PixelA(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }
constexpr uint8_t PixelR(uint32_t argb) { return static_cast<uint8_t>(argb >> 16); }
constexpr uint8_t PixelG(uint32_t argb) { return static_cast<uint8_t>(argb >> 8); }
constexpr uint8_t PixelB(uint32_t argb) { return static_cast<uint8_t>(argb); }

// Undoes premultiplication of one channel: the straight value, rounded to nearest, clamped to 255
// (a channel above its alpha is invalid premultiplied data; clamping keeps it harmless).
// Fully transparent pixels have no colour: the result is 0.
constexpr uint8_t UnmultiplyAlpha(uint32_t channel, uint32_t alpha) {
  if (alpha == 0) return 0;
  uint32_t v = (channel * 255 + alpha / 2) / alpha;
  return static_cast<uint8_t>(v > 255 ? 255 : v);
}

class Image {
 public:
  Image() = default;
  // A width x height image of transparent black. Both must be >= 0 (a negative side asserts in
  // debug builds and counts as 0 otherwise); callers that take sizes from outside data check them
  // first (see ImageLimits in ImageCodec.h).
  Image(int width, int height)
      : width_(std::max(width, 0)),
        height_(std::max(height, 0)),
        pixels_(size_t(width_) * size_t(height_), 0u) {
    assert(width >= 0 && height >= 0);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ * 4; }  // bytes per row
  bool Empty() const { return width_ == 0 || height_ == 0; }

  uint32_t* Pixels() { return pixels_.data(); }
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint32_t* Row(int y) {
    assert(y >= 0 && y < height_);
    return pixels_.data() + size_t(y) * size_t(width_);
  }
  const uint32_t* Row(int y) const {
    assert(y >= 0 && y < height_);
    return pixels_.data() + size_t(y) * size_t(width_);
  }

  uint32_t At(int x, int y) const {
    assert(x >= 0 && x < width_);
    return Row(y)[x];
  }
  void Set(int x, int y, uint32_t argb) {
    assert(x >= 0 && x < width_);
    Row(y)[x] = argb;
  }
  void Fill(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

  bool operator==(const Image&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace bw
