/*
 * Allocates pixel blocks, reads and writes them in two formats, and keeps track of what changed so
 * that caches can tell when they are stale. Create and FromImage check or fill what Allocate
 * provides, and Allocate is the one place that obtains pixel memory. Writes through MutableRow,
 * SetArgb and SetAlpha leave no trace until MarkDirty is called; that leads to Changed, which
 * raises the generation and records the rectangle. ChangedSince reads those records back, and
 * Tinted compares the generation to decide whether its cached copies still hold.
 */
#include "platform/render/Texture.h"

#include <pixman.h>

#include <atomic>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/Log.h"

namespace bw {
namespace {

constexpr PixelFormat kSupported[] = {PixelFormat::ARGB32, PixelFormat::A8};
// Enough for a sprite that alternates between a couple of colours without re-tinting every frame.
constexpr size_t kMaxTints = 3;

// Rows as the compositor's surfaces want them: whole 32-bit words.
int StrideFor(int width, PixelFormat format) {
  // Rounds A8 rows up to a multiple of four: a width of 5 gives 8 bytes, while in ARGB32 it gives
  // 20.
  return format == PixelFormat::A8 ? (width + 3) & ~3 : width * 4;
}

// Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// The tint as the premultiplied 8-bit colour every pixel is multiplied by.
uint32_t TintKey(Color tint) {
  // Tints are compared after rounding to bytes, so colours too close to differ in 8 bits share one
  // cached copy, and opaque white comes out as 0xFFFFFFFF.
  uint8_t a = ToByte(tint.a);
  return PackPremultiplied(ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), a);
}

// Atomic so that textures made on different threads still get different ids. Relaxed order is
// enough because only uniqueness matters.
std::atomic<uint64_t> nextId{1};

}  // namespace

std::span<const PixelFormat> SupportedFormats() { return kSupported; }

bool IsFormatSupported(PixelFormat format) {
  for (PixelFormat f : kSupported)
    if (f == format) return true;
  return false;
}

const char* FormatName(PixelFormat format) { return format == PixelFormat::A8 ? "A8" : "ARGB32"; }

// The pixels come from calloc, so they must go back through free and not delete.
void Texture::FreePixels::operator()(uint8_t* p) const { std::free(p); }

// Leaves pixels_ null; Allocate attaches the memory before anyone else sees the texture.
Texture::Texture(PrivateTag, int width, int height, PixelFormat format)
    : format_(format),
      width_(width),
      height_(height),
      stride_(StrideFor(width, format)),
      id_(nextId.fetch_add(1, std::memory_order_relaxed)) {}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Allocate(int width, int height, PixelFormat format) {
  auto texture = std::make_shared<Texture>(PrivateTag{}, width, height, format);
  // calloc: large blocks come as fresh zero pages, so a big transparent texture costs no clearing.
  texture->pixels_.reset(static_cast<uint8_t*>(std::calloc(size_t(texture->stride_) * size_t(height), 1)));
  if (!texture->pixels_) return nullptr;
  return texture;
}

Result<std::shared_ptr<Texture>> Texture::Create(int width, int height, PixelFormat format) {
  // Also keeps the stride arithmetic within int: the widest ARGB32 row is 16384 * 4 = 65536 bytes.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    return MakeError("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is outside 1.." + std::to_string(kMaxSide));
  }
  if (!IsFormatSupported(format))
    return MakeError(std::string("unsupported texture format ") + FormatName(format));
  std::shared_ptr<Texture> texture = Allocate(width, height, format);
  if (!texture) {
    return MakeError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                     " texture: out of memory");
  }
  return texture;
}

Result<std::shared_ptr<Texture>> Texture::FromImage(const Image& image, PixelFormat format) {
  Result<std::shared_ptr<Texture>> made = Create(image.Width(), image.Height(), format);
  if (!made) return made;
  Texture& t = **made;
  // Goes row by row because an A8 row may be longer than the image is wide; the padding stays
  // zero.
  for (int y = 0; y < image.Height(); ++y) {
    const uint32_t* src = image.Row(y);
    uint8_t* dst = t.MutableRow(y);
    if (format == PixelFormat::ARGB32) {
      std::memcpy(dst, src, size_t(image.Width()) * 4);
    } else {
      for (int x = 0; x < image.Width(); ++x) dst[x] = PixelA(src[x]);
    }
  }
  // A new texture counts as uniformly zero, and writing through MutableRow does not change that.
  // Without this call UniformAlpha would report a mask just loaded as empty.
  t.MarkDirty();
  return made;
}

