// The game scene (assets/scenes/game.json) at 720 x 1280 with the first level running, composed
// every frame as in the window (art at a new raster step made on the worker thread):
//   GameFrame/0   painting the full face: the tool held and moving, a stroke in progress
//   GameFrame/1   painting zoomed onto the left eye (the framing a painting task holds)
//   GameFrame/2   the framing changing between the full face and the left eye every 0.8 s, so
//                 most frames are blends (the mean and the slowest frame count)
//   GameFrame/3   an unchanged frame: the full face with game time held (the level's idle
//                 animations stop), so nothing on screen changes
// The second argument is the threads a frame is composed on: 1, or 0 for what the window uses (the
// cores the process may run on, at most 4: two under the taskset below).
// Each run also times copying one frame (memcpy of 720 x 1280 pixels, "memcpy_ms", the floor a
// frame cannot beat), and reports every figure as a ratio to it: "ratio" (median frame),
// "mean_ratio" and "max_ratio". That copy is warm (both buffers in the cache); "memcpy_cold_ms"
// copies through memory, and "mean_ratio_cold" / "max_ratio_cold" are the framing's figures to it.
// "damage_share" is the part of the frame the last frame redrew; "layer_snapped" / "layer_filtered"
// count the last frame's draws into step layers (see platform/render/StepLayer.h).
// Run (two cores; five repetitions, their median):
//   taskset -c 2,3 build/gcc/bench/bench_game_frame --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
// Timed frames go through TimedFrame alone, so a profiler can count them apart from the loading:
// with BW_BENCH_FRAMES=n each run times exactly n frames (the same frames in any build), e.g.
//   BW_BENCH_FRAMES=200 valgrind --tool=callgrind --toggle-collect='*TimedFrame*'
//     build/gcc/bench/bench_game_frame --benchmark_filter='mode:0/threads:1'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <memory>
#include <numeric>
#include <vector>

