// The compositor on cairo (which composites through pixman's SIMD paths), and its fonts through
// FreeType. Everything that touches a cairo context lives in this one file: the header shows only
// engine types, and a context cannot be handed between files without naming cairo in a header.
#include "platform/render/Compositor.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "platform/base/Log.h"

namespace bw {
namespace {

constexpr double kPiD = 3.14159265358979323846;
// How close to 1 (and 0) a transform's matrix must be to take the whole-pixel path: 1e-4 of a
// 1024-pixel sprite is a tenth of a pixel, well inside the half-pixel snap.
constexpr float kSnapEpsilon = 1e-4f;

bool Finite(const Affine& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// cairo puts a context into a permanent error state on a non-invertible matrix, so check first.
bool Usable(const Affine& m) { return Finite(m) && std::fabs(double(m.a) * m.d - double(m.b) * m.c) > 1e-12; }

cairo_matrix_t ToCairo(const Affine& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

bool IsWholePixelMap(const Affine& m) {
  return std::fabs(std::fabs(m.a) - 1) < kSnapEpsilon && std::fabs(std::fabs(m.d) - 1) < kSnapEpsilon &&
         std::fabs(m.b) < kSnapEpsilon && std::fabs(m.c) < kSnapEpsilon;
}

// Repeating textures: the largest texel step per target pixel (and its inverse the smallest), and
// the largest texel shift used as it is (see FillTarget).
constexpr double kMaxStep = 4096;
constexpr double kMaxShift = 8192;

// Rounds halves up, the same on every machine.
double Snap(float v) { return std::floor(double(v) + 0.5); }

bool IsWhite(Color c) { return c.r * 255.0f >= 254.5f && c.g * 255.0f >= 254.5f && c.b * 255.0f >= 254.5f; }
bool IsOpaque(float a) { return a * 255.0f >= 254.5f; }

float SafeAlpha(float v) { return std::isfinite(v) ? Clamp01(v) : 0.0f; }

// The outline of a round-ended segment whose radius changes from r0 at p0 to r1 at p1: the convex
// hull of the two end circles. Always traced in the positive angular direction, so a union of
// hulls filled with the non-zero rule has no holes where they overlap.
void AddHull(cairo_t* cr, Vec2 p0, float r0, Vec2 p1, float r1) {
  double dx = p1.x - p0.x, dy = p1.y - p0.y;
  double len = std::sqrt(dx * dx + dy * dy);
  if (len <= std::fabs(double(r0) - r1)) {  // one circle holds the other
    Vec2 c = r0 >= r1 ? p0 : p1;
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, std::max(r0, r1), 0, 2 * kPiD);
    cairo_close_path(cr);
    return;
  }
  double phi = std::atan2(dy, dx);
  double alpha = std::asin((double(r0) - r1) / len);
  double half = kPiD / 2;
  cairo_new_sub_path(cr);
  if (r0 > 0) {
    cairo_arc(cr, p0.x, p0.y, r0, phi + half - alpha, phi + 3 * half + alpha);
  } else {
    cairo_move_to(cr, p0.x, p0.y);
  }
  if (r1 > 0) {
    cairo_arc(cr, p1.x, p1.y, r1, phi - half + alpha, phi + half - alpha);
  } else {
    cairo_line_to(cr, p1.x, p1.y);
  }
  cairo_close_path(cr);
}

struct StripGeometry {
  std::vector<float> distance;  // from the first point, shape units
  float length = 0;
  float WidthAt(const LineStyle& style, size_t i) const {
    float t = length > 0 ? distance[i] / length : 0;
    return std::max(0.0f, Lerp(style.startWidth, style.endWidth, t));
  }
};

StripGeometry Measure(std::span<const Vec2> points) {
  StripGeometry g;
  g.distance.resize(points.size());
  for (size_t i = 1; i < points.size(); ++i) {
    g.length += Vec2::Distance(points[i - 1], points[i]);
    g.distance[i] = g.length;
  }
  return g;
}

// The whole strip as one path: a hull per segment (or a dot for a strip of no length).
// grow widens every radius (textured strips paint a little past the clip that shapes them).
void AddStripPath(cairo_t* cr, std::span<const Vec2> points, const LineStyle& style, const StripGeometry& g,
                  float grow) {
  if (g.length <= 0) {
    float r = std::max(0.0f, style.startWidth) / 2 + grow;
    cairo_new_sub_path(cr);
    cairo_arc(cr, points[0].x, points[0].y, r, 0, 2 * kPiD);
    cairo_close_path(cr);
    return;
  }
  for (size_t i = 1; i < points.size(); ++i) {
    if (g.distance[i] - g.distance[i - 1] <= 0) continue;
    AddHull(cr, points[i - 1], g.WidthAt(style, i - 1) / 2 + grow, points[i], g.WidthAt(style, i) / 2 + grow);
  }
}

// Owned cairo surfaces.
struct SurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A cairo surface over a texture's pixels, which the texture keeps (the view must not outlive it).
// Sources are only read through a view, so a const texture may be wrapped.
Surface View(const Texture& t) {
  return Surface(cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(t.Row(0)),
      t.Format() == PixelFormat::A8 ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, t.Width(), t.Height(),
      t.Stride()));
}

// The sprite's rect of `texture` as a surface to draw from, or null when the rect is empty or not
// finite. width, height: the rect in whole pixels.
Surface SpriteSource(const Sprite& sprite, const Texture& texture, int* width, int* height) {
  const Rect& r = sprite.rect;
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
    return nullptr;
  }
  int x0 = int(std::clamp(Snap(r.x), 0.0, double(texture.Width())));
  int y0 = int(std::clamp(Snap(r.y), 0.0, double(texture.Height())));
  int x1 = int(std::clamp(Snap(r.xMax()), 0.0, double(texture.Width())));
  int y1 = int(std::clamp(Snap(r.yMax()), 0.0, double(texture.Height())));
  *width = x1 - x0;
  *height = y1 - y0;
  if (*width <= 0 || *height <= 0) return nullptr;
  Surface whole = View(texture);
  if (x0 == 0 && y0 == 0 && *width == texture.Width() && *height == texture.Height()) return whole;
  // A view into the atlas: samples outside it are transparent, so neighbours never bleed in.
  return Surface(cairo_surface_create_for_rectangle(whole.get(), x0, y0, *width, *height));
}

cairo_operator_t ToCairo(BlendMode mode) {
  switch (mode) {
    case BlendMode::Over:
      return CAIRO_OPERATOR_OVER;
    case BlendMode::Source:
      return CAIRO_OPERATOR_SOURCE;
    case BlendMode::Multiply:
      return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::DestIn:
      return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::Atop:
      return CAIRO_OPERATOR_ATOP;
  }
  return CAIRO_OPERATOR_OVER;
}

// Faces are loaded once per process and never unloaded: cairo keeps its own references to them in
// its font caches, and FreeType must outlive every face. Kept in static storage that is never
// destroyed, so exit-time destructor order cannot free FreeType under cairo.
struct FaceCache {
  std::mutex mutex;
  FT_Library library = nullptr;
  std::map<std::string, cairo_font_face_t*> faces;
};

FaceCache& SharedFaceCache() {
  alignas(FaceCache) static unsigned char storage[sizeof(FaceCache)];
  static FaceCache* cache = ::new (storage) FaceCache;
  return *cache;
}

const cairo_user_data_key_t kFtFaceKey{};

// cairo rejects invalid UTF-8 and would then refuse to draw; text from outside (player names,
// downloads) is repaired instead: each bad sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    auto c = static_cast<unsigned char>(in[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; ok && k < len; ++k) {
      auto cc = static_cast<unsigned char>(in[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too; so is NUL (cairo stops there).
    if (ok) {
      static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0;
    }
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out.append("\xEF\xBF\xBD");
      i += 1;
    }
  }
  return out;
}

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// Returns a new reference to the face of a TrueType file, loading it on first use.
Result<cairo_font_face_t*> LoadFace(const std::filesystem::path& file) {
  FaceCache& cache = SharedFaceCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::string key = file.lexically_normal().string();
  if (auto it = cache.faces.find(key); it != cache.faces.end()) return cairo_font_face_reference(it->second);
  if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
    cache.library = nullptr;
    return MakeError("FreeType could not start");
  }
  FT_Face ft = nullptr;
  if (FT_New_Face(cache.library, key.c_str(), 0, &ft) != 0) {
    return MakeError("cannot load font " + key + " (missing or not a font file)");
  }
  if (!FT_IS_SCALABLE(ft)) {
    FT_Done_Face(ft);
    return MakeError("font " + key + " is not a scalable (TrueType) font");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(face, &kFtFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(ft);
    return MakeError("cairo cannot use font " + key);
  }
  cache.faces.emplace(key, face);  // the cache keeps this first reference for the process
  return cairo_font_face_reference(face);
}

}  // namespace

