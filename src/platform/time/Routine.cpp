#include "platform/time/Routine.h"

#include "platform/time/Scheduler.h"

namespace bw {

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  handle_.promise().parent = parent;
  if (auto* entry = Scheduler::Current()) entry->leaf = handle_;
  return handle_;  // start the child now; it hands control back to the parent when it ends
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  h.promise().wait = std::move(wait);
  if (auto* entry = Scheduler::Current()) entry->leaf = h;
}

WaitAwaiter Seconds(float gameSeconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::GameSeconds;
  w.until = gameSeconds;  // made absolute by the scheduler when it records the wait
  return {std::move(w)};
}

WaitAwaiter RealSeconds(float realSeconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.until = realSeconds;
  return {std::move(w)};
}

WaitAwaiter NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::NextFrame;
  return {std::move(w)};
}

WaitAwaiter Until(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

}  // namespace bw
