// The game scene (assets/scenes/game.json) at 720 x 1280 with the first level running, on one core:
//   GameFrame/0   the full face, steady
//   GameFrame/1   zoomed onto the left eye, steady (the framing a painting task holds)
//   GameFrame/2   the camera moving: the framing changes between the full face and the left eye
//                 every 0.8 s, so most frames are blends
// Each reports the median and the mean of every frame timed ("median_ms", "mean_ms"), and how the
// last frame drew its sprites ("snapped" whole-pixel copies, "filtered" resampled ones).
// Run:
//   taskset -c 2 build/gcc/bench/bench_game_frame --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "game/camera/CameraStates_Manager.h"
#include "SceneWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
using game::CameraStates_Manager;
using CamStates = game::CamStates;

std::unique_ptr<bw::World> LoadGame() {
  // As in the window: art needed at a new size is rasterised in the background.
  auto world = LoadSceneWorld("scenes/game.json", /*headless=*/false);
  if (!world) return nullptr;
  for (int i = 0; i < 180; ++i) world->Step(kStep);  // the level has started its first task
  return world;
}

// Frames the left eye the way a painting task does: the state, then the zoom onto its zone.
void FrameLeftEye(bw::World& world) {
  CameraStates_Manager* cams = CameraStates_Manager::Instance;
  bw::GameObject* lid = world.Find("Character/EyeShade_L/Zone_Lid_Left");
  if (!cams || !lid) return;
  cams->UpdateCamState_Routine(CamStates::LeftEye, nullptr);
  cams->UpdateO_Size(CamStates::LeftEye, lid->GetComponent<bw::SpriteRenderer>());
}

void GameFrame(benchmark::State& state) {
  auto world = LoadGame();
  if (!world || !CameraStates_Manager::Instance) {
    state.SkipWithError("game scene not loaded");
    return;
  }
  const int mode = int(state.range(0));
  if (mode == 1) FrameLeftEye(*world);
  double slowest = 0;  // the first change of framing rasterises the art at its new scale
  for (int i = 0; i < 120; ++i) {
    auto start = std::chrono::steady_clock::now();
    world->Step(kStep);  // blends over, art settled at its scale
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["first_change_slowest_ms"] = slowest;
  std::vector<double> ms;
  int frame = 0;
  bool zoomed = false;
  for (auto _ : state) {
    if (mode == 2 && frame++ % 48 == 0) {
      zoomed = !zoomed;
      if (zoomed)
        FrameLeftEye(*world);
      else
        CameraStates_Manager::Instance->UpdateCamState_Routine(CamStates::FullFace, nullptr);
    }
    auto start = std::chrono::steady_clock::now();
    world->Step(kStep);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const double mean = ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["mean_ms"] = mean;
  // What the last frame drew: whole-pixel copies against filtered (resampled) sprites.
  if (bw::RenderSystem* rs = bw::RenderSystem::Of(*world)) {
    state.counters["snapped"] = rs->lastStats().snappedSprites;
    state.counters["filtered"] = rs->lastStats().filteredSprites;
  }
}
BENCHMARK(GameFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
