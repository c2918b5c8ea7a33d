/*
 * Stamps brushes into 8-bit masks and keeps a running sum of how far the counted pixels are
 * covered. A brush is first scaled to tightly packed bytes; each stamp is then clipped to the
 * mask, described as a StampJob and blended row by row by a kernel chosen by op and instruction
 * set. For a CoverageMask the kernel also returns the summed change of the counted pixels, which
 * updates coveredSum_, so reading the covered share needs no scan. That works only while the
 * flags, their runs, the pixel count and the sum are renewed together.
 */
#include "platform/render/MaskStamp.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/Log.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#include <immintrin.h>
#define BW_STAMP_X86 1
// Lets single functions use AVX2 while the rest of the file is built for the base target, so these
// instructions stay inside kernels picked at run time.
#define BW_STAMP_AVX2 __attribute__((target("avx2")))
#else
#define BW_STAMP_X86 0
#endif

namespace bw {

namespace {

// Source column/row for each mask pixel: the pixel centre mapped onto the source rectangle,
// clamped to the source. Shared by the counted flags and the alpha copy so both sample alike.
std::vector<int> SampleMap(int maskSize, float rectStart, float rectSize, int sourceSize) {
  std::vector<int> map(static_cast<size_t>(maskSize));
  for (int i = 0; i < maskSize; ++i) {
    // With maskSize 4, rectStart 10 and rectSize 8, pixel 0 samples 10 + 0.5 * 8 / 4 = 11 and
    // pixel 3 samples 17.
    double s = double(rectStart) + (double(i) + 0.5) * double(rectSize) / double(maskSize);
    int v = int(std::floor(s));
    // A rectangle that reaches past the source repeats its edge column or row instead of reading
    // outside it.
    map[size_t(i)] = std::clamp(v, 0, sourceSize - 1);
  }
  return map;
}

// The caller passes the source's own format, since it decides whether x steps by one byte or by
// four.
inline uint8_t SourceAlpha(const uint8_t* row, int x, PixelFormat format) {
  if (format == PixelFormat::A8) return row[x];
  uint32_t p;
  // Copying the four bytes out makes no assumption about the row's alignment.
  std::memcpy(&p, row + size_t(x) * 4, 4);
  return PixelA(p);
}

// ---- row kernels ---------------------------------------------------------------------------------
// One row of a stamp: mask[i] = op(mask[i], brush[i]), and per Accounting the summed change of no
// pixel, of every pixel (a run known to count throughout, so no flags are read), or of the pixels
// whose flag in `counted` is 0xFF (0x00: does not count). The change is always >= 0 in the op's
// direction (Add and Raise only raise values, ReverseSubtract and Lower only lower them), so
// saturation is exact. Each instruction set has its own loops; all give the same bytes.

enum class Accounting { None, All, Flagged };

// Tells the kernels which way round to subtract, so that the change of a pixel fits an unsigned
// byte.
template <StampOp Op>
constexpr bool kRaises = Op == StampOp::Add || Op == StampOp::Raise;

template <StampOp Op>
inline uint8_t BlendPixel(uint8_t m, uint8_t b) {
  if constexpr (Op == StampOp::Add) {
    // The sum is formed in a wider type and then capped: 200 + 100 gives 255, so the change
    // accounted for is 55, not 100.
    unsigned v = unsigned(m) + b;
    return uint8_t(v > 255u ? 255u : v);
  } else if constexpr (Op == StampOp::ReverseSubtract) {
    // Stops at 0 instead of wrapping: a mask value of 30 under a brush of 50 becomes 0, a change
    // of 30.
    return uint8_t(b < m ? m - b : 0);
  } else if constexpr (Op == StampOp::Raise) {
    return b > m ? b : m;
  } else {
    // The brush is inverted into a ceiling: brush 200 allows at most 55, so 80 drops to 55 and 40
    // stays. A brush of 0 leaves the mask as it is.
    uint8_t keep = uint8_t(255u - b);
    return keep < m ? keep : m;
  }
}

// Each set's Run stamps one row and adds the row's change to an accumulator that lives for the
// whole stamp (the vector lanes are summed once, at the end).
struct ScalarRows {
  struct Acc {
    uint64_t sum = 0;
  };
  static uint64_t Total(const Acc& acc) { return acc.sum; }

