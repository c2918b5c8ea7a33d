// SVG art rasterised by librsvg, which draws through cairo onto the texture's pixels.
#include "platform/render/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <unordered_map>

namespace bw {
namespace {

// GObject handles and errors, released on every path out.
struct Handle {
  RsvgHandle* handle = nullptr;
  // Open leaves the handle null when it fails, so the check keeps g_object_unref from being called
  // on nothing.
  ~Handle() {
    if (handle) g_object_unref(handle);
  }
};

// Copies the text out before freeing the error that owns it, so the caller must not touch the
// error afterwards. A null error gives "unknown error".
std::string TakeMessage(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// On success the new reference belongs to out, whose destructor releases it, so out must outlive
// every use of the handle. The error_code overload does not throw: a path that cannot be examined
// is reported as not found.
Status Open(const std::filesystem::path& file, Handle& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return MakeError("SVG file " + file.string() + " not found");
  GError* error = nullptr;
  out.handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!out.handle) return MakeError("cannot read SVG " + file.string() + ": " + TakeMessage(error));
  return Ok();
}

// Asks for a pixel size first and falls back to the viewBox when the width or height cannot be
// resolved to pixels. For example, width="100%" with viewBox="0 0 40 20" gives 40 x 20.
Result<Vec2> IntrinsicSize(RsvgHandle* handle, const std::filesystem::path& file) {
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength width, height;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                         &viewBox);
    if (!hasViewBox)
      return MakeError("SVG " + file.string() + " has no size (no pixel width/height, no viewBox)");
    w = viewBox.width;
    h = viewBox.height;
  }
  // Written as !(w > 0) rather than w <= 0 so that NaN is refused too. Callers multiply these
  // sides by a scale and turn them into ints, which needs finite positive numbers.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
    return MakeError("SVG " + file.string() + " has an empty or invalid size");
  }
  return Vec2{float(w), float(h)};
}

// Renders the document fitted into viewport (pixels) on a texture of the given size.
Result<std::shared_ptr<Texture>> Render(RsvgHandle* handle, const std::filesystem::path& file, PixelSize size,
                                        double viewportWidth, double viewportHeight) {
  // Texture::Create has the same limits. Checking here also turns away a side of 0, which SideFor
  // gives for a tiny scale: 100 * 0.000005 - 0.001 is below zero and rounds up to 0.
  if (size.width < 1 || size.height < 1 || size.width > Texture::kMaxSide ||
      size.height > Texture::kMaxSide) {
    return MakeError("SVG " + file.string() + ": size " + std::to_string(size.width) + "x" +
                     std::to_string(size.height) + " is outside 1.." + std::to_string(Texture::kMaxSide));
  }
  Result<std::shared_ptr<Texture>> texture = Texture::Create(size.width, size.height);
  if (!texture) return MakeError("SVG " + file.string() + ": " + texture.message());
  Texture& t = **texture;
  // librsvg draws through cairo: a cairo surface over the texture's own pixels, for this call only.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(t.MutableRow(0), CAIRO_FORMAT_ARGB32,
                                                                 t.Width(), t.Height(), t.Stride());
  // Cairo reports a failed creation through an object in an error state, not a null pointer, so
  // neither call is checked here; the failure shows up in cairo_status below.
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, viewportWidth, viewportHeight};
  GError* error = nullptr;
  gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  // Read before cairo_destroy, since the context may be gone after it.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // The surface only borrows the texture's pixels, so it is released before any return can let go
  // of the texture.
  cairo_surface_destroy(surface);
  // This comes first because error is set only when rendering failed, and TakeMessage is what
  // frees it. The status check then catches cairo failures that librsvg did not report.
  if (!ok) return MakeError("cannot draw SVG " + file.string() + ": " + TakeMessage(error));
  if (status != CAIRO_STATUS_SUCCESS) {
    return MakeError("cannot draw SVG " + file.string() + ": " + cairo_status_to_string(status));
  }
  (*texture)->MarkDirty();
  return texture;
}