struct Compositor::Context {
  Surface surface;  // over the target's pixels, which the compositor's reference keeps alive
  cairo_t* cr = nullptr;
  ~Context() { cairo_destroy(cr); }
};

Compositor::Compositor(std::shared_ptr<Texture> target, std::shared_ptr<const Fonts> fonts)
    : target_(std::move(target)), fonts_(std::move(fonts)) {
  assert(target_);
  context_ = std::make_unique<Context>();
  context_->surface = View(*target_);
  context_->cr = cairo_create(context_->surface.get());
}

Compositor::~Compositor() = default;

bool Compositor::BeginDraw(const Affine& transform) {
  if (!Usable(transform)) {
    ++stats_.skipped;
    return false;
  }
  cairo_save(context_->cr);
  cairo_matrix_t m = ToCairo(transform);
  cairo_set_matrix(context_->cr, &m);
  return true;
}

void Compositor::EndDraw() {
  cairo_restore(context_->cr);
  target_->Touched();
  CheckContext();
}

void Compositor::CheckContext() {
  cairo_status_t status = cairo_status(context_->cr);
  if (status == CAIRO_STATUS_SUCCESS) return;
  // Should not happen (inputs are checked first), but a context in error draws nothing ever again.
  Log::Error("drawing failed (", cairo_status_to_string(status), "); clips reset");
  cairo_destroy(context_->cr);
  context_->cr = cairo_create(context_->surface.get());
  clipDepth_ = 0;
}

