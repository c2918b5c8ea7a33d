#include "platform/render/Compositor.h"

#include <cmath>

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

}  // namespace

Compositor::Compositor(std::shared_ptr<Texture> target, std::shared_ptr<const Fonts> fonts)
    : target_(std::move(target)), fonts_(std::move(fonts)) {
  assert(target_);
  cr_ = cairo_create(target_->Surface());
}

Compositor::~Compositor() { cairo_destroy(cr_); }

bool Compositor::BeginDraw(const Affine& transform) {
  if (!Usable(transform)) {
    ++stats_.skipped;
    return false;
  }
  cairo_save(cr_);
  cairo_matrix_t m = ToCairo(transform);
  cairo_set_matrix(cr_, &m);
  return true;
}

void Compositor::EndDraw() {
  cairo_restore(cr_);
  target_->Touched();
  CheckContext();
}

void Compositor::CheckContext() {
  cairo_status_t status = cairo_status(cr_);
  if (status == CAIRO_STATUS_SUCCESS) return;
  // Should not happen (inputs are checked first), but a context in error draws nothing ever again.
  Log::Error("drawing failed (", cairo_status_to_string(status), "); clips reset");
  cairo_destroy(cr_);
  cr_ = cairo_create(target_->Surface());
  clipDepth_ = 0;
}

void Compositor::Clear(Color color) {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, SafeAlpha(color.r), SafeAlpha(color.g), SafeAlpha(color.b), SafeAlpha(color.a));
  cairo_paint(cr_);
  EndDraw();
}

cairo_surface_t* Compositor::SpriteSource(const Sprite& sprite, const Texture& texture,
                                          cairo_surface_t** owned, int* width, int* height) {
  *owned = nullptr;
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
  if (x0 == 0 && y0 == 0 && *width == texture.Width() && *height == texture.Height())
    return texture.Surface();
  // A view into the atlas: samples outside it are transparent, so neighbours never bleed in.
  *owned = cairo_surface_create_for_rectangle(texture.Surface(), x0, y0, *width, *height);
  return *owned;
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
  cairo_surface_t* owned = nullptr;
  int w = 0, h = 0;
  cairo_surface_t* source = SpriteSource(sprite, *texture, &owned, &w, &h);
  if (!source) return;
  if (!BeginDraw(m)) {
    cairo_surface_destroy(owned);
    return;
  }
  cairo_filter_t filter = snapped ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
  if (coverageOnly) {
    // An A8 sprite is coverage: it shows the tint colour where it is set.
    cairo_set_source_rgba(cr_, SafeAlpha(tint.r), SafeAlpha(tint.g), SafeAlpha(tint.b), opacity);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_filter(mask, filter);
    cairo_mask(cr_, mask);
    cairo_pattern_destroy(mask);
  } else {
    cairo_set_source_surface(cr_, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), filter);
    if (IsOpaque(opacity)) {
      cairo_paint(cr_);
    } else {
      cairo_paint_with_alpha(cr_, opacity);
    }
  }
  cairo_surface_destroy(owned);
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
  cairo_surface_t* owned = nullptr;
  int w = 0, h = 0;
  cairo_surface_t* source = SpriteSource(sprite, *texture, &owned, &w, &h);
  if (!source) return;
  if (!BeginDraw(m)) {
    cairo_surface_destroy(owned);
    return;
  }
  const bool sameSize = mask.Width() == w && mask.Height() == h;
  cairo_set_source_surface(cr_, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr_), snapped ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_pattern_t* maskPattern = cairo_pattern_create_for_surface(mask.Surface());
  cairo_matrix_t toMask;  // sprite-local pixels to mask pixels
  cairo_matrix_init_scale(&toMask, double(mask.Width()) / w, double(mask.Height()) / h);
  cairo_pattern_set_matrix(maskPattern, &toMask);
  // The mask covers exactly the sprite; padding keeps a stretched mask from fading at the rect edge
  // (the sprite itself still bounds the draw).
  cairo_pattern_set_extend(maskPattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(maskPattern, snapped && sameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_mask(cr_, maskPattern);
  cairo_pattern_destroy(maskPattern);
  cairo_surface_destroy(owned);
  ++(snapped ? stats_.snappedSprites : stats_.filteredSprites);
  EndDraw();
}

bool Compositor::SetPaint(const Paint& paint) {
  if (!paint.gradient) {
    const Color& c = paint.color;
    if (SafeAlpha(c.a) * 255.0f < 0.5f) return false;
    cairo_set_source_rgba(cr_, SafeAlpha(c.r), SafeAlpha(c.g), SafeAlpha(c.b), SafeAlpha(c.a));
    return true;
  }
  const Gradient& g = *paint.gradient;
  if (g.stops.empty()) return false;
  cairo_pattern_t* pattern = nullptr;
  if (g.shape == Gradient::Shape::Linear) {
    if (!Finite(Affine{g.from.x, g.from.y, g.to.x, g.to.y, 0, 0})) return false;
    pattern = cairo_pattern_create_linear(g.from.x, g.from.y, g.to.x, g.to.y);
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
  cairo_set_source(cr_, pattern);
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
    cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr_);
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
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -kPiD / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, kPiD / 2);
    cairo_arc(cr_, x + r, y + h - r, r, kPiD / 2, kPiD);
    cairo_arc(cr_, x + r, y + r, r, kPiD, 3 * kPiD / 2);
    cairo_close_path(cr_);
    cairo_fill(cr_);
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
    cairo_set_source_rgba(cr_, SafeAlpha(style.color.r), SafeAlpha(style.color.g), SafeAlpha(style.color.b),
                          opacity);
    AddStripPath(cr_, points, style, g, 0);
    cairo_fill(cr_);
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
  AddStripPath(cr_, points, style, g, 0);
  cairo_clip(cr_);
  cairo_push_group(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  // Paint a pixel or so beyond the outline, so the clip alone decides the antialiased edge.
  double scale = std::sqrt(std::fabs(double(transform.Determinant())));
  float grow = float(1.5 / scale);
  double texW = texture->Width(), texH = texture->Height();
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
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture->Surface());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_matrix(pattern, &toTexture);
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
    cairo_new_path(cr_);
    AddHull(cr_, p0, g.WidthAt(style, i - 1) / 2 + grow, p1, g.WidthAt(style, i) / 2 + grow);
    cairo_fill(cr_);
  }
  cairo_pop_group_to_source(cr_);
  if (IsOpaque(opacity)) {
    cairo_paint(cr_);
  } else {
    cairo_paint_with_alpha(cr_, opacity);
  }
  EndDraw();
}

void Compositor::PushClip(const Rect& rect, const Affine& transform) {
  cairo_save(cr_);
  ++clipDepth_;
  if (!Usable(transform) || !std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
      !std::isfinite(rect.height)) {
    // Nothing sensible is visible through a broken clip.
    cairo_rectangle(cr_, 0, 0, 0, 0);
    cairo_clip(cr_);
    return;
  }
  cairo_matrix_t m = ToCairo(transform);
  cairo_set_matrix(cr_, &m);
  cairo_rectangle(cr_, rect.x, rect.y, std::max(0.0f, rect.width), std::max(0.0f, rect.height));
  cairo_clip(cr_);
  cairo_identity_matrix(cr_);
}

void Compositor::PopClip() {
  if (clipDepth_ == 0) {
    Log::Warn("Compositor::PopClip without a matching PushClip; ignored");
    return;
  }
  --clipDepth_;
  cairo_restore(cr_);
}

}  // namespace bw
