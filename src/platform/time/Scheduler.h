#pragma once
// Timed calls by method name and routines, owned by the World. Game-time waits and calls are held
// while the time scale is 0; real-time waits are not.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Tracked.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

namespace bw {

class Component;

struct RoutineEntry {
  uint64_t id = 0;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;  // identity even after the owner is gone
  Routine::Handle root;
  Routine::Handle leaf;  // innermost routine, whose wait decides when to resume
  bool stopped = false;
  bool running = false;
};

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // repeatSeconds < 0: once.
  void Invoke(Component* target, std::string_view method, float delaySeconds, float repeatSeconds = -1);
  void CancelInvoke(const Component* target, std::optional<std::string_view> method = std::nullopt);
  bool IsInvoking(const Component* target, std::optional<std::string_view> method = std::nullopt) const;
  // Runs the calls that were due when this pass began, in due order; later calls wait a frame.
  void RunDueCalls();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  // Resumes every routine whose wait is over (routines started during the pass wait a frame).
  void ResumeRoutines();
  size_t RunningRoutines(const Component* owner) const;
  size_t PendingCalls() const { return calls_.size(); }
  // Real seconds until the next timed call or routine wait is due (0 when the next frame has work
  // already: a routine waiting a frame, or one not yet set going); infinity when nothing waits, or
  // only game time that is held. What lets an idle window sleep. A routine waiting on a condition
  // counts as due after kConditionPollSeconds: what makes a condition true is mostly input, which
  // wakes the window anyway, so an idle screen waiting for a choice need not spin.
  static constexpr double kConditionPollSeconds = 0.05;
  double SecondsUntilDue() const;

  // Set while a routine runs, so awaitables know whose wait they record.
  static RoutineEntry* Current();

 private:
  struct TimedCall {
    Ref<Component> target;
    const Component* targetKey = nullptr;
    std::string method;
    double due = 0;
    float repeat = -1;
    uint64_t seq = 0;
    bool done = false;
  };

  bool IsDue(const RoutineWait& wait) const;
  void Resume(RoutineEntry& entry);
  void Compact();

  const Clock& clock_;
  std::vector<TimedCall> calls_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  uint64_t nextSeq_ = 1;
  uint64_t nextRoutineId_ = 1;
};

}  // namespace bw
