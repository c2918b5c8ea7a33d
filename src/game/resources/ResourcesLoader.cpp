/*
 * Finds the sprite files behind resource paths and puts them on renderers or interface images,
 * through routines that wait at least one frame. Renderer loads, whether fresh or answered from
 * memory, meet in Complete, which keeps the last path, the last requester and the release list in
 * step. Image loads bypass it and touch only the pending count and the panel. Targets are held as
 * bw::Ref across waits, so one destroyed meanwhile reads as null.
 */
#include "game/resources/ResourcesLoader.h"

#include <algorithm>

#include "game/resources/UI_AssetsLoading.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"

BW_REGISTER_COMPONENT(game::ResourcesLoader)

namespace game {

void ResourcesLoader::Awake() { Instance = this; }

// Only the loader still registered clears the pointer, so destroying an older one leaves a newer
// one reachable.
void ResourcesLoader::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string ResourcesLoader::AssetPathFor(const std::string& resourcePath) const {
  // Two dots are refused anywhere in the path, so a name such as "a..b" finds nothing either.
  if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos ||
      resourcePath.find('\\') != std::string::npos)
    return {};
  auto& library = world().Service<bw::SpriteLibrary>();
  for (const char* ext : {".svg", ".png"}) {
    std::string file = std::string(kStoreFolder) + resourcePath + ext;
    if (library.Exists(file)) return file;
  }
  return {};
}

void ResourcesLoader::GetResources(Callback callback, const std::string& path, bw::SpriteRenderer* renderer,
                                   const std::string& name) {
  // A path that found no file is remembered too: asking for it again clears the renderer without a
  // new lookup or warning.
  if (path == lastSpritePath && !lastSpritePath.empty()) {
    // Served from memory: the sprite is already loaded; giving nothing back would leave this
    // renderer empty and its requester waiting for ever.
    Complete(callback, path, lastSprite_, renderer, name);
    return;
  }
  // A hidden loader drops the request and the callback does not run. The check comes after the
  // memory test, so a repeat of the last path is still served.
  if (!gameObject()->activeInHierarchy()) {
    bw::Log::Warn("resource loader is hidden; \"", path, "\" for ", name, " is not loaded");
    return;
  }
  StartRoutine(LoadRoutine(std::move(callback), path, bw::Ref<bw::SpriteRenderer>(renderer), name));
}

bw::Routine ResourcesLoader::LoadRoutine(Callback callback, std::string path, bw::Ref<bw::SpriteRenderer> renderer,
                                         std::string name) {
  ++pending_;
  ShowPanel(true);
  if (testWithDelay) co_await bw::Seconds(testDelayTime);
  co_await bw::NextFrame();  // the store completes a load a frame after it is asked
  // Lowered before Complete, so a callback that reads pendingLoads() no longer counts its own
  // load.
  --pending_;
  bw::SpriteAsset asset;
  asset.path = AssetPathFor(path);
  if (asset.path.empty()) bw::Log::Warn("resource store has no sprite at \"", path, "\" (asked by ", name, ")");
  Complete(callback, path, asset, renderer.get(), name);
  ShowPanel(false);
}

void ResourcesLoader::GetResources(Callback callback, const std::string& path, bw::UiImage* image) {
  if (!gameObject()->activeInHierarchy()) {
    bw::Log::Warn("resource loader is hidden; \"", path, "\" for an image is not loaded");
    return;
  }
  StartRoutine(ImageLoadRoutine(std::move(callback), path, bw::Ref<bw::UiImage>(image)));
}

bw::Routine ResourcesLoader::ImageLoadRoutine(Callback callback, std::string path, bw::Ref<bw::UiImage> image) {
  ++pending_;
  ShowPanel(true);
  if (testWithDelay) co_await bw::Seconds(2);
  co_await bw::NextFrame();
  --pending_;
  std::string file = AssetPathFor(path);
  if (file.empty()) bw::Log::Warn("resource store has no sprite at \"", path, "\" (for an image)");
  if (bw::UiImage* target = image.get()) {
    // Only the path is replaced in a copy of the image's own asset; when no file was found the
    // path becomes empty.
    bw::SpriteAsset given = target->sprite;
    given.path = file;
    target->SetSpriteAsset(given);
  }
  if (callback) callback();
  ShowPanel(false);
}

void ResourcesLoader::Complete(const Callback& callback, const std::string& path, const bw::SpriteAsset& asset,
                               bw::SpriteRenderer* renderer, const std::string& name) {
  lastSpritePath = path;
  lastSprite_ = asset;
  // Taken before the callback, which may destroy the renderer; after it only this reference is
  // asked, not the raw pointer.
  bw::Ref<bw::SpriteRenderer> target(renderer);
  if (renderer) {
    if (asset.empty()) {
      ClearRendererSprite(*renderer);
    } else {
      // The renderer keeps the pivot and scale it was authored with.
      bw::SpriteAsset given = renderer->sprite;
      given.path = asset.path;
      renderer->SetSpriteAsset(given);
    }
  }
  if (callback) callback();
  // Requests A, A, B, B into r1 to r4: the second A clears r1, the first B is listed beside r2,
  // the second B clears r2 and r3 and leaves r4 listed.
  if (name == LastcallingObjname) {
    // The renderer that has just been served keeps its sprite: releasing it would undo the load
    // the requester asked for.
    ReleaseListedExcept(target.get());
  } else {
    LastcallingObjname = name;
  }
  if (bw::SpriteRenderer* r = target.get()) {
    bool listed = std::any_of(spritesToUnload.begin(), spritesToUnload.end(), [&](const auto& e) { return e.get() == r; });
    if (!listed) spritesToUnload.emplace_back(r);
  }
}

void ResourcesLoader::ReleaseListedExcept(const bw::SpriteRenderer* keep) {
  // The list is emptied before any renderer is touched, and destroyed entries fall out on the way.
  auto listed = std::move(spritesToUnload);
  spritesToUnload.clear();
  bool kept = false;
  for (auto& r : listed) {
    if (!r) continue;
    if (r.get() == keep) {
      kept = true;
      continue;
    }
    ClearRendererSprite(*r);
  }
  // Listed again only if it was listed before; otherwise Complete adds it.
  if (kept) spritesToUnload.emplace_back(const_cast<bw::SpriteRenderer*>(keep));
  // Comes after the clearing, so that the art just let go can count as unused.
  UnloadUnusedAssets();
}

void ResourcesLoader::UnloadExtraSprites() { ReleaseListedExcept(nullptr); }

void ResourcesLoader::UnloadUnusedAssets() { world().Service<bw::SpriteLibrary>().FreeUnused(); }

void ResourcesLoader::ClearAssetsList() {
  spritesToUnload.clear();
  UnloadUnusedAssets();
}

void ResourcesLoader::ClearRendererSprite(bw::SpriteRenderer& renderer) {
  // Copying keeps the remaining sprite settings, which Complete reads back from the renderer at
  // the next load.
  bw::SpriteAsset empty = renderer.sprite;
  empty.path.clear();
  renderer.SetSpriteAsset(empty);
}

void ResourcesLoader::ShowPanel(bool show) {
  AssetsLoadingHost* host = AssetsLoadingHost::Current;
  UI_AssetsLoading* panel = host ? host->AssetsLoadingPanel() : nullptr;
  if (!panel) return;
  if (show)
    panel->Activate();
  else
    panel->Deactivate();
}

}  // namespace game
