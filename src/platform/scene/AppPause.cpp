#include "platform/scene/AppPause.h"

#include "platform/scene/World.h"

namespace bw {

AppPause& AppPause::Of(World& world) { return world.Service<AppPause>(); }

int AppPause::Listen(Listener listener) {
  const int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void AppPause::Forget(int id) { listeners_.erase(id); }

void AppPause::Report(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // A copy: a listener may add or forget listeners while it runs.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners)
    if (listeners_.count(id)) listener(paused);
}

}  // namespace bw
