#pragma once
// World: one running game. Owns the active scene's objects and the persistent ones, the clock, the
// scheduler of timed calls and routines, the scene list and the frame systems, and runs a frame:
//   1. systems' BeginFrame (input, pointer events)
//   2. Start for newly enabled components, then Update for all, in tree order
//   3. due timed calls, then routines whose wait is over
//   4. LateUpdate; pending destructions; a pending scene load
//   5. systems' EndFrame (drawing)
// Game code reaches the running world through World::Current() (one world at a time).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <typeindex>
#include <utility>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonFwd.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace bw {

class Preferences;

struct WorldOptions {
  std::filesystem::path assetsDir = "assets";
  std::filesystem::path dataDir;   // persistent data folder; empty: none (tests that need none)
  std::filesystem::path fontsDir;  // TTF fonts; empty: assetsDir/fonts
  uint32_t seed = 1;
  bool headless = true;
  // Launch settings from the command line ("config-url", "image-host", "level", "screenshot-dir": the
  // folder of --screenshot); empty when not given.
  std::map<std::string, std::string> settings;
  std::string Setting(const std::string& key) const {
    auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
  }
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that is running (the most recently constructed one that is still alive).
  static World* Current();

  const WorldOptions& options() const { return options_; }
  std::filesystem::path AssetPath(const std::string& relative) const { return options_.assetsDir / relative; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }

  // Objects. A new object is active, a root of the active scene unless a parent is given.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Destruction takes effect at the end of the frame (or at once outside a frame).
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Keeps a root object (the root of `object`) alive across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  bool IsPersistent(const GameObject* object) const;

  // Copies: the subtree with its components; references inside the copy point at the copies,
  // references outside stay. The copy lands under `parent` (null: a root).
  Result<GameObject*> Instantiate(const GameObject& source, GameObject* parent = nullptr);
  // A template file (assets-relative path, e.g. "templates/level.json") copied under `parent`.
  Result<GameObject*> InstantiateTemplate(const std::string& path, GameObject* parent = nullptr);

  // Lookups over every loaded object (persistent first, then the active scene), in tree order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    const std::vector<void*>& all = ObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : static_cast<T*>(all.front());
  }
  // Every object of a kind, found by walking the tree once and kept until the tree changes
  // (an object or component added, removed, moved, reordered or (de)activated): the frame's
  // systems ask for their renderers, cameras and canvases every frame.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    const std::vector<void*>& all = ObjectsOfType<T>(includeInactive);
    std::vector<T*> out;
    out.reserve(all.size());
    for (void* p : all) out.push_back(static_cast<T*>(p));
    return out;
  }
  // Moves on with every change to the tree's shape, its active flags or its component lists.
  uint64_t treeVersion() const { return treeVersion_; }
  void NoteTreeChanged() { ++treeVersion_; }
  // An object by path from a root ("Canvas/Panel"), active or not; null when none.
  GameObject* Find(std::string_view path) const;
  // The first object with this name anywhere, in tree order.
  GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
  void ForEachRoot(const std::function<void(GameObject&)>& visit) const;
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }

  // Ends the run: every object is destroyed with its usual hooks (a save component writes what
  // is pending); systems and services stay until the world goes. Later calls find nothing to do.
  // The destructor calls it.
  void Shutdown();

  // Frame.
  void Step(float realDeltaSeconds);
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  std::mt19937& random() { return random_; }
  // Uniform in [min, max).
  float RandomRange(float min, float max);
  int RandomRange(int min, int maxExclusive);

  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  const std::vector<std::unique_ptr<FrameSystem>>& systems() const { return systems_; }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Preferences kept in this world's data folder; null when the world has no data folder.
  Preferences* preferences() const { return preferences_.get(); }

  // A content error met while running (a scene that fails to load): the application stops with it.
  void ReportFatal(const Error& error);
  const std::optional<Error>& fatalError() const { return fatal_; }
  // Asks the application to quit at the end of this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // One shared helper of a kind per world, made on first use with T(World&): caches such as the
  // sprite library. They outlive every object of the world.
  template <class T>
  T& Service() {
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it == services_.end()) it = services_.emplace(key, std::make_shared<T>(*this)).first;
    return *static_cast<T*>(it->second.get());
  }

  // Parsed content files by assets-relative path (read once per world).
  std::map<std::string, std::shared_ptr<const Json>>& contentCache() { return contentCache_; }

  // Lifecycle plumbing used by GameObject, Component and the scene loader.
  void RefreshSubtree(GameObject& object);
  void RefreshComponent(Component& component);
  class LifecycleHold {  // while held, new objects get no lifecycle calls (a file being built)
   public:
    explicit LifecycleHold(World& w) : world_(w) { ++world_.lifecycleHold_; }
    ~LifecycleHold() { --world_.lifecycleHold_; }

   private:
    World& world_;
  };
  void AdoptRoot(std::unique_ptr<GameObject> root, bool persistent);
  std::unique_ptr<GameObject> DetachFromTree(GameObject& object);
  void AttachToParent(std::unique_ptr<GameObject> object, GameObject* parent);
  // Destroys every non-persistent object now (scene unload).
  void UnloadSceneObjects();
  void FlushDestroys();

 private:
  struct HookScope {  // while game hooks run, destruction waits (a hook may destroy its own object)
    explicit HookScope(World& w) : world(w) { ++world.hookDepth_; }
    ~HookScope() { --world.hookDepth_; }
    World& world;
  };
  void RefreshComponentHooks(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CollectLive(std::vector<Component*>& out) const;

  static inline World* current_ = nullptr;
  World* previous_ = nullptr;

  // Declared first so it is destroyed last, after every object that may use a service.
  std::map<std::type_index, std::shared_ptr<void>> services_;
  WorldOptions options_;
  Clock clock_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::mt19937 random_;
  std::vector<std::unique_ptr<GameObject>> persistentRoots_;
  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<Ref<GameObject>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  std::vector<Component*> liveBuffer_;
  std::unique_ptr<Preferences> preferences_;
  std::optional<Error> fatal_;
  std::map<std::string, std::shared_ptr<const Json>> contentCache_;
  struct TypeIndexEntry {
    uint64_t version = 0;
    bool valid = false;
    std::vector<void*> items;  // T* of the entry's kind, in tree order
  };
  uint64_t treeVersion_ = 0;
  mutable std::map<std::pair<std::type_index, bool>, TypeIndexEntry> typeIndex_;
  template <class T>
  const std::vector<void*>& ObjectsOfType(bool includeInactive) const {
    TypeIndexEntry& entry = typeIndex_[{std::type_index(typeid(T)), includeInactive}];
    if (!entry.valid || entry.version != treeVersion_) {
      entry.items.clear();
      ForEachRoot([&](GameObject& root) {
        for (T* t : root.GetComponentsInChildren<T>(includeInactive)) entry.items.push_back(t);
      });
      entry.version = treeVersion_;
      entry.valid = true;
    }
    return entry.items;
  }
  int lifecycleHold_ = 0;
  int hookDepth_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

}  // namespace bw
