#pragma once
// GameEvent<Args...>: a list of listeners raised together. Each listener may name the component
// that owns it; a listener whose owner has been destroyed is dropped instead of called, so a
// class-wide event never calls into an object of an unloaded scene.
//
// Raising calls the listeners present when the raise began, in the order they were added; a
// listener may add or remove listeners (changes take effect at the next raise).
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Tracked.h"

namespace game {

template <class... Args>
class GameEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for Remove. owner may be null (the listener lives until removed).
  int Add(Listener listener, const bw::Component* owner = nullptr) {
    Entry e;
    e.id = nextId_++;
    e.fn = std::move(listener);
    e.owned = owner != nullptr;
    if (owner) e.owner.Reset(const_cast<bw::Component*>(owner));
    entries_.push_back(std::move(e));
    return entries_.back().id;
  }
  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { entries_.clear(); }

  // Listeners that would be called now (owners alive).
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
      if (!e.owned || e.owner) ++n;
    return n;
  }
  bool HasListeners() const { return Count() > 0; }

  void Raise(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e.owned && !e.owner) continue;
      if (e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    bool owned = false;
    bw::Ref<bw::Component> owner;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace game
