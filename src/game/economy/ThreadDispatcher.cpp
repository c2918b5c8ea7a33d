/*
 * Collects actions from different threads in one locked queue and runs them in order during a
 * pass. The queue and its flag live outside the component, so they work before a dispatcher exists
 * and outlast it. Awake registers the first dispatcher and OnDestroy clears that registration.
 */
#include "game/economy/ThreadDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>

#include "game/economy/AnalyticsClients.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::ThreadDispatcher)

namespace game {

namespace {

// Recursive: an action run by the pass (which holds the lock) may enqueue another.
std::recursive_mutex gLock;
std::deque<ThreadDispatcher::Action> gQueue;
bool gQueueEmpty = true;
ThreadDispatcher* gInstance = nullptr;

void Report(const std::string& message) {
#ifndef NDEBUG
  bw::Log::Error("Dispatcher : ", message);
#else
  DesignEventClient::NewErrorEvent("Dispatcher : " + message);
#endif
}

}  // namespace

void ThreadDispatcher::Initialize() {
  if (gInstance) return;
  bw::World* world = bw::World::Current();
  if (!world) return;
  bw::GameObject* object = world->CreateObject("Thread Dispatcher");
  world->DontDestroyOnLoad(object);
  object->AddComponent<ThreadDispatcher>();
}

void ThreadDispatcher::Awake() {
  // A second dispatcher removes its own object and leaves the registered one in place.
  if (gInstance && gInstance != this) {
    world().Destroy(gameObject());
    return;
  }
  gInstance = this;
}

void ThreadDispatcher::OnDestroy() {
  // The test keeps a duplicate's destruction from clearing the pointer to the first dispatcher.
  if (gInstance == this) gInstance = nullptr;
}

void ThreadDispatcher::Enqueue(Action action) {
  if (!action) return;
  std::lock_guard lock(gLock);
  gQueue.push_back(std::move(action));
  gQueueEmpty = false;
}

bool ThreadDispatcher::adEventsQueueEmpty() {
  std::lock_guard lock(gLock);
  return gQueueEmpty;
}

void ThreadDispatcher::RunPass() {
  std::lock_guard lock(gLock);
  if (gQueueEmpty) return;
  while (!gQueue.empty()) {
    // The action leaves the queue before it runs, so it may enqueue more or clear the queue
    // without touching itself.
    Action action = std::move(gQueue.front());
    gQueue.pop_front();
    try {
      action();
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report("an action threw something that is not an exception");
    }
  }
  // The flag changes after the loop, so an action that asks during the pass still sees a queue
  // that is not empty.
  gQueueEmpty = true;
}

void ThreadDispatcher::ClearQueue() {
  std::lock_guard lock(gLock);
  gQueue.clear();
  gQueueEmpty = true;
}

}  // namespace game