  // Takes the bare sum so that the vector sets can pass their own acc.sum when they hand over the
  // end of a row.
  template <StampOp Op, Accounting A>
  static inline void Run(uint8_t* mask, const uint8_t* brush, const uint8_t* counted, int n, uint64_t& sum) {
    for (int i = 0; i < n; ++i) {
      const uint8_t old = mask[i];
      const uint8_t v = BlendPixel<Op>(old, brush[i]);
      mask[i] = v;
      // The old value has to be read before the store above, as brush and mask alone no longer
      // tell how much a saturated pixel moved.
      const uint8_t d = uint8_t(kRaises<Op> ? v - old : old - v);
      if constexpr (A == Accounting::All) sum += d;
      // The flags are whole-byte masks: d & 0xFF keeps the change and d & 0x00 drops it, without a
      // branch.
      if constexpr (A == Accounting::Flagged) sum += d & counted[i];
    }
  }
  template <StampOp Op, Accounting A>
  static inline void Run(uint8_t* mask, const uint8_t* brush, const uint8_t* counted, int n, Acc& acc) {
    Run<Op, A>(mask, brush, counted, n, acc.sum);
  }
};

#if BW_STAMP_X86
template <StampOp Op>
inline __m128i Blend16(__m128i m, __m128i b) {
  if constexpr (Op == StampOp::Add) return _mm_adds_epu8(m, b);
  else if constexpr (Op == StampOp::ReverseSubtract) return _mm_subs_epu8(m, b);
  else if constexpr (Op == StampOp::Raise) return _mm_max_epu8(m, b);
  else return _mm_min_epu8(m, _mm_xor_si128(b, _mm_set1_epi8(char(0xFF))));
}

struct Sse2Rows {
  struct Acc {
    // Kept apart from the scalar sum, because the ends of rows are added to `sum` while whole
    // vectors go here; Total joins both.
    __m128i lanes{};  // two 64-bit partial sums
    uint64_t sum = 0;
  };
  static uint64_t Total(const Acc& acc) {
    // The aligned store below requires this alignment.
    alignas(16) uint64_t lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc.lanes);
    return acc.sum + lanes[0] + lanes[1];
  }

