// Loading a picked DIY style in the game scene (assets/scenes/game.json), composed as in the window
// (art at a new raster step made on the worker thread): the style template copied under the DIY
// root, its zones shown, the first zone made the painting surface with its look, and the first frame
// that draws them. Argument: the style, 0..5 the eye styles, 6..11 the lipstick styles.
//   cold_load_ms   the first load of the style in the run (nothing of it rasterised or cached yet)
//   load_ms        the median of later loads (main thread: copy, surface, first frame)
//   first_frame_ms the frame right after the copy, within load_ms
//   paint_frame_ms the median steady frame while the zone's mask changes every frame
//   first_to_paint the first frame over the steady painting frame
// Run (two cores; five repetitions, their median):
//   taskset -c 2,3 build/gcc/bench/bench_diy_style_load --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "SceneWorld.h"
#include "game/diy/DIY_CharItems.h"
#include "game/diy/DIY_ZoneMenu.h"
#include "game/painting/MaskManager.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

const char* const kStyles[] = {"eye_styles/Sunset_Halo", "eye_styles/Smoky_Wing", "eye_styles/Glitter_Pop",
                               "eye_styles/Cut_Crease",  "eye_styles/Ombre_Dream", "eye_styles/Spotlight",
                               "lip_styles/Classic_Pout", "lip_styles/Ombre_Kiss", "lip_styles/Glitter_Gloss",
                               "lip_styles/Two_Tone",    "lip_styles/Candy_Pop",  "lip_styles/Velvet_Dream"};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

struct Loaded {
  bw::GameObject* style = nullptr;
  bw::SpriteRenderer* surface = nullptr;
  double firstFrameMs = 0;
};

// The picked style as the collection loads it and the painting task starts on its first zone.
Loaded Load(bw::World& world, bw::GameObject* root, const std::string& path) {
  Loaded l;
  auto copy = world.InstantiateTemplate("templates/diy/" + path + ".json", root);
  if (!copy) return l;
  l.style = copy.value();
  for (game::DIY_CharItem_EyeMakeUp* item : l.style->GetComponentsInChildren<game::DIY_CharItem_EyeMakeUp>(true)) {
    item->gameObject()->SetActive(true);
    if (!l.surface && item->spriteRenderer) {
      l.surface = item->spriteRenderer.get();
      if (game::MaskManager* masks = game::MaskManager::Instance) {
        masks->SetScratchAbleTexture(l.surface, item->scratchMode, item->extraScratchMode);
        masks->UpdateprogressTo_Full(item->scratchMode);
      }
      game::diy::UseExtraLook(*l.surface, item->extraScratchMode);
    }
  }
  auto start = Clock::now();
  world.Step(kStep);
  l.firstFrameMs = Ms(start);
  return l;
}

void DIYStyleLoad(benchmark::State& state) {
  auto world = LoadSceneWorld("scenes/game.json", /*headless=*/false);
  if (!world) {
    state.SkipWithError("game scene not loaded");
    return;
  }
  bw::RenderSystem::Of(*world)->SetComposing(bw::Composing::EveryFrame);
  world->Service<bw::SpriteLibrary>().SetSettleAtOnce(false);
  for (int i = 0; i < 60; ++i) world->Step(kStep);
  bw::GameObject* root = world->CreateObject("DIY_Bench");
  root->SetLocalPosition({0, 0.6f, 0});
  const std::string path = kStyles[state.range(0)];

  auto start = Clock::now();
  Loaded cold = Load(*world, root, path);
  const double coldMs = Ms(start);
  if (!cold.style) {
    state.SkipWithError("style not loaded");
    return;
  }
  // Steady painting: the zone's mask changes every frame, as under a stroke.
  std::vector<double> paint;
  for (int i = 0; i < 60; ++i) {
    if (cold.surface)
      if (auto mask = cold.surface->material().GetTexture("_MaskTex")) mask->MarkDirty();
    auto s = Clock::now();
    world->Step(kStep);
    if (i >= 30) paint.push_back(Ms(s));
  }
  world->Destroy(cold.style);
  world->Step(kStep);

  std::vector<double> loads, firsts;
  for (auto _ : state) {
    auto s = Clock::now();
    Loaded l = Load(*world, root, path);
    loads.push_back(Ms(s));
    firsts.push_back(l.firstFrameMs);
    state.PauseTiming();
    if (l.style) world->Destroy(l.style);
    world->Step(kStep);
    state.ResumeTiming();
  }
  const double paintMs = Median(paint);
  state.counters["cold_load_ms"] = coldMs;
  state.counters["load_ms"] = Median(loads);
  state.counters["first_frame_ms"] = Median(firsts);
  state.counters["paint_frame_ms"] = paintMs;
  state.counters["first_to_paint"] = paintMs > 0 ? Median(firsts) / paintMs : 0;
}
BENCHMARK(DIYStyleLoad)->DenseRange(0, 11)->ArgName("style")->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
