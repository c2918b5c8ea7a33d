#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/app/FrontEnd.h"
#include "platform/app/Modules.h"
#include "platform/app/Script.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/FileIO.h"

#ifndef BW_DEFAULT_ASSETS
#define BW_DEFAULT_ASSETS "assets"
#endif
#ifndef BW_DEFAULT_FONTS
#define BW_DEFAULT_FONTS ""
#endif

namespace bw {
namespace {

namespace fs = std::filesystem;

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// --assets, else $BLUSHWORK_ASSETS, else assets/ beside the executable or one level up, else the
// source tree the program was built from.
fs::path ResolveAssets(const std::string& explicitDir) {
  if (!explicitDir.empty()) return fs::absolute(explicitDir);
  if (const char* env = std::getenv("BLUSHWORK_ASSETS"); env && *env) return fs::absolute(env);
  fs::path exeDir = ExecutableDir();
  for (const fs::path& candidate : {exeDir / "assets", exeDir.parent_path() / "share/blushwork/assets"})
    if (!exeDir.empty() && fs::exists(candidate / "scenes/build.json")) return candidate;
  return BW_DEFAULT_ASSETS;
}

fs::path ResolveFonts(const fs::path& assets) {
  if (fs::exists(assets / "fonts/DejaVuSans.ttf")) return assets / "fonts";
  fs::path exeDir = ExecutableDir();
  if (!exeDir.empty() && fs::exists(exeDir / "assets-extra/fonts/DejaVuSans.ttf")) return exeDir / "assets-extra/fonts";
  return BW_DEFAULT_FONTS;
}

// An --assets folder that is not there is a mistake on the command line, not in the content.
Status CheckAssets(const std::string& explicitDir) {
  std::string given = explicitDir;
  const char* from = "--assets";
  if (given.empty())
    if (const char* env = std::getenv("BLUSHWORK_ASSETS"); env && *env) {
      given = env;
      from = "$BLUSHWORK_ASSETS";
    }
  if (given.empty()) return Ok();
  std::error_code ec;
  auto status = fs::status(given, ec);
  if (!fs::exists(status)) return MakeError(std::string(from) + " " + given + ": no such folder");
  if (!fs::is_directory(status)) return MakeError(std::string(from) + " " + given + ": not a folder");
  return Ok();
}

// The screenshot is written after the whole run; a path that cannot take it is refused up front.
Status CheckScreenshotPath(const std::string& path) {
  if (path.empty()) return Ok();
  fs::path file(path);
  if (file.filename().empty()) return MakeError("--screenshot " + path + ": not a file name");
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return MakeError("--screenshot " + path + ": no folder " + folder.string());
  if (fs::is_directory(file, ec)) return MakeError("--screenshot " + path + ": a folder is in the way");
  if (::access(folder.c_str(), W_OK) != 0)
    return MakeError("--screenshot " + path + ": folder " + folder.string() + " cannot be written");
  return Ok();
}

}  // namespace

int RunApp(const std::vector<std::string>& args, const GameSetup& gameSetup) {
  auto parsed = ParseCommandLine(args);
  if (!parsed) {
    std::fprintf(stderr, "blushwork: %s\n%s\n", parsed.message().c_str(), UsageLine());
    return kExitBadArguments;
  }
  AppOptions options = parsed.value();
  for (const Status& check : {CheckAssets(options.assetsDir), CheckScreenshotPath(options.screenshot)})
    if (!check) {
      std::fprintf(stderr, "blushwork: %s\n%s\n", check.message().c_str(), UsageLine());
      return kExitBadArguments;
    }

  std::unique_ptr<ScriptRunner> script;
  if (!options.script.empty()) {
    auto loaded = ScriptRunner::Load(options.script);
    if (!loaded) {
      std::fprintf(stderr, "blushwork: %s\n%s\n", loaded.message().c_str(), UsageLine());
      return kExitBadArguments;
    }
    script = std::move(loaded.value());
  }

  auto dataDir = OpenDataFolder(options.dataDir);
  if (!dataDir) {
    std::fprintf(stderr, "blushwork: %s\n", dataDir.message().c_str());
    return kExitBadArguments;
  }
  // Held until the world below is gone: no second copy writes this folder meanwhile.
  auto lock = DataFolderLock::Acquire(dataDir.value());
  if (!lock) {
    std::fprintf(stderr, "blushwork: %s\n", lock.message().c_str());
    return kExitBadArguments;
  }
  // With the folder ours, a temporary file in it can only be left by a write that was cut short.
  RemoveStaleTemporaries(dataDir.value());

  WorldOptions wo;
  wo.assetsDir = ResolveAssets(options.assetsDir);
  wo.fontsDir = ResolveFonts(wo.assetsDir);
  wo.dataDir = dataDir.value();
  wo.seed = SeedFor(options, uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
  // A window run's draws can still be replayed: the log names the seed to pass back.
  if (!options.headless && !options.seed) Log::Info("random seed ", wo.seed, " (replay with --seed ", wo.seed, ")");
  wo.headless = options.headless;
  if (!options.configUrl.empty()) wo.settings["config-url"] = options.configUrl;
  if (!options.imageHost.empty()) wo.settings["image-host"] = options.imageHost;
  if (!options.level.empty()) wo.settings["level"] = options.level;
  // The script's own screenshots go beside the run's.
  if (!options.screenshot.empty())
    wo.settings["screenshot-dir"] = fs::absolute(options.screenshot).parent_path().string();

  std::unique_ptr<FrontEnd> frontEnd;
  if (!options.headless) {
    frontEnd = AppHooks::MakeWindow(options);
    if (!frontEnd) {
      std::fprintf(stderr, "blushwork: no window could be opened; run with --headless\n");
      return kExitBadArguments;
    }
  } else {
    frontEnd = std::make_unique<HeadlessFrontEnd>(options.dt);
  }

  World world(wo);
  SetUpWorld(world, options, gameSetup);
  ScriptRunner* runner = nullptr;
  if (script) {
    runner = script.get();
    world.AddSystem<ScriptRunner>(std::move(*script));
    runner = world.GetSystem<ScriptRunner>();
  }
  if (auto s = world.scenes().LoadBuildList(); !s) {
    std::fprintf(stderr, "blushwork: %s\n", s.message().c_str());
    return kExitContentError;
  }
  if (auto s = world.scenes().LoadNow(0); !s) {
    std::fprintf(stderr, "blushwork: %s\n", s.message().c_str());
    return kExitContentError;
  }
  if (auto s = frontEnd->Open(world); !s) {
    std::fprintf(stderr, "blushwork: %s\n", s.message().c_str());
    return kExitBadArguments;
  }

  // A script with no frame count runs until it ends; this bounds a script that never does.
  constexpr long kScriptFrameLimit = 200000;
  // A headless run with neither a frame count nor a script plays five seconds of game.
  constexpr long kHeadlessDefaultFrames = 300;
  if (options.headless && !options.frames && !runner) options.frames = kHeadlessDefaultFrames;
  long frame = 0;
  int exitCode = kExitOk;
  // The screenshot is of the last frame: composed at that frame's end, whether or not the run
  // composes the others (the loop below stops on the same conditions).
  RenderSystem* render = RenderSystem::Of(world);
  if (render && !options.screenshot.empty())
    render->SetFrameWanted([&] {
      const long done = frame + 1;
      if (options.frames ? done >= *options.frames : runner && (runner->finished() || done >= kScriptFrameLimit))
        return true;
      return (runner && runner->failed()) || world.quitRequested();
    });
  while (true) {
    if (options.frames && frame >= *options.frames) break;
    if (!options.frames && runner && runner->finished()) break;
    if (!options.frames && runner && frame >= kScriptFrameLimit) {
      std::fprintf(stderr, "blushwork: the script did not finish within %ld frames\n", kScriptFrameLimit);
      exitCode = kExitScriptFailed;
      break;
    }
    if (!frontEnd->PumpEvents(world)) break;
    world.Step(frontEnd->NextFrameSeconds());
    frontEnd->Present(world);
    ++frame;
    if (world.fatalError()) {
      std::fprintf(stderr, "blushwork: %s\n", world.fatalError()->message.c_str());
      return kExitContentError;
    }
    if (runner && runner->failed()) {
      std::fprintf(stderr, "blushwork: %s\n", runner->failure().c_str());
      exitCode = kExitScriptFailed;
      break;
    }
    if (world.quitRequested()) break;
  }
  if (exitCode == kExitOk && runner && options.frames && !runner->finished()) {
    std::fprintf(stderr, "blushwork: the script had not finished after %ld frames\n", *options.frames);
    exitCode = kExitScriptFailed;
  }
  if (!options.screenshot.empty()) {
    if (auto s = RenderSystem::WriteScreenshot(world, options.screenshot); !s) {
      std::fprintf(stderr, "blushwork: screenshot not written: %s\n", s.message().c_str());
      if (exitCode == kExitOk) exitCode = kExitContentError;
    }
  }
  // The objects go first (what they write on the way out counts too), then the systems speak.
  world.Shutdown();
  for (const auto& system : world.systems())
    if (std::string note = system->ExitNote(world); !note.empty()) std::fprintf(stderr, "blushwork: %s\n", note.c_str());
  return exitCode;
}

}  // namespace bw
