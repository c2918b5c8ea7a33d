// The showcase scene (assets/scenes/showcase.json) at 720 x 1280, on one core:
//   ShowcaseFrame       one whole frame (input, interface events and layout, updates, drawing);
//                       the "median_ms" counter is the median of every frame timed
//   ShowcaseDraw        the drawing alone (the render system's end of frame)
//   ShowcaseColdLoad    a new world, the scene loaded and its first frame drawn, SVG art
//                       rasterised from scratch (each world has its own art cache)
// Run:
//   taskset -c 2 build/gcc/bench/bench_showcase_frame --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true   (one line)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "SceneWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

std::unique_ptr<bw::World> LoadShowcase() { return LoadSceneWorld("scenes/showcase.json"); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void ShowcaseFrame(benchmark::State& state) {
  auto world = LoadShowcase();
  if (!world) {
    state.SkipWithError("showcase not loaded");
    return;
  }
  for (int i = 0; i < 10; ++i) world->Step(kStep);  // art rasterised, text laid out
  const int rasterisedBefore = world->Service<bw::SpriteLibrary>().RasteriseCount();
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    world->Step(kStep);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_ms"] = Median(ms);
  // A steady view never rasterises art again; anything but 0 here is a bug.
  state.counters["svg_rasterised"] = world->Service<bw::SpriteLibrary>().RasteriseCount() - rasterisedBefore;
}
BENCHMARK(ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void ShowcaseDraw(benchmark::State& state) {
  auto world = LoadShowcase();
  if (!world) {
    state.SkipWithError("showcase not loaded");
    return;
  }
  for (int i = 0; i < 10; ++i) world->Step(kStep);
  bw::RenderSystem* rs = bw::RenderSystem::Of(*world);
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    rs->EndFrame(*world);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_ms"] = Median(ms);
}
BENCHMARK(ShowcaseDraw)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void ShowcaseColdLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto world = LoadShowcase();
    if (!world) {
      state.SkipWithError("showcase not loaded");
      return;
    }
    world->Step(kStep);
    benchmark::DoNotOptimize(bw::RenderSystem::Of(*world)->frame()->Row(0));
    state.PauseTiming();
    world.reset();  // tearing down is not part of loading
    state.ResumeTiming();
  }
}
BENCHMARK(ShowcaseColdLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
