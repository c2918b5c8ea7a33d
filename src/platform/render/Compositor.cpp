// The compositor on cairo (which composites through pixman's SIMD paths), and its fonts through
// FreeType. Everything that touches a cairo context lives in this one file: the header shows only
// engine types, and a context cannot be handed between files without naming cairo in a header.
#include "platform/render/Compositor.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include <pixman.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/BilinearScale.h"
#include "platform/render/DisplayList.h"
#include "platform/render/ShapeCoverage.h"

namespace bw {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr float kSnapEpsilon = Compositor::kSnapEpsilon;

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
// The sprite's rect in whole texture pixels, snapped and clamped to the texture; false when it is
// empty or not finite.
bool SpritePixels(const Sprite& sprite, const Texture& texture, int* x0, int* y0, int* width, int* height) {
  const Rect& r = sprite.rect;
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
    return false;
  }
  *x0 = int(std::clamp(Snap(r.x), 0.0, double(texture.Width())));
  *y0 = int(std::clamp(Snap(r.y), 0.0, double(texture.Height())));
  int x1 = int(std::clamp(Snap(r.xMax()), 0.0, double(texture.Width())));
  int y1 = int(std::clamp(Snap(r.yMax()), 0.0, double(texture.Height())));
  *width = x1 - *x0;
  *height = y1 - *y0;
  return *width > 0 && *height > 0;
}

Surface SpriteSource(const Sprite& sprite, const Texture& texture, int* width, int* height) {
  int x0 = 0, y0 = 0;
  if (!SpritePixels(sprite, texture, &x0, &y0, width, height)) return nullptr;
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

// Keys of the values draws are recorded with.
void AddTexture(DrawKey& k, const Texture* t, bool generation = true) {
  k.Add(t ? t->Id() : uint64_t(0));
  if (generation) k.Add(t ? t->Generation() : uint64_t(0));
}

void AddPaint(DrawKey& k, const Paint& p) {
  if (!p.gradient) {
    k.Add(0).Add(p.color);
    return;
  }
  const Gradient& g = *p.gradient;
  k.Add(1).Add(g.shape).Add(g.from).Add(g.to).Add(g.radius).Add(g.area).Add(g.angle).Add(g.stops.size());
  for (const GradientStop& stop : g.stops) k.Add(stop.offset).Add(stop.color);
}

// Whether a rectangle lands on whole pixels through an axis-aligned map: then its fill has no
// antialiased edge, and a clip cannot change it.
bool LandsOnWholePixels(const Rect& r, const Affine& m) {
  if (m.b != 0 || m.c != 0) return false;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.xMax(), r.yMax()});
  return whole(p0.x) && whole(p0.y) && whole(p1.x) && whole(p1.y);
}

std::shared_ptr<Texture> Writable(std::shared_ptr<const Texture> t) { return std::const_pointer_cast<Texture>(std::move(t)); }

}  // namespace

struct Compositor::Watch {
  std::shared_ptr<const Texture> texture;
  Affine toTarget;  // the texture's pixels to target pixels
};

// A context of its own over a pixel, on which text is laid out exactly as DrawText lays it out.
struct Compositor::Measurer {
  Surface surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)};
  cairo_t* cr = cairo_create(surface.get());
  // Labels are the same frame after frame: their measures by key (text, style, place).
  struct Measured {
    float advance;
    PixelRect bounds;
  };
  std::unordered_map<uint64_t, Measured> measured;
  ~Measurer() { cairo_destroy(cr); }
};

void Compositor::StartRecording(DisplayList* list) {
  recording_ = list;
  recordClips_.clear();
}

void Compositor::StopRecording() {
  recording_ = nullptr;
  recordClips_.clear();
}

