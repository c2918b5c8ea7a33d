#pragma once
// SpriteAsset: a sprite named in content, and the per-world library that loads it.
//
// In a scene file a sprite field is a path, "art/face/skin.svg", or an object
//   {"path": "art/face/skin.svg", "pivot": [0.5, 0.5], "pixelsPerUnit": 100}.
// Paths are relative to the assets folder. SVG art is rasterised at the resolution it is drawn at:
// the library keeps one texture per (file, raster scale), with the scale rounded up to a few steps
// (1, 1.5, 2, 3, 4), so a zoomed camera gets sharp art and a steady view never rasterises again.
// A step raster drawn at any other scale is filtered on every draw, which costs several times a
// plain copy for big art; so once a file has been asked for at the same off-step scale for
// kSettleRequests requests in a row (a view that has stopped zooming), the library makes one copy
// of the step raster resampled to exactly that scale, which then draws as a whole-pixel copy. A
// file keeps one such copy, made for at most kSettleBuildsPerFrame files a frame so a view that
// settles never stalls a frame; a changing scale uses the step raster again meanwhile.
// In a window a raster step a file has not been drawn at yet is made on a worker thread: until it
// is ready the file is drawn from the nearest raster step it already has, resampled once to the
// size it is drawn at (a little soft for a few frames instead of a frame that stalls while a zoom
// begins). A framing about to zoom (PrepareZoom) has the steps it will pass through made ahead. Art seen for the first time, and
// every raster of a headless world (whose frames must not depend on a thread's timing), is made at
// once.
// A library told to settle at once (a headless run) makes the exact-scale copy on the first request,
// with no per-frame limit, so what a frame shows never depends on how many earlier frames were
// drawn (a headless run composes only the frames something reads).
// PNG files load once at their own size.
// pixelsPerUnit counts design pixels (the SVG viewBox's units) per world unit.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/base/Result.h"
#include "platform/render/RasterWorker.h"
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
  ~SpriteLibrary();

  // The sprite for an asset drawn at `pixelScale` target pixels per design pixel. Errors name the
  // file; a failed file is logged once and not retried every frame.
  Result<Sprite> Get(const SpriteAsset& asset, float pixelScale = 1);
  // Whether the file exists and is art we can load (for loaders that ask before they load).
  bool Exists(const std::string& path) const;
  // Frees every texture no sprite holds any more.
  void FreeUnused();
  int RasteriseCount() const { return svg_.RasteriseCount(); }
  // Rasters in the making on the worker thread (0 in a headless world).
  bool RasterisingInBackground() const;
  // Waits for the worker's rasters and takes them in (tests).
  void FinishBackgroundRasters();
  // How many exact-scale copies have been made (tests, the debug panel).
  int SettledCopies() const { return settledCopies_; }
  static float RasterStep(float pixelScale);
  // The view is about to be zoomed by `factor` (target pixels per world unit, after over now):
  // every file drawn in the last frames gets the raster steps between its scale now and its scale
  // then made on the worker, so the zoom finds them ready. Nothing in a headless world (whose
  // rasters are made when asked for).
  void PrepareZoom(float factor);
  void SetSettleAtOnce(bool on) { settleAtOnce_ = on; }

  static constexpr int kSettleRequests = 8;
  static constexpr int kSettleBuildsPerFrame = 3;

 private:
  World& world_;
  SvgCache svg_;
  std::map<std::string, std::shared_ptr<Texture>> png_;
  std::map<std::string, Vec2> svgSizes_;  // intrinsic sizes, read once per file
  std::map<std::string, std::string> failed_;
  // Each asset path's file and whether it is SVG art, worked out once.
  std::unordered_map<std::string, std::pair<std::filesystem::path, bool>> files_;

  // The copy of a file's step raster at one exact scale (scale in 1/65536ths, so that the copy
  // meets the whole-pixel test of the compositor), and the requests seen for the newest scale.
  struct Settled {
    int64_t scaleKey = 0;
    int requests = 0;
    int64_t copyKey = 0;
    std::shared_ptr<Texture> copy;
  };
  std::optional<Sprite> SettledSprite(const SpriteAsset& asset, Vec2 size, float pixelScale, float step,
                                      const std::shared_ptr<Texture>& stepRaster);
  std::map<std::string, Settled> settled_;
  // Background rasterising: the worker (made on first need, windows only), results taken in once a
  // frame, and rasters the worker could not make (made at once next time, so the error is seen).
  void TakeBackgroundRasters();
  std::unique_ptr<RasterWorker> worker_;
  uint64_t takenFrame_ = ~uint64_t(0);
  std::set<std::pair<std::string, PixelSize>> noBackground_;
  uint64_t buildFrame_ = ~uint64_t(0);
  int buildsThisFrame_ = 0;
  int settledCopies_ = 0;
  // The scale each SVG file was last drawn at, and in which frame (what PrepareZoom prepares for).
  struct Drawn {
    float scale = 1;
    uint64_t frame = 0;
  };
  std::map<std::string, Drawn> drawn_;
  bool settleAtOnce_ = false;
};

}  // namespace bw
