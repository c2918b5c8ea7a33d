#pragma once
// GameObject: a node of the object tree, with a name, an active flag, a layer (0..31), a transform
// (local position, z rotation in degrees, scale) and components. Parents own their children; a
// scene (in World) owns its root objects. Create objects through World::CreateObject.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bw {

class World;

class GameObject : public Tracked {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // clamped to 0..31

  // Active state. Showing or hiding runs the lifecycle hooks of the whole subtree at once.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Tree.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Moves this object under `newParent` (null: a root of its scene), last among its siblings.
  // With keepWorldPosition the world position, rotation and scale are kept.
  void SetParent(GameObject* newParent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by a path of names, "Panel/Button"; null when none.
  GameObject* Find(std::string_view path) const;
  // "Root/Panel/Button".
  std::string Path() const;
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Transform. Positions in world units, rotation in degrees (counter-clockwise, about z).
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;
  Affine LocalMatrix() const { return Affine::TRS(localPosition_.xy(), localRotation_, localScale_.xy()); }
  Affine LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }

  // Components. AddComponent runs Awake and OnEnable at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Lookups by kind are remembered per object until its component list changes: layout, drawing
  // and input ask every object for the same few kinds every frame, and a failed dynamic_cast
  // compares type names.
  template <class T>
  T* GetComponent() const {
    const std::vector<void*>& found = ComponentsOfKind<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    const std::vector<void*>& found = ComponentsOfKind<T>();
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* p : found) out.push_back(static_cast<T*>(p));
    return out;
  }
  // Self first, then descendants in tree order. Inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& o) {
      for (auto* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Depth-first, self first; the visitor returns false to stop. Skips inactive subtrees unless asked.
  template <class F>
  bool VisitTree(bool includeInactive, F&& visitor) const {
    if (!includeInactive && !activeSelf_) return true;
    if (!visitor(*this)) return false;
    for (const auto& c : children_)
      if (!c->VisitTree(includeInactive, visitor)) return false;
    return true;
  }

  bool destroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Lifecycle;

  struct KindLookup {
    const std::type_info* kind;
    std::vector<void*> found;  // T* of every live component of the kind, in order
  };
  template <class T>
  const std::vector<void*>& ComponentsOfKind() const {
    const std::type_info* kind = &typeid(T);
    for (const KindLookup& k : kindLookups_)
      if (k.kind == kind) return k.found;
    KindLookup& k = kindLookups_.emplace_back(KindLookup{kind, {}});
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) k.found.push_back(t);
    return k.found;
  }
  // Forgets the remembered lookups: a component was added, removed or marked destroyed.
  void ComponentsChanged() { kindLookups_.clear(); }

  World* world_;
  std::string name_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  int layer_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<KindLookup> kindLookups_;
  Vec3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace bw
