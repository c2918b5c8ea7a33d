#pragma once
// A bilinear scaled draw of premultiplied ARGB32 pixels "source over" a target, for the draws the
// compositor makes most: an axis-aligned scale with a translation (a step layer drawn over the
// whole frame while the camera zooms, sprites at a scale). It gives the very bytes pixman 0.42
// gives for the same composite (PIXMAN_OP_OVER, PIXMAN_FILTER_BILINEAR, PIXMAN_REPEAT_NONE, an
// optional solid mask), at a fraction of the cost:
//   - each target pixel's centre goes through the 16.16 inverse map rounded as pixman rounds it;
//   - 7-bit weights per axis, the products summed exactly and cut (not rounded) to 8 bits;
//   - outside the source is transparent, so the edges fade as pixman's do;
//   - over: source + target * (255 - source alpha) / 255 (rounded), saturated; a constant opacity
//     first scales the source (rounded the same way), as pixman's solid mask does.
// How: each source row the draw reads is scaled across once into 16-bit sums, and each target row
// blends the two sums it lies between, so a source row serves every target row that uses it.
//
// Threading: no shared state. Several threads may draw at once into disjoint rows of one target.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/render/PixelRect.h"
#include "platform/render/SimdIsa.h"

namespace bw {

// Premultiplied ARGB32 rows (pixman's a8r8g8b8, bytes B G R A); transparent outside.
struct BilinearSource {
  const uint8_t* pixels = nullptr;
  size_t stride = 0;  // bytes per row
  int width = 0, height = 0;
};

struct BilinearTarget {
  uint8_t* pixels = nullptr;
  size_t stride = 0;
  int width = 0, height = 0;
};

// Target pixels to source pixels in pixman's 16.16 fixed point: the inverse transform's diagonal
// and translation (pixman_transform_t matrix[0][0], [0][2], [1][1], [1][2]).
struct BilinearMap {
  int32_t scaleX = 0, offsetX = 0;
  int32_t scaleY = 0, offsetY = 0;
};

// Draws over the union of `rects` (target pixels; disjoint, as a pixman region's rectangles; the
// parts outside the target are ignored) at an opacity of 0..255 (pixman's 8-bit solid mask; 255
// draws without one). Returns false, drawing nothing, when the map is not one this takes (a scale
// that is not positive, coordinates beyond what 16.16 holds, no source pixels): draw those another
// way. An instruction set the machine lacks falls back to the best it has.
bool DrawBilinearOver(const BilinearSource& source, const BilinearMap& map, uint8_t opacity,
                      const BilinearTarget& target, std::span<const PixelRect> rects, SimdIsa isa = BestSimdIsa());

}  // namespace bw