#include "game/camera/CameraStates_Manager.h"
#include "game/screens/UI_mainMenu.h"
#include "SceneWorld.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
using game::CameraStates_Manager;
using CamStates = game::CamStates;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// The median time of copying one 720 x 1280 frame, in this run. Warm: the same two buffers every
// time, so after the first copy both sit in the processor's cache (the lowest floor there is).
// Cold: a ring of buffers larger than the cache, as a frame that was just composed and is then
// copied out meets memory.
double FrameCopyMs(bool cold) {
  const size_t bytes = size_t(bw::RenderSystem::kDesignWidth) * bw::RenderSystem::kDesignHeight * 4;
  const int ring = cold ? 12 : 1;  // 12 pairs: about 88 MB
  std::vector<std::vector<uint8_t>> from(ring, std::vector<uint8_t>(bytes, 0x5a)), to(ring, std::vector<uint8_t>(bytes));
  std::vector<double> ms;
  for (int i = 0; i < 60; ++i) {
    std::vector<uint8_t>& a = from[i % ring];
    std::vector<uint8_t>& b = to[i % ring];
    a[size_t(i) * 4096 % bytes] = uint8_t(i);
    auto start = Clock::now();
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
    ms.push_back(Ms(start));
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

// A returning player's data folder (prompts and consent answered, name saved), so the game scene
// goes straight to the main menu.
std::filesystem::path ReturningPlayerFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bw-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  std::ofstream(std::filesystem::path(pattern) / "prefs.json")
      << R"({"UserAgePref": 1, "PolicyAgreed": 1, "PrivacyPolicy": 1, "ConsentLibrary_Personalised": 1,)"
      << R"( "ConsentLibrary_Status": 3, "IsFirstLaunch_pref": "FALSE", "IsPlayerNameSaved_pref": 1})";
  return pattern;
}

struct Game {
  std::filesystem::path data;
  std::unique_ptr<bw::World> world;
  ~Game() {
    world.reset();
    std::error_code ignored;
    if (!data.empty()) std::filesystem::remove_all(data, ignored);
  }
};

// The game scene with the first level started from the main menu's Start, as a player does.
void LoadGame(Game& game) {
  game.data = ReturningPlayerFolder();
  game.world = LoadSceneWorld("scenes/game.json", /*headless=*/false, game.data);
  bw::World* world = game.world.get();
  if (!world) return;
  // As the window does: every frame composed, off-step scales settled after a few frames.
  bw::RenderSystem::Of(*world)->SetComposing(bw::Composing::EveryFrame);
  world->Service<bw::SpriteLibrary>().SetSettleAtOnce(false);
  for (int i = 0; i < 240; ++i) world->Step(kStep);  // the main menu is up
  if (auto* menu = world->FindObjectOfType<game::UI_mainMenu>()) menu->StartButton_Pressed();
  for (int i = 0; i < 200; ++i) world->Step(kStep);  // the level has started its first task
}

// Frames the left eye the way a painting task does: the state, then the zoom onto its zone.
void FrameLeftEye(bw::World& world) {
  CameraStates_Manager* cams = CameraStates_Manager::Instance;
  bw::GameObject* lid = world.Find("Character/EyeShade_L/Zone_Lid_Left");
  if (!cams || !lid) return;
  cams->UpdateCamState_Routine(CamStates::LeftEye, nullptr);
  cams->UpdateO_Size(CamStates::LeftEye, lid->GetComponent<bw::SpriteRenderer>());
}

// The tool picked up where the first task's tool lies and moved over the face, as a player's finger.
class Stroke {
 public:
  explicit Stroke(bw::World& world) : input_(bw::Input::Of(world)) {}
  void Begin() {
    if (input_) input_->PushTouch({bw::TouchAction::Down, input_->ScreenFromDesign({512, 864})});
    at_ = {512, 864};
  }
  // Towards the middle of the screen first, then round a small circle there.
  void Move(int frame) {
    if (!input_) return;
    if (frame < 20) {
      at_ = bw::Vec2{512, 864} + (bw::Vec2{360, 640} - bw::Vec2{512, 864}) * (float(frame + 1) / 20);
    } else {
      float a = float(frame - 20) * 0.08f;
      at_ = bw::Vec2{360 + 70 * std::cos(a), 640 + 50 * std::sin(a)};
    }
    input_->PushTouch({bw::TouchAction::Move, input_->ScreenFromDesign(at_)});
  }

 private:
  bw::Input* input_;
  bw::Vec2 at_;
};

// One timed frame (kept out of line for the profiler's sake).
__attribute__((noinline)) void TimedFrame(bw::World& world) { world.Step(kStep); }

void GameFrame(benchmark::State& state) {
  const double copyMs = FrameCopyMs(false);
  const double coldCopyMs = FrameCopyMs(true);
  Game game;
  LoadGame(game);
  bw::World* world = game.world.get();
  if (!world || !CameraStates_Manager::Instance) {
    state.SkipWithError("game scene not loaded");
    return;
  }
  bw::RenderSystem* render = bw::RenderSystem::Of(*world);
  render->SetComposeThreads(state.range(1) ? int(state.range(1)) : bw::BandPool::DefaultThreads());
  state.counters["threads"] = render->composeThreads();
  const int mode = int(state.range(0));
  if (mode == 1) FrameLeftEye(*world);
  Stroke stroke(*world);
  const bool painting = mode == 0 || mode == 1;
  if (painting) stroke.Begin();
  if (mode == 3) world->clock().timeScale = 0;
  int frame = 0;
  double slowest = 0;  // the first change of framing rasterises the art at its new scale
  for (int i = 0; i < 120; ++i) {
    if (painting) stroke.Move(frame++);
    auto start = Clock::now();
    world->Step(kStep);  // blends over, art settled at its scale
    slowest = std::max(slowest, Ms(start));
  }
  state.counters["first_change_slowest_ms"] = slowest;
  std::vector<double> ms;
  int framing = 0;
  bool zoomed = false;
  for (auto _ : state) {
    if (mode == 2 && framing++ % 48 == 0) {
      zoomed = !zoomed;
      if (zoomed)
        FrameLeftEye(*world);
      else
        CameraStates_Manager::Instance->UpdateCamState_Routine(CamStates::FullFace, nullptr);
    }
    if (painting) stroke.Move(frame++);
    auto start = Clock::now();
    TimedFrame(*world);
    ms.push_back(Ms(start));
  }
  const double mean = ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
  const double max = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  const double median = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["memcpy_ms"] = copyMs;
  state.counters["median_ms"] = median;
  state.counters["mean_ms"] = mean;
  state.counters["max_ms"] = max;
  state.counters["ratio"] = median / copyMs;
  state.counters["mean_ratio"] = mean / copyMs;
  state.counters["max_ratio"] = max / copyMs;
  state.counters["memcpy_cold_ms"] = coldCopyMs;
  state.counters["mean_ratio_cold"] = mean / coldCopyMs;
  state.counters["max_ratio_cold"] = max / coldCopyMs;
  int64_t damaged = 0;
  for (const bw::PixelRect& r : render->lastDamage()) damaged += r.Area();
  state.counters["damage_share"] = double(damaged) / (double(render->frame()->Width()) * render->frame()->Height());
  // A stroke that paints nothing (the level did not reach a painting task) times an idle screen.
  if (painting && damaged == 0) state.SkipWithError("the stroke painted nothing: the first task is not a painting task");
  state.counters["snapped"] = render->lastStats().snappedSprites;
  state.counters["filtered"] = render->lastStats().filteredSprites;
  // Art drawn into a camera's step layer (a zoom between raster steps): plain copies, then the frame
  // scales the layer once (counted in "filtered").
  state.counters["layer_snapped"] = render->lastStepStats().snappedSprites;
  state.counters["layer_filtered"] = render->lastStepStats().filteredSprites;
}
BENCHMARK(GameFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->ArgNames({"mode", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) {
      const char* frames = std::getenv("BW_BENCH_FRAMES");
      if (frames && std::atoi(frames) > 0)
        b->Iterations(std::atoi(frames));
      else
        b->MinTime(2.0);
    });

}  // namespace