void Compositor::Record(PixelRect bounds, uint64_t placeKey, std::function<void(Compositor&)> replay,
                        const Watch* watch, bool clipSensitive) {
  bounds = bounds.Intersect(TargetBounds());
  if (!recordClips_.empty()) {
    bounds = bounds.Intersect(recordClips_.back().bounds);
    placeKey = DrawKey().Add(placeKey).Add(recordClips_.back().key).Value();
  }
  if (bounds.Empty()) return;  // clipped away: it draws nothing
  DrawCommand c;
  c.bounds = bounds;
  c.placeKey = c.key = placeKey;
  c.clipSensitive = clipSensitive || (!recordClips_.empty() && recordClips_.back().shaped);
  if (watch && watch->texture) {
    c.watched = watch->texture;
    c.watchedGeneration = watch->texture->Generation();
    c.watchedToTarget = watch->toTarget;
    c.key = DrawKey().Add(placeKey).Add(c.watchedGeneration).Value();
  }
  c.replay = std::move(replay);
  recording_->Add(std::move(c));
}

void Compositor::RecordClip(PixelRect bounds, uint64_t key, bool shaped, std::function<void(Compositor&)> replay) {
  RecordedClip parent = recordClips_.empty() ? RecordedClip{TargetBounds(), 0, false} : recordClips_.back();
  recordClips_.push_back(
      {bounds.Intersect(parent.bounds), DrawKey().Add(parent.key).Add(key).Value(), shaped || parent.shaped});
  DrawCommand c;
  c.kind = DrawCommand::Kind::PushClip;
  c.bounds = recordClips_.back().bounds;
  c.replay = std::move(replay);
  recording_->Add(std::move(c));
}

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
  if (marksTarget_) target_->Touched();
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
  clipLevels_.clear();
}

namespace {

struct PixmanRelease {
  void operator()(pixman_image_t* p) const {
    if (p) pixman_image_unref(p);
  }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanRelease>;

// pixman over a rectangle of a texture's pixels (read only); null when the rectangle's first
// pixel is not word-aligned, which pixman needs.
PixmanImage PixmanView(const Texture& t, int x0, int y0, int w, int h) {
  const size_t bpp = t.Format() == PixelFormat::A8 ? 1 : 4;
  const uint8_t* first = t.Row(y0) + size_t(x0) * bpp;
  if (reinterpret_cast<uintptr_t>(first) % 4 != 0) return nullptr;
  return PixmanImage(pixman_image_create_bits(t.Format() == PixelFormat::A8 ? PIXMAN_a8 : PIXMAN_a8r8g8b8, w, h,
                                              reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(first)), t.Stride()));
}

pixman_fixed_t ToFixed(double v) { return pixman_fixed_t(std::llround(v * 65536.0)); }

// The map from target pixels to the image's pixels: the inverse of `toTarget`, rounded to
// pixman's fixed point from the draw's own matrix only.
bool InverseTransform(const Affine& toTarget, pixman_transform_t* t) {
  const double a = toTarget.a, b = toTarget.b, c = toTarget.c, d = toTarget.d, tx = toTarget.tx, ty = toTarget.ty;
  const double det = a * d - b * c;
  if (!(std::fabs(det) > 1e-12)) return false;
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  const double itx = (c * ty - d * tx) / det, ity = (b * tx - a * ty) / det;
  for (double v : {ia, ib, ic, id, itx, ity})
    if (!(std::fabs(v) < 30000)) return false;  // beyond pixman's fixed point
  pixman_transform_init_identity(t);
  t->matrix[0][0] = ToFixed(ia), t->matrix[0][1] = ToFixed(ic), t->matrix[0][2] = ToFixed(itx);
  t->matrix[1][0] = ToFixed(ib), t->matrix[1][1] = ToFixed(id), t->matrix[1][2] = ToFixed(ity);
  return true;
}

bool SetInverse(pixman_image_t* image, const Affine& toTarget) {
  pixman_transform_t t;
  return InverseTransform(toTarget, &t) && pixman_image_set_transform(image, &t) != 0;
}

// The rectangles of `box` the clip lets through, as pixman's region has them (disjoint, banded).
std::vector<PixelRect> ClippedBoxes(const PixelRect& box, pixman_region32_t* clip) {
  pixman_region32_t area;
  pixman_region32_init_rect(&area, box.x0, box.y0, unsigned(box.Width()), unsigned(box.Height()));
  if (clip) pixman_region32_intersect(&area, &area, clip);
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&area, &n);
  std::vector<PixelRect> rects;
  rects.reserve(size_t(n));
  for (int i = 0; i < n; ++i) rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  pixman_region32_fini(&area);
  return rects;
}

}  // namespace

