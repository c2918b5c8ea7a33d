// One stamp of a 192-pixel brush into a 1024 x 1024 mask, with painting's soft rule (max in, min
// out), four ways:
//   StampCounted        the game's path: the stamp and the exact covered-sum update in one pass
//   StampThenRecount    the stamp, then a full recount of the mask (what a per-change average costs)
//   StampOnly           the stamp alone, no accounting
//   PlainSimdBlend      the floor: a plain saturating add of the 192 x 192 brush into the same mask
//                       at the same spots, written here with the widest vectors the machine has
// Goals: StampCounted at most 2x PlainSimdBlend and at most 1.5x StampOnly; at least 10x faster
// than StampThenRecount. The instruction set in use is printed as the run's label; pin another with
// BW_STAMP_ISA=scalar|sse2|avx2.
//   taskset -c 2 build/gcc/bench/bench_mask_stamp --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <memory>
#include <vector>

#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/render/MaskStamp.h"

namespace {

constexpr int kMaskSide = 1024;
constexpr int kBrushSide = 192;

// A face-sized sprite: an opaque ellipse with a soft rim, transparent corners.
bw::TexturePtr SpriteAlpha() {
  bw::TexturePtr t = bw::Texture::Create(kMaskSide, kMaskSide, bw::PixelFormat::A8).value();
  for (int y = 0; y < kMaskSide; ++y) {
    uint8_t* row = t->MutableRow(y);
    for (int x = 0; x < kMaskSide; ++x) {
      float dx = (x - 512.0f) / 480.0f, dy = (y - 512.0f) / 500.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      row[x] = uint8_t(255.0f * std::clamp((1.0f - r) * 20.0f, 0.0f, 1.0f));
    }
  }
  t->MarkDirty();
  return t;
}

// A round brush with a soft edge, authored at 64 pixels and scaled once to 192.
bw::ScaledBrush RoundBrush() {
  bw::TexturePtr img = bw::Texture::Create(64, 64, bw::PixelFormat::A8).value();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float r = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      img->SetAlpha(x, y, uint8_t(255.0f * std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f)));
    }
  img->MarkDirty();
  return bw::ScaledBrush::Build(*img, kBrushSide, kBrushSide).value();
}

void Label(benchmark::State& state) { state.SetLabel(bw::StampIsaName(bw::CurrentStampIsa())); }

struct Fixture {
  std::unique_ptr<bw::CoverageMask> mask;
  bw::ScaledBrush brush;
  std::vector<std::pair<int, int>> spots;  // top-left corners along a zig-zag stroke
  size_t next = 0;

  Fixture() {
    mask = bw::CoverageMask::Create(kMaskSide, kMaskSide).value();
    bw::TexturePtr sprite = SpriteAlpha();
    mask->SetCountedFromAlpha(*sprite, bw::Rect{0, 0, float(kMaskSide), float(kMaskSide)}, 0.01f);
    brush = RoundBrush();
    for (int i = 0; i < 64; ++i) spots.emplace_back(40 + (i * 37) % 780, 60 + (i * 53) % 760);
  }
  // Alternating paint and wipe keeps the mask changing, so no pass becomes a no-op.
  bw::StampOp Op() const { return (next & 1) ? bw::StampOp::Lower : bw::StampOp::Raise; }
  std::pair<int, int> Spot() { return spots[next++ % spots.size()]; }
};

void StampCounted(benchmark::State& state) {
  Fixture f;
  Label(state);
  for (auto _ : state) {
    bw::StampOp op = f.Op();
    auto [x, y] = f.Spot();
    f.mask->Stamp(f.brush, x, y, op);
    double share = f.mask->CoveredShare();
    benchmark::DoNotOptimize(share);
  }
  if (f.mask->CoveredSum() != f.mask->RecountCoveredSum()) state.SkipWithError("covered sum drifted");
}

void StampThenRecount(benchmark::State& state) {
  Fixture f;
  Label(state);
  for (auto _ : state) {
    bw::StampOp op = f.Op();
    auto [x, y] = f.Spot();
    bw::StampAlpha(*f.mask->texture(), f.brush, x, y, op);
    uint64_t sum = f.mask->RecountCoveredSum();
    benchmark::DoNotOptimize(sum);
  }
}

void StampOnly(benchmark::State& state) {
  Fixture f;
  Label(state);
  for (auto _ : state) {
    bw::StampOp op = f.Op();
    auto [x, y] = f.Spot();
    bw::StampAlpha(*f.mask->texture(), f.brush, x, y, op);
    benchmark::ClobberMemory();
  }
}

// A saturating add of one brush row into one mask row, plainly, in the widest vectors available.
#if defined(__x86_64__) && defined(__SSE2__)
__attribute__((target("avx2"))) void AddRowAvx2(uint8_t* m, const uint8_t* b, int n) {
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256i v = _mm256_adds_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + i)),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(m + i), v);
  }
  for (; i < n; ++i) m[i] = uint8_t(std::min(255, m[i] + b[i]));
}
void AddRowSse2(uint8_t* m, const uint8_t* b, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(m + i), v);
  }
  for (; i < n; ++i) m[i] = uint8_t(std::min(255, m[i] + b[i]));
}
#endif
void AddRowScalar(uint8_t* m, const uint8_t* b, int n) {
  for (int i = 0; i < n; ++i) m[i] = uint8_t(std::min(255, m[i] + b[i]));
}

void PlainSimdBlend(benchmark::State& state) {
  Fixture f;
  void (*row)(uint8_t*, const uint8_t*, int) = AddRowScalar;
#if defined(__x86_64__) && defined(__SSE2__)
  row = __builtin_cpu_supports("avx2") ? AddRowAvx2 : AddRowSse2;
#endif
  bw::Texture& t = *f.mask->texture();
  for (auto _ : state) {
    auto [x, y] = f.Spot();
    for (int r = 0; r < kBrushSide; ++r) row(t.MutableRow(y + r) + x, f.brush.Row(r), kBrushSide);
    benchmark::ClobberMemory();
  }
}

// Pins the stamp's instruction set from BW_STAMP_ISA before any benchmark runs, and labels runs.
void PinIsa() {
  const char* want = std::getenv("BW_STAMP_ISA");
  if (!want) return;
  for (bw::StampIsa isa : {bw::StampIsa::Scalar, bw::StampIsa::Sse2, bw::StampIsa::Avx2})
    if (strcasecmp(want, bw::StampIsaName(isa)) == 0 && !bw::SetStampIsa(isa))
      std::fprintf(stderr, "BW_STAMP_ISA=%s is not available here\n", want);
}

BENCHMARK(StampCounted);
BENCHMARK(StampThenRecount);
BENCHMARK(StampOnly);
BENCHMARK(PlainSimdBlend);

const bool kPinned = (PinIsa(), true);

}  // namespace
