#include "platform/render/BilinearScale.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#include <immintrin.h>
#define BW_BILINEAR_X86 1
#define BW_BILINEAR_AVX2 __attribute__((target("avx2")))
#else
#define BW_BILINEAR_X86 0
#endif

namespace bw {

namespace bilinear_scale {

// Weights are 7-bit: a pair sums to 128, so two passes multiply by 128 * 128 = 1 << 14.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kSumShift = 2 * kWeightBits;
// Target pixels are mapped to the source with 64-bit sums; beyond this the 16.16 positions pixman
// walks with would overflow, and such draws are left to it.
constexpr int64_t kPositionLimit = int64_t(1) << 30;

// A target column's two source columns, x and x + 1, and their weights (left + right = 128).
struct Columns {
  std::vector<int32_t> x;      // left source column
  std::vector<uint32_t> pair;  // left weight | right weight << 16 (16-bit pairs)
  std::vector<uint64_t> bytes;  // (left | right << 8) four times (8-bit pairs)
  int inside0 = 0, inside1 = 0;  // the columns whose two source columns both exist
  // Per four columns from inside0: when their source pixels lie within eight from the first's
  // left one (any scale down to about 1/2, inside the row), the eight pixels' offsets, left and
  // right per column, so one load and one permute fetch them all; else -1 first.
  std::vector<int32_t> near;
};

// The source position of a target pixel's centre in 16.16, as pixman computes it: the centre
// (p + 1/2) through the map with its rounding (an exact product, + 1/2 rounded), less 1/2.
inline int64_t SourcePosition(int32_t scale, int32_t offset, int p) {
  return int64_t(scale) * p + offset + ((int64_t(scale) + 1) >> 1) - 0x8000;
}
inline int WeightOf(int64_t position) { return int((position >> (16 - kWeightBits)) & (kWeightOne - 1)); }

inline uint32_t Mul255(uint32_t x, uint32_t a) {
  const uint32_t t = x * a + 0x80;
  return (t + (t >> 8)) >> 8;
}

// ---- one column / one pixel: every instruction set's edges and tails ----------------------------

// The horizontal sums of one target column from one source row (zero outside the row).
inline void SumColumn(const uint8_t* row, int width, int x, uint32_t pair, uint16_t* out) {
  const uint32_t wl = pair & 0xFFFF, wr = pair >> 16;
  for (int k = 0; k < 4; ++k) {
    const uint32_t l = x >= 0 && x < width ? row[size_t(x) * 4 + size_t(k)] : 0;
    const uint32_t r = x + 1 >= 0 && x + 1 < width ? row[size_t(x + 1) * 4 + size_t(k)] : 0;
    out[k] = uint16_t(l * wl + r * wr);
  }
}

// One target pixel from the sums of its two source rows, then over the target.
inline void BlendPixel(const uint16_t* top, const uint16_t* bottom, uint32_t wt, uint32_t wb, uint32_t opacity,
                       uint8_t* d) {
  uint32_t s[4];
  for (int k = 0; k < 4; ++k) s[k] = (top[k] * wt + bottom[k] * wb) >> kSumShift;
  if (opacity != 255)
    for (uint32_t& v : s) v = Mul255(v, opacity);
  const uint32_t keep = 255 - s[3];
  for (int k = 0; k < 4; ++k) d[k] = uint8_t(std::min<uint32_t>(255, s[k] + Mul255(d[k], keep)));
}

// ---- row kernels ---------------------------------------------------------------------------------
// SumRow: the sums of target columns [from, to) (all inside the source row) into out (4 per column).
// BlendRow: n target pixels from two rows of sums, over the target. Each set gives the same bytes.

struct ScalarRows {
  static void SumRow(const uint8_t* row, int width, const Columns& c, int from, int to, uint16_t* out) {
    for (int i = from; i < to; ++i) SumColumn(row, width, c.x[size_t(i)], c.pair[size_t(i)], out + size_t(i) * 4);
  }
  static void BlendRow(const uint16_t* top, const uint16_t* bottom, uint32_t wt, uint32_t wb, uint32_t opacity,
                       uint8_t* d, int n) {
    for (int i = 0; i < n; ++i) BlendPixel(top + size_t(i) * 4, bottom + size_t(i) * 4, wt, wb, opacity, d + size_t(i) * 4);
  }
};

#if BW_BILINEAR_X86
inline __m128i LoadPairSse2(const uint8_t* row, int x) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + size_t(x) * 4));
}

