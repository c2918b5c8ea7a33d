/*
 * Fills rounded rectangles with cairo into A8 coverage textures and caches them by shape, map and
 * limit. RoundedRect returns the texture with the target pixels it covers, so a repeated shape
 * costs only a lookup. An empty place means nothing falls inside the limit, while a null texture
 * with a place means no mask was made.
 */
#include "platform/render/ShapeCoverage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/DisplayList.h"
#include "platform/render/Texture.h"

namespace bw {

void AddRoundedRectPath(cairo_t* cr, const Rect& rect, double r) {
  constexpr double kPi = 3.14159265358979323846;
  const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  // Without a new sub-path, cairo would join the first arc to any point left by an earlier path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

ShapeCoverage::Mask ShapeCoverage::RoundedRect(const Rect& rect, double r, const Affine& transform,
                                               const PixelRect& limit) {
  // The limit is part of the key because the mask is cut to it.
  const uint64_t key = DrawKey().Text("rounded").Add(rect).Add(r).Add(transform).Add(limit).Value();
  ++clock_;
  for (Entry& e : entries_)
    if (e.key == key) {
      e.used = clock_;
      return e.mask;
    }
  // Antialiasing reaches a pixel beyond the path's box.
  const PixelRect at = PixelRect::Mapped(transform, rect.x, rect.y, rect.xMax(), rect.yMax(), 2, limit);
  if (at.Empty()) return {};
  if (at.Area() > kMaxPixels) return {nullptr, at};
  auto made = Texture::Create(at.Width(), at.Height(), PixelFormat::A8);
  if (!made) return {nullptr, at};
  std::shared_ptr<Texture> coverage = made.value();
  cairo_surface_t* surface = cairo_image_surface_create_for_data(coverage->MutableRow(0), CAIRO_FORMAT_A8, at.Width(),
                                                                 at.Height(), coverage->Stride());
  cairo_t* cr = cairo_create(surface);
  // A whole-pixel shift of the target's map: the path lands on the same sub-pixel places.
  cairo_matrix_t m;
  // With at.x0 = 40, a shift of 52.25 becomes 12.25: the quarter pixel survives, so edges
  // antialias alike.
  cairo_matrix_init(&m, transform.a, transform.b, transform.c, transform.d, double(transform.tx) - at.x0,
                    double(transform.ty) - at.y0);
  cairo_set_matrix(cr, &m);
  AddRoundedRectPath(cr, rect, r);
  cairo_fill(cr);
  // Read before cairo_destroy, which may free the context holding the status.
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!ok) return {nullptr, at};
  coverage->MarkDirty();
  Mask mask{coverage, at};
  // Drops the least recently used masks until both the count and the pixel total leave room;
  // pixels_ must follow each erase and insert.
  while (!entries_.empty() && (entries_.size() >= kMaxShapes || pixels_ + at.Area() > kMaxTotalPixels)) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
    pixels_ -= oldest->mask.at.Area();
    entries_.erase(oldest);
  }
  entries_.push_back({key, mask, clock_});
  pixels_ += at.Area();
  return mask;
}

}  // namespace bw