// Float error must not add a pixel: 100 * 1.1 is 110, not 111.
int SideFor(float intrinsic, float scale) { return int(std::ceil(double(intrinsic) * scale - 1e-3)); }

// Normalising a path costs more than the lookup it keys, and the same few files are asked for
// every frame: each path's key is worked out once (per thread).
const std::string& Key(const std::filesystem::path& file) {
  // One map per thread, so no lock is needed. The returned reference lasts only until a later call
  // on the same thread clears the map, which is why callers copy the string into their own key.
  thread_local std::unordered_map<std::string, std::string> keys;
  auto it = keys.find(file.native());
  if (it != keys.end()) return it->second;
  if (keys.size() > 4096) keys.clear();
  // Normalising is purely textual: "art/./a.svg" and "art/a.svg" share a key, but links are not
  // followed and a relative path stays distinct from its absolute form.
  return keys.emplace(file.native(), file.lexically_normal().string()).first->second;
}

// Counts whole rows: a 100 x 50 ARGB32 texture is 400 * 50 = 20000 bytes. A texture's size never
// changes, so Trim subtracts exactly what was added.
size_t TextureBytes(const Texture& t) { return size_t(t.Stride()) * size_t(t.Height()); }

}  // namespace

Result<Vec2> SvgIntrinsicSize(const std::filesystem::path& file) {
  Handle h;
  if (Status s = Open(file, h); !s) return s.error();
  return IntrinsicSize(h.handle, file);
}

Result<std::shared_ptr<Texture>> RasteriseSvg(const std::filesystem::path& file, float scale) {
  // The negated test also refuses NaN.
  if (!(scale > 0) || !std::isfinite(scale))
    return MakeError("SVG " + file.string() + ": scale must be above 0");
  Handle h;
  if (Status s = Open(file, h); !s) return s.error();
  Result<Vec2> intrinsic = IntrinsicSize(h.handle, file);
  if (!intrinsic) return intrinsic.error();
  // Worked out in double and checked before SideFor converts to int, so a huge scale becomes an
  // error instead of overflowing the conversion.
  double sx = double(intrinsic->x) * scale, sy = double(intrinsic->y) * scale;
  if (sx > Texture::kMaxSide || sy > Texture::kMaxSide) {
    return MakeError("SVG " + file.string() + " at scale " + std::to_string(scale) + " is over " +
                     std::to_string(Texture::kMaxSide) + " pixels a side");
  }
  // Through the same fit-into-a-box rule as a pixel size, so the cache gives the same pixels.
  PixelSize size{SideFor(intrinsic->x, scale), SideFor(intrinsic->y, scale)};
  return Render(h.handle, file, size, size.width, size.height);
}

Result<std::shared_ptr<Texture>> RasteriseSvgToSize(const std::filesystem::path& file, PixelSize size) {
  Handle h;
  if (Status s = Open(file, h); !s) return s.error();
  return Render(h.handle, file, size, size.width, size.height);
}

// A failed rasterisation returns before any counter or map is touched, so the next request tries
// the file again.
Result<std::shared_ptr<Texture>> SvgCache::Get(const std::filesystem::path& file, PixelSize size) {
  auto key = std::make_pair(Key(file), size);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUse = ++clock_;
    return it->second.texture;
  }
  Result<std::shared_ptr<Texture>> made = RasteriseSvgToSize(file, size);
  if (!made) return made;
  ++rasterised_;
  bytes_ += TextureBytes(**made);
  textures_.emplace(std::move(key), Entry{*made, ++clock_});
  // The new entry carries the highest lastUse, so Trim drops others before it.
  Trim();
  return made;
}

// Not const, because a hit counts as a use and moves the entry away from eviction.
std::shared_ptr<Texture> SvgCache::Find(const std::filesystem::path& file, PixelSize size) {
  auto it = textures_.find(std::make_pair(Key(file), size));
  if (it == textures_.end()) return nullptr;
  it->second.lastUse = ++clock_;
  return it->second.texture;
}

