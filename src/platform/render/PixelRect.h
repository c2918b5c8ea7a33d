#pragma once
// PixelRect: a rectangle of whole pixels, half-open ([x0, x1) x [y0, y1)), origin top-left, y down.
// What damage is counted in: the pixels a draw may touch, the pixels a brush changed.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/Math.h"

namespace bw {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  constexpr bool operator==(const PixelRect&) const = default;
  constexpr bool Empty() const { return x0 >= x1 || y0 >= y1; }
  constexpr int Width() const { return Empty() ? 0 : x1 - x0; }
  constexpr int Height() const { return Empty() ? 0 : y1 - y0; }
  constexpr int64_t Area() const { return int64_t(Width()) * Height(); }
  constexpr PixelRect Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.Empty() ? PixelRect{} : r;
  }
  constexpr bool Intersects(const PixelRect& o) const { return !Intersect(o).Empty(); }
  // The smallest rectangle holding both (an empty one adds nothing).
  constexpr PixelRect Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  constexpr PixelRect Grown(int by) const { return Empty() ? *this : PixelRect{x0 - by, y0 - by, x1 + by, y1 + by}; }

  // The whole pixels a float rectangle (x, y, width, height) touches, grown by `margin` pixels.
  // Non-finite or huge values give `limit` (a bound that is never too small).
  static PixelRect Covering(float minX, float minY, float maxX, float maxY, int margin, const PixelRect& limit) {
    if (!(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY))) return limit;
    auto lo = [](float v) { return int(std::clamp(std::floor(double(v)), -1e8, 1e8)); };
    auto hi = [](float v) { return int(std::clamp(std::ceil(double(v)), -1e8, 1e8)); };
    PixelRect r{lo(minX) - margin, lo(minY) - margin, hi(maxX) + margin, hi(maxY) + margin};
    return r.Intersect(limit);
  }
  // The pixels a rectangle of `from` space (x0..x1, y0..y1) lands on through a map, grown by margin.
  static PixelRect Mapped(const Affine& m, float minX, float minY, float maxX, float maxY, int margin,
                          const PixelRect& limit) {
    Vec2 c[4] = {m.Apply({minX, minY}), m.Apply({maxX, minY}), m.Apply({minX, maxY}), m.Apply({maxX, maxY})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return Covering(x0, y0, x1, y1, margin, limit);
  }
};

}  // namespace bw
