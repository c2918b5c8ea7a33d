#pragma once
// ResourcesLoader: loads sprites that the scene names by resource path instead of keeping them,
// and releases the ones it handed out earlier so that only the latest stay in memory.
//
// Resource paths: "folder/name", without extension, looked up in the application's resource
// store, which is the art folder of the assets: "Hairs/hair_03" is assets/art/Hairs/hair_03.svg,
// or .png when there is no SVG. A path that names nothing (or tries to leave the art folder) loads
// no sprite: the renderer is left without one, the callback still runs.
//
// Loads do not block: each one is a routine on the loader that completes a frame later (after
// testDelayTime more seconds when testWithDelay is set) and shows the asset loading panel of the
// hub while it runs. On completion, in order: the renderer gets the sprite (keeping its authored
// pivot and scale), the callback runs, and if the requester is the same as the previous one every
// renderer listed for release except this one loses its sprite; the renderer is then listed.
// So a requester that loads twice in a row releases everything handed out since the last release;
// loads by alternating requesters accumulate.
//
// Loads into an interface image are simpler: panel shown, a 2 s wait when testWithDelay (whatever
// testDelayTime says), the load, then the image's sprite, the callback and the panel hidden. They
// are not compared with the last path and nothing is listed for release.
//
// A request for the path completed last is answered at once with that same sprite (no load, no
// panel), followed by the same bookkeeping: a second renderer of one sprite gets it too.
//
// Everything runs on the main thread. A renderer destroyed while its load is pending is skipped
// (the callback still runs, since it may belong to someone else that waits).
#include <functional>
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class UiImage;
}

namespace game {

class ResourcesLoader : public bw::Component {
  BW_COMPONENT(ResourcesLoader, bw::Component)
 public:
  using Callback = std::function<void()>;
  static inline ResourcesLoader* Instance = nullptr;
  // The folder of the assets that holds the resource store.
  static constexpr const char* kStoreFolder = "art/";

  float testDelayTime = 0;   // seconds of extra wait per load when testWithDelay
  bool testWithDelay = false;
  std::vector<bw::Ref<bw::SpriteRenderer>> spritesToUnload;  // handed out and not yet released
  std::string lastSpritePath;                               // path of the last completed load
  std::string LastcallingObjname;                           // requester of an earlier load
  bw::Vec3 sr_pos;                                          // not read
  BW_FIELDS(testDelayTime, testWithDelay, spritesToUnload, lastSpritePath, LastcallingObjname, sr_pos)

  // Loads the sprite at a resource path into the renderer for the named requester (see above).
  void GetResources(Callback callback, const std::string& path, bw::SpriteRenderer* renderer,
                    const std::string& name);

  // Loads the sprite at a resource path into an interface image (see above).
  void GetResources(Callback callback, const std::string& path, bw::UiImage* image);

  // Clears the sprite of every listed renderer, empties the list, frees unused art.
  void UnloadExtraSprites();
  // Frees art that nothing uses any more.
  void UnloadUnusedAssets();
  // Forgets the list without touching the renderers, then frees unused art.
  void ClearAssetsList();

  // The assets-relative file of a resource path ("art/x/y.svg" or ".png"); empty when the store
  // has nothing there or the path is not a plain relative name.
  std::string AssetPathFor(const std::string& resourcePath) const;
  // Loads now in progress.
  int pendingLoads() const { return pending_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bw::Routine LoadRoutine(Callback callback, std::string path, bw::Ref<bw::SpriteRenderer> renderer,
                          std::string name);
  bw::Routine ImageLoadRoutine(Callback callback, std::string path, bw::Ref<bw::UiImage> image);
  void Complete(const Callback& callback, const std::string& path, const bw::SpriteAsset& asset,
                bw::SpriteRenderer* renderer, const std::string& name);
  void ReleaseListedExcept(const bw::SpriteRenderer* keep);
  static void ClearRendererSprite(bw::SpriteRenderer& renderer);
  void ShowPanel(bool show);

  bw::SpriteAsset lastSprite_;  // what the last completed load gave its renderer
  int pending_ = 0;
};

}  // namespace game