// Keys sort by path and then size, so a path's entries are adjacent and 0x0 sorts before any real
// size: the scan starts at the first and stops where the path changes. Looking here does not stamp
// lastUse, so it does not protect the texture from eviction.
std::shared_ptr<Texture> SvgCache::Largest(const std::filesystem::path& file) const {
  const std::string key = Key(file);
  std::shared_ptr<Texture> best;
  for (auto it = textures_.lower_bound(std::make_pair(key, PixelSize{}));
       it != textures_.end() && it->first.first == key; ++it)
    if (!best || it->second.texture->Width() > best->Width()) best = it->second.texture;
  return best;
}

// With widths 64, 128 and 256 made, asking for 100 gives 128 and asking for 300 gives 256. Like
// Largest, this leaves lastUse alone.
std::shared_ptr<Texture> SvgCache::Nearest(const std::filesystem::path& file, int width) const {
  const std::string key = Key(file);
  std::shared_ptr<Texture> above, widest;
  for (auto it = textures_.lower_bound(std::make_pair(key, PixelSize{})); it != textures_.end() && it->first.first == key;
       ++it) {
    const std::shared_ptr<Texture>& t = it->second.texture;
    if (!widest || t->Width() > widest->Width()) widest = t;
    if (t->Width() >= width && (!above || t->Width() < above->Width())) above = t;
  }
  return above ? above : widest;
}

void SvgCache::Insert(const std::filesystem::path& file, PixelSize size, std::shared_ptr<Texture> texture) {
  if (!texture) return;
  auto key = std::make_pair(Key(file), size);
  // The entry already there wins and the new texture is dropped, so bytes_ is not counted twice
  // and users keep sharing one texture.
  if (textures_.count(key)) return;
  ++rasterised_;
  // Must come before texture is moved into the entry below.
  bytes_ += TextureBytes(*texture);
  textures_.emplace(std::move(key), Entry{std::move(texture), ++clock_});
  Trim();
}

void SvgCache::Trim() {
  // Never drops the newest entry: a single texture over the budget is still handed out.
  while (bytes_ > budget_ && textures_.size() > 1) {
    // A linear search for the smallest lastUse. clock_ goes up before each stamp, so no two
    // entries tie. With a budget of 100 and entries of 60 (oldest) and 50 bytes, the 60 goes and
    // 50 remain.
    auto oldest = textures_.begin();
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    // Subtracted before the erase, which may free the texture.
    bytes_ -= TextureBytes(*oldest->second.texture);
    textures_.erase(oldest);
  }
}

Result<std::shared_ptr<Texture>> SvgCache::GetScaled(const std::filesystem::path& file, float scale) {
  if (!(scale > 0) || !std::isfinite(scale))
    return MakeError("SVG " + file.string() + ": scale must be above 0");
  // A copy, not a reference: Get calls Key again, which could clear the map the string lives in.
  std::string key = Key(file);
  auto it = intrinsic_.find(key);
  bool known = it != intrinsic_.end();
  Vec2 intrinsic;
  if (known) {
    intrinsic = it->second;
  } else {
    Result<Vec2> size = SvgIntrinsicSize(file);
    if (!size) return size.error();
    intrinsic = *size;
  }
  // Guards the int conversion in SideFor: 100 pixels at scale 200 would be 20000, over the limit
  // of 16384.
  if (double(intrinsic.x) * scale > Texture::kMaxSide || double(intrinsic.y) * scale > Texture::kMaxSide) {
    return MakeError("SVG " + file.string() + " at scale " + std::to_string(scale) + " is too large");
  }
  Result<std::shared_ptr<Texture>> texture =
      Get(file, PixelSize{SideFor(intrinsic.x, scale), SideFor(intrinsic.y, scale)});
  // Remember the size only for art that draws, so a fixed file is read afresh.
  if (texture && !known) intrinsic_.emplace(key, intrinsic);
  // A remembered size outlives the textures Trim drops and stays until Clear, so art whose size
  // changes on disk needs a Clear to be measured again.
  return texture;
}

// clock_ and rasterised_ carry on, so the rasterisation count covers the cache's whole life.
void SvgCache::Clear() {
  textures_.clear();
  intrinsic_.clear();
  bytes_ = 0;
}

}  // namespace bw