const uint8_t* Texture::Row(int y) const {
  assert(y >= 0 && y < height_);
  return pixels_.get() + size_t(y) * size_t(stride_);
}

uint8_t* Texture::MutableRow(int y) {
  assert(y >= 0 && y < height_);
  return pixels_.get() + size_t(y) * size_t(stride_);
}

uint32_t Texture::ArgbAt(int x, int y) const {
  assert(x >= 0 && x < width_);
  const uint8_t* row = Row(y);
  if (format_ == PixelFormat::A8) {
    // Coverage 0x80 reads as 0x80808080, which is half-transparent white in premultiplied form.
    uint32_t a = row[x];
    return (a << 24) | (a << 16) | (a << 8) | a;
  }
  uint32_t p;
  // Copied through memcpy because the storage is bytes; this avoids reading them through a pointer
  // of another type.
  std::memcpy(&p, row + size_t(x) * 4, 4);
  return p;
}

uint8_t Texture::AlphaAt(int x, int y) const {
  assert(x >= 0 && x < width_);
  const uint8_t* row = Row(y);
  return format_ == PixelFormat::A8 ? row[x] : PixelA(ArgbAt(x, y));
}

void Texture::SetArgb(int x, int y, uint32_t premultipliedArgb) {
  assert(format_ == PixelFormat::ARGB32);
  assert(x >= 0 && x < width_);
  std::memcpy(MutableRow(y) + size_t(x) * 4, &premultipliedArgb, 4);
}

void Texture::SetAlpha(int x, int y, uint8_t coverage) {
  assert(format_ == PixelFormat::A8);
  assert(x >= 0 && x < width_);
  MutableRow(y)[x] = coverage;
}

Image Texture::ToImage() const {
  Image image(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = Row(y);
    uint32_t* dst = image.Row(y);
    if (format_ == PixelFormat::ARGB32) {
      std::memcpy(dst, src, size_t(width_) * 4);
    } else {
      for (int x = 0; x < width_; ++x) {
        uint32_t a = src[x];
        dst[x] = (a << 24) | (a << 16) | (a << 8) | a;
      }
    }
  }
  return image;
}

std::shared_ptr<Texture> Texture::Copy() const {
  std::shared_ptr<Texture> copy = Allocate(width_, height_, format_);
  if (!copy) return nullptr;
  // Same format and width, hence the same stride.
  std::memcpy(copy->pixels_.get(), pixels_.get(), size_t(stride_) * size_t(height_));
  return copy;
}

void Texture::Fill(Color color) {
  uint8_t a = ToByte(color.a);
  if (format_ == PixelFormat::A8) {
    for (int y = 0; y < height_; ++y) std::memset(MutableRow(y), a, size_t(width_));
  } else {
    uint32_t p = PackPremultiplied(ToByte(color.r), ToByte(color.g), ToByte(color.b), a);
    for (int y = 0; y < height_; ++y) {
      uint8_t* row = MutableRow(y);
      for (int x = 0; x < width_; ++x) std::memcpy(row + size_t(x) * 4, &p, 4);
    }
  }
  // Must come before the two lines below: MarkDirty ends in Changed, which resets uniform_ to
  // false.
  MarkDirty();
  uniform_ = format_ == PixelFormat::A8;
  uniformAlpha_ = a;
}

void Texture::MarkDirty() { Touched(); }

// Clipped so that a brush stamp hanging over the edge records only pixels the texture has. The
// generation goes up even if nothing is left after clipping.
void Texture::MarkDirty(const PixelRect& changed) { Changed(changed.Intersect({0, 0, width_, height_})); }