// Sixteen channels, 8-bit, times one 8-bit factor each, rounded as pixman's pix_multiply.
inline __m128i Mul255Sse2(__m128i x16, __m128i a16) {
  const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(x16, a16), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
}

inline __m128i AlphaOf16(__m128i x16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four pixels: source s over target d (packed 8-bit).
inline __m128i OverSse2(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xFF);
  const __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
  const __m128i kl = _mm_xor_si128(AlphaOf16(sl), ff), kh = _mm_xor_si128(AlphaOf16(sh), ff);
  const __m128i dl = Mul255Sse2(_mm_unpacklo_epi8(d, zero), kl);
  const __m128i dh = Mul255Sse2(_mm_unpackhi_epi8(d, zero), kh);
  return _mm_adds_epu8(s, _mm_packus_epi16(dl, dh));
}

inline __m128i FadeSse2(__m128i s, __m128i opacity16) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(Mul255Sse2(_mm_unpacklo_epi8(s, zero), opacity16),
                          Mul255Sse2(_mm_unpackhi_epi8(s, zero), opacity16));
}

// Two pixels' 4 x 32-bit sums from two rows of 16-bit sums (pixel i low half, i + 1 high half).
inline __m128i VerticalSse2(__m128i top, __m128i bottom, __m128i weights, bool high) {
  const __m128i pairs = high ? _mm_unpackhi_epi16(top, bottom) : _mm_unpacklo_epi16(top, bottom);
  return _mm_srli_epi32(_mm_madd_epi16(pairs, weights), kSumShift);
}

struct Sse2Rows {
  static void SumRow(const uint8_t* row, int width, const Columns& c, int from, int to, uint16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    int i = from;
    auto one = [&](int k) {
      __m128i p = _mm_unpacklo_epi8(LoadPairSse2(row, c.x[size_t(k)]), zero);  // l0..l3 r0..r3
      p = _mm_unpackhi_epi16(_mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 3, 2)), p);  // l0 r0 l1 r1 ..
      return _mm_madd_epi16(p, _mm_set1_epi32(int(c.pair[size_t(k)])));
    };
    for (; i + 2 <= to; i += 2)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size_t(i) * 4), _mm_packs_epi32(one(i), one(i + 1)));
    ScalarRows::SumRow(row, width, c, i, to, out);
  }

  static void BlendRow(const uint16_t* top, const uint16_t* bottom, uint32_t wt, uint32_t wb, uint32_t opacity,
                       uint8_t* d, int n) {
    const __m128i weights = _mm_set1_epi32(int(wt | wb << 16));
    const __m128i opacity16 = _mm_set1_epi16(short(opacity));
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(char(0xFF));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + size_t(i) * 4));
      const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + size_t(i) * 4 + 8));
      const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + size_t(i) * 4));
      const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + size_t(i) * 4 + 8));
      const __m128i p01 = _mm_packs_epi32(VerticalSse2(t0, b0, weights, false), VerticalSse2(t0, b0, weights, true));
      const __m128i p23 = _mm_packs_epi32(VerticalSse2(t1, b1, weights, false), VerticalSse2(t1, b1, weights, true));
      __m128i s = _mm_packus_epi16(p01, p23);
      if (opacity != 255) s = FadeSse2(s, opacity16);
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xFFFF) continue;  // nothing to add
      __m128i* dst = reinterpret_cast<__m128i*>(d + size_t(i) * 4);
      if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, ones)) & 0x8888) == 0x8888) {
        _mm_storeu_si128(dst, s);  // opaque: the source replaces the target
      } else {
        _mm_storeu_si128(dst, OverSse2(s, _mm_loadu_si128(dst)));
      }
    }
    ScalarRows::BlendRow(top + size_t(i) * 4, bottom + size_t(i) * 4, wt, wb, opacity, d + size_t(i) * 4, n - i);
  }
};

