/*
 * Owns the object trees and drives their lives. Roots sit in two lists, scene and persistent, and
 * each object is owned by one of these or by its parent. Step runs a frame: start, update,
 * scheduled calls, late update, then queued destruction and any scene switch. The Refresh methods
 * bring components into line with the active state of their objects, and both they and the destroy
 * methods hold a HookScope so that Destroy calls made inside hooks are queued rather than run at
 * once.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Preferences.h"

namespace bw {

World::World(WorldOptions options)
    : options_(std::move(options)), scheduler_(clock_), scenes_(*this), random_(options_.seed) {
  // The newest world becomes the current one and remembers the one before it, which the destructor
  // puts back.
  previous_ = current_;
  current_ = this;
  if (options_.fontsDir.empty()) options_.fontsDir = options_.assetsDir / "fonts";
  if (!options_.dataDir.empty()) preferences_ = std::make_unique<Preferences>(options_.dataDir);
}

World::~World() {
  // Objects go while the systems still exist, so their hooks can use them; preferences are saved
  // last, so that values set in those hooks are written too.
  Shutdown();
  systems_.clear();
  if (preferences_) {
    if (auto s = preferences_->Save(); !s) Log::Error("preferences not saved: ", s.message());
  }
  if (current_ == this) current_ = previous_;
}

void World::Shutdown() {
  // Tear down with the usual hooks so components can let go of what they hold.
  inFrame_ = false;
  UnloadSceneObjects();
  while (!persistentRoots_.empty()) {
    DestroyNow(*persistentRoots_.back());
    FlushDestroys();
  }
  // Hooks of the persistent objects may have created new scene roots, so these are cleared once
  // more.
  UnloadSceneObjects();
}

World* World::Current() { return current_; }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  AttachToParent(std::move(object), parent);
  return raw;
}

void World::AttachToParent(std::unique_ptr<GameObject> object, GameObject* parent) {
  NoteTreeChanged();
  object->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(object));
  else
    sceneRoots_.push_back(std::move(object));
}

// Unlinks an object from its parent or root list and hands ownership to the caller, who destroys
// it by dropping the result. Null means that it was in none of the lists searched.
std::unique_ptr<GameObject> World::DetachFromTree(GameObject& object) {
  NoteTreeChanged();
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
  };
  std::unique_ptr<GameObject> owned;
  if (object.parent_)
    owned = take(object.parent_->children_);
  else {
    owned = take(sceneRoots_);
    if (!owned) owned = take(persistentRoots_);
  }
  object.parent_ = nullptr;
  return owned;
}

void World::AdoptRoot(std::unique_ptr<GameObject> root, bool persistent) {
  NoteTreeChanged();
  root->parent_ = nullptr;
  (persistent ? persistentRoots_ : sceneRoots_).push_back(std::move(root));
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Persistence belongs to whole trees: passing a child moves its root and everything below it.
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (IsPersistent(root)) return;
  auto owned = DetachFromTree(*root);
  if (owned) persistentRoots_.push_back(std::move(owned));
  NoteTreeChanged();
}

bool World::IsPersistent(const GameObject* object) const {
  const GameObject* root = object;
  while (root && root->parent_) root = root->parent_;
  return std::any_of(persistentRoots_.begin(), persistentRoots_.end(), [&](const auto& o) { return o.get() == root; });
}

void World::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Marks the object at once, so a repeated request is ignored and Find skips it, even though the
  // hooks and the removal may come later.
  object->destroyPending_ = true;
  if (inFrame_ || hookDepth_ > 0)
    pendingObjectDestroys_.emplace_back(object);
  else
    DestroyNow(*object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  if (inFrame_ || hookDepth_ > 0)
    pendingComponentDestroys_.emplace_back(component);
  else
    DestroyComponentNow(*component);
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  HookScope scope(*this);
  // Set before the hooks run, so a nested call for the same component returns at the top.
  c.destroyed_ = true;
  if (c.gameObject_) c.gameObject_->ComponentsChanged();
  NoteTreeChanged();
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) c.OnDestroy();
  scheduler_.CancelInvoke(&c);
  scheduler_.StopAll(&c);
  GameObject* owner = c.gameObject_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Keeps the component alive until it is off the list and its owner has been told; it is freed
    // at the end of this block, so c must not be used after it.
    auto doomed = std::move(*it);
    list.erase(it);
    owner->ComponentsChanged();
    NoteTreeChanged();
  }
}

void World::DestroyNow(GameObject& object) {
  object.destroyPending_ = true;
  HookScope scope(*this);
  // Hooks first, for the whole subtree, while every object is still in place.
  std::vector<Component*> all;
  object.VisitTree(true, [&](const GameObject& o) {
    for (const auto& c : o.components_) all.push_back(c.get());
    return true;
  });
  // Every live component is disabled before the first OnDestroy. For live components A and B the
  // order is A.OnDisable, B.OnDisable, A.OnDestroy, B.OnDestroy, so no OnDestroy meets a neighbour
  // that is still enabled.
  for (Component* c : all) {
    if (c->destroyed_) continue;
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : all) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    if (c->gameObject_) c->gameObject_->ComponentsChanged();
    NoteTreeChanged();
    if (c->awoken_) c->OnDestroy();
    scheduler_.CancelInvoke(c);
    scheduler_.StopAll(c);
  }
  auto owned = DetachFromTree(object);
  owned.reset();
}

void World::FlushDestroys() {
  // Destroying may ask for more destruction; keep going until nothing is left.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // The queue is moved out before it is walked, because hooks may append to it; those additions
    // are handled in the next round. An entry whose target died with an earlier one reads null and
    // is skipped.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(*o);
  }
}

// The last root is looked up afresh each time, since hooks may add or remove roots. Inside a hook
// the queue is left alone, as callers further up may still hold what is in it.
void World::UnloadSceneObjects() {
  while (!sceneRoots_.empty()) DestroyNow(*sceneRoots_.back());
  if (hookDepth_ == 0) FlushDestroys();
}

void World::RefreshComponent(Component& c) {
  if (lifecycleHold_ > 0 || c.destroyed_ || !c.gameObject_) return;
  // Destruction asked for in these hooks waits for the end of the frame (or the caller's flush):
  // the caller may still hold the component or its object.
  HookScope scope(*this);
  RefreshComponentHooks(c);
}

// Each flag is set before its hook, so a refresh triggered from inside the hook does not run it
// twice. Awake depends only on the object being active: a disabled component on an active object
// wakes but gets no OnEnable.
void World::RefreshComponentHooks(Component& c) {
  GameObject& o = *c.gameObject_;
  if (o.activeInHierarchy() && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // A component that asked for its own destruction in Awake (a second copy of a singleton) is not enabled.
  if (c.destroyed_ || c.destroyPending_ || o.destroyPending_) return;
  // Worked out after Awake, which may have changed either value.
  bool shouldLive = c.enabled_ && o.activeInHierarchy();
  if (shouldLive && !c.live_) {
    c.live_ = true;
    c.OnEnable();
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // Routines stop when the object is inactive; disabling just the component leaves them running.
  if (!o.activeInHierarchy()) scheduler_.StopAll(&c);
}

void World::RefreshSubtree(GameObject& object) {
  if (lifecycleHold_ > 0) return;
  // Take the list first: hooks may change the tree while we walk it.
  std::vector<Ref<Component>> all;
  object.VisitTree(true, [&](const GameObject& o) {
    for (const auto& c : o.components_) all.emplace_back(c.get());
    return true;
  });
  {
    HookScope scope(*this);
    for (auto& ref : all)
      if (Component* c = ref.get(); c && !c->destroyed_ && c->gameObject_) RefreshComponentHooks(*c);
  }
}

void World::ForEachRoot(const std::function<void(GameObject&)>& visit) const {
  // Index loops: a visitor may add roots.
  for (size_t i = 0; i < persistentRoots_.size(); ++i) visit(*persistentRoots_[i]);
  for (size_t i = 0; i < sceneRoots_.size(); ++i) visit(*sceneRoots_[i]);
}

GameObject* World::Find(std::string_view path) const {
  // For "A/B/C" the root name is "A" and the rest "B/C"; without a slash the whole path is the
  // root name. If a matching root yields nothing, the next root of that name is tried, persistent
  // ones first.
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject& root) {
    if (found || root.name() != rootName || root.destroyPending()) return;
    found = rest.empty() ? &root : root.Find(rest);
  });
  return found;
}

GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject& root) {
    if (found) return;
    root.VisitTree(includeInactive, [&](const GameObject& o) {
      if (o.name() == name && !o.destroyPending()) {
        found = const_cast<GameObject*>(&o);
        return false;
      }
      return true;
    });
  });
  return found;
}

Result<GameObject*> World::Instantiate(const GameObject& source, GameObject* parent) {
  return SceneLoader::Clone(*this, source, parent);
}

Result<GameObject*> World::InstantiateTemplate(const std::string& path, GameObject* parent) {
  return SceneLoader::InstantiateTemplateFile(*this, path, parent);
}

float World::RandomRange(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  return std::uniform_real_distribution<float>(min, max)(random_);
}

int World::RandomRange(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The distribution includes both ends, hence the minus one: (0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(random_);
}

void World::ReportFatal(const Error& error) {
  Log::Error(error.message);
  // Every error is logged, but the first is the one kept.
  if (!fatal_) fatal_ = error;
}

void World::CollectLive(std::vector<Component*>& out) const {
  out.clear();
  ForEachRoot([&](GameObject& root) {
    root.VisitTree(false, [&](const GameObject& o) {
      for (const auto& c : o.components_)
        if (c->live_) out.push_back(c.get());
      return true;
    });
  });
}

void World::Step(float realDeltaSeconds) {
  inFrame_ = true;
  clock_.Advance(realDeltaSeconds);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);

  // Components are destroyed only at the end of the frame, so these pointers stay valid.
  CollectLive(liveBuffer_);
  std::vector<Component*> live = liveBuffer_;
  // All Start calls come before the first Update. The flags are checked again for each component,
  // because an earlier hook may have disabled it.
  for (Component* c : live)
    if (c->live_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      c->Start();
    }
  for (Component* c : live)
    if (c->live_ && c->started_ && !c->destroyed_) c->Update();

  scheduler_.RunDueCalls();
  scheduler_.ResumeRoutines();

  // Collected again to pick up changes made since the frame began. A component created during
  // Update may be in this list, but it has not started, so it is skipped until the next frame.
  CollectLive(liveBuffer_);
  live = liveBuffer_;
  for (Component* c : live)
    if (c->live_ && c->started_ && !c->destroyed_) c->LateUpdate();

  FlushDestroys();
  inFrame_ = false;
  // Runs after the flush, so the switch does not meet objects already queued for destruction. The
  // second flush removes what the new scene's hooks queued, before the systems see EndFrame.
  scenes_.ProcessPending();
  FlushDestroys();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);
}

}  // namespace bw