  template <StampOp Op, Accounting A>
  static inline void Run(uint8_t* mask, const uint8_t* brush, const uint8_t* counted, int n, Acc& acc) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    // Whole vectors only, so nothing past the row's n bytes is read or written. For n = 37 this
    // takes two turns and leaves 5 pixels to the scalar loop.
    for (; i + 16 <= n; i += 16) {
      const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
      const __m128i v = Blend16<Op>(old, _mm_loadu_si128(reinterpret_cast<const __m128i*>(brush + i)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(mask + i), v);
      if constexpr (A != Accounting::None) {
        // Byte subtraction cannot wrap here, since the op's direction makes the first operand the
        // larger or equal one in each lane.
        __m128i d = kRaises<Op> ? _mm_sub_epi8(v, old) : _mm_sub_epi8(old, v);
        if constexpr (A == Accounting::Flagged)
          d = _mm_and_si128(d, _mm_loadu_si128(reinterpret_cast<const __m128i*>(counted + i)));
        // The sum of absolute differences against zero adds up eight bytes into each 64-bit lane,
        // at most 8 * 255 = 2040 a turn, so the byte changes do not overflow on the way.
        acc.lanes = _mm_add_epi64(acc.lanes, _mm_sad_epu8(d, zero));
      }
    }
    // `counted` is null unless the row is flagged, so it is offset only when present.
    ScalarRows::Run<Op, A>(mask + i, brush + i, counted ? counted + i : nullptr, n - i, acc.sum);
  }
};

template <StampOp Op>
BW_STAMP_AVX2 inline __m256i Blend32(__m256i m, __m256i b) {
  if constexpr (Op == StampOp::Add) return _mm256_adds_epu8(m, b);
  else if constexpr (Op == StampOp::ReverseSubtract) return _mm256_subs_epu8(m, b);
  else if constexpr (Op == StampOp::Raise) return _mm256_max_epu8(m, b);
  else return _mm256_min_epu8(m, _mm256_xor_si256(b, _mm256_set1_epi8(char(0xFF))));
}

struct Avx2Rows {
  struct Acc {
    // The same split as in Sse2Rows: vectors gather here, row ends in `sum`.
    __m256i lanes{};  // four 64-bit partial sums
    uint64_t sum = 0;
  };
  BW_STAMP_AVX2 static uint64_t Total(const Acc& acc) {
    alignas(32) uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), acc.lanes);
    return acc.sum + lanes[0] + lanes[1] + lanes[2] + lanes[3];
  }

  template <StampOp Op, Accounting A>
  BW_STAMP_AVX2 static inline void Run(uint8_t* mask, const uint8_t* brush, const uint8_t* counted, int n,
                                       Acc& acc) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    // Two vectors a turn: two independent loads in flight and half the loop overhead.
    for (; i + 64 <= n; i += 64) {
      const __m256i old0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
      const __m256i old1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i + 32));
      const __m256i v0 = Blend32<Op>(old0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(brush + i)));
      const __m256i v1 = Blend32<Op>(old1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(brush + i + 32)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(mask + i), v0);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(mask + i + 32), v1);
      if constexpr (A != Accounting::None) {
        __m256i d0 = kRaises<Op> ? _mm256_sub_epi8(v0, old0) : _mm256_sub_epi8(old0, v0);
        __m256i d1 = kRaises<Op> ? _mm256_sub_epi8(v1, old1) : _mm256_sub_epi8(old1, v1);
        if constexpr (A == Accounting::Flagged) {
          d0 = _mm256_and_si256(d0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counted + i)));
          d1 = _mm256_and_si256(d1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counted + i + 32)));
        }
        // Both halves are added together before they join the accumulator, so a turn depends on
        // the previous one through a single addition.
        acc.lanes = _mm256_add_epi64(acc.lanes, _mm256_add_epi64(_mm256_sad_epu8(d0, zero), _mm256_sad_epu8(d1, zero)));
      }
    }
    // Runs at most once a row, as fewer than 64 pixels are left here.
    for (; i + 32 <= n; i += 32) {
      const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
      const __m256i v = Blend32<Op>(old, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(brush + i)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(mask + i), v);
      if constexpr (A != Accounting::None) {
        __m256i d = kRaises<Op> ? _mm256_sub_epi8(v, old) : _mm256_sub_epi8(old, v);
        if constexpr (A == Accounting::Flagged)
          d = _mm256_and_si256(d, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counted + i)));
        acc.lanes = _mm256_add_epi64(acc.lanes, _mm256_sad_epu8(d, zero));
      }
    }
    ScalarRows::Run<Op, A>(mask + i, brush + i, counted ? counted + i : nullptr, n - i, acc.sum);
  }
};
#endif

// A stamp's clipped rectangle as the kernels see it: `rows` rows of `width` pixels from the mask's
// column x0. With accounting, `counted` and `runs` are the first row's flags (from column 0) and run.
struct StampJob {
  uint8_t* mask = nullptr;
  size_t maskStride = 0;
  const uint8_t* brush = nullptr;
  size_t brushStride = 0;
  // `mask` and `brush` already point at the first stamped pixel, but the runs are in mask columns
  // and the flags start at column 0, so x0 is still needed to relate them.
  int x0 = 0, width = 0, rows = 0;
  const uint8_t* counted = nullptr;
  size_t countedStride = 0;
  const CoverageMask::CountedRun* runs = nullptr;
};

