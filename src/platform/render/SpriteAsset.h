#pragma once
// SpriteAsset: a sprite named in content, and the per-world library that loads it.
//
// In a scene file a sprite field is a path, "art/face/skin.svg", or an object
//   {"path": "art/face/skin.svg", "pivot": [0.5, 0.5], "pixelsPerUnit": 100}.
// Paths are relative to the assets folder. SVG art is rasterised at the resolution it is drawn at:
// the library keeps one texture per (file, raster scale), with the scale rounded up to a few steps
// (1, 1.5, 2, 3, 4), so a zoomed camera gets sharp art and a steady view never rasterises again.
// PNG files load once at their own size.
// pixelsPerUnit counts design pixels (the SVG viewBox's units) per world unit.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "platform/render/Sprite.h"
#include "platform/render/SvgRaster.h"
#include "platform/scene/Reflection.h"

namespace bw {

class World;

struct SpriteAsset {
  std::string path;  // empty: no sprite
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  bool empty() const { return path.empty(); }
  bool operator==(const SpriteAsset&) const = default;
};

template <>
struct Codec<SpriteAsset> : CodecBase<SpriteAsset> {
  static Status ReadValue(const Json& j, SpriteAsset& v, ReadContext& ctx);
  static Json WriteValue(const SpriteAsset& v, WriteContext& ctx);
};

class SpriteLibrary {
 public:
  explicit SpriteLibrary(World& world);

  // The sprite for an asset drawn at `pixelScale` target pixels per design pixel. Errors name the
  // file; a failed file is logged once and not retried every frame.
  Result<Sprite> Get(const SpriteAsset& asset, float pixelScale = 1);
  // Whether the file exists and is art we can load (for loaders that ask before they load).
  bool Exists(const std::string& path) const;
  // Frees every texture no sprite holds any more.
  void FreeUnused();
  int RasteriseCount() const { return svg_.RasteriseCount(); }
  static float RasterStep(float pixelScale);

 private:
  World& world_;
  SvgCache svg_;
  std::map<std::string, std::shared_ptr<Texture>> png_;
  std::map<std::string, Vec2> svgSizes_;  // intrinsic sizes, read once per file
  std::map<std::string, std::string> failed_;
};

}  // namespace bw
