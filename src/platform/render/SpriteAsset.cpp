/*
 * Reads and writes sprite references in scene JSON and turns them into textures wrapped as
 * sprites. A request for SVG art picks a raster step from the draw scale, then takes a raster of
 * that step, a nearer one while a worker makes it, or a copy resampled to the exact scale; other
 * files are decoded once and cached by path. Failures are remembered by path and end later
 * requests early. The world's frame count paces the taking in of worker results and the building
 * of copies, and tells which files were drawn lately enough to prepare for a zoom.
 */
#include "platform/render/SpriteAsset.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/World.h"
#include "platform/storage/FileIO.h"
#include "platform/scene/CodecImpl.h"

namespace bw {

Status Codec<SpriteAsset>::ReadValue(const Json& j, SpriteAsset& v, ReadContext& ctx) {
  // Starting from defaults means keys left out of an object keep their default values, and a null
  // reads as no sprite.
  v = SpriteAsset{};
  if (j.is_null()) return Ok();
  if (j.is_string()) {
    v.path = j.get<std::string>();
    return Ok();
  }
  if (!j.is_object())
    return ctx.Fail("expected a sprite path or {\"path\": ...}, found " + detail::JsonKind(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    // The key is on the stack while its value is read and popped before the status is checked, so
    // the stack stays balanced on failure too.
    ctx.fieldStack.push_back(it.key());
    Status s;
    if (it.key() == "path")
      s = Codec<std::string>::ReadValue(*it, v.path, ctx);
    else if (it.key() == "pivot")
      s = Codec<Vec2>::ReadValue(*it, v.pivot, ctx);
    else if (it.key() == "pixelsPerUnit") {
      s = Codec<float>::ReadValue(*it, v.pixelsPerUnit, ctx);
      // Written as a negated test so that NaN is refused as well as zero and negatives; sprites
      // divide by this value.
      if (s && !(v.pixelsPerUnit > 0)) s = ctx.Fail("must be above 0");
    } else
      s = ctx.Fail("unknown sprite key");
    ctx.fieldStack.pop_back();
    if (!s) return s;
  }
  return Ok();
}

Json Codec<SpriteAsset>::WriteValue(const SpriteAsset& v, WriteContext&) {
  if (v.path.empty()) return nullptr;
  // The short form is used only when it reads back to an equal asset; any other pivot or scale
  // needs the object.
  if (v.pivot == Vec2{0.5f, 0.5f} && v.pixelsPerUnit == 100) return v.path;
  return Json{{"path", v.path}, {"pivot", {v.pivot.x, v.pivot.y}}, {"pixelsPerUnit", v.pixelsPerUnit}};
}

SpriteLibrary::SpriteLibrary(World& world) : world_(world) {}

// The worker stops (and joins) before the caches its results would go into.
SpriteLibrary::~SpriteLibrary() { worker_.reset(); }

bool SpriteLibrary::RasterisingInBackground() const { return worker_ && worker_->Busy(); }

void SpriteLibrary::FinishBackgroundRasters() {
  if (!worker_) return;
  worker_->WaitIdle();
  // Puts back the value that stands for no frame, so results are taken in even if this frame
  // already took some.
  takenFrame_ = ~uint64_t(0);
  TakeBackgroundRasters();
}

void SpriteLibrary::TakeBackgroundRasters() {
  const uint64_t frame = world_.clock().frameCount;
  // Later calls in the same frame return here, so many sprites drawn in one frame drain the
  // worker's results once.
  if (!worker_ || frame == takenFrame_) return;
  takenFrame_ = frame;
  for (RasterWorker::Done& d : worker_->TakeDone()) {
    if (d.texture)
      svg_.Insert(d.file, d.size, std::move(d.texture).value());
    else
      noBackground_.insert({d.file.string(), d.size});
  }
}

float SpriteLibrary::RasterStep(float pixelScale) {
  // The 1% slack keeps a scale just over a step on that step: 1.005 gives 1, 1.2 gives 1.5, and
  // 3.1 passes them all and gives 4.
  for (float step : {1.0f, 1.5f, 2.0f, 3.0f})
    if (pixelScale <= step * 1.01f) return step;
  return 4.0f;
}

void SpriteLibrary::PrepareZoom(float factor) {
  if (world_.options().headless || !std::isfinite(factor) || factor <= 0) return;
  const uint64_t frame = world_.clock().frameCount;
  for (const auto& [path, d] : drawn_) {
    // A file last drawn in frame 10 still counts in frame 12 and is skipped from frame 13.
    if (d.frame + 2 < frame) continue;  // not on screen lately
    auto size = svgSizes_.find(path);
    if (size == svgSizes_.end()) continue;
    const auto file = world_.AssetPath(path);
    const float from = RasterStep(d.scale), to = RasterStep(d.scale * factor);
    for (float step : {1.0f, 1.5f, 2.0f, 3.0f, 4.0f}) {
      // Taking the lower and higher of the two steps serves zooming in and out alike. From scale
      // 1.2 with factor 2, the steps are 1.5 and 3, so 1.5, 2 and 3 are considered.
      if (step < std::min(from, to) || step > std::max(from, to)) continue;
      PixelSize px{int(std::ceil(size->second.x * step)), int(std::ceil(size->second.y * step))};
      if (svg_.Find(file, px) || noBackground_.count({file.string(), px})) continue;
      if (!worker_) worker_ = std::make_unique<RasterWorker>();
      worker_->Request(file, px);
    }
  }
}

bool SpriteLibrary::Exists(const std::string& path) const {
  // Refuses two dots in a row anywhere in the path, even inside a file name.
  if (path.empty() || path.find("..") != std::string::npos) return false;
  return FileExists(world_.AssetPath(path));
}

Result<Sprite> SpriteLibrary::Get(const SpriteAsset& asset, float pixelScale) {
  if (asset.path.empty()) return MakeError("no sprite");
  // Failures are keyed by path alone, so a file that failed once fails at each later scale and
  // pivot too.
  if (auto it = failed_.find(asset.path); it != failed_.end()) return MakeError(it->second);
  auto known = files_.find(asset.path);
  if (known == files_.end()) {
    auto file = world_.AssetPath(asset.path);
    const bool svg = file.extension() == ".svg";
    known = files_.emplace(asset.path, std::make_pair(std::move(file), svg)).first;
  }
  const std::filesystem::path& file = known->second.first;
  std::shared_ptr<Texture> texture;
  float ppu = asset.pixelsPerUnit;
  if (known->second.second) {
    float step = RasterStep(pixelScale);
    // Noted before the art is loaded; PrepareZoom passes over a file whose intrinsic size is not
    // known.
    drawn_[asset.path] = {pixelScale, world_.clock().frameCount};
    Result<Vec2> size = MakeError("");
    if (auto known = svgSizes_.find(asset.path); known != svgSizes_.end())
      size = known->second;
    else if ((size = SvgIntrinsicSize(file)))
      svgSizes_[asset.path] = size.value();
    if (size) {
      // Rounded up so the raster holds the whole drawing: 100.5 by 40 at step 1.5 becomes 151 by
      // 60.
      PixelSize px{static_cast<int>(std::ceil(size->x * step)), static_cast<int>(std::ceil(size->y * step))};
      // The worker is used only if some raster of the file exists to draw meanwhile. Otherwise, or
      // when the worker has failed at this size, control falls through to the immediate raster
      // below.
      if (!world_.options().headless && !noBackground_.count({file.string(), px})) {
        TakeBackgroundRasters();
        if (!svg_.Find(file, px))
          if (std::shared_ptr<Texture> have = svg_.Largest(file)) {
            if (!worker_) worker_ = std::make_unique<RasterWorker>();
            worker_->Request(file, px);
            // Meanwhile the nearest raster it has, drawn to the same size (never settled into a copy).
            if (std::shared_ptr<Texture> nearest = svg_.Nearest(file, px.width)) have = nearest;
            // Pixels per unit grow with the raster so the world size holds: a drawing 200 wide at
            // 100 per unit, rastered 300 wide, gets 150 and still spans 2 units.
            return Sprite::FromTexture(have, asset.pixelsPerUnit * have->Width() / std::max(1.0f, size->x),
                                       asset.pivot);
          }
      }
      auto t = svg_.Get(file, px);
      if (t) {
        if (auto exact = SettledSprite(asset, size.value(), pixelScale, step, t.value())) return *exact;
        texture = t.value();
        ppu = asset.pixelsPerUnit * texture->Width() / std::max(1.0f, size->x);
      } else {
        failed_[asset.path] = t.message();
      }
    } else {
      failed_[asset.path] = size.message();
    }
  } else {
    if (auto it = png_.find(asset.path); it != png_.end()) {
      texture = it->second;
    } else {
      auto bytes = ReadFileBytes(file);
      if (!bytes) {
        failed_[asset.path] = asset.path + ": " + bytes.message();
      } else if (auto image = DecodeImage(bytes.value()); !image) {
        failed_[asset.path] = asset.path + ": " + image.message();
      } else if (auto t = Texture::FromImage(image.value()); !t) {
        failed_[asset.path] = asset.path + ": " + t.message();
      } else {
        texture = t.value();
        png_[asset.path] = texture;
      }
    }
  }
  if (!texture) {
    // Logged once per file, because the next request returns from the failure check at the top.
    Log::Warn("sprite not loaded: ", failed_[asset.path]);
    return MakeError(failed_[asset.path]);
  }
  Sprite s = Sprite::FromTexture(texture, ppu, asset.pivot);
  return s;
}

std::optional<Sprite> SpriteLibrary::SettledSprite(const SpriteAsset& asset, Vec2 size, float pixelScale,
                                                   float step, const std::shared_ptr<Texture>& stepRaster) {
  // Within 0.1% of the step the raster already fits, so no copy is made; an empty result tells Get
  // to use the step raster.
  if (!std::isfinite(pixelScale) || pixelScale <= 0 || std::fabs(pixelScale / step - 1) < 1e-3f)
    return std::nullopt;
  // Rounding to 1/65536ths gives an integer that can be compared exactly: 1.3 becomes 85197, which
  // stands for about 1.300003.
  const int64_t key = std::llround(double(pixelScale) * 65536.0);
  const double exact = double(key) / 65536.0;
  Settled& s = settled_[asset.path];
  auto sprite = [&](const std::shared_ptr<Texture>& t) {
    // The rect is the drawing's exact extent, so the pivot and the world size are those of the art.
    Sprite out = Sprite::FromTexture(t, float(asset.pixelsPerUnit * exact), asset.pivot);
    out.rect = Rect{0, 0, float(size.x * exact), float(size.y * exact)};
    return out;
  };
  // Any other scale breaks the row, the copy's own included: a file drawn at two steady scales
  // would otherwise swap its one copy between them every kSettleRequests requests.
  if (s.scaleKey != key) {
    s.scaleKey = key;
    s.requests = 0;
  }
  // An older copy outlives a change of scale until a new one replaces it, so coming back to its
  // scale reuses it without waiting.
  if (s.copy && s.copyKey == key) return sprite(s.copy);
  // The first seven requests in a row return here and the eighth goes on to build; settling at
  // once skips the count.
  if (!settleAtOnce_ && ++s.requests < kSettleRequests) return std::nullopt;
  const uint64_t frame = world_.clock().frameCount;
  if (frame != buildFrame_) {
    buildFrame_ = frame;
    buildsThisFrame_ = 0;
  }
  // The request count is kept when the frame's builds are used up, so the file can build on its
  // first request in a later frame.
  if (!settleAtOnce_ && buildsThisFrame_ >= kSettleBuildsPerFrame) return std::nullopt;
  const double w = std::ceil(size.x * exact), h = std::ceil(size.y * exact);
  // Checked as doubles before the casts to int, and negated so that NaN fails too.
  if (!(w >= 1 && h >= 1 && w <= Texture::kMaxSide && h <= Texture::kMaxSide)) return std::nullopt;
  auto made = Texture::Create(int(w), int(h));
  if (!made) return std::nullopt;
  ++buildsThisFrame_;
  // The step raster holds the art at stepRaster->Width() / size.x pixels per design pixel.
  const double k = double(stepRaster->Width()) / std::max(1.0f, size.x);
  // cairo surfaces over both textures' pixels, for this copy only.
  Texture& copy = *made.value();
  cairo_surface_t* to = cairo_image_surface_create_for_data(copy.MutableRow(0), CAIRO_FORMAT_ARGB32,
                                                            copy.Width(), copy.Height(), copy.Stride());
  cairo_surface_t* from = cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(stepRaster->Row(0)),
      stepRaster->Format() == PixelFormat::A8 ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, stepRaster->Width(),
      stepRaster->Height(), stepRaster->Stride());
  cairo_t* cr = cairo_create(to);
  // Maps raster pixels to copy pixels: with a raster at 1.5 per design pixel and an exact scale of
  // 1.3, it shrinks by about 0.867.
  cairo_scale(cr, exact / k, exact / k);
  cairo_set_source_surface(cr, from, 0, 0);
  // Bilinear, as the step raster would have been drawn: a box filter costs tens of milliseconds on
  // a face-sized raster, a visible hitch the moment a zoom ends.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(from);
  cairo_surface_destroy(to);
  made.value()->MarkDirty();
  s.copy = made.value();
  s.copyKey = key;
  ++settledCopies_;
  return sprite(s.copy);
}

void SpriteLibrary::FreeUnused() {
  // A use count of 1 means only this map holds the texture; a file dropped here is decoded again
  // when next asked for.
  for (auto it = png_.begin(); it != png_.end();)
    it = it->second.use_count() == 1 ? png_.erase(it) : std::next(it);
  // Entries with no copy yet stay, so a file still counting towards one keeps its count.
  for (auto it = settled_.begin(); it != settled_.end();)
    it = it->second.copy && it->second.copy.use_count() == 1 ? settled_.erase(it) : std::next(it);
}

}  // namespace bw

BW_DEFINE_CODEC(bw::SpriteAsset)