// The rows of a job, with one instruction set's row loops. A row whose stamped pixels all count
// (or none does) is stamped without reading the flags.
template <class Rows, StampOp Op, bool Count>
__attribute__((always_inline)) inline uint64_t StampRows(const StampJob& j) {
  // One accumulator serves all rows of the job, which puts off adding up the lanes until the
  // return.
  typename Rows::Acc acc;
  for (int r = 0; r < j.rows; ++r) {
    uint8_t* m = j.mask + size_t(r) * j.maskStride;
    const uint8_t* b = j.brush + size_t(r) * j.brushStride;
    if constexpr (!Count) {
      Rows::template Run<Op, Accounting::None>(m, b, nullptr, j.width, acc);
    } else {
      const CoverageMask::CountedRun& run = j.runs[r];
      const int x1 = j.x0 + j.width;
      // With a solid run of 10 to 50, a stamp over 12 to 40 counts throughout, one over 50 to 60
      // not at all, and one over 45 to 60 has to read the flags. Ends are exclusive.
      if (run.solid && run.from <= j.x0 && x1 <= run.to) {
        // Every pixel of the row counts: no flags to read.
        Rows::template Run<Op, Accounting::All>(m, b, nullptr, j.width, acc);
      } else if (run.solid && (run.to <= j.x0 || x1 <= run.from)) {
        Rows::template Run<Op, Accounting::None>(m, b, nullptr, j.width, acc);  // none does
      } else {
        // Moves the flag pointer to the stamp's first column, so that c[i] belongs to m[i].
        const uint8_t* c = j.counted + size_t(r) * j.countedStride + size_t(j.x0);
        Rows::template Run<Op, Accounting::Flagged>(m, b, c, j.width, acc);
      }
    }
  }
  // A plain job gathers no changes, so its result is 0 and says nothing about whether the mask
  // changed.
  return Count ? Rows::Total(acc) : 0;
}

using JobKernel = uint64_t (*)(const StampJob& job);

// The kernels of one instruction set, by op, counted and plain.
struct KernelSet {
  // Indexed by int(op), so the initialisers in BW_STAMP_JOBS have to stand in the numeric order of
  // StampOp.
  JobKernel counted[4];
  JobKernel plain[4];
  JobKernel Get(bool count, StampOp op) const { return count ? counted[int(op)] : plain[int(op)]; }
};

// ATTR sits on the Job wrapper, and StampRows is forced inline into it so that the row loops are
// compiled for the same instruction set. A new op needs an entry in both lists.
#define BW_STAMP_JOBS(Rows, ATTR)                                                                    \
  template <StampOp Op, bool Count>                                                                  \
  ATTR uint64_t Rows##Job(const StampJob& j) {                                                        \
    return StampRows<Rows, Op, Count>(j);                                                            \
  }                                                                                                  \
  constexpr KernelSet k##Rows = {                                                                    \
      {&Rows##Job<StampOp::Add, true>, &Rows##Job<StampOp::ReverseSubtract, true>,                   \
       &Rows##Job<StampOp::Raise, true>, &Rows##Job<StampOp::Lower, true>},                          \
      {&Rows##Job<StampOp::Add, false>, &Rows##Job<StampOp::ReverseSubtract, false>,                 \
       &Rows##Job<StampOp::Raise, false>, &Rows##Job<StampOp::Lower, false>}};

// The scalar set needs no attribute and is built on every platform, as the fallback of Kernels.
BW_STAMP_JOBS(ScalarRows, )
#if BW_STAMP_X86
BW_STAMP_JOBS(Sse2Rows, )
BW_STAMP_JOBS(Avx2Rows, BW_STAMP_AVX2)
#endif
#undef BW_STAMP_JOBS

// Main thread only, like the masks themselves.
StampIsa gStampIsa = BestSimdIsa();

// Looked up anew for each stamp, so a change through SetStampIsa takes effect from the next one.
const KernelSet& Kernels() {
#if BW_STAMP_X86
  if (gStampIsa == StampIsa::Avx2) return kAvx2Rows;
  if (gStampIsa == StampIsa::Sse2) return kSse2Rows;
#endif
  return kScalarRows;
}

inline uint32_t CountRow(const uint8_t* mask, const uint8_t* counted, int n) {
  // 32 bits hold the sum of a row of up to 16,843,009 pixels at 255; the caller adds the rows up
  // in 64 bits.
  uint32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += uint32_t(mask[i] & counted[i]);
  return sum;
}

}  // namespace

// ---- instruction sets ---------------------------------------------------------------------------

StampIsa CurrentStampIsa() { return gStampIsa; }

// An unavailable set is refused and the current one stays. Switching affects speed only, since the
// kernels give equal bytes.
bool SetStampIsa(StampIsa isa) {
  if (!StampIsaAvailable(isa)) return false;
  gStampIsa = isa;
  return true;
}

// ---- ScaledBrush --------------------------------------------------------------------------------

Result<ScaledBrush> ScaledBrush::Build(const Texture& brush, int width, int height) {
  // Checked before anything is allocated, and it also keeps zero sizes away from the scaling
  // below.
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide)
    return MakeError("brush size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is outside 1.." + std::to_string(Texture::kMaxSide));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an error surface rather than null, and that one has to be released too.
    cairo_surface_destroy(surface);
    return MakeError("cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) + " brush");
  }
  // A cairo surface over the brush's own pixels (only read), for this call only.
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(brush.Row(0)),
      brush.Format() == PixelFormat::A8 ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, brush.Width(),
      brush.Height(), brush.Stride());
  cairo_t* cr = cairo_create(surface);
  // Set before the source, so that the brush's pixels are scaled with it: a brush 64 wide built at
  // width 32 is drawn at 0.5.
  cairo_scale(cr, double(width) / brush.Width(), double(height) / brush.Height());
  cairo_set_source_surface(cr, source, 0, 0);
  // GOOD filters by area when shrinking and bilinearly when growing; PAD keeps a solid brush solid
  // right up to its edge (the target is exactly the brush's rectangle).
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // SOURCE replaces the target's pixels instead of blending with them; an A8 target keeps only the
  // alpha of a coloured brush.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  // Cairo asks for a flush before a surface's pixels are read directly.
  cairo_surface_flush(surface);

  ScaledBrush out;
  out.width_ = width;
  out.height_ = height;
  out.pixels_.resize(size_t(width) * size_t(height));
  const uint8_t* data = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, for example to 8 bytes at width 5, while pixels_ has none. The rows
  // are therefore copied one by one.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    std::memcpy(out.pixels_.data() + size_t(y) * size_t(width), data + size_t(y) * size_t(stride),
                size_t(width));
  cairo_surface_destroy(surface);
  return out;
}