void Texture::Changed(const PixelRect& rect) {
  ++generation_;
  uniform_ = false;
  // The history is full, so two neighbours are merged to free a slot before the new change is
  // added. Only neighbours may merge, since an entry stands for an unbroken run of generations.
  if (historySize_ == kHistory) {
    int best = 0;
    int64_t least = INT64_MAX;
    for (int i = 0; i + 1 < historySize_; ++i) {
      const PixelRect& a = history_[i].rect;
      const PixelRect& b = history_[i + 1].rect;
      // What each of the two would report beyond its own change once they are one.
      const int64_t growth = 2 * a.Union(b).Area() - a.Area() - b.Area();
      // Two identical rectangles of 100 pixels cost 2 * 100 - 100 - 100 = 0 and merge first; two
      // 10 x 10 squares side by side cost 2 * 200 - 200 = 200. On a tie the older pair is taken.
      if (growth < least) least = growth, best = i;
    }
    // Only rect is replaced. The entry keeps the older one's from, so it now covers the
    // generations of both.
    history_[best].rect = history_[best].rect.Union(history_[best + 1].rect);
    for (int i = best + 1; i + 1 < historySize_; ++i) history_[i] = history_[i + 1];
    --historySize_;
  }
  history_[historySize_++] = {rect, generation_};
}

PixelRect Texture::ChangedSince(uint64_t generation) const {
  // A caller that is up to date gets an empty rectangle.
  if (generation >= generation_) return {};
  // Generations before the first change kept (none are dropped, so only a texture's first) are
  // not known apart: the whole texture.
  if (historySize_ == 0 || generation + 1 < history_[0].from) return PixelRect{0, 0, width_, height_};
  // Suppose the entries start at generations 1, 3 and 4, the first being a merge of 1 and 2.
  // Asking since 2 joins the entries from 4 and 3, then stops because 3 <= 2 + 1. Asking since 1
  // goes on to the merged entry and so may report more than generation 2 changed, but never less.
  PixelRect changed;
  // An entry counts when it made a generation after `generation`: its last is the next one's from - 1.
  for (int i = historySize_ - 1; i >= 0; --i) {
    changed = changed.Union(history_[i].rect);
    if (history_[i].from <= generation + 1) break;
  }
  return changed;
}

std::shared_ptr<const Texture> Texture::Tinted(Color tint) const {
  assert(format_ == PixelFormat::ARGB32);
  uint32_t key = TintKey(tint);
  if (key == 0xFFFFFFFFu) return shared_from_this();
  // The copies were made from older pixels, so all go at once. Holders of a dropped copy keep it
  // alive through their own pointer.
  if (tintGeneration_ != generation_) {
    tints_.clear();
    tintGeneration_ = generation_;
  }
  for (size_t i = 0; i < tints_.size(); ++i) {
    if (tints_[i].key == key) {
      // Moves the hit to the front and keeps the others in order: A, B, C with a hit on C becomes
      // C, A, B. The last entry is therefore the one unused for longest.
      if (i != 0) std::rotate(tints_.begin(), tints_.begin() + long(i), tints_.begin() + long(i) + 1);
      return tints_.front().texture;
    }
  }

  std::shared_ptr<Texture> tinted = Allocate(width_, height_, PixelFormat::ARGB32);
  if (!tinted) {
    Log::Warn("no memory for a tinted copy of a ", width_, "x", height_, " texture; drawing it untinted");
    // The fallback is not cached, so the next call tries to allocate again.
    return shared_from_this();
  }
  // Source IN a component-alpha solid mask multiplies each channel by the matching channel of
  // the premultiplied tint: exactly "colour * tint", one SIMD pass in pixman.
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_,
                                                 reinterpret_cast<uint32_t*>(pixels_.get()), stride_);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_,
                                                 reinterpret_cast<uint32_t*>(tinted->pixels_.get()), stride_);
  // Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 128 becomes 32896.
  pixman_color_t color = {uint16_t(PixelR(key) * 257), uint16_t(PixelG(key) * 257),
                          uint16_t(PixelB(key) * 257), uint16_t(PixelA(key) * 257)};
  pixman_image_t* mask = pixman_image_create_solid_fill(&color);
  // Without component alpha pixman would multiply by the mask's alpha alone and the tint's colour
  // would be lost.
  pixman_image_set_component_alpha(mask, 1);
  pixman_image_composite32(PIXMAN_OP_SRC, src, mask, dst, 0, 0, 0, 0, 0, 0, width_, height_);
  // Releases only pixman's wrappers; the pixels they point at still belong to the two textures.
  pixman_image_unref(mask);
  pixman_image_unref(dst);
  pixman_image_unref(src);

  // Goes in front as the most recent; a fourth tint then pushes out the last.
  tints_.insert(tints_.begin(), TintEntry{key, tinted});
  if (tints_.size() > kMaxTints) tints_.pop_back();
  return tinted;
}

}  // namespace bw
