// The photo's cost on the main thread: the photo camera draws the game scene's character into its
// 512 x 512 picture, the pixels are read and handed to the worker that encodes the PNG and writes
// it atomically. The worker's share (encode + write) and the whole capture done on one thread are
// measured beside it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "SceneWorld.h"
#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/photo/PhotoCamera_Target.h"
#include "game/photo/PhotoThumbnail.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace {

struct PhotoScene {
  std::unique_ptr<bw::World> world = LoadSceneWorld("scenes/game.json");
  bw::Camera* camera = nullptr;
  std::shared_ptr<bw::Texture> picture;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_photo_capture";

  PhotoScene() {
    if (!world) return;
    world->Step(1.0f / 60);
    game::ReferenceManager* refs = game::ReferenceManager::Instance;
    // The hub hides the character until a level starts; the photo is of her finished face.
    if (refs && refs->_Character) refs->_Character->gameObject()->SetActive(true);
    world->Step(1.0f / 60);
    camera = refs ? refs->ScreenshotCam.get() : nullptr;
    if (camera) picture = game::PhotoCamera_Target::PictureOf(*camera);
    std::filesystem::create_directories(folder);
  }
  bool ok() const { return camera && picture; }
  bw::Image Draw() {
    bw::RenderSystem::Of(*world)->RenderCamera(*camera, picture);
    return game::photo::ReadPicture(*picture);
  }
  std::filesystem::path File() const { return folder / "DIY_0_Thumbnail.png"; }
};

void BM_PhotoCapture_MainThread(benchmark::State& state) {
  PhotoScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene has no photo camera");
  for (auto _ : state) {
    game::photo::ThumbnailJob job(scene.File(), scene.Draw());
    state.PauseTiming();
    if (!job.Wait()) state.SkipWithError("the thumbnail was not written");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhotoCapture_MainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhotoCapture_WorkerShare(benchmark::State& state) {
  PhotoScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene has no photo camera");
  const bw::Image picture = scene.Draw();
  for (auto _ : state)
    if (!game::photo::WriteThumbnail(scene.File(), picture)) state.SkipWithError("the thumbnail was not written");
}
BENCHMARK(BM_PhotoCapture_WorkerShare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhotoCapture_AllOnOneThread(benchmark::State& state) {
  PhotoScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene has no photo camera");
  for (auto _ : state)
    if (!game::photo::WriteThumbnail(scene.File(), scene.Draw())) state.SkipWithError("the thumbnail was not written");
}
BENCHMARK(BM_PhotoCapture_AllOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