// Negative sizes become 0 and give an empty brush, which the stamping functions turn down.
ScaledBrush ScaledBrush::Solid(int width, int height, uint8_t value) {
  ScaledBrush out;
  out.width_ = std::max(width, 0);
  out.height_ = std::max(height, 0);
  out.pixels_.assign(size_t(out.width_) * size_t(out.height_), value);
  return out;
}

// ---- stamping -----------------------------------------------------------------------------------

StampSpan ClipStamp(int maskWidth, int maskHeight, int left, int top, int brushWidth, int brushHeight) {
  // 64-bit so that far-away stamps cannot overflow.
  int64_t x0 = std::max<int64_t>(left, 0), y0 = std::max<int64_t>(top, 0);
  // A brush 20 wide at left = -5 on a mask 100 wide covers columns 0 to 15, the right end
  // exclusive.
  int64_t x1 = std::min<int64_t>(int64_t(left) + brushWidth, maskWidth);
  int64_t y1 = std::min<int64_t>(int64_t(top) + brushHeight, maskHeight);
  if (x0 >= x1 || y0 >= y1) return {};
  return {int(x0), int(y0), int(x1), int(y1)};
}

// Returns false when nothing was stamped: wrong format, empty brush or no overlap. True means only
// that the rectangles met, even if no value changed.
bool StampAlpha(Texture& target, const ScaledBrush& brush, int left, int top, StampOp op) {
  // The kernels treat each byte as one pixel, which holds for A8 alone.
  if (target.Format() != PixelFormat::A8 || brush.Empty()) return false;
  StampSpan s = ClipStamp(target.Width(), target.Height(), left, top, brush.Width(), brush.Height());
  if (s.Empty()) return false;
  uint8_t* base = target.MutableRow(0);
  const size_t stride = size_t(target.Stride());
  StampJob job;
  job.mask = base + size_t(s.y0) * stride + size_t(s.x0);
  job.maskStride = stride;
  // Skips the part of the brush cut off at the top and left: at left = -5 the first stamped pixel
  // is brush column 5.
  job.brush = brush.Row(s.y0 - top) + (s.x0 - left);
  job.brushStride = size_t(brush.Width());
  job.x0 = s.x0, job.width = s.x1 - s.x0, job.rows = s.y1 - s.y0;
  // The plain kernels read neither flags nor runs, so the job leaves those null.
  Kernels().Get(false, op)(job);
  // Only the stamp's rectangle changed: the screen redraws where it lands, not the whole mask.
  target.MarkDirty(PixelRect{s.x0, s.y0, s.x1, s.y1});
  return true;
}

