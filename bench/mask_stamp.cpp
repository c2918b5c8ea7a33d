// One stamp of a 192-pixel brush into a 1024 x 1024 mask, three ways:
//   StampCounted        the game's path: the stamp and the exact covered-sum update in one pass
//   StampThenRecount    the stamp, then a full recount of the mask (what a per-change average costs)
//   StampOnly           the stamp alone, no accounting (the floor)
// Goals: StampCounted at least 10x faster than StampThenRecount, and within 2.5x of StampOnly.
//   build-painting/bench/bench_mask_stamp --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
  // Alternating add and wipe keeps the mask changing, so no pass becomes a no-op.
  bw::StampOp Op() const { return (next & 1) ? bw::StampOp::ReverseSubtract : bw::StampOp::Add; }
  std::pair<int, int> Spot() { return spots[next++ % spots.size()]; }
};

void StampCounted(benchmark::State& state) {
  Fixture f;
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
  for (auto _ : state) {
    bw::StampOp op = f.Op();
    auto [x, y] = f.Spot();
    bw::StampAlpha(*f.mask->texture(), f.brush, x, y, op);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(StampCounted);
BENCHMARK(StampThenRecount);
BENCHMARK(StampOnly);

}  // namespace
