/*
 * Passes a component's timed calls and routines to its world's scheduler. The component keeps no
 * timer state here, so it hands over itself as owner, and cancelling or querying works per
 * component. Apart from SetEnabled and StartRoutine, these methods need an attached object, since
 * world() goes through gameObject_.
 */
#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {

World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment only the flag changes; GameObject::AddComponent refreshes the component
  // later.
  if (gameObject_) world().RefreshComponent(*this);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  world().scheduler().Invoke(this, method, delaySeconds);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  // A negative repeat interval is raised to zero, so -1 is passed on as 0.
  world().scheduler().Invoke(this, method, delaySeconds, std::max(0.0f, repeatSeconds));
}

void Component::CancelInvoke() { world().scheduler().CancelInvoke(this); }
void Component::CancelInvoke(std::string_view method) { world().scheduler().CancelInvoke(this, method); }
bool Component::IsInvoking(std::string_view method) const { return world().scheduler().IsInvoking(this, method); }
bool Component::IsInvoking() const { return world().scheduler().IsInvoking(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // gameObject_ is tested first because the later test dereferences it; a refused start returns a
  // default handle.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Warn("routine not started: object \"", gameObject_ ? gameObject_->Path() : std::string("?"),
              "\" is inactive");
    return {};
  }
  return world().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().scheduler().Stop(handle); }
void Component::StopAllRoutines() { world().scheduler().StopAll(this); }

}  // namespace bw
