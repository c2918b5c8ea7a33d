#pragma once
// SvgRaster: turns SVG art into textures, once per file and pixel size.
//
// Sizes: an SVG's intrinsic size is its width/height in pixels, or, when those are missing or
// relative, its viewBox (our art's viewBox is in design pixels, so scale 1 is "as authored").
// Rasterising at a scale gives a texture of ceil(intrinsic * scale) pixels a side; rasterising to a
// pixel size fits the drawing into that box, keeping its aspect ratio and centring it (as a browser
// does with preserveAspectRatio's default).
//
// Rasterising a face takes about a frame, so never do it per frame: SvgCache keeps each
// (file, pixel size) it has made and hands out the same texture again. Textures come back as
// ARGB32, premultiplied, transparent where the drawing is not.
//
// Errors: a missing file, broken XML, a document with no size or a size over the limit is an
// error naming the file; nothing is cached for it, so a fixed file can be tried again.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/Texture.h"

namespace bw {

struct PixelSize {
  int width = 0;
  int height = 0;
  auto operator<=>(const PixelSize&) const = default;
};

// The intrinsic size in pixels (see above).
Result<Vec2> SvgIntrinsicSize(const std::filesystem::path& file);

// One-off rasterisation, uncached. Scale must be > 0; the result must fit Texture::kMaxSide.
Result<std::shared_ptr<Texture>> RasteriseSvg(const std::filesystem::path& file, float scale = 1);
Result<std::shared_ptr<Texture>> RasteriseSvgToSize(const std::filesystem::path& file, PixelSize size);

// Memory: the cache keeps at most byteBudget bytes of pixels; past that it forgets the least
// recently asked-for textures (users holding one keep it alive). Art drawn at a smoothly animated
// scale should ask for a few quantised sizes, not a new size every frame.
class SvgCache {
 public:
  static constexpr size_t kDefaultBudget = size_t(256) << 20;
  explicit SvgCache(size_t byteBudget = kDefaultBudget) : budget_(byteBudget) {}

  // The texture for file at exactly this pixel size, rasterised on first request.
  Result<std::shared_ptr<Texture>> Get(const std::filesystem::path& file, PixelSize size);
  // The texture for file at exactly this pixel size if it has been made, else null (never rasterises).
  std::shared_ptr<Texture> Find(const std::filesystem::path& file, PixelSize size);
  // The largest texture made for file so far, else null.
  std::shared_ptr<Texture> Largest(const std::filesystem::path& file) const;
  // Of the textures made for file, the one nearest `width` pixels wide: the narrowest at least
  // that wide (shrinking keeps detail), else the widest. Null when none is made.
  std::shared_ptr<Texture> Nearest(const std::filesystem::path& file, int width) const;
  // Adds a texture rasterised elsewhere (a worker thread) for file at this size.
  void Insert(const std::filesystem::path& file, PixelSize size, std::shared_ptr<Texture> texture);
  // The texture for file at a scale of its intrinsic size (which is read once per file).
  Result<std::shared_ptr<Texture>> GetScaled(const std::filesystem::path& file, float scale = 1);

  // Drops everything (art reloaded, or memory is short). Textures in use stay alive with their users.
  void Clear();
  size_t Count() const { return textures_.size(); }
  size_t Bytes() const { return bytes_; }
  // How many rasterisations this cache has done: for tests and the debug panel.
  int RasteriseCount() const { return rasterised_; }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    uint64_t lastUse = 0;
  };
  void Trim();

  std::map<std::pair<std::string, PixelSize>, Entry> textures_;
  std::map<std::string, Vec2> intrinsic_;
  size_t budget_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
  int rasterised_ = 0;
};

}  // namespace bw