bool Compositor::CompositeSprite(const Texture& source, int x0, int y0, int w, int h, const Affine& m, bool snapped,
                                 float opacity, const Texture* mask, bool maskNearest) {
  if (source.Format() != PixelFormat::ARGB32) return false;
  if (!clipLevels_.empty() && clipLevels_.back().shaped) return false;
  const PixelRect box = PixelRect::Mapped(m, 0, 0, float(w), float(h), 2, TargetBounds());
  if (box.Empty()) return true;
  PixmanImage src = PixmanView(source, x0, y0, w, h);
  PixmanImage dst = PixmanView(*target_, 0, 0, target_->Width(), target_->Height());
  if (!src || !dst) return false;
  // A whole-pixel copy that is not mirrored reads its pixels at an offset, the fastest path.
  const bool offset = snapped && m.a > 0 && m.d > 0;
  const int dx = offset ? int(m.tx) : 0, dy = offset ? int(m.ty) : 0;
  pixman_transform_t inverse{};
  if (!offset) {
    if (!InverseTransform(m, &inverse) || !pixman_image_set_transform(src.get(), &inverse)) return false;
    pixman_image_set_filter(src.get(), snapped ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  const bool maskAtOffset = offset && mask && mask->Width() == w && mask->Height() == h;
  PixmanImage maskImage;
  if (mask && maskAtOffset) {
    maskImage = PixmanView(*mask, 0, 0, mask->Width(), mask->Height());
    if (!maskImage) return false;
  } else if (mask) {
    maskImage = PixmanView(*mask, 0, 0, mask->Width(), mask->Height());
    if (!maskImage) return false;
    // Mask pixels are stretched over the sprite's rect, and pad at its edge.
    if (!SetInverse(maskImage.get(), m * Affine::Scale({float(w) / float(mask->Width()), float(h) / float(mask->Height())})))
      return false;
    pixman_image_set_filter(maskImage.get(), maskNearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(maskImage.get(), PIXMAN_REPEAT_PAD);
  } else if (!IsOpaque(opacity)) {
    pixman_color_t alpha{0, 0, 0, uint16_t(std::lround(double(opacity) * 65535.0))};
    maskImage.reset(pixman_image_create_solid_fill(&alpha));
  }
  pixman_region32_t clip;
  const bool clipped = !clipLevels_.empty();
  if (clipped) {
    const std::vector<PixelRect>& region = clipLevels_.back().region;
    std::vector<pixman_box32_t> boxes;
    for (const PixelRect& r : region) boxes.push_back({r.x0, r.y0, r.x1, r.y1});
    pixman_region32_init_rects(&clip, boxes.data(), int(boxes.size()));
    pixman_image_set_clip_region32(dst.get(), &clip);
  }
  // An upright scale (the step layer over the whole frame while the camera zooms) with no mask but
  // a constant opacity: our own kernels, the same bytes as pixman's at a fraction of the cost.
  const bool ownKernels = scaledKernels_ && target_->Format() == PixelFormat::ARGB32 && !offset && !snapped &&
                          !mask && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && inverse.matrix[0][0] > 0 &&
                          inverse.matrix[1][1] > 0;
  bool drawn = false;
  if (ownKernels) {
    const uint8_t opacity8 = maskImage ? uint8_t(uint16_t(std::lround(double(opacity) * 65535.0)) >> 8) : 255;
    const BilinearSource from{source.Row(y0) + size_t(x0) * 4, size_t(source.Stride()), w, h};
    const BilinearMap map{inverse.matrix[0][0], inverse.matrix[0][2], inverse.matrix[1][1], inverse.matrix[1][2]};
    const BilinearTarget to{target_->MutableRow(0), size_t(target_->Stride()), target_->Width(), target_->Height()};
    drawn = DrawBilinearOver(from, map, opacity8, to, ClippedBoxes(box, clipped ? &clip : nullptr), *scaledKernels_);
    if (drawn) ++stats_.kernelSprites;
  }
  if (!drawn)
    pixman_image_composite32(PIXMAN_OP_OVER, src.get(), maskImage.get(), dst.get(), box.x0 - dx, box.y0 - dy,
                             maskAtOffset ? box.x0 - dx : box.x0, maskAtOffset ? box.y0 - dy : box.y0, box.x0, box.y0,
                             box.Width(), box.Height());
  if (clipped) pixman_region32_fini(&clip);
  ++(snapped ? stats_.snappedSprites : stats_.filteredSprites);
  if (marksTarget_) target_->Touched();
  return true;
}

bool Compositor::FillThroughCoverage(const Rect& rect, double r, Color color, const Affine& transform) {
  if (target_->Format() != PixelFormat::ARGB32) return false;
  if (!clipLevels_.empty() && clipLevels_.back().shaped) return false;
  if (!shapes_) shapes_ = std::make_unique<ShapeCoverage>();
  const ShapeCoverage::Mask mask = shapes_->RoundedRect(rect, r, transform, TargetBounds());
  if (!mask.coverage) return mask.at.Empty();  // nothing on the target to fill, or left to cairo
  PixmanImage dst = PixmanView(*target_, 0, 0, target_->Width(), target_->Height());
  PixmanImage coverage = PixmanView(*mask.coverage, 0, 0, mask.at.Width(), mask.at.Height());
  if (!dst || !coverage) return false;
  // The colour as cairo hands it to pixman: premultiplied, to the nearest of 65535.
  auto channel = [](double v) { return uint16_t(v * 65535.0 + 0.5); };
  const double a = SafeAlpha(color.a);
  pixman_color_t solid{channel(SafeAlpha(color.r) * a), channel(SafeAlpha(color.g) * a),
                       channel(SafeAlpha(color.b) * a), channel(a)};
  PixmanImage src(pixman_image_create_solid_fill(&solid));
  pixman_region32_t clip;
  const bool clipped = !clipLevels_.empty();
  if (clipped) {
    std::vector<pixman_box32_t> boxes;
    for (const PixelRect& c : clipLevels_.back().region) boxes.push_back({c.x0, c.y0, c.x1, c.y1});
    pixman_region32_init_rects(&clip, boxes.data(), int(boxes.size()));
    pixman_image_set_clip_region32(dst.get(), &clip);
  }
  pixman_image_composite32(PIXMAN_OP_OVER, src.get(), coverage.get(), dst.get(), 0, 0, 0, 0, mask.at.x0, mask.at.y0,
                           mask.at.Width(), mask.at.Height());
  if (clipped) pixman_region32_fini(&clip);
  if (marksTarget_) target_->Touched();
  return true;
}

void Compositor::Clear(Color color) {
  if (recording_) {
    Record(TargetBounds(), DrawKey().Text("clear").Add(color).Value(), [color](Compositor& c) { c.Clear(color); });
    return;
  }
  cairo_save(context_->cr);
  cairo_set_operator(context_->cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(context_->cr, SafeAlpha(color.r), SafeAlpha(color.g), SafeAlpha(color.b),
                        SafeAlpha(color.a));
  cairo_paint(context_->cr);
  EndDraw();
}

void Compositor::FillTarget(const Paint& paint, BlendMode mode) {
  if (recording_) {
    DrawKey k;
    k.Text("fill").Add(mode);
    AddPaint(k, paint);
    Record(TargetBounds(), k.Value(), [paint, mode](Compositor& c) { c.FillTarget(paint, mode); }, nullptr,
           paint.gradient.has_value());
    return;
  }
  if (!BeginDraw({})) return;
  cairo_set_operator(context_->cr, ToCairo(mode));
  if (SetPaint(paint, mode)) cairo_paint(context_->cr);
  EndDraw();
}

void Compositor::FillTarget(const Sprite& sprite, BlendMode mode) {
  if (recording_) {
    int x0, y0, w, h;
    if (!sprite.texture || !SpritePixels(sprite, *sprite.texture, &x0, &y0, &w, &h)) {
      ++stats_.skipped;
      return;
    }
    DrawKey k;
    k.Text("fill-sprite").Add(mode).Add(sprite.rect);
    AddTexture(k, sprite.texture.get());
    Record(TargetBounds(), k.Value(), [sprite, mode](Compositor& c) { c.FillTarget(sprite, mode); });
    return;
  }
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
  if (recording_) {
    DrawKey k;
    k.Text("fill-pattern").Add(mode).Add(pattern.area).Add(pattern.tiling).Add(pattern.offset);
    AddTexture(k, pattern.texture.get());
    Record(TargetBounds(), k.Value(), [pattern, mode](Compositor& c) { c.FillTarget(pattern, mode); }, nullptr, true);
    return;
  }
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
  if (recording_) {
    if (!Usable(m)) {
      ++stats_.skipped;
      return;
    }
    Sprite drawn = sprite;
    Color t = tint;
    float a = alpha;
    const bool ownTexture = sprite.texture->Format() == PixelFormat::A8 || IsWhite(tint);
    if (!ownTexture) {
      // The tinted copy now, on this thread; the replay draws it untinted at the same opacity.
      drawn.texture = Writable(sprite.texture->Tinted(Color(tint.r, tint.g, tint.b, 1)));
      t = Color(1, 1, 1, SafeAlpha(tint.a));
      a = SafeAlpha(alpha);
      ++stats_.tintedSprites;
    }
    int x0, y0, w, h;
    if (!SpritePixels(drawn, *drawn.texture, &x0, &y0, &w, &h)) return;
    ++(snapped ? stats_.snappedSprites : stats_.filteredSprites);
    DrawKey k;
    k.Text("sprite").Add(drawn.rect).Add(localToTarget).Add(t).Add(a);
    AddTexture(k, drawn.texture.get(), !ownTexture);
    Watch watch{ownTexture ? drawn.texture : nullptr, m * Affine::Translate({-float(x0), -float(y0)})};
    Record(PixelRect::Mapped(m, 0, 0, float(w), float(h), snapped ? 1 : 2, TargetBounds()), k.Value(),
           [drawn, localToTarget, t, a](Compositor& c) { c.DrawSprite(drawn, localToTarget, t, a); }, &watch,
           drawn.texture->Format() == PixelFormat::A8 && !snapped);
    return;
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
  if (int x0 = 0, y0 = 0; !coverageOnly && SpritePixels(sprite, *texture, &x0, &y0, &w, &h)) {
    if (!Usable(m)) {
      ++stats_.skipped;
      return;
    }
    if (CompositeSprite(*texture, x0, y0, w, h, m, snapped, opacity, nullptr, false)) return;
  }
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
  if (recording_) {
    if (!Usable(m)) {
      ++stats_.skipped;
      return;
    }
    Sprite drawn = sprite;
    Color t = tint;
    float a = alpha;
    if (!IsWhite(tint) || !IsOpaque(opacity)) {
      drawn.texture = Writable(sprite.texture->Tinted(Color(tint.r, tint.g, tint.b, opacity)));
      t = Color::White();
      a = 1;
      ++stats_.tintedSprites;
    }
    int x0, y0, w, h;
    if (!SpritePixels(drawn, *drawn.texture, &x0, &y0, &w, &h)) return;
    ++(snapped ? stats_.snappedSprites : stats_.filteredSprites);
    std::shared_ptr<const Texture> maskRef = mask.shared_from_this();
    DrawKey k;
    k.Text("masked").Add(drawn.rect).Add(localToTarget).Add(t).Add(a);
    AddTexture(k, drawn.texture.get());
    AddTexture(k, &mask, false);
    // The mask is stretched over the sprite's rect: mask pixels to sprite-local pixels to the target.
    Watch watch{maskRef, m * Affine::Scale({float(w) / float(mask.Width()), float(h) / float(mask.Height())})};
    Record(PixelRect::Mapped(m, 0, 0, float(w), float(h), 2, TargetBounds()), k.Value(),
           [drawn, maskRef, localToTarget, t, a](Compositor& c) { c.DrawMaskedSprite(drawn, *maskRef, localToTarget, t, a); },
           &watch);
    return;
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
  if (int x0 = 0, y0 = 0; SpritePixels(sprite, *texture, &x0, &y0, &w, &h)) {
    if (!Usable(m)) {
      ++stats_.skipped;
      return;
    }
    // A mask of one value: nothing shows through a clear one, and a full one is no mask at all
    // (the same bytes, without sampling the mask).
    if (uint8_t v = 0; mask.UniformAlpha(&v) && (v == 0 || v == 255)) {
      if (v == 0) return;
      if (CompositeSprite(*texture, x0, y0, w, h, m, snapped, 1, nullptr, false)) return;
    }
    const bool nearest = snapped && mask.Width() == w && mask.Height() == h;
    if (CompositeSprite(*texture, x0, y0, w, h, m, snapped, 1, &mask, nearest)) return;
  }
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
  if (recording_) {
    if (!Usable(transform)) {
      ++stats_.skipped;
      return;
    }
    DrawKey k;
    k.Text("rect").Add(rect).Add(transform);
    AddPaint(k, paint);
    Record(PixelRect::Mapped(transform, rect.x, rect.y, rect.xMax(), rect.yMax(), 2, TargetBounds()), k.Value(),
           [rect, paint, transform](Compositor& c) { c.FillRect(rect, paint, transform); }, nullptr,
           paint.gradient.has_value() || !LandsOnWholePixels(rect, transform));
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
  if (recording_) {
    if (!Usable(transform)) {
      ++stats_.skipped;
      return;
    }
    DrawKey k;
    k.Text("rounded").Add(rect).Add(radius).Add(transform);
    AddPaint(k, paint);
    Record(PixelRect::Mapped(transform, rect.x, rect.y, rect.xMax(), rect.yMax(), 2, TargetBounds()), k.Value(),
           [rect, radius, paint, transform](Compositor& c) { c.FillRoundedRect(rect, radius, paint, transform); },
           nullptr, true);
    return;
  }
  if (!Usable(transform)) {
    ++stats_.skipped;
    return;
  }
  if (!paint.gradient && (SafeAlpha(paint.color.a) * 255.0f < 0.5f || FillThroughCoverage(rect, r, paint.color, transform)))
    return;
  if (!BeginDraw(transform)) return;
  if (SetPaint(paint)) {
    AddRoundedRectPath(context_->cr, rect, r);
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
  if (recording_) {
    if (!Usable(transform)) {
      ++stats_.skipped;
      return;
    }
    LineStyle drawn = style;
    if (textured && !IsWhite(style.color)) {
      drawn.texture = Writable(texture->Tinted(Color(style.color.r, style.color.g, style.color.b, 1)));
      drawn.color = Color(1, 1, 1, style.color.a);
    }
    std::vector<Vec2> copy(points.begin(), points.end());
    float x0 = copy[0].x, x1 = x0, y0 = copy[0].y, y1 = y0;
    for (const Vec2& p : copy) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // Half the widest width, and the textured strip's growth past its outline (1.5 target pixels).
    float scale = float(std::sqrt(std::fabs(double(transform.Determinant()))));
    float pad = std::max(std::fabs(style.startWidth), std::fabs(style.endWidth)) / 2 + 2.0f / std::max(scale, 1e-6f);
    DrawKey k;
    k.Text("line").Add(transform).Add(drawn.startWidth).Add(drawn.endWidth).Add(drawn.color).Add(textured);
    if (textured) {
      k.Add(drawn.textureOffset).Add(drawn.textureTiling);
      AddTexture(k, drawn.texture.get());
    }
    k.Add(copy.size()).Bytes(copy.data(), copy.size() * sizeof(Vec2));
    Record(PixelRect::Mapped(transform, x0 - pad, y0 - pad, x1 + pad, y1 + pad, 2, TargetBounds()), k.Value(),
           [copy = std::move(copy), drawn, transform](Compositor& c) { c.DrawLineStrip(copy, drawn, transform); },
           nullptr, true);
    return;
  }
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
  if (recording_) {
    bool usable = Usable(transform) && std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                  std::isfinite(rect.height);
    PixelRect bounds = usable ? PixelRect::Mapped(transform, rect.x, rect.y, rect.x + std::max(0.0f, rect.width),
                                                  rect.y + std::max(0.0f, rect.height), 1, TargetBounds())
                              : PixelRect{};
    RecordClip(bounds, DrawKey().Text("clip").Add(rect).Add(transform).Value(), !usable || !LandsOnWholePixels(rect, transform),
               [rect, transform](Compositor& c) { c.PushClip(rect, transform); });
    return;
  }
  cairo_save(context_->cr);
  ++clipDepth_;
  if (!Usable(transform) || !std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
      !std::isfinite(rect.height)) {
    // Nothing sensible is visible through a broken clip.
    cairo_rectangle(context_->cr, 0, 0, 0, 0);
    cairo_clip(context_->cr);
    PushClipLevel(false, {});
    return;
  }
  cairo_matrix_t m = ToCairo(transform);
  cairo_set_matrix(context_->cr, &m);
  cairo_rectangle(context_->cr, rect.x, rect.y, std::max(0.0f, rect.width), std::max(0.0f, rect.height));
  cairo_clip(context_->cr);
  cairo_identity_matrix(context_->cr);
  // An axis-aligned rectangle landing on whole pixels is a region; anything else is a shape.
  Vec2 p0 = transform.Apply({rect.x, rect.y});
  Vec2 p1 = transform.Apply({rect.x + std::max(0.0f, rect.width), rect.y + std::max(0.0f, rect.height)});
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  if (transform.b == 0 && transform.c == 0 && whole(p0.x) && whole(p0.y) && whole(p1.x) && whole(p1.y)) {
    PixelRect r{int(std::round(std::min(p0.x, p1.x))), int(std::round(std::min(p0.y, p1.y))),
                int(std::round(std::max(p0.x, p1.x))), int(std::round(std::max(p0.y, p1.y)))};
    PushClipLevel(false, {r});
  } else {
    PushClipLevel(true, {});
  }
}

void Compositor::PushClip(std::span<const Vec2> polygon, const Affine& transform) {
  if (recording_) {
    std::vector<Vec2> copy(polygon.begin(), polygon.end());
    bool usable = copy.size() >= 3 && Usable(transform);
    for (size_t i = 0; usable && i < copy.size(); ++i) usable = std::isfinite(copy[i].x) && std::isfinite(copy[i].y);
    PixelRect bounds;
    if (usable) {
      float x0 = copy[0].x, x1 = x0, y0 = copy[0].y, y1 = y0;
      for (const Vec2& p : copy) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      bounds = PixelRect::Mapped(transform, x0, y0, x1, y1, 1, TargetBounds());
    }
    DrawKey k;
    k.Text("clip-polygon").Add(transform).Add(copy.size()).Bytes(copy.data(), copy.size() * sizeof(Vec2));
    RecordClip(bounds, k.Value(), true, [copy = std::move(copy), transform](Compositor& c) { c.PushClip(copy, transform); });
    return;
  }
  cairo_t* cr = context_->cr;
  cairo_save(cr);
  ++clipDepth_;
  bool usable = polygon.size() >= 3 && Usable(transform);
  for (size_t i = 0; usable && i < polygon.size(); ++i)
    usable = std::isfinite(polygon[i].x) && std::isfinite(polygon[i].y);
  if (!usable) {
    cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    PushClipLevel(false, {});
    return;
  }
  PushClipLevel(true, {});
  cairo_matrix_t m = ToCairo(transform);
  cairo_set_matrix(cr, &m);
  cairo_new_path(cr);
  cairo_move_to(cr, polygon[0].x, polygon[0].y);
  for (size_t i = 1; i < polygon.size(); ++i) cairo_line_to(cr, polygon[i].x, polygon[i].y);
  cairo_close_path(cr);
  cairo_identity_matrix(cr);
  cairo_clip(cr);
}

void Compositor::PushClipRects(std::span<const PixelRect> rects) {
  cairo_t* cr = context_->cr;
  cairo_save(cr);
  ++clipDepth_;
  cairo_new_path(cr);
  bool any = false;
  for (const PixelRect& r : rects) {
    if (r.Empty()) continue;
    cairo_rectangle(cr, r.x0, r.y0, r.Width(), r.Height());
    any = true;
  }
  if (!any) cairo_rectangle(cr, 0, 0, 0, 0);
  cairo_clip(cr);
  PushClipLevel(false, std::vector<PixelRect>(rects.begin(), rects.end()));
}

void Compositor::PushClipLevel(bool shaped, std::vector<PixelRect> rects) {
  ClipLevel level;
  level.shaped = shaped || (!clipLevels_.empty() && clipLevels_.back().shaped);
  if (!level.shaped) {
    for (PixelRect& r : rects) r = r.Intersect(TargetBounds());
    if (clipLevels_.empty()) {
      level.region = std::move(rects);
    } else {
      for (const PixelRect& under : clipLevels_.back().region)
        for (const PixelRect& r : rects)
          if (PixelRect both = under.Intersect(r); !both.Empty()) level.region.push_back(both);
    }
  }
  clipLevels_.push_back(std::move(level));
}

void Compositor::PopClip() {
  if (recording_) {
    if (recordClips_.empty()) {
      Log::Warn("Compositor::PopClip without a matching PushClip; ignored");
      return;
    }
    recordClips_.pop_back();
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopClip;
    c.replay = [](Compositor& to) { to.PopClip(); };
    recording_->Add(std::move(c));
    return;
  }
  if (clipDepth_ == 0) {
    Log::Warn("Compositor::PopClip without a matching PushClip; ignored");
    return;
  }
  --clipDepth_;
  if (!clipLevels_.empty()) clipLevels_.pop_back();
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
  if (recording_) {
    if (!Usable(transform)) {
      ++stats_.skipped;
      return 0;
    }
    if (!measurer_) measurer_ = std::make_unique<Measurer>();
    DrawKey k;
    k.Text("text").Text(clean).Add(baseline).Add(style.size).Add(style.color).Add(style.weight).Add(transform);
    auto record = [&](float advance, PixelRect bounds) {
      if (style.color.a > 0 && !bounds.Empty())
        // Clip-sensitive: glyphs cairo draws under a clip that cuts through them can lose ink in
        // their lowest antialiased rows (a large bold title did), so a label is drawn whole or not at all.
        Record(bounds, k.Value(), [clean, baseline, style, transform](Compositor& c) { c.DrawText(clean, baseline, style, transform); },
               nullptr, true);
      return advance;
    };
    if (auto known = measurer_->measured.find(k.Value()); known != measurer_->measured.end())
      return record(known->second.advance, known->second.bounds);
    cairo_t* cr = measurer_->cr;
    cairo_matrix_t m = ToCairo(transform);
    cairo_set_matrix(cr, &m);
    cairo_set_font_face(cr, fonts_->faces_->Face(style.weight));
    cairo_set_font_size(cr, style.size);
    cairo_set_font_options(cr, fonts_->faces_->options);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    float advance = 0;
    PixelRect bounds;
    if (cairo_scaled_font_text_to_glyphs(scaled, baseline.x, baseline.y, clean.data(), int(clean.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
      cairo_text_extents_t te;
      cairo_scaled_font_glyph_extents(scaled, glyphs, count, &te);
      advance = float(te.x_advance);
      // The ink box in shape units (cairo gives it from the first glyph's origin), padded for
      // hinting, which moves outlines in target pixels.
      if (count > 0) {
        const double ox = glyphs[0].x + te.x_bearing, oy = glyphs[0].y + te.y_bearing;
        const float pad = 1 + style.size * 0.05f;
        bounds = PixelRect::Mapped(transform, float(ox) - pad, float(oy) - pad, float(ox + te.width) + pad,
                                   float(oy + te.height) + pad, 2, TargetBounds());
      }
    }
    cairo_glyph_free(glyphs);
    if (measurer_->measured.size() > 512) measurer_->measured.clear();
    measurer_->measured[k.Value()] = {advance, bounds};
    return record(advance, bounds);
  }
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
