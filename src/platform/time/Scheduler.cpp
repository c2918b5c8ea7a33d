/*
 * Runs work later on the world's clock: calls made by method name after a delay, and coroutines
 * resumed when their wait ends. Invoke and Start add entries, RunDueCalls and ResumeRoutines work
 * through those that are due, and both passes end in Compact, which drops finished entries.
 * Cancelling and stopping just set a flag, so a running call or routine may do either to itself or
 * to others. A routine's wait sits in its leaf promise; Resume turns it from a duration into a
 * clock time once the routine has suspended.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"

namespace bw {
namespace {
// Resume sets this around the coroutine and then puts the previous value back, so a routine that
// starts another one is current again afterwards.
thread_local RoutineEntry* gCurrent = nullptr;
// Float frame steps add up to a hair under round numbers (60 × 1/60 s); treat that as reached.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

RoutineEntry* Scheduler::Current() { return gCurrent; }

// Coroutine handles do not free their frames, so routines that are still suspended have to be
// destroyed by hand.
Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r->root) r->root.destroy();
}

void Scheduler::Invoke(Component* target, std::string_view method, float delaySeconds, float repeatSeconds) {
  TimedCall call;
  call.target.Reset(target);
  call.targetKey = target;
  call.method = std::string(method);
  // Stored as an absolute game time: a delay of 2.5 at time 10 is due at 12.5. A negative delay
  // counts as 0.
  call.due = clock_.time + std::max(0.0f, delaySeconds);
  call.repeat = repeatSeconds;
  // Unique and rising: it settles the order of calls due at the same time and finds a call again
  // after the vector has moved.
  call.seq = nextSeq_++;
  calls_.push_back(std::move(call));
}

// Without a method name, all of the target's calls are marked. Marked calls stay in the list, and
// in PendingCalls, until the next Compact.
void Scheduler::CancelInvoke(const Component* target, std::optional<std::string_view> method) {
  for (auto& c : calls_)
    if (c.targetKey == target && (!method || c.method == *method)) c.done = true;
}

bool Scheduler::IsInvoking(const Component* target, std::optional<std::string_view> method) const {
  for (const auto& c : calls_)
    if (!c.done && c.targetKey == target && (!method || c.method == *method)) return true;
  return false;
}

void Scheduler::RunDueCalls() {
  const size_t count = calls_.size();
  std::vector<std::pair<double, uint64_t>> due;
  for (size_t i = 0; i < count; ++i)
    if (!calls_[i].done && calls_[i].due <= clock_.time + kTimeEpsilon) due.emplace_back(calls_[i].due, calls_[i].seq);
  // Pairs compare by due time, then by sequence number, so calls due together run in the order
  // they were scheduled.
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    // The list may grow (or calls be cancelled) while calls run, so look each one up again.
    const uint64_t seq = entry.second;
    auto it = std::find_if(calls_.begin(), calls_.end(), [seq](const TimedCall& c) { return c.seq == seq; });
    if (it == calls_.end() || it->done) continue;
    Component* target = it->target.get();
    // A copy, because the invoked method may schedule calls; the vector can then reallocate and
    // leave the iterator dangling.
    std::string method = it->method;
    if (!target) {
      it->done = true;
      continue;
    }
    // The entry is updated before the method runs, so a CancelInvoke from inside it sticks. A
    // repeat counts from the old due time, not from now: due 2.0 with repeat 0.5, run at 2.03, is
    // next due at 2.5. The floor keeps the time moving when the repeat is 0.
    if (it->repeat >= 0)
      it->due += std::max(it->repeat, 1e-4f);
    else
      it->done = true;
    if (!target->InvokeMethod(method)) {
      Log::Warn("timed call: ", target->TypeName(), " has no method \"", method, "\"");
      // Dropping the call keeps a repeating one from logging the same warning at each interval.
      CancelInvoke(target, method);
    }
  }
  Compact();
}

// Runs the routine up to its first suspension before returning. An invalid routine gives the zero
// handle.
RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner.Reset(owner);
  entry->ownerKey = owner;
  entry->root = routine.Release();
  entry->leaf = entry->root;
  // Entries are held by pointer, so this stays valid if the routine starts others and the vector
  // grows.
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  Resume(*raw);
  return RoutineHandle{raw->id};
}

void Scheduler::Resume(RoutineEntry& entry) {
  RoutineEntry* previous = gCurrent;
  gCurrent = &entry;
  // Keeps Compact from destroying the frame while it is executing.
  entry.running = true;
  entry.leaf.resume();
  entry.running = false;
  gCurrent = previous;
  if (!entry.root.done()) {
    auto& wait = entry.leaf.promise().wait;
    // The clock is added once: a 2 second wait recorded at time 5 becomes until = 7, and the armed
    // flag prevents a second addition.
    if (!wait.armed) {
      wait.armed = true;
      if (wait.kind == RoutineWait::Kind::GameSeconds) wait.until += clock_.time;
      if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until += clock_.realTime;
      wait.afterFrame = clock_.frameCount;
    }
  }
}

double Scheduler::SecondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  auto inGameTime = [&](double until) {
    if (clock_.timeScale <= 0) return std::numeric_limits<double>::infinity();
    // Converts game time to real time: 3 game seconds at a time scale of 0.5 are 6 real seconds.
    return std::max(0.0, (until - clock_.time) / double(clock_.timeScale));
  };
  for (const TimedCall& c : calls_)
    if (!c.done) soonest = std::min(soonest, inGameTime(c.due));
  for (const auto& r : routines_) {
    if (r->stopped || r->root.done() || !r->owner) continue;
    const RoutineWait& wait = r->leaf.promise().wait;
    if (!wait.armed) return 0;
    switch (wait.kind) {
      case RoutineWait::Kind::GameSeconds: soonest = std::min(soonest, inGameTime(wait.until)); break;
      case RoutineWait::Kind::RealSeconds: soonest = std::min(soonest, std::max(0.0, wait.until - clock_.realTime)); break;
      case RoutineWait::Kind::Until: soonest = std::min(soonest, kConditionPollSeconds); break;
      default: return 0;
    }
  }
  return soonest;
}

bool Scheduler::IsDue(const RoutineWait& wait) const {
  switch (wait.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return clock_.time + kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::RealSeconds:
      return clock_.realTime + kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::NextFrame:
      // A wait armed during frame 7 ends in frame 8, so a routine cannot be resumed twice in one
      // frame by this wait.
      return clock_.frameCount > wait.afterFrame;
    case RoutineWait::Kind::Until:
      return !wait.predicate || wait.predicate();
  }
  return true;
}

// The entry is destroyed later, in Compact. A zero handle matches nothing because ids start at 1.
void Scheduler::Stop(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id) r->stopped = true;
}

void Scheduler::StopAll(const Component* owner) {
  // Compares the raw key, which still identifies the owner when the reference no longer does.
  for (auto& r : routines_)
    if (r->ownerKey == owner) r->stopped = true;
}

size_t Scheduler::RunningRoutines(const Component* owner) const {
  size_t n = 0;
  for (const auto& r : routines_)
    if (r->ownerKey == owner && !r->stopped && !r->root.done()) ++n;
  return n;
}

void Scheduler::ResumeRoutines() {
  // The pass works from a copy of the ids, since a resumed routine may start others and grow the
  // vector. Those newcomers are not in the copy and wait for the next pass.
  std::vector<uint64_t> ids;
  ids.reserve(routines_.size());
  for (const auto& r : routines_) ids.push_back(r->id);
  for (uint64_t id : ids) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const auto& r) { return r->id == id; });
    if (it == routines_.end()) continue;
    RoutineEntry& e = **it;
    // Checked at this point because a routine resumed earlier in the pass may have stopped this
    // one.
    if (e.stopped || e.root.done() || !e.owner) continue;
    auto& wait = e.leaf.promise().wait;
    if (!wait.armed || !IsDue(wait)) continue;
    // Cleared before resuming, so that an old armed wait is not mistaken for the one the routine
    // records next.
    wait = RoutineWait{};
    Resume(e);
  }
  Compact();
}

void Scheduler::Compact() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const TimedCall& c) { return c.done; }), calls_.end());
  // A routine stopped while it runs is destroyed here, once it has suspended.
  auto finished = [](const std::unique_ptr<RoutineEntry>& r) {
    return !r->running && (r->stopped || r->root.done() || !r->owner);
  };
  // The handles are copied out first, because the erase deletes the entries that hold them.
  std::vector<Routine::Handle> doomed;
  for (auto& r : routines_)
    if (finished(r)) doomed.push_back(r->root);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
  // Destroying a frame runs destructors that may touch the scheduler; do it after the erase.
  for (auto h : doomed) h.destroy();
}

}  // namespace bw