void Compositor::Clear(Color color) {
  cairo_save(context_->cr);
  cairo_set_operator(context_->cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(context_->cr, SafeAlpha(color.r), SafeAlpha(color.g), SafeAlpha(color.b),
                        SafeAlpha(color.a));
  cairo_paint(context_->cr);
  EndDraw();
}

void Compositor::FillTarget(const Paint& paint, BlendMode mode) {
  if (!BeginDraw({})) return;
  cairo_set_operator(context_->cr, ToCairo(mode));
  if (SetPaint(paint, mode)) cairo_paint(context_->cr);
  EndDraw();
}

void Compositor::FillTarget(const Sprite& sprite, BlendMode mode) {
  int w = 0, h = 0;
  Surface source = sprite.texture ? SpriteSource(sprite, *sprite.texture, &w, &h) : nullptr;
  if (!source) {
    ++stats_.skipped;
    return;
  }
  if (!BeginDraw({})) return;
  cairo_set_operator(context_->cr, ToCairo(mode));
  cairo_set_source_surface(context_->cr, source.get(), 0, 0);
  cairo_paint(context_->cr);
  EndDraw();
}

void Compositor::FillTarget(const TexturePattern& pattern, BlendMode mode) {
  const Texture* texture = pattern.texture.get();
  const Rect& area = pattern.area;
  const Vec2 tiling = pattern.tiling, offset = pattern.offset;
  if (!texture || texture->Format() != PixelFormat::ARGB32) return;
  if (!Finite(Affine{area.x, area.y, area.width, area.height, tiling.x, tiling.y}) ||
      !std::isfinite(offset.x) || !std::isfinite(offset.y) || !(area.width > 0) || !(area.height > 0) ||
      tiling.x == 0 || tiling.y == 0) {
    return;
  }
  // Texels a target pixel steps over; beyond these bounds pixman cannot address them.
  const double stepX = std::fabs(double(texture->Width()) * tiling.x / area.width);
  const double stepY = std::fabs(double(texture->Height()) * tiling.y / area.height);
  if (!(stepX >= 1 / kMaxStep && stepX <= kMaxStep && stepY >= 1 / kMaxStep && stepY <= kMaxStep)) return;
  if (!BeginDraw({})) return;
  Surface surface = View(*texture);
  cairo_pattern_t* source = cairo_pattern_create_for_surface(surface.get());
  cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(source, CAIRO_FILTER_GOOD);
  // Target pixels to texture pixels: uv = (p - area origin) / area size, texel = (uv * tiling + offset)
  // times the texture's size.
  cairo_matrix_t toTexture;
  cairo_matrix_init_scale(&toTexture, double(texture->Width()) * tiling.x / area.width,
                          double(texture->Height()) * tiling.y / area.height);
  cairo_matrix_translate(&toTexture, double(offset.x) * area.width / tiling.x,
                         double(offset.y) * area.height / tiling.y);
  if (area.x != 0 || area.y != 0) cairo_matrix_translate(&toTexture, -double(area.x), -double(area.y));
  // pixman addresses texels in 16.16 fixed point: a shift of many whole textures (a long-running
  // scroll) is taken modulo the texture, which repeats anyway; ordinary shifts are left exactly as
  // they are.
  if (std::fabs(toTexture.x0) > kMaxShift) toTexture.x0 = std::fmod(toTexture.x0, double(texture->Width()));
  if (std::fabs(toTexture.y0) > kMaxShift) toTexture.y0 = std::fmod(toTexture.y0, double(texture->Height()));
  cairo_pattern_set_matrix(source, &toTexture);
  cairo_set_operator(context_->cr, ToCairo(mode));
  cairo_set_source(context_->cr, source);
  cairo_pattern_destroy(source);
  cairo_paint(context_->cr);
  EndDraw();
}

void Compositor::DrawSprite(const Sprite& sprite, const Affine& localToTarget, Color tint, float alpha) {
  float opacity = SafeAlpha(alpha) * SafeAlpha(tint.a);
  if (!sprite.texture) {
    ++stats_.skipped;
    return;
  }
  if (opacity * 255.0f < 0.5f) return;
  const bool snapped = IsWholePixelMap(localToTarget);
  Affine m = localToTarget;
  if (snapped) {
    m = {m.a < 0 ? -1.0f : 1.0f, 0, 0, m.d < 0 ? -1.0f : 1.0f, float(Snap(m.tx)), float(Snap(m.ty))};
  }
  const Texture* texture = sprite.texture.get();
  const bool coverageOnly = texture->Format() == PixelFormat::A8;
  std::shared_ptr<const Texture> tinted;
  if (!coverageOnly && !IsWhite(tint)) {
    tinted = texture->Tinted(Color(tint.r, tint.g, tint.b, 1));
    texture = tinted.get();
    ++stats_.tintedSprites;
  }
  int w = 0, h = 0;
  Surface source = SpriteSource(sprite, *texture, &w, &h);
  if (!source) return;
  if (!BeginDraw(m)) return;
  cairo_filter_t filter = snapped ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
  if (coverageOnly) {
    // An A8 sprite is coverage: it shows the tint colour where it is set.
    cairo_set_source_rgba(context_->cr, SafeAlpha(tint.r), SafeAlpha(tint.g), SafeAlpha(tint.b), opacity);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(source.get());
    cairo_pattern_set_filter(mask, filter);
    cairo_mask(context_->cr, mask);
    cairo_pattern_destroy(mask);
  } else {
    cairo_set_source_surface(context_->cr, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context_->cr), filter);
    if (IsOpaque(opacity)) {
      cairo_paint(context_->cr);
    } else {
      cairo_paint_with_alpha(context_->cr, opacity);
    }
  }
  ++(snapped ? stats_.snappedSprites : stats_.filteredSprites);
  EndDraw();
}