BW_BILINEAR_AVX2 inline __m256i Mul255Avx2(__m256i x16, __m256i a16) {
  const __m256i t = _mm256_adds_epu16(_mm256_mullo_epi16(x16, a16), _mm256_set1_epi16(0x80));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x0101));
}

BW_BILINEAR_AVX2 inline __m256i AlphaOf16Avx2(__m256i x16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

BW_BILINEAR_AVX2 inline __m256i OverAvx2(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(0xFF);
  const __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
  const __m256i kl = _mm256_xor_si256(AlphaOf16Avx2(sl), ff), kh = _mm256_xor_si256(AlphaOf16Avx2(sh), ff);
  const __m256i dl = Mul255Avx2(_mm256_unpacklo_epi8(d, zero), kl);
  const __m256i dh = Mul255Avx2(_mm256_unpackhi_epi8(d, zero), kh);
  return _mm256_adds_epu8(s, _mm256_packus_epi16(dl, dh));
}

BW_BILINEAR_AVX2 inline __m256i FadeAvx2(__m256i s, __m256i opacity16) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(Mul255Avx2(_mm256_unpacklo_epi8(s, zero), opacity16),
                             Mul255Avx2(_mm256_unpackhi_epi8(s, zero), opacity16));
}

BW_BILINEAR_AVX2 inline __m256i VerticalAvx2(__m256i top, __m256i bottom, __m256i weights, bool high) {
  const __m256i pairs = high ? _mm256_unpackhi_epi16(top, bottom) : _mm256_unpacklo_epi16(top, bottom);
  return _mm256_srli_epi32(_mm256_madd_epi16(pairs, weights), kSumShift);
}

struct Avx2Rows {
  // Four columns a turn with 8-bit multiplies: maddubs takes the weights (0..128) unsigned and the
  // pixels signed, so the pixels go in less 128 and 128 * (left + right) = 16384 is added back.
  BW_BILINEAR_AVX2 static void SumRow(const uint8_t* row, int width, const Columns& c, int from, int to,
                                      uint16_t* out) {
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,  //
                                           0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i bias = _mm256_set1_epi8(char(0x80));
    const __m256i back = _mm256_set1_epi16(short(128 * kWeightOne));
    // The stores may alias anything: keep the tables' addresses out of memory.
    const int32_t* xs = c.x.data();
    const uint64_t* weights = c.bytes.data();
    const int32_t* near = c.near.data() + size_t(from - c.inside0) * 2;
    int i = from;
    for (; i + 4 <= to; i += 4, near += 8) {
      __m256i p;
      if (near[0] >= 0) {
        p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + size_t(xs[i]) * 4));
        p = _mm256_permutevar8x32_epi32(p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(near)));
      } else {
        const __m128i a = _mm_unpacklo_epi64(LoadPairSse2(row, xs[i]), LoadPairSse2(row, xs[i + 1]));
        const __m128i b = _mm_unpacklo_epi64(LoadPairSse2(row, xs[i + 2]), LoadPairSse2(row, xs[i + 3]));
        p = _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
      }
      p = _mm256_xor_si256(_mm256_shuffle_epi8(p, order), bias);  // l0 r0 l1 r1 .., less 128
      const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + size_t(i) * 4),
                          _mm256_add_epi16(_mm256_maddubs_epi16(w, p), back));
    }
    ScalarRows::SumRow(row, width, c, i, to, out);
  }

  BW_BILINEAR_AVX2 static void BlendRow(const uint16_t* top, const uint16_t* bottom, uint32_t wt, uint32_t wb,
                                        uint32_t opacity, uint8_t* d, int n) {
    const __m256i weights = _mm256_set1_epi32(int(wt | wb << 16));
    const __m256i opacity16 = _mm256_set1_epi16(short(opacity));
    const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi8(char(0xFF));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
      const __m256i t0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + size_t(i) * 4));
      const __m256i t1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + size_t(i) * 4 + 16));
      const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + size_t(i) * 4));
      const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + size_t(i) * 4 + 16));
      // In-lane unpacks: pixels (0 2 | 1 3) and (4 6 | 5 7); the packs put each lane back in order
      // but interleave the lanes' halves, which the permute undoes.
      const __m256i p0 = _mm256_packs_epi32(VerticalAvx2(t0, b0, weights, false), VerticalAvx2(t0, b0, weights, true));
      const __m256i p1 = _mm256_packs_epi32(VerticalAvx2(t1, b1, weights, false), VerticalAvx2(t1, b1, weights, true));
      __m256i s = _mm256_permute4x64_epi64(_mm256_packus_epi16(p0, p1), _MM_SHUFFLE(3, 1, 2, 0));
      if (opacity != 255) s = FadeAvx2(s, opacity16);
      if (uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, zero))) == 0xFFFFFFFFu) continue;
      __m256i* dst = reinterpret_cast<__m256i*>(d + size_t(i) * 4);
      if ((uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, ones))) & 0x88888888u) == 0x88888888u) {
        _mm256_storeu_si256(dst, s);
      } else {
        _mm256_storeu_si256(dst, OverAvx2(s, _mm256_loadu_si256(dst)));
      }
    }
    Sse2Rows::BlendRow(top + size_t(i) * 4, bottom + size_t(i) * 4, wt, wb, opacity, d + size_t(i) * 4, n - i);
  }
};
#endif

