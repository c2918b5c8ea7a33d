// Loading a scene of 1,000 objects with three components each, from a parsed file to woken objects.
//   build/gcc/bench/bench_scene_load --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/Reflection.h"
#include "platform/scene/Json.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace {

// WriteScene names these classes in "type" and uses their field names as JSON keys, so a rename
// here needs the same change there.
class BenchSprite : public bw::Component {
  BW_COMPONENT(BenchSprite, bw::Component)
 public:
  std::string sprite;
  bw::Color color;
  int sortingOrder = 0;
  BW_FIELDS(sprite, color, sortingOrder)
};
class BenchMover : public bw::Component {
  BW_COMPONENT(BenchMover, bw::Component)
 public:
  float speed = 0;
  bw::Vec2 direction;
  bool loop = false;
  BW_FIELDS(speed, direction, loop)
};
class BenchLink : public bw::Component {
  BW_COMPONENT(BenchLink, bw::Component)
 public:
  // In the scene file every child of group 3, say, points at "G3" by name, so the load has
  // references to resolve. The group objects leave it unset.
  bw::Ref<bw::GameObject> target;
  std::vector<int> values;
  BW_FIELDS(target, values)
};
BW_REGISTER_COMPONENT(BenchSprite)
BW_REGISTER_COMPONENT(BenchMover)
BW_REGISTER_COMPONENT(BenchLink)

std::filesystem::path WriteScene() {
  auto dir = std::filesystem::temp_directory_path() / "blushwork-bench-scene";
  std::filesystem::create_directories(dir / "scenes");
  bw::Json groups = bw::Json::array();
  // Ten groups of one root and 99 children give 10 * 100 = 1,000 objects and 3,000 components. The
  // "objects" counter is a fixed 1000, so it has to change together with these bounds.
  for (int g = 0; g < 10; ++g) {
    bw::Json children = bw::Json::array();
    for (int i = 0; i < 99; ++i) {
      std::string name = "O" + std::to_string(i);
      children.push_back({{"name", name},
                          {"position", {i * 0.1, g * 0.2, 0}},
                          {"components",
                           {{{"type", "BenchSprite"}, {"sprite", "art/face/skin.svg"}, {"color", "#FFC0CB"}, {"sortingOrder", i}},
                            {{"type", "BenchMover"}, {"speed", 1.5}, {"direction", {1, 0}}, {"loop", true}},
                            {{"type", "BenchLink"}, {"target", {{"ref", "G" + std::to_string(g)}}}, {"values", {1, 2, 3}}}}}});
    }
    groups.push_back({{"name", "G" + std::to_string(g)},
                      {"components",
                       {{{"type", "BenchSprite"}, {"sprite", "x.svg"}},
                        {{"type", "BenchMover"}},
                        {{"type", "BenchLink"}}}},
                      {"children", children}});
  }
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a caller loads it.
  std::ofstream(dir / "scenes/big.json") << bw::Json{{"name", "Big"}, {"objects", groups}}.dump();
  return dir;
}

void BM_LoadScene1000Objects(benchmark::State& state) {
  auto dir = WriteScene();
  bw::WorldOptions o;
  o.assetsDir = dir;
  bw::World world(o);
  (void)bw::SceneLoader::ReadJsonFile(world, "scenes/big.json");  // parsing is cached; measure the build
  for (auto _ : state) {
    auto s = bw::SceneLoader::LoadScene(world, "scenes/big.json");
    if (!s) state.SkipWithError(s.message().c_str());
    // Unloading stays out of the timing but is needed in each iteration, or the next load would
    // add its objects to those already in the world.
    state.PauseTiming();
    world.UnloadSceneObjects();
    state.ResumeTiming();
  }
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

// The same with the file read and parsed every time (a first load).
void BM_LoadScene1000ObjectsFromDisk(benchmark::State& state) {
  auto dir = WriteScene();
  bw::WorldOptions o;
  o.assetsDir = dir;
  bw::World world(o);
  for (auto _ : state) {
    // Clearing inside the timed part drops the parsed scene left by the previous iteration, so
    // reading and parsing count towards the result.
    world.contentCache().clear();
    auto s = bw::SceneLoader::LoadScene(world, "scenes/big.json");
    if (!s) state.SkipWithError(s.message().c_str());
    state.PauseTiming();
    world.UnloadSceneObjects();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene1000ObjectsFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