void Compositor::DrawMaskedSprite(const Sprite& sprite, const Texture& mask, const Affine& localToTarget,
                                  Color tint, float alpha) {
  float opacity = SafeAlpha(alpha) * SafeAlpha(tint.a);
  if (!sprite.texture || sprite.texture->Format() != PixelFormat::ARGB32) {
    ++stats_.skipped;
    return;
  }
  if (opacity * 255.0f < 0.5f) return;
  const bool snapped = IsWholePixelMap(localToTarget);
  Affine m = localToTarget;
  if (snapped) {
    m = {m.a < 0 ? -1.0f : 1.0f, 0, 0, m.d < 0 ? -1.0f : 1.0f, float(Snap(m.tx)), float(Snap(m.ty))};
  }
  // cairo takes one mask per composite, so alpha rides in the tinted copy with the colour.
  const Texture* texture = sprite.texture.get();
  std::shared_ptr<const Texture> tinted;
  if (!IsWhite(tint) || !IsOpaque(opacity)) {
    tinted = texture->Tinted(Color(tint.r, tint.g, tint.b, opacity));
    texture = tinted.get();
    ++stats_.tintedSprites;
  }
  int w = 0, h = 0;
  Surface source = SpriteSource(sprite, *texture, &w, &h);
  if (!source) return;
  if (!BeginDraw(m)) return;
  const bool sameSize = mask.Width() == w && mask.Height() == h;
  cairo_set_source_surface(context_->cr, source.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(context_->cr),
                           snapped ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  Surface maskSurface = View(mask);
  cairo_pattern_t* maskPattern = cairo_pattern_create_for_surface(maskSurface.get());
  cairo_matrix_t toMask;  // sprite-local pixels to mask pixels
  cairo_matrix_init_scale(&toMask, double(mask.Width()) / w, double(mask.Height()) / h);
  cairo_pattern_set_matrix(maskPattern, &toMask);
  // The mask covers exactly the sprite; padding keeps a stretched mask from fading at the rect edge
  // (the sprite itself still bounds the draw).
  cairo_pattern_set_extend(maskPattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(maskPattern, snapped && sameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_mask(context_->cr, maskPattern);
  cairo_pattern_destroy(maskPattern);
  ++(snapped ? stats_.snappedSprites : stats_.filteredSprites);
  EndDraw();
}

bool Compositor::SetPaint(const Paint& paint, BlendMode mode) {
  if (!paint.gradient) {
    const Color& c = paint.color;
    // Over a clear colour changes nothing; under other modes it may (DestIn clears).
    if (mode == BlendMode::Over && SafeAlpha(c.a) * 255.0f < 0.5f) return false;
    cairo_set_source_rgba(context_->cr, SafeAlpha(c.r), SafeAlpha(c.g), SafeAlpha(c.b), SafeAlpha(c.a));
    return true;
  }
  const Gradient& g = *paint.gradient;
  if (g.stops.empty()) return false;
  cairo_pattern_t* pattern = nullptr;
  if (g.shape == Gradient::Shape::Linear) {
    if (!Finite(Affine{g.from.x, g.from.y, g.to.x, g.to.y, 0, 0})) return false;
    pattern = cairo_pattern_create_linear(g.from.x, g.from.y, g.to.x, g.to.y);
  } else if (g.shape == Gradient::Shape::Across) {
    const Rect& r = g.area;
    if (!Finite(Affine{r.x, r.y, r.width, r.height, g.angle, 0}) || !(r.width > 0) || !(r.height > 0)) {
      return false;
    }
    // In double from the rect and angle, so the end points are exact and repeatable.
    double rad = double(g.angle) * kDeg2Rad;
    double dx = std::cos(rad), dy = -std::sin(rad);  // y down in the target
    double half = 0.5 * (std::fabs(dx) * r.width + std::fabs(dy) * r.height);
    double cx = r.x + r.width * 0.5, cy = r.y + r.height * 0.5;
    pattern = cairo_pattern_create_linear(cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half);
  } else {
    if (!std::isfinite(g.radius) || !(g.radius > 0) || !std::isfinite(g.from.x) || !std::isfinite(g.from.y)) {
      return false;
    }
    pattern = cairo_pattern_create_radial(g.from.x, g.from.y, 0, g.from.x, g.from.y, g.radius);
  }
  for (const GradientStop& s : g.stops) {
    float offset = std::isfinite(s.offset) ? Clamp01(s.offset) : 0.0f;
    cairo_pattern_add_color_stop_rgba(pattern, offset, SafeAlpha(s.color.r), SafeAlpha(s.color.g),
                                      SafeAlpha(s.color.b), SafeAlpha(s.color.a));
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(context_->cr, pattern);
  cairo_pattern_destroy(pattern);
  return true;
}

void Compositor::FillRect(const Rect& rect, const Paint& paint, const Affine& transform) {
  if (!(rect.width > 0) || !(rect.height > 0) || !std::isfinite(rect.x) || !std::isfinite(rect.y) ||
      !std::isfinite(rect.width) || !std::isfinite(rect.height)) {
    return;
  }
  if (!BeginDraw(transform)) return;
  if (SetPaint(paint)) {
    cairo_rectangle(context_->cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(context_->cr);
  }
  EndDraw();
}

void Compositor::FillRoundedRect(const Rect& rect, float radius, const Paint& paint,
                                 const Affine& transform) {
  if (!(rect.width > 0) || !(rect.height > 0) || !std::isfinite(rect.x) || !std::isfinite(rect.y) ||
      !std::isfinite(rect.width) || !std::isfinite(rect.height)) {
    return;
  }
  double r =
      std::isfinite(radius) ? std::clamp(double(radius), 0.0, std::min(rect.width, rect.height) / 2.0) : 0.0;
  if (!BeginDraw(transform)) return;
  if (SetPaint(paint)) {
    double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    cairo_new_sub_path(context_->cr);
    cairo_arc(context_->cr, x + w - r, y + r, r, -kPiD / 2, 0);
    cairo_arc(context_->cr, x + w - r, y + h - r, r, 0, kPiD / 2);
    cairo_arc(context_->cr, x + r, y + h - r, r, kPiD / 2, kPiD);
    cairo_arc(context_->cr, x + r, y + r, r, kPiD, 3 * kPiD / 2);
    cairo_close_path(context_->cr);
    cairo_fill(context_->cr);
  }
  EndDraw();
}

void Compositor::DrawLineStrip(std::span<const Vec2> points, const LineStyle& style,
                               const Affine& transform) {
  if (points.empty()) return;
  for (const Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      ++stats_.skipped;
      return;
    }
  }
  if (!std::isfinite(style.startWidth) || !std::isfinite(style.endWidth)) return;
  float opacity = SafeAlpha(style.color.a);
  if (opacity * 255.0f < 0.5f) return;
  StripGeometry g = Measure(points);
  const Texture* texture = style.texture.get();
  const bool textured = texture && texture->Format() == PixelFormat::ARGB32 && g.length > 0 &&
                        std::isfinite(style.textureTiling.x) && std::isfinite(style.textureTiling.y) &&
                        std::isfinite(style.textureOffset.x) && std::isfinite(style.textureOffset.y) &&
                        style.textureTiling.x != 0 && style.textureTiling.y != 0;
  if (!BeginDraw(transform)) return;
  if (!textured) {
    cairo_set_source_rgba(context_->cr, SafeAlpha(style.color.r), SafeAlpha(style.color.g),
                          SafeAlpha(style.color.b), opacity);
    AddStripPath(context_->cr, points, style, g, 0);
    cairo_fill(context_->cr);
    EndDraw();
    return;
  }

  // Textured: each segment maps the texture along itself, so the segments are painted one by one
  // into a group (later segments replace earlier ones where they overlap, so joints are not
  // painted twice) and the group is composited once, clipped to the exact outline.
  std::shared_ptr<const Texture> tinted;
  if (!IsWhite(style.color)) {
    tinted = texture->Tinted(Color(style.color.r, style.color.g, style.color.b, 1));
    texture = tinted.get();
  }
  AddStripPath(context_->cr, points, style, g, 0);
  cairo_clip(context_->cr);
  cairo_push_group(context_->cr);
  cairo_set_operator(context_->cr, CAIRO_OPERATOR_SOURCE);
  // Paint a pixel or so beyond the outline, so the clip alone decides the antialiased edge.
  double scale = std::sqrt(std::fabs(double(transform.Determinant())));
  float grow = float(1.5 / scale);
  double texW = texture->Width(), texH = texture->Height();
  Surface textureSurface = View(*texture);
  for (size_t i = 1; i < points.size(); ++i) {
    Vec2 p0 = points[i - 1], p1 = points[i];
    float segLen = g.distance[i] - g.distance[i - 1];
    if (segLen <= 0) continue;
    Vec2 dir = (p1 - p0) / segLen;
    Vec2 right{-dir.y, dir.x};
    float width = std::max(1e-3f, (g.WidthAt(style, i - 1) + g.WidthAt(style, i)) / 2);
    double ku = texW * style.textureTiling.x / g.length;
    double kv = texH * style.textureTiling.y / width;
    double along0 = g.distance[i - 1] - Vec2::Dot(p0, dir);
    double across0 = 0.5 * width - Vec2::Dot(p0, right);
    cairo_matrix_t toTexture;  // shape coordinates to texture pixels
    cairo_matrix_init(&toTexture, ku * dir.x, kv * right.x, ku * dir.y, kv * right.y,
                      ku * along0 + texW * style.textureOffset.x,
                      kv * across0 + texH * style.textureOffset.y);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(textureSurface.get());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_matrix(pattern, &toTexture);
    cairo_set_source(context_->cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_new_path(context_->cr);
    AddHull(context_->cr, p0, g.WidthAt(style, i - 1) / 2 + grow, p1, g.WidthAt(style, i) / 2 + grow);
    cairo_fill(context_->cr);
  }
  cairo_pop_group_to_source(context_->cr);
  if (IsOpaque(opacity)) {
    cairo_paint(context_->cr);
  } else {
    cairo_paint_with_alpha(context_->cr, opacity);
  }
  EndDraw();
}

void Compositor::PushClip(const Rect& rect, const Affine& transform) {
  cairo_save(context_->cr);
  ++clipDepth_;
  if (!Usable(transform) || !std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
      !std::isfinite(rect.height)) {
    // Nothing sensible is visible through a broken clip.
    cairo_rectangle(context_->cr, 0, 0, 0, 0);
    cairo_clip(context_->cr);
    return;
  }
  cairo_matrix_t m = ToCairo(transform);
  cairo_set_matrix(context_->cr, &m);
  cairo_rectangle(context_->cr, rect.x, rect.y, std::max(0.0f, rect.width), std::max(0.0f, rect.height));
  cairo_clip(context_->cr);
  cairo_identity_matrix(context_->cr);
}

void Compositor::PushClip(std::span<const Vec2> polygon, const Affine& transform) {
  cairo_t* cr = context_->cr;
  cairo_save(cr);
  ++clipDepth_;
  bool usable = polygon.size() >= 3 && Usable(transform);
  for (size_t i = 0; usable && i < polygon.size(); ++i)
    usable = std::isfinite(polygon[i].x) && std::isfinite(polygon[i].y);
  if (!usable) {
    cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    return;
  }
  cairo_matrix_t m = ToCairo(transform);
  cairo_set_matrix(cr, &m);
  cairo_new_path(cr);
  cairo_move_to(cr, polygon[0].x, polygon[0].y);
  for (size_t i = 1; i < polygon.size(); ++i) cairo_line_to(cr, polygon[i].x, polygon[i].y);
  cairo_close_path(cr);
  cairo_identity_matrix(cr);
  cairo_clip(cr);
}

void Compositor::PopClip() {
  if (clipDepth_ == 0) {
    Log::Warn("Compositor::PopClip without a matching PushClip; ignored");
    return;
  }
  --clipDepth_;
  cairo_restore(context_->cr);
}

// ---- fonts and text ------------------------------------------------------------------------------

// A face of each weight and the rasterisation options: greyscale antialiasing, light hinting,
// unhinted metrics (so a measured width does not depend on where the text is drawn).
struct Fonts::Faces {
  cairo_font_face_t* regular = nullptr;  // owned references
  cairo_font_face_t* bold = nullptr;
  cairo_font_options_t* options = nullptr;
  std::map<std::pair<float, int>, cairo_scaled_font_t*> scaled;  // owned

  ~Faces();
  cairo_font_face_t* Face(FontWeight weight) const { return weight == FontWeight::Bold ? bold : regular; }
  cairo_scaled_font_t* Scaled(float size, FontWeight weight);
};

Result<std::shared_ptr<const Fonts>> Fonts::LoadFolder(const std::filesystem::path& folder) {
  return Load(folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf");
}

Result<std::shared_ptr<const Fonts>> Fonts::Load(const std::filesystem::path& regular,
                                                 const std::filesystem::path& bold) {
  Result<cairo_font_face_t*> r = LoadFace(regular);
  if (!r) return r.error();
  Result<cairo_font_face_t*> b = LoadFace(bold);
  if (!b) {
    cairo_font_face_destroy(*r);
    return b.error();
  }
  auto fonts = std::make_shared<Fonts>(PrivateTag{});
  Faces& f = *fonts->faces_;
  f.regular = *r;
  f.bold = *b;
  f.options = cairo_font_options_create();
  cairo_font_options_set_antialias(f.options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_subpixel_order(f.options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_font_options_set_hint_style(f.options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(f.options, CAIRO_HINT_METRICS_OFF);
  return std::shared_ptr<const Fonts>(std::move(fonts));
}

Fonts::Fonts(PrivateTag) : faces_(std::make_unique<Faces>()) {}

Fonts::~Fonts() = default;

Fonts::Faces::~Faces() {
  for (auto& [key, s] : scaled) cairo_scaled_font_destroy(s);
  if (options) cairo_font_options_destroy(options);
  if (regular) cairo_font_face_destroy(regular);
  if (bold) cairo_font_face_destroy(bold);
}

cairo_scaled_font_t* Fonts::Faces::Scaled(float size, FontWeight weight) {
  auto key = std::make_pair(size, int(weight));
  if (auto it = scaled.find(key); it != scaled.end()) return it->second;
  // Sizes that animate would grow this without end; cairo keeps its own cache behind it.
  if (scaled.size() >= 64) {
    for (auto& [k, s] : scaled) cairo_scaled_font_destroy(s);
    scaled.clear();
  }
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_matrix_init_identity(&ctm);
  cairo_scaled_font_t* made = cairo_scaled_font_create(Face(weight), &fontMatrix, &ctm, options);
  scaled.emplace(key, made);
  return made;
}

TextMetrics Fonts::Measure(std::string_view utf8, float size, FontWeight weight) const {
  TextMetrics m;
  if (!(size > 0) || !std::isfinite(size)) return m;
  cairo_scaled_font_t* scaled = faces_->Scaled(size, weight);
  if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return m;
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(scaled, &fe);
  m.ascent = float(fe.ascent);
  m.descent = float(fe.descent);
  m.lineHeight = float(fe.height);
  std::string clean = SanitizeUtf8(utf8);
  if (clean.empty()) return m;
  cairo_text_extents_t te;
  cairo_scaled_font_text_extents(scaled, clean.c_str(), &te);
  m.advance = float(te.x_advance);
  m.ink = Rect{float(te.x_bearing), float(te.y_bearing), float(te.width), float(te.height)};
  return m;
}

float Compositor::DrawText(std::string_view utf8, Vec2 baseline, const TextStyle& style,
                           const Affine& transform) {
  if (!fonts_) {
    if (!warnedNoFonts_) Log::Warn("Compositor::DrawText without fonts; text is not drawn");
    warnedNoFonts_ = true;
    return 0;
  }
  if (!(style.size > 0) || !std::isfinite(style.size) || !std::isfinite(baseline.x) ||
      !std::isfinite(baseline.y)) {
    return 0;
  }
  std::string clean = SanitizeUtf8(utf8);
  if (clean.empty()) return 0;
  if (!BeginDraw(transform)) return 0;
  cairo_set_font_face(context_->cr, fonts_->faces_->Face(style.weight));
  cairo_set_font_size(context_->cr, style.size);
  cairo_set_font_options(context_->cr, fonts_->faces_->options);
  cairo_set_source_rgba(context_->cr, Clamp01(style.color.r), Clamp01(style.color.g), Clamp01(style.color.b),
                        Clamp01(style.color.a));
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(context_->cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  float advance = 0;
  if (cairo_scaled_font_text_to_glyphs(scaled, baseline.x, baseline.y, clean.data(), int(clean.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
    cairo_text_extents_t te;
    cairo_scaled_font_glyph_extents(scaled, glyphs, count, &te);
    advance = float(te.x_advance);
    if (style.color.a > 0) cairo_show_glyphs(context_->cr, glyphs, count);
  }
  cairo_glyph_free(glyphs);
  EndDraw();
  return advance;
}

}  // namespace bw