// ---- CoverageMask -------------------------------------------------------------------------------

CoverageMask::CoverageMask(PrivateTag, std::shared_ptr<Texture> texture)
    : texture_(std::move(texture)), width_(texture_->Width()), height_(texture_->Height()) {
  // Sets up flags, runs and sum before the first stamp can use them.
  SetAllCounted();
}

Result<std::unique_ptr<CoverageMask>> CoverageMask::Create(int width, int height) {
  auto made = Texture::Create(width, height, PixelFormat::A8);
  if (!made) return made.error();
  return std::make_unique<CoverageMask>(PrivateTag{}, std::move(made).value());
}

// The mask's pixels stay as they are; only which of them count changes, so the sum has to be taken
// afresh.
void CoverageMask::SetAllCounted() {
  counted_.assign(size_t(width_) * size_t(height_), 0xFF);
  countedPixels_ = uint64_t(width_) * uint64_t(height_);
  countedBounds_ = {0, 0, width_, height_};
  FindCountedRuns();
  coveredSum_ = RecountCoveredSum();
}

// Has to follow each change of counted_, because StampRows trusts a solid run without looking at
// the flags.
void CoverageMask::FindCountedRuns() {
  runs_.assign(size_t(height_), CountedRun{});
  for (int y = 0; y < height_; ++y) {
    const uint8_t* c = counted_.data() + size_t(y) * size_t(width_);
    const uint8_t* first = std::find(c, c + width_, uint8_t(0xFF));
    if (first == c + width_) continue;  // nothing counts: from = to = 0, solid
    // The walk back from the row's end needs no lower bound, as a counted pixel is known to exist
    // at `first`.
    const uint8_t* last = c + width_;
    while (last[-1] == 0) --last;
    CountedRun& run = runs_[size_t(y)];
    run.from = int(first - c);
    run.to = int(last - c);
    // Flags 00 FF FF 00 FF 00 give from 1, to 5 and not solid, because of the gap at column 3.
    run.solid = std::find(first, last, uint8_t(0)) == last;
  }
}

// Replaces the flags from the source's alpha and leaves the mask's own pixels untouched.
void CoverageMask::SetCountedFromAlpha(const Texture& source, Rect sourceRect, float cutOff) {
  const std::vector<int> cols = SampleMap(width_, sourceRect.x, sourceRect.width, source.Width());
  const std::vector<int> rows = SampleMap(height_, sourceRect.y, sourceRect.height, source.Height());
  // The comparison is strict: a cut-off of 0.5 gives 127.5, so alpha 128 counts and 127 does not.
  const float threshold = cutOff * 255.0f;
  uint64_t count = 0;
  // Starts inside out, so the first counted pixel sets all four sides.
  StampSpan box{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = source.Row(rows[size_t(y)]);
    uint8_t* dst = counted_.data() + size_t(y) * size_t(width_);
    for (int x = 0; x < width_; ++x) {
      bool counts = float(SourceAlpha(src, cols[size_t(x)], source.Format())) > threshold;
      dst[x] = counts ? 0xFF : 0x00;
      if (counts) {
        ++count;
        box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x + 1);
        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y + 1);
      }
    }
  }
  // Counting everything keeps countedPixels_ above zero, so the covered share can still grow.
  if (count == 0) {
    Log::Warn("coverage mask: the source has no pixel above the alpha cut-off; every pixel counts");
    SetAllCounted();
    return;
  }
  countedPixels_ = count;
  countedBounds_ = box;
  FindCountedRuns();
  coveredSum_ = RecountCoveredSum();
}

