#pragma once
// Texture: pixels the renderer draws from or into. The texture owns one block of pixel memory for
// its whole life (it never moves or grows), which the compositor draws from and into directly.
//
// Formats:
//   ARGB32  premultiplied colour, the layout of Image (alpha in the top byte, 4 bytes a pixel).
//   A8      one 8-bit coverage value a pixel: masks and painted shares.
// Rows may be padded (Stride() is a multiple of 4 bytes: A8 rows are padded, ARGB32 rows are
// not); use Row() rather than assuming width * bytes-per-pixel.
//
// Textures are shared: the factories return std::shared_ptr<Texture>, and sprites, caches and
// render targets hold it. A Texture is not copyable; Copy() makes a new one.
//
// Direct pixel writes (painting code, tests) go through MutableRow()/SetArgb()/SetAlpha() and must
// be followed by MarkDirty() before the texture is drawn from again, which also drops cached tinted
// copies. Drawing into a texture through a Compositor does this itself.
//
// Threading: a texture belongs to the thread that draws (the main thread).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/image/Image.h"
#include "platform/render/PixelRect.h"

namespace bw {

enum class PixelFormat { ARGB32, A8 };

// The formats this renderer can create, draw from and draw into as a mask, best first.
std::span<const PixelFormat> SupportedFormats();
bool IsFormatSupported(PixelFormat format);
const char* FormatName(PixelFormat format);  // "ARGB32", "A8"

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Largest side we create, in pixels; beyond this is a bug or hostile data.
  static constexpr int kMaxSide = 16384;

  // A transparent (all zero) texture. Width and height must be 1..kMaxSide.
  static Result<std::shared_ptr<Texture>> Create(int width, int height,
                                                 PixelFormat format = PixelFormat::ARGB32);
  // Copies an Image. For A8 the image's alpha channel is kept and the colour dropped.
  static Result<std::shared_ptr<Texture>> FromImage(const Image& image,
                                                    PixelFormat format = PixelFormat::ARGB32);

  // Use the factories above; the tag keeps construction inside this class.
  struct PrivateTag {
   private:
    PrivateTag() = default;
    friend class Texture;
  };
  Texture(PrivateTag, int width, int height, PixelFormat format);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  int Stride() const { return stride_; }  // bytes per row

  // Reads the pixels back. A8 becomes white with the coverage as alpha (premultiplied: every
  // channel equals the coverage), which is how a mask looks drawn over black.
  Image ToImage() const;
  std::shared_ptr<Texture> Copy() const;

  // Pixel access, coordinates in pixels from the top-left; out of range asserts in debug builds.
  // ArgbAt on an A8 texture returns the pixel as ToImage would; AlphaAt works on both formats.
  uint32_t ArgbAt(int x, int y) const;
  uint8_t AlphaAt(int x, int y) const;
  void SetArgb(int x, int y, uint32_t premultipliedArgb);  // ARGB32 only
  void SetAlpha(int x, int y, uint8_t coverage);           // A8 only
  const uint8_t* Row(int y) const;
  uint8_t* MutableRow(int y);

  // Fills every pixel. A colour is premultiplied into ARGB32; an A8 texture takes its alpha.
  void Fill(Color color);
  // Call after writing pixels directly: bumps Generation(), which drops tinted copies and tells
  // every cache keyed on this texture that its pixels changed.
  void MarkDirty();
  // The same when only the pixels inside `changed` were written (a brush stamp): the renderer then
  // redraws only where they land on the screen.
  void MarkDirty(const PixelRect& changed);
  // The pixels that may have changed since the texture was at `generation`: empty when nothing
  // did, the whole texture when the changes go back further than the texture remembers.
  PixelRect ChangedSince(uint64_t generation) const;
  // Whether every pixel of an A8 texture is known to hold one value (a new texture, or one just
  // filled), and which: what lets a mask nothing is painted through draw nothing. Any other write
  // makes it unknown.
  bool UniformAlpha(uint8_t* value) const {
    if (!uniform_ || format_ != PixelFormat::A8) return false;
    *value = uniformAlpha_;
    return true;
  }
  // Changes whenever the pixels may have changed; caches compare it.
  uint64_t Generation() const { return generation_; }
  // A number unique to this texture for the life of the process (cache keys; never reused).
  uint64_t Id() const { return id_; }

  // A copy of this ARGB32 texture with every pixel multiplied channel by channel by the tint
  // (straight colour; the result is premultiplied colour * tint.rgb * tint.a). The last few tints
  // asked for are cached until the texture changes, so a steady tint costs one pass, once.
  // A white tint returns this texture itself, and so does a tint whose copy cannot be allocated
  // (logged).
  std::shared_ptr<const Texture> Tinted(Color tint) const;

 private:
  // A zeroed texture of a size already checked; null when the memory cannot be had.
  static std::shared_ptr<Texture> Allocate(int width, int height, PixelFormat format);
  void Touched() { Changed(PixelRect{0, 0, width_, height_}); }
  void Changed(const PixelRect& rect);
  friend class Compositor;

  struct TintEntry {
    uint32_t key;
    std::shared_ptr<const Texture> texture;
  };

  struct FreePixels {
    void operator()(uint8_t* p) const;
  };

  std::unique_ptr<uint8_t, FreePixels> pixels_;  // Stride() * height bytes
  PixelFormat format_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  uint64_t id_ = 0;
  uint64_t generation_ = 0;
  // The rectangles of the changes, oldest first: each made the generations from `from` up to the
  // next one's. When they outnumber kHistory the two neighbours whose union grows least become one,
  // so a frame of many small stamps stays a tight rectangle and nothing is forgotten.
  static constexpr int kHistory = 32;
  struct Change {
    PixelRect rect;
    uint64_t from = 0;
  };
  Change history_[kHistory];
  bool uniform_ = true;  // a texture starts all zero
  uint8_t uniformAlpha_ = 0;
  int historySize_ = 0;
  mutable uint64_t tintGeneration_ = 0;
  mutable std::vector<TintEntry> tints_;  // most recent first
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace bw
