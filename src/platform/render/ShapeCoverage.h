#pragma once
// ShapeCoverage: the antialiased coverage of a shape, rasterised once and kept while the same shape
// is drawn at the same place.
//
// The interface fills the same rounded panels frame after frame, and while the frame under them
// changes (a framing moving) each is filled again: rasterising its path costs more than the fill.
// Kept here as an A8 mask of the pixels the shape touches, keyed by shape and transform, so a fill
// is one composite of the colour through the mask. The coverage is the whole shape's, whatever a
// clip lets through, so a clipped redraw gives the pixels of a full one. The shapes drawn last are
// kept, at most kMaxShapes and kMaxTotalPixels of them; a compositor keeps its own, so bands never
// share one.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/PixelRect.h"

namespace bw {

class Texture;

// Adds a rounded rectangle (corner radius r, already clamped to the rect) to a cairo context's path
// as a sub-path: the one outline both the kept coverage and a fill drawn straight by cairo use.
void AddRoundedRectPath(struct _cairo* cr, const Rect& rect, double r);

class ShapeCoverage {
 public:
  static constexpr size_t kMaxShapes = 48;
  static constexpr int64_t kMaxPixels = int64_t(1024) * 1024;      // a larger shape is left to cairo
  static constexpr int64_t kMaxTotalPixels = int64_t(8) << 20;     // 8 MB of masks at most

  struct Mask {
    std::shared_ptr<const Texture> coverage;  // A8, the size of `at`
    PixelRect at;                             // target pixels it covers
  };

  // The coverage of a rounded rectangle (corner radius r, already clamped to the rect) through
  // `transform`, within `limit` (the target's pixels). An empty `at` when it covers nothing there;
  // null coverage with `at` set when it cannot be kept (too large, no memory).
  Mask RoundedRect(const Rect& rect, double r, const Affine& transform, const PixelRect& limit);

 private:
  struct Entry {
    uint64_t key;
    Mask mask;
    uint64_t used;
  };
  std::vector<Entry> entries_;
  int64_t pixels_ = 0;  // of the kept masks
  uint64_t clock_ = 0;
};

}  // namespace bw
