// The main thread's share of item images: a 2048 x 2048 download arriving from an image host on
// loopback, and a menu of 40 cached 256 x 256 previews opening. Decoding, the texture and the
// cache file are the downloader's worker's; what is timed here is every frame (World::Step) from
// the request until the last callback, in a windowed world.
//   build/gcc/bench/bench_image_downloads --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Counters: max_frame_ms (the longest frame), arrival_frame_ms (the frame that delivered the
// download), frames (frames until every callback ran).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "game/resources/ImageDownloader.h"
#include "game/resources/ImageWorker.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"
#include "platform/storage/FileIO.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Soft gradients with grain, so the PNG is about as big as a real item picture's (a 2048 x 2048
// one is some megabytes, under the host limit of 8 MiB).
std::string NoisyPng(int side, uint32_t seed) {
  bw::Image image(side, side);
  std::mt19937 random(seed);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint32_t r = (x * 255 / side) ^ (random() & 7), g = (y * 255 / side) ^ (random() & 7), b = (seed * 37) & 0xFF;
      image.Row(y)[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  auto png = bw::EncodePng(image).value();
  return std::string(png.begin(), png.end());
}

struct Folder {
  fs::path path;
  Folder() {
    path = fs::temp_directory_path() / ("bw-bench-images-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(path / "assets" / "config");
    fs::create_directories(path / "data");
    if (!bw::WriteFileAtomic(path / "assets" / "config" / "settings.json", std::string_view("{}")))
      std::abort();
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

struct Host {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  explicit Host(std::string body) {
    server.Get(R"(/items/.*)", [body](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "image/png");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Host() {
    server.stop();
    thread.join();
  }
};

std::unique_ptr<bw::World> WindowedWorld(const Folder& folder, const std::string& host) {
  bw::WorldOptions options;
  options.assetsDir = folder.path / "assets";
  options.dataDir = folder.path / "data";
  options.headless = false;
  options.settings["image-host"] = host;
  return std::make_unique<bw::World>(options);
}

// Steps frames until `remaining` reaches 0, timing each; returns the longest frame and the frame
// in which `arrivedAt` was reached.
struct Frames {
  double maxMs = 0, arrivalMs = 0;
  int count = 0;
};
Frames StepUntilDelivered(bw::World& world, const int& remaining) {
  Frames f;
  while (remaining > 0 && f.count < 100000) {
    auto start = Clock::now();
    world.Step(1.0f / 60);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ++f.count;
    if (ms > f.maxMs) f.maxMs = ms;
    if (remaining == 0) f.arrivalMs = ms;
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return f;
}

void BM_Download2048Arrives(benchmark::State& state) {
  Host host(NoisyPng(2048, 7));
  double maxMs = 0, arrivalMs = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Folder folder;
    auto world = WindowedWorld(folder, "http://127.0.0.1:" + std::to_string(host.port) + "/items");
    auto* downloader = world->CreateObject("ImageDownloader")->AddComponent<game::ImageDownloader>();
    world->Step(1.0f / 60);
    state.ResumeTiming();
    int remaining = 1;
    downloader->InitiateDownLoad_UsingQueue("Photos/look.png", [&](std::optional<bw::Sprite> s) {
      if (!s) state.SkipWithError("download failed");
      remaining = 0;
    });
    Frames f = StepUntilDelivered(*world, remaining);
    state.PauseTiming();
    downloader->worker()->WaitIdle();  // the cache file is written before the folder goes
    maxMs = std::max(maxMs, f.maxMs);
    arrivalMs = std::max(arrivalMs, f.arrivalMs);
    frames += f.count;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["max_frame_ms"] = maxMs;
  state.counters["arrival_frame_ms"] = arrivalMs;
  state.counters["frames"] = frames / state.iterations();
}
BENCHMARK(BM_Download2048Arrives)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MenuOf40CachedPreviewsOpens(benchmark::State& state) {
  double maxMs = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Folder folder;
    fs::create_directories(folder.path / "data" / game::ImageDownloader::kCacheFolder);
    for (int i = 0; i < 40; ++i) {
      const fs::path file = folder.path / "data" / game::ImageDownloader::kCacheFolder /
                            ("preview_" + std::to_string(i) + ".png");
      if (!bw::WriteFileAtomic(file, NoisyPng(256, i + 1))) state.SkipWithError("cache file not written");
    }
    // Nothing listens there: every preview must come from the cache.
    auto world = WindowedWorld(folder, "http://127.0.0.1:9/items");
    auto* downloader = world->CreateObject("ImageDownloader")->AddComponent<game::ImageDownloader>();
    world->Step(1.0f / 60);
    state.ResumeTiming();
    int remaining = 40;
    downloader->ClearAllQueues();  // what a sub-menu does as it is shown
    for (int i = 0; i < 40; ++i)
      downloader->InitiateDownLoad_UsingQueue("Previews/preview_" + std::to_string(i) + ".png",
                                              [&](std::optional<bw::Sprite> s) {
                                                if (!s) state.SkipWithError("preview missing");
                                                --remaining;
                                              });
    Frames f = StepUntilDelivered(*world, remaining);
    state.PauseTiming();
    maxMs = std::max(maxMs, f.maxMs);
    frames += f.count;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["max_frame_ms"] = maxMs;
  state.counters["frames"] = frames / state.iterations();
}
BENCHMARK(BM_MenuOf40CachedPreviewsOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// For comparison: what making the texture of a decoded 2048 x 2048 image would cost the main
// thread if it were made there (the downloader makes it on its worker).
void BM_TextureOfA2048ImageOnTheCallingThread(benchmark::State& state) {
  bw::Image image(2048, 2048);
  image.Fill(0xFF4DD0A8u);
  for (auto _ : state) {
    auto texture = bw::Texture::FromImage(image);
    benchmark::DoNotOptimize(texture);
  }
}
BENCHMARK(BM_TextureOfA2048ImageOnTheCallingThread)->Unit(benchmark::kMillisecond);

}  // namespace
