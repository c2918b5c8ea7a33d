#pragma once
// Routines: C++20 coroutines started on a component with StartRoutine.
//
//   bw::Routine Blink() {
//     co_await bw::Seconds(1.5f);      // game seconds (held while the time scale is 0)
//     co_await bw::RealSeconds(0.2f);  // real seconds
//     co_await bw::NextFrame();
//     co_await bw::Until([&] { return ready; });
//     co_await Other();                // runs another routine to its end
//   }
//
// A routine runs at once up to its first wait; the world resumes it once its wait is over
// (after the frame's timed calls). It stops when its object is deactivated or destroyed, or by
// StopRoutine / StopAllRoutines; a stopped routine's frame is destroyed at its next suspension.
//
// g++ 12 destroys a capturing lambda written inside a co_await expression twice
// (co_await Until([x] { ... })): build the predicate in a named local first, then await it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace bw {

struct RoutineEntry;

struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0;       // game or real time to reach
  uint64_t afterFrame = 0;
  std::function<bool()> predicate;
  bool armed = false;  // false until the scheduler turns the relative time into an absolute one
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parent = h.promise().parent;
        if (parent) return parent;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a routine runs it as a child: the parent continues when it finishes.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. Each records its wait on the innermost running routine.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};

WaitAwaiter Seconds(float gameSeconds);
WaitAwaiter RealSeconds(float realSeconds);
WaitAwaiter NextFrame();
WaitAwaiter Until(std::function<bool()> predicate);

}  // namespace bw
