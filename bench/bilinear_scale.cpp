// The frame's biggest single draw while the camera zooms: a 724 x 1282 step layer drawn scaled
// (bilinear, upright, centred) over a 720 x 1280 frame, through the compositor as a frame draws it,
// on one thread. Each iteration draws it with the compositor's own kernels (platform/render/
// BilinearScale.h, the instruction set in the name) and, untimed, through pixman on a second frame,
// so both are measured in the same run, side by side:
//   ours_ms, pixman_ms   the draw's mean time each way
//   speedup              pixman_ms / ours_ms
// Both frames are compared at the end: the run fails if a byte differs.
// Art: "opaque" (the step layer of a camera that clears, the usual case; the kernels store whole
// runs of opaque pixels) or "holes" (clear patches with soft edges, every pixel blended).
//   taskset -c 2 build/gcc/bench/bench_bilinear_scale --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/render/Compositor.h"

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr int kFrameW = 720, kFrameH = 1280;
constexpr int kLayerW = 724, kLayerH = 1282;

bw::TexturePtr StepLayerArt(bool holes) {
  bw::TexturePtr t = bw::Texture::Create(kLayerW, kLayerH).value();
  for (int y = 0; y < kLayerH; ++y)
    for (int x = 0; x < kLayerW; ++x) {
      uint32_t a = 255;
      if (holes) {
        // Round clear patches with a soft rim.
        const float dx = float(x % 160) - 80, dy = float(y % 200) - 100;
        const float r = std::sqrt(dx * dx + dy * dy) / 60.0f;
        a = uint32_t(std::lround(255.0f * std::fmin(1.0f, std::fmax(0.0f, (r - 1.0f) * 4.0f))));
      }
      const uint32_t r = (uint32_t(x) * 255 / kLayerW) * a / 255, g = (uint32_t(y) * 255 / kLayerH) * a / 255;
      const uint32_t b = (uint32_t(x + y) % 256) * a / 255;
      t->SetArgb(x, y, a << 24 | r << 16 | g << 8 | b);
    }
  t->MarkDirty();
  return t;
}

bw::TexturePtr Frame() {
  bw::TexturePtr t = bw::Texture::Create(kFrameW, kFrameH).value();
  for (int y = 0; y < kFrameH; ++y)
    for (int x = 0; x < kFrameW; ++x) t->SetArgb(x, y, 0xFF203040u + uint32_t((x ^ y) & 0x1F));
  return t;
}

double Ms(BenchClock::time_point since) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - since).count();
}

// Args: scale in hundredths, the instruction set (bw::SimdIsa), 1 for the art with holes.
void BM_StepLayerScaled(benchmark::State& state) {
  const float scale = float(state.range(0)) / 100.0f;
  const auto isa = bw::SimdIsa(state.range(1));
  if (!bw::SimdIsaAvailable(isa)) {
    state.SkipWithError("instruction set not available here");
    return;
  }
  const bool holes = state.range(2) != 0;
  state.SetLabel(std::string(bw::SimdIsaName(isa)) + (holes ? ", holes" : ", opaque"));
  const bw::Sprite layer = bw::Sprite::FromTexture(StepLayerArt(holes));
  const bw::Affine m{scale, 0, 0, scale, (kFrameW - kLayerW * scale) / 2 + 0.37f, (kFrameH - kLayerH * scale) / 2 + 0.61f};
  bw::TexturePtr oursFrame = Frame(), pixmanFrame = Frame();
  bw::Compositor ours(oursFrame), pixman(pixmanFrame);
  ours.SetScaledDrawKernels(isa);
  pixman.SetScaledDrawKernels(std::nullopt);
  double oursMs = 0, pixmanMs = 0;
  int64_t draws = 0;
  for (auto _ : state) {
    auto start = BenchClock::now();
    ours.DrawSprite(layer, m);
    const double t = Ms(start);
    state.SetIterationTime(t / 1000.0);
    oursMs += t;
    start = BenchClock::now();
    pixman.DrawSprite(layer, m);
    pixmanMs += Ms(start);
    ++draws;
  }
  if (ours.GetStats().kernelSprites != draws) state.SkipWithError("the draw was left to pixman");
  for (int y = 0; y < kFrameH; ++y)
    if (std::memcmp(oursFrame->Row(y), pixmanFrame->Row(y), size_t(kFrameW) * 4) != 0) {
      state.SkipWithError("the kernels' pixels differ from pixman's");
      break;
    }
  state.counters["ours_ms"] = oursMs / double(draws);
  state.counters["pixman_ms"] = pixmanMs / double(draws);
  state.counters["speedup"] = pixmanMs / oursMs;
}

void StepLayerArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"scale", "isa", "holes"});
  for (int scale : {90, 110}) {
    for (bw::SimdIsa isa : {bw::SimdIsa::Avx2, bw::SimdIsa::Sse2, bw::SimdIsa::Scalar}) b->Args({scale, int(isa), 0});
    b->Args({scale, int(bw::SimdIsa::Avx2), 1});
  }
}

BENCHMARK(BM_StepLayerScaled)->Apply(StepLayerArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