void CoverageMask::Fill() {
  texture_->Fill(Color(1, 1, 1, 1));
  // The texture is filled whole, but the sum takes in counted pixels only; the share becomes 1.
  coveredSum_ = countedPixels_ * 255u;
}

void CoverageMask::Clear() {
  texture_->Fill(Color::Clear());
  coveredSum_ = 0;
}

// Writes every mask pixel, counted or not; the flags matter only for the sum.
void CoverageMask::CopyAlphaFrom(const Texture& source, Rect sourceRect) {
  const std::vector<int> cols = SampleMap(width_, sourceRect.x, sourceRect.width, source.Width());
  const std::vector<int> rows = SampleMap(height_, sourceRect.y, sourceRect.height, source.Height());
  uint8_t* base = texture_->MutableRow(0);
  const size_t stride = size_t(texture_->Stride());
  // The sum changes by (new - old) on counted pixels; signed, since a copy can raise or lower.
  int64_t delta = 0;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = source.Row(rows[size_t(y)]);
    uint8_t* m = base + size_t(y) * stride;
    const uint8_t* c = counted_.data() + size_t(y) * size_t(width_);
    for (int x = 0; x < width_; ++x) {
      uint8_t v = SourceAlpha(src, cols[size_t(x)], source.Format());
      // Has to come before the store below, which overwrites the old value m[x].
      delta += int64_t(v & c[x]) - int64_t(m[x] & c[x]);
      m[x] = v;
    }
  }
  texture_->MarkDirty();
  // The delta cannot take the sum below zero, since it subtracts just what the old counted pixels
  // had contributed.
  coveredSum_ = uint64_t(int64_t(coveredSum_) + delta);
}

// Returns true when the brush overlaps the mask, even if no pixel changed its value.
bool CoverageMask::Stamp(const ScaledBrush& brush, int left, int top, StampOp op) {
  if (brush.Empty()) return false;
  StampSpan s = ClipStamp(width_, height_, left, top, brush.Width(), brush.Height());
  if (s.Empty()) return false;
  uint8_t* base = texture_->MutableRow(0);
  const size_t stride = size_t(texture_->Stride());
  StampJob job;
  job.mask = base + size_t(s.y0) * stride + size_t(s.x0);
  job.maskStride = stride;
  job.brush = brush.Row(s.y0 - top) + (s.x0 - left);
  job.brushStride = size_t(brush.Width());
  job.x0 = s.x0, job.width = s.x1 - s.x0, job.rows = s.y1 - s.y0;
  // Points at column 0 of the first stamped row, unlike job.mask; StampRows adds x0 itself.
  job.counted = counted_.data() + size_t(s.y0) * size_t(width_);
  job.countedStride = size_t(width_);
  job.runs = runs_.data() + s.y0;
  const uint64_t delta = Kernels().Get(true, op)(job);
  texture_->MarkDirty(PixelRect{s.x0, s.y0, s.x1, s.y1});
  // Add and Raise only raise, ReverseSubtract and Lower only lower counted pixels, by exactly `delta`.
  const bool raises = op == StampOp::Add || op == StampOp::Raise;
  uint64_t sum = coveredSum_;
  // The kernel returns a size without a sign, so the op decides the direction. A wrong choice here
  // would make the sum drift from the pixels with each stamp.
  sum = raises ? sum + delta : sum - delta;
  coveredSum_ = sum;
  return true;
}

double CoverageMask::CoveredShare() const {
  // Avoids dividing by zero when nothing counts.
  if (countedPixels_ == 0) return 0;
  // Partly covered pixels count in proportion: two counted pixels at 255 and 0 give 255 / 510 =
  // 0.5.
  return double(coveredSum_) / (255.0 * double(countedPixels_));
}

// Scans the whole mask, so it serves when the flags change, while stamps and copies adjust the sum
// by their delta.
uint64_t CoverageMask::RecountCoveredSum() const {
  const uint8_t* base = texture_->Row(0);
  const size_t stride = size_t(texture_->Stride());
  uint64_t sum = 0;
  for (int y = 0; y < height_; ++y)
    sum += CountRow(base + size_t(y) * stride, counted_.data() + size_t(y) * size_t(width_), width_);
  return sum;
}

}  // namespace bw
