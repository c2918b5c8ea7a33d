#pragma once
// Brush stamping into 8-bit masks, with an exact running count of covered pixels.
//
// ScaledBrush: a brush image's alpha resampled once to the size it is stamped at (mask pixels).
// Build it when the brush image or its size changes, never per stamp.
//
// CoverageMask: an A8 texture plus a per-pixel "counts" flag (for a sprite: its alpha is above a
// cut-off) and the sum of the mask's values over the counted pixels. Every write (Stamp, Fill,
// Clear, CopyAlphaFrom) updates that sum in the same pass, from each pixel's old and new value,
// so saturation at 0 and 255 and clipping at the edges stay exact and the share is current after
// every call at the cost of the pixels written, never of the whole mask:
//   CoveredShare() = sum of mask values over counted pixels / (255 * number of counted pixels).
// Write to the texture only through this class; a direct write makes the sum stale (use
// RecountCoveredSum to check, as tests and benchmarks do).
//
// Coordinates: mask pixels, origin top-left, y down. A stamp is placed by its top-left pixel; the
// parts outside the mask are clipped, and a stamp wholly outside changes nothing.
//
// Threading: like any texture, main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/SimdIsa.h"
#include "platform/render/Texture.h"

namespace bw {

// How a stamp combines with the mask:
//   Add              mask + brush, saturating at 255 (dabs pile up until they are solid);
//   ReverseSubtract  mask - brush, stopping at 0;
//   Raise            max(mask, brush): paint in without ever making the mask harder than the brush,
//                    so however many dabs cross a stroke's edge it keeps the brush's falloff;
//   Lower            min(mask, 255 - brush): the same for wiping out.
// Painting uses Raise and Lower; Add and ReverseSubtract remain for generic drawing.
enum class StampOp { Add, ReverseSubtract, Raise, Lower };

// The instruction sets the stamp's inner loops are written for (SimdIsa.h). Every one gives the
// same bytes; the best the machine runs is chosen once at start. Tests and benchmarks may pin another.
using StampIsa = SimdIsa;
inline bool StampIsaAvailable(StampIsa isa) { return SimdIsaAvailable(isa); }
// The set in use; SetStampIsa ignores a set that is not available and returns whether it took.
StampIsa CurrentStampIsa();
bool SetStampIsa(StampIsa isa);
inline const char* StampIsaName(StampIsa isa) { return SimdIsaName(isa); }

class ScaledBrush {
 public:
  ScaledBrush() = default;
  // The brush's alpha (A8, or the alpha of ARGB32) resampled to width x height pixels with a
  // smooth filter; edges are padded, so a solid brush stays solid to its border. Sizes must be
  // 1..Texture::kMaxSide.
  static Result<ScaledBrush> Build(const Texture& brush, int width, int height);
  // A brush of one value everywhere (tests, solid stamps).
  static ScaledBrush Solid(int width, int height, uint8_t value = 255);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const uint8_t* Row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
  uint8_t At(int x, int y) const { return Row(y)[x]; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

// The rectangle of a stamp after clipping to a width x height mask; empty when wholly outside.
struct StampSpan {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // mask pixels, half-open
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
StampSpan ClipStamp(int maskWidth, int maskHeight, int left, int top, int brushWidth, int brushHeight);

// Stamps into any A8 texture without counting (generic drawing; also the baseline the benchmark
// compares against). Returns false when the stamp is wholly outside. Marks the texture dirty.
bool StampAlpha(Texture& target, const ScaledBrush& brush, int left, int top, StampOp op);

class CoverageMask {
 public:
  // A clear mask of width x height (1..Texture::kMaxSide) in which every pixel counts.
  static Result<std::unique_ptr<CoverageMask>> Create(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The A8 texture, for drawing. Shared: a material may keep it alive after this mask is gone.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // Which pixels count: a mask pixel counts when the source's alpha, sampled at the pixel's centre
  // mapped onto sourceRect (source pixels, clamped to the source), is above cutOff (0..1). When no
  // pixel would count (a fully transparent source) every pixel counts instead, so the share stays
  // the mask's own average. Recounts the sum once (set-up work, not per frame).
  void SetCountedFromAlpha(const Texture& source, Rect sourceRect, float cutOff);
  void SetAllCounted();
  bool Counts(int x, int y) const { return counted_[size_t(y) * size_t(width_) + size_t(x)] != 0; }
  // The bounding box of the counted pixels (mask pixels, half-open).
  StampSpan CountedBounds() const { return countedBounds_; }

  // Whole-mask writes; the sum follows without a recount.
  void Fill();   // every pixel 255
  void Clear();  // every pixel 0
  // Copies the source's alpha over sourceRect into the whole mask (nearest sampling). One pass.
  void CopyAlphaFrom(const Texture& source, Rect sourceRect);
  // Stamps the brush with its top-left at (left, top). Returns false when wholly outside. Raise
  // and Add only raise counted pixels, Lower and ReverseSubtract only lower them, so the sum moves
  // by the exact summed change of the pass.
  bool Stamp(const ScaledBrush& brush, int left, int top, StampOp op);

  uint64_t CoveredSum() const { return coveredSum_; }
  uint64_t CountedPixels() const { return countedPixels_; }
  // CoveredSum / (255 * CountedPixels), 0..1.
  double CoveredShare() const;
  // The sum recomputed from every pixel: for tests and benchmarks, never per frame.
  uint64_t RecountCoveredSum() const;

  // Per row, the counted pixels' extent [from, to), and whether every pixel in it counts (a convex
  // sprite's rows do): such rows are stamped without reading the flags.
  struct CountedRun {
    int from = 0, to = 0;
    bool solid = true;
  };

  struct PrivateTag {
   private:
    PrivateTag() = default;
    friend class CoverageMask;
  };
  CoverageMask(PrivateTag, std::shared_ptr<Texture> texture);

 private:
  std::shared_ptr<Texture> texture_;
  int width_ = 0;
  int height_ = 0;
  void FindCountedRuns();

  std::vector<uint8_t> counted_;  // 0xFF where the pixel counts, else 0; width_ per row
  std::vector<CountedRun> runs_;  // one per row
  uint64_t countedPixels_ = 0;
  uint64_t coveredSum_ = 0;
  StampSpan countedBounds_;
};

}  // namespace bw
