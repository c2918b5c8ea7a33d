#pragma once
// UiEvent<Args...>: what a widget calls when something happens (a click, a new slider value).
//
// Two kinds of listener:
//   - scene-file listeners (persistentCalls): {target component, method name}, called through the
//     target's InvokeMethod, so the method must be listed in the target's BW_METHODS and take no
//     arguments (it reads the widget's state itself, e.g. the slider's value). In a scene file:
//       "onClick": [{"target": {"ref": "Canvas/AgePanel", "type": "UI_AgePanel"}, "method": "OnSliderValueChanged"}]
//     They are copied with templates. A target that is gone is skipped; a method the target does
//     not have is skipped with a log line naming both.
//   - code listeners (AddListener): std::function, called with the event's arguments; not copied
//     with templates. RemoveAllListeners removes these only, never the scene-file ones.
// Invoke calls the scene-file listeners first, then the code listeners, each in the order added.
// A listener may add or remove listeners or destroy objects: Invoke works on a copy of the lists.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace bw {

struct PersistentCall {
  Ref<Component> target;
  std::string method;
  BW_RECORD_FIELDS(target, method)
};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    std::vector<PersistentCall> calls = persistentCalls;
    for (const auto& c : calls) {
      Component* target = c.target.get();
      if (!target) continue;
      if (!target->InvokeMethod(c.method))
        Log::Warn("listener: ", target->TypeName(), " on \"",
                  target->gameObject() ? target->gameObject()->Path() : std::string("?"),
                  "\" has no method \"", c.method, "\"");
    }
    auto listeners = listeners_;
    for (auto& l : listeners) l.second(args...);
  }

  std::vector<PersistentCall> persistentCalls;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

// A scene-file event field is the list of its persistent calls.
template <class... Args>
struct Codec<UiEvent<Args...>> : CodecCalls<UiEvent<Args...>> {
  static const FieldCodec& Get() {
    using E = UiEvent<Args...>;
    static const detail::MemberCodec codec(
        Codec<std::vector<PersistentCall>>::Get(),
        [](void* p) -> void* { return &static_cast<E*>(p)->persistentCalls; },
        [](const void* p) -> const void* { return &static_cast<const E*>(p)->persistentCalls; });
    return codec;
  }
};

}  // namespace bw
