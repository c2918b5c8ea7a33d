/*
 * Keeps a tree of objects whose transforms are stored relative to the parent. World values are
 * worked out by walking the parent links on each call, so moving an ancestor leaves no cached
 * value to update. Changes to the tree, active flags or components are made first and then
 * reported to the World, whose refresh therefore sees the new state.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace bw {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Children and components go with their object; the world has run their hooks already.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->NoteTreeChanged();
  world_->RefreshSubtree(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  // The same non-null parent means only a reorder to last place, with no detaching and no refresh.
  if (newParent == parent_ && newParent) {
    SetAsLastSibling();
    return;
  }
  if (newParent && (newParent == this || newParent->IsDescendantOf(this))) return;  // would make a cycle
  // Read before detaching, because these values derive from the old parent chain.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  auto self = world_->DetachFromTree(*this);
  world_->AttachToParent(std::move(self), newParent);
  if (keepWorldPosition) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Dividing by the new parent's scale keeps the world scale: 6 under a parent scale of 2 gives
    // local 3. A zero parent scale gives 0 instead of a division by zero, and local z scale stays
    // as it was.
    Vec2 parentScale = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : 0, localScale_.z};
  }
  world_->RefreshSubtree(*this);
}

int GameObject::siblingIndex() const {
  if (!parent_) {
    const auto& roots = world_->sceneRoots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

// Does nothing for a root. The index counts positions after removal: moving A to 2 in [A, B, C]
// leaves [B, C], then inserts at the end. Clamping to that shorter list lets SetAsLastSibling pass
// a huge index.
void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
  if (it == list.end()) return;
  auto self = std::move(*it);
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
  world_->NoteTreeChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts and "." are skipped, so "Panel//./Button" equals "Panel/Button" and an empty path
// returns this object. The first matching child is taken without backtracking to a later namesake;
// inactive children count, those awaiting destruction do not.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const GameObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Affine GameObject::LocalToWorld() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point passes through the local matrix first and
  // the root's last.
  for (const GameObject* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
  return m;
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  Vec2 p = parent_->LocalToWorld().Apply(localPosition_.xy());
  float z = localPosition_.z;
  // Depth simply adds up, untouched by scale: local 3 under a parent at 2 gives 5. SetPosition
  // subtracts the same sum.
  for (const GameObject* o = parent_; o; o = o->parent_) z += o->localPosition_.z;
  return {p.x, p.y, z};
}

void GameObject::SetPosition(Vec3 worldPosition) {
  if (!parent_) {
    localPosition_ = worldPosition;
    return;
  }
  Vec2 local = parent_->WorldToLocal().Apply(worldPosition.xy());
  float z = worldPosition.z;
  for (const GameObject* o = parent_; o; o = o->parent_) z -= o->localPosition_.z;
  localPosition_ = {local.x, local.y, z};
}

// Sums the angles without wrapping, so 270 under 180 reads 450.
float GameObject::rotation() const {
  float r = localRotation_;
  for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void GameObject::SetRotation(float worldDegrees) { localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0); }

Vec2 GameObject::lossyScale() const {
  Vec2 s = localScale_.xy();
  for (const GameObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
  return s;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back pointer and the cleared lookups must precede the refresh, whose hooks may already use
  // gameObject_ or look this component up.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  world_->NoteTreeChanged();
  world_->RefreshComponent(*raw);
  return raw;
}

}  // namespace bw