struct Kernels {
  void (*sumRow)(const uint8_t* row, int width, const Columns& c, int from, int to, uint16_t* out);
  void (*blendRow)(const uint16_t* top, const uint16_t* bottom, uint32_t wt, uint32_t wb, uint32_t opacity,
                   uint8_t* d, int n);
};

Kernels KernelsFor(SimdIsa isa) {
  if (!SimdIsaAvailable(isa)) isa = BestSimdIsa();
#if BW_BILINEAR_X86
  if (isa == SimdIsa::Avx2) return {&Avx2Rows::SumRow, &Avx2Rows::BlendRow};
  if (isa == SimdIsa::Sse2) return {&Sse2Rows::SumRow, &Sse2Rows::BlendRow};
#endif
  return {&ScalarRows::SumRow, &ScalarRows::BlendRow};
}

// The sums of the source rows the draw reads, two at a time (the rows of one target row).
class RowSums {
 public:
  RowSums(const BilinearSource& source, const Columns& columns, const Kernels& kernels, int count)
      : source_(source), columns_(columns), kernels_(kernels), count_(count) {
    for (Slot& s : slots_) s.sums.resize(size_t(count) * 4);
  }
  // The sums of source row y, keeping those of row `keep` if they are held.
  const uint16_t* Get(int y, int keep) {
    for (Slot& s : slots_)
      if (s.row == y) return s.sums.data();
    Slot& s = slots_[0].row == keep ? slots_[1] : slots_[0];
    s.row = y;
    const uint8_t* row = source_.pixels + size_t(y) * source_.stride;
    uint16_t* out = s.sums.data();
    for (int i = 0; i < columns_.inside0; ++i)
      SumColumn(row, source_.width, columns_.x[size_t(i)], columns_.pair[size_t(i)], out + size_t(i) * 4);
    kernels_.sumRow(row, source_.width, columns_, columns_.inside0, columns_.inside1, out);
    for (int i = columns_.inside1; i < count_; ++i)
      SumColumn(row, source_.width, columns_.x[size_t(i)], columns_.pair[size_t(i)], out + size_t(i) * 4);
    return out;
  }

 private:
  struct Slot {
    int row = INT_MIN;
    std::vector<uint16_t> sums;
  };
  const BilinearSource& source_;
  const Columns& columns_;
  const Kernels& kernels_;
  int count_;
  Slot slots_[2];
};

}  // namespace bilinear_scale

