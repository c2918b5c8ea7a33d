#pragma once
// AppPause: the application going to the background and coming back (a window minimised and
// restored), for the components that react to it (the app-open advertisement). The window
// front-end reports it; headless runs and tests call Report themselves. A report of the state the
// application is already in is ignored. Main thread only.
#include <functional>
#include <map>

namespace bw {

class World;

class AppPause {
 public:
  using Listener = std::function<void(bool paused)>;

  explicit AppPause(World&) {}
  // The world's report (a world service, made on first use).
  static AppPause& Of(World& world);

  // Listener is called on each change, in the order they were added; the id is for Forget.
  int Listen(Listener listener);
  void Forget(int id);
  void Report(bool paused);
  bool paused() const { return paused_; }

 private:
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
  bool paused_ = false;
};

}  // namespace bw
