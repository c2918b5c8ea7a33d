#pragma once
// A world with the game's assets and one scene loaded, as the front-end would set it up, for the
// frame benchmarks. headless = false draws and rasterises as in the window (art at a new raster
// step is made on the worker thread). Null, with the reason printed, when the scene does not load.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/app/Modules.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

// dataDir: the player's data folder (empty: none, nothing is kept).
inline std::unique_ptr<bw::World> LoadSceneWorld(const char* scene, bool headless = true,
                                                 const std::filesystem::path& dataDir = {}) {
  bw::WorldOptions options;
  options.assetsDir = BW_SOURCE_DIR "/assets";
  options.fontsDir = BW_DEFAULT_FONTS;
  options.headless = headless;
  options.dataDir = dataDir;
  auto world = std::make_unique<bw::World>(options);
  bw::AppOptions app;
  app.headless = true;
  bw::SetUpWorld(*world, app);
  if (auto s = bw::SceneLoader::LoadScene(*world, scene); !s) {
    std::fprintf(stderr, "%s not loaded: %s\n", scene, s.message().c_str());
    return nullptr;
  }
  return world;
}
