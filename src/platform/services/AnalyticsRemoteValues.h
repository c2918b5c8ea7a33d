#pragma once
// AnalyticsRemoteValues: the remote configuration values that an analytics service delivers
// (named texts such as "ABTest_01" -> "1") and its notice that they were updated.
//
// We have no analytics service of anyone else's, so the values are fed to this interface:
//   - by the settings file: the object "analyticsRemoteValues" of assets/config/settings.json
//     (texts; numbers and booleans are taken as their JSON text), fed when a game world is set
//     up; a missing object means the service never becomes ready;
//   - by tests, with Deliver().
// Fed values replace the previous ones; the service is ready from then on. They take effect,
// and every listener is told, at the start of the next frame (as a client library's callback
// would arrive), on the main thread.
//
// Listeners are called in the order they subscribed; a listener may subscribe or unsubscribe
// others while being called (the change applies from the next notice).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/FrameSystem.h"

namespace bw {

class World;

class AnalyticsRemoteValues : public FrameSystem {
 public:
  using Listener = std::function<void()>;
  using Values = std::map<std::string, std::string, std::less<>>;

  // The world's service; added on first use (without the settings feed).
  static AnalyticsRemoteValues& Of(World& world);

  // True once values have been delivered (possibly none at all).
  bool IsReady() const { return ready_; }
  // The value of a key; none when not ready or when the key has no value.
  std::optional<std::string> GetValue(std::string_view key) const;

  // Returns an id for Unsubscribe; never 0.
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

  // Feeds values; they apply and listeners hear of them at the start of the next frame.
  void Deliver(Values values);
  // Feeds the "analyticsRemoteValues" object of the world's settings file, if there is one.
  void DeliverFromSettings(World& world);

  void BeginFrame(World& world) override;

 private:
  Values values_;
  std::optional<Values> pending_;
  bool ready_ = false;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace bw