bool DrawBilinearOver(const BilinearSource& source, const BilinearMap& map, uint8_t opacity,
                      const BilinearTarget& target, std::span<const PixelRect> rects, SimdIsa isa) {
  using namespace bilinear_scale;
  if (!source.pixels || source.width < 1 || source.height < 1 || map.scaleX <= 0 || map.scaleY <= 0) return false;
  const PixelRect bounds{0, 0, target.width, target.height};
  std::vector<PixelRect> parts;
  parts.reserve(rects.size());
  PixelRect extent;
  for (const PixelRect& r : rects) {
    const PixelRect p = r.Intersect(bounds);
    if (p.Empty()) continue;
    parts.push_back(p);
    extent = extent.Union(p);
  }
  if (parts.empty()) return true;
  // Every position the draw and pixman's walk over it reach (a pixel beyond on each side).
  for (int64_t v : {SourcePosition(map.scaleX, map.offsetX, extent.x0 - 1), SourcePosition(map.scaleX, map.offsetX, extent.x1),
                    SourcePosition(map.scaleY, map.offsetY, extent.y0 - 1), SourcePosition(map.scaleY, map.offsetY, extent.y1)})
    if (v <= -kPositionLimit || v >= kPositionLimit) return false;
  if (opacity == 0) return true;

  const int count = extent.Width();
  Columns columns;
  columns.x.resize(size_t(count));
  columns.pair.resize(size_t(count));
  columns.bytes.resize(size_t(count));
  columns.inside0 = count;
  columns.inside1 = 0;
  for (int i = 0; i < count; ++i) {
    const int64_t v = SourcePosition(map.scaleX, map.offsetX, extent.x0 + i);
    const int x = int(v >> 16);
    const uint32_t right = uint32_t(WeightOf(v)), left = kWeightOne - right;
    columns.x[size_t(i)] = x;
    columns.pair[size_t(i)] = left | right << 16;
    columns.bytes[size_t(i)] = uint64_t(left | right << 8) * 0x0001000100010001ull;
    if (x >= 0 && x + 1 < source.width) {
      columns.inside0 = std::min(columns.inside0, i);
      columns.inside1 = i + 1;
    }
  }
  if (columns.inside1 <= columns.inside0) columns.inside0 = columns.inside1 = 0;
  for (int i = columns.inside0; i + 4 <= columns.inside1; i += 4) {
    const int first = columns.x[size_t(i)];
    const bool near = columns.x[size_t(i) + 3] + 1 - first < 8 && first + 8 <= source.width;
    for (int k = 0; k < 4; ++k) {
      const int32_t offset = near ? columns.x[size_t(i + k)] - first : -1;
      columns.near.push_back(offset);
      columns.near.push_back(near ? offset + 1 : -1);
    }
  }

  const Kernels kernels = KernelsFor(isa);
  RowSums sums(source, columns, kernels, count);
  for (size_t first = 0; first < parts.size();) {
    // A band: consecutive rectangles over the same rows.
    size_t last = first + 1;
    while (last < parts.size() && parts[last].y0 == parts[first].y0 && parts[last].y1 == parts[first].y1) ++last;
    for (int y = parts[first].y0; y < parts[first].y1; ++y) {
      const int64_t v = SourcePosition(map.scaleY, map.offsetY, y);
      const int top = int(v >> 16), bottom = top + 1;
      uint32_t wb = uint32_t(WeightOf(v)), wt = kWeightOne - wb;
      if (top < 0 || top >= source.height) wt = 0;
      if (bottom < 0 || bottom >= source.height) wb = 0;
      if (wt == 0 && wb == 0) continue;  // wholly outside: transparent adds nothing
      const uint16_t* topSums = wt ? sums.Get(top, bottom) : nullptr;
      const uint16_t* bottomSums = wb ? sums.Get(bottom, top) : topSums;
      if (!topSums) topSums = bottomSums;
      uint8_t* row = target.pixels + size_t(y) * target.stride;
      for (size_t k = first; k < last; ++k) {
        const PixelRect& p = parts[k];
        const size_t at = size_t(p.x0 - extent.x0) * 4;
        kernels.blendRow(topSums + at, bottomSums + at, wt, wb, opacity, row + size_t(p.x0) * 4, p.Width());
      }
    }
    first = last;
  }
  return true;
}

}  // namespace bw
