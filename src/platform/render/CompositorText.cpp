// Fonts and text drawing for Compositor.h.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <new>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/Compositor.h"

namespace bw {
namespace {

// Faces are loaded once per process and never unloaded: cairo keeps its own references to them in
// its font caches, and FreeType must outlive every face. Kept in static storage that is never
// destroyed, so exit-time destructor order cannot free FreeType under cairo.
struct FaceCache {
  // LoadFace holds this for the whole lookup and load, so two threads asking for the same new file
  // load it once and never use the FreeType library at the same time.
  std::mutex mutex;
  FT_Library library = nullptr;
  std::map<std::string, cairo_font_face_t*> faces;
};

// The pointer's initialiser runs once, even with several threads arriving together. Because the
// storage is raw bytes, no destructor is registered for the cache.
FaceCache& Faces() {
  alignas(FaceCache) static unsigned char storage[sizeof(FaceCache)];
  static FaceCache* cache = ::new (storage) FaceCache;
  return *cache;
}

// cairo identifies user data by the key's address; its contents are not used.
const cairo_user_data_key_t kFtFaceKey{};

// cairo rejects invalid UTF-8 and would then refuse to draw; text from outside (player names,
// downloads) is repaired instead: each bad sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    auto c = static_cast<unsigned char>(in[i]);
    // The lead byte's top bits give the sequence length. A stray continuation byte (0x80..0xBF) or
    // 0xF8 and above gives 0 and is rejected, and the length check keeps the loop below from
    // reading past the end.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    // Keeps the lead byte's payload bits; each continuation byte then adds six. For C3 A9, 0x03
    // becomes (0x03 << 6) | 0x29 = 0xE9.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; ok && k < len; ++k) {
      auto cc = static_cast<unsigned char>(in[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too; so is NUL (cairo stops there).
    if (ok) {
      // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
      // 0x80, so it is refused as overlong.
      static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0;
    }
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out.append("\xEF\xBF\xBD");
      // Steps over one byte only, so a valid character right after a broken sequence is kept. A
      // truncated E2 82 therefore yields two replacement characters, one per byte.
      i += 1;
    }
  }
  return out;
}

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// Returns a new reference to the face of a TrueType file, loading it on first use.
Result<cairo_font_face_t*> LoadFace(const std::filesystem::path& file) {
  FaceCache& cache = Faces();
  std::lock_guard<std::mutex> lock(cache.mutex);
  // Normalising is purely textual: a/./b.ttf and a/b.ttf share an entry, but a relative and an
  // absolute path to one file do not.
  std::string key = file.lexically_normal().string();
  if (auto it = cache.faces.find(key); it != cache.faces.end()) return cairo_font_face_reference(it->second);
  if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
    // Leaves the library null so that a later call tries to start it again.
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
  // The cairo face does not own the FreeType face. Attaching DoneFace as user data ties their
  // lifetimes, so the FreeType face goes only when cairo drops its last reference.
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(face, &kFtFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    // DoneFace was not attached on this path, so the FreeType face must be released by hand, after
    // the cairo face that uses it.
    FT_Done_Face(ft);
    return MakeError("cairo cannot use font " + key);
  }
  cache.faces.emplace(key, face);  // the cache keeps this first reference for the process
  return cairo_font_face_reference(face);
}

}  // namespace

Result<std::shared_ptr<const Fonts>> Fonts::LoadFolder(const std::filesystem::path& folder) {
  return Load(folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf");
}

Result<std::shared_ptr<const Fonts>> Fonts::Load(const std::filesystem::path& regular,
                                                 const std::filesystem::path& bold) {
  Result<cairo_font_face_t*> r = LoadFace(regular);
  if (!r) return r.error();
  Result<cairo_font_face_t*> b = LoadFace(bold);
  if (!b) {
    // Gives back only this caller's reference; the regular face stays cached for the next attempt.
    cairo_font_face_destroy(*r);
    return b.error();
  }
  auto fonts = std::make_shared<Fonts>(PrivateTag{});
  fonts->regular_ = *r;
  fonts->bold_ = *b;
  fonts->options_ = cairo_font_options_create();
  cairo_font_options_set_antialias(fonts->options_, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_subpixel_order(fonts->options_, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_font_options_set_hint_style(fonts->options_, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(fonts->options_, CAIRO_HINT_METRICS_OFF);
  return std::shared_ptr<const Fonts>(std::move(fonts));
}

// Drops this object's own references. The faces themselves live on through the reference the
// process-wide cache holds.
Fonts::~Fonts() {
  for (auto& [key, scaled] : scaled_) cairo_scaled_font_destroy(scaled);
  if (options_) cairo_font_options_destroy(options_);
  if (regular_) cairo_font_face_destroy(regular_);
  if (bold_) cairo_font_face_destroy(bold_);
}

// Returns a borrowed pointer owned by scaled_; a later call may flush the map, so use it at once
// and don't store it. The map changes without a lock despite the const, so calls on one Fonts must
// not overlap.
cairo_scaled_font_t* Fonts::Scaled(float size, FontWeight weight) const {
  auto key = std::make_pair(size, int(weight));
  if (auto it = scaled_.find(key); it != scaled_.end()) return it->second;
  // Sizes that animate would grow this without end; cairo keeps its own cache behind it.
  if (scaled_.size() >= 64) {
    for (auto& [k, s] : scaled_) cairo_scaled_font_destroy(s);
    scaled_.clear();
  }
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_matrix_init_identity(&ctm);
  // On failure cairo returns an error object rather than null, and that is cached too, so callers
  // check its status.
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(Face(weight), &fontMatrix, &ctm, options_);
  scaled_.emplace(key, scaled);
  return scaled;
}

TextMetrics Fonts::Measure(std::string_view utf8, float size, FontWeight weight) const {
  TextMetrics m;
  // The negated comparison also catches NaN; infinity passes it and needs the second test.
  if (!(size > 0) || !std::isfinite(size)) return m;
  cairo_scaled_font_t* scaled = Scaled(size, weight);
  if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return m;
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(scaled, &fe);
  m.ascent = float(fe.ascent);
  m.descent = float(fe.descent);
  m.lineHeight = float(fe.height);
  std::string clean = SanitizeUtf8(utf8);
  // Empty text still reports ascent, descent and line height, with zero advance and ink.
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
  // Face, size and options must be set before cairo_get_scaled_font, which builds the font from
  // them and the current transform.
  cairo_set_font_face(cr_, fonts_->Face(style.weight));
  cairo_set_font_size(cr_, style.size);
  cairo_set_font_options(cr_, fonts_->Options());
  cairo_set_source_rgba(cr_, Clamp01(style.color.r), Clamp01(style.color.g), Clamp01(style.color.b),
                        Clamp01(style.color.a));
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr_);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  float advance = 0;
  if (cairo_scaled_font_text_to_glyphs(scaled, baseline.x, baseline.y, clean.data(), int(clean.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
    cairo_text_extents_t te;
    cairo_scaled_font_glyph_extents(scaled, glyphs, count, &te);
    advance = float(te.x_advance);
    // Fully transparent text skips the drawing but still returns its advance, so layout that
    // follows the pen is unaffected.
    if (style.color.a > 0) cairo_show_glyphs(cr_, glyphs, count);
  }
  cairo_glyph_free(glyphs);
  EndDraw();
  return advance;
}

}  // namespace bw
