// Opening the artwork gallery with 100 looks in the game scene, drawn as in the window (the
// thumbnails decoded and scaled on the gallery's worker thread):
//   GalleryOpen/0   the first opening of a run: 100 entries made and filled, 100 photos asked
//                   for, and the frame that shows the screen ("open_ms" is the main thread's
//                   time; "all_photos_ms" the time until the worker has every photo on screen)
//   GalleryOpen/1   opening it again: the pooled entries refilled from the photos in memory
// Each look's thumbnail is a 512 x 512 PNG (a real look, tests/data/gallery).
// Run: build/gcc/bench/bench_gallery_open --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "game/gallery/ArtWork_Manager.h"
#include "game/gallery/GalleryThumbnails.h"
#include "platform/app/Modules.h"
#include "platform/scene/Json.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/storage/FileIO.h"
#include "platform/ui/RawImage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kLooks = 100;
constexpr float kStep = 1.0f / 60.0f;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// A data folder with a day-2 save of kLooks looks and their thumbnails.
fs::path MakeDataFolder() {
  fs::path dir = fs::temp_directory_path() / ("bw_bench_gallery_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path photo = BW_SOURCE_DIR "/tests/data/gallery/DAY 01_Thumbnail.png";
  bw::Json records = bw::Json::array();
  for (int i = 0; i < kLooks; ++i) {
    const std::string name = "DIY_" + std::to_string(i);
    records.push_back({{"DayNumgber", i}, {"GalleryIndex", i}, {"ImageVersion", 0}, {"IsDIY", i % 3 == 0},
                       {"HeartCount", 100 + i}, {"IsCleared", false}, {"name", name}, {"IsImageUpdated", false},
                       {"ThumbNail_Address", name}, {"MainHD_Image_Adress", ""}});
    fs::copy_file(photo, dir / (name + "_Thumbnail.png"));
  }
  bw::Json save = {{"PlayerName", "Mia"}, {"CurrentDay", 2}, {"IsArtGalleryUnlocked", true},
                   {"TotalHeartCount", 14950}, {"levelInfos", records}};
  (void)bw::WriteFileAtomic(dir / "TestingFile.txt", save.dump());
  return dir;
}

std::unique_ptr<bw::World> GameWorld(const fs::path& data) {
  bw::WorldOptions options;
  options.assetsDir = BW_SOURCE_DIR "/assets";
  options.fontsDir = BW_DEFAULT_FONTS;
  options.dataDir = data;
  options.headless = false;
  auto world = std::make_unique<bw::World>(options);
  bw::AppOptions app;
  app.headless = true;
  bw::SetUpWorld(*world, app);
  if (auto s = bw::SceneLoader::LoadScene(*world, "scenes/game.json"); !s) {
    std::fprintf(stderr, "the game scene did not load: %s\n", s.message().c_str());
    return nullptr;
  }
  for (int i = 0; i < 60; ++i) world->Step(kStep);  // the hub's start-up
  return world;
}

bool AllPhotosShown(game::ArtWork_Manager& gallery) {
  if (gallery.allsprites.size() != kLooks) return false;
  for (auto& entry : gallery.allsprites)
    if (!entry || !entry->ImageHolder || !entry->ImageHolder->texture) return false;
  return true;
}

void GalleryOpen(benchmark::State& state) {
  const bool reopen = state.range(0) == 1;
  const fs::path data = MakeDataFolder();
  double allPhotos = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = GameWorld(data);
    game::ArtWork_Manager* gallery = world ? game::ArtWork_Manager::Instance : nullptr;
    if (!gallery) {
      state.SkipWithError("no gallery in the game scene");
      break;
    }
    if (reopen) {
      gallery->Activate_ArtWorkMenu();
      while (!AllPhotosShown(*gallery)) world->Step(kStep);
      gallery->BackButtonPressed();
      world->Step(kStep);
    }
    state.ResumeTiming();

    auto start = Clock::now();
    gallery->Activate_ArtWorkMenu();
    world->Step(kStep);

    state.PauseTiming();
    while (!AllPhotosShown(*gallery)) world->Step(kStep);
    allPhotos += Ms(start);
    ++runs;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["all_photos_ms"] = runs ? allPhotos / runs : 0;
  fs::remove_all(data);
}

}  // namespace

BENCHMARK(GalleryOpen)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
