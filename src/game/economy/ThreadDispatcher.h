#pragma once
// ThreadDispatcher: runs queued actions on the main thread, once per frame after every Update
// (in its LateUpdate). Analytics events and advertising callbacks go through it, so formatting
// and every call into an analytics client happen on the main thread.
//
// Enqueue may be called from any thread, before the dispatcher exists too: actions wait in the
// queue for the first pass. Initialize() creates the dispatcher once, on a hidden object named
// "Thread Dispatcher" that survives scene loads, in the running world.
//
// A pass runs actions from the front until the queue is empty, holding the queue's lock, so an
// action that enqueues another (on the main thread) has it run in the same pass; other threads
// wait meanwhile. An action that throws is reported (to the log in debug builds, otherwise to
// the design-event service's error log as "Dispatcher : " + the message) and the pass goes on.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace game {

class ThreadDispatcher : public bw::Component {
  BW_COMPONENT(ThreadDispatcher, bw::Component)
 public:
  using Action = std::function<void()>;

  static inline bool isInitialized = false;

  static void Initialize();
  static void Enqueue(Action action);
  static bool adEventsQueueEmpty();
  // Runs one pass now (the dispatcher's LateUpdate does this every frame).
  static void RunPass();
  // Drops every waiting action (a new world starting from nothing).
  static void ClearQueue();

 protected:
  void Awake() override;
  void LateUpdate() override { RunPass(); }
  void OnEnable() override { isInitialized = true; }
  void OnDisable() override { isInitialized = false; }
  void OnDestroy() override;
};

}  // namespace game
