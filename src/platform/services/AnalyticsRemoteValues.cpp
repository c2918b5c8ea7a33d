/*
 * Delivered values wait in a pending slot until BeginFrame swaps them in as a whole set, marks the
 * service ready and then calls the listeners. A listener therefore already reads the new values
 * through GetValue. Before the first swap, GetValue finds nothing.
 */
#include "platform/services/AnalyticsRemoteValues.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/World.h"
#include "platform/services/AppSettings.h"

namespace bw {

AnalyticsRemoteValues& AnalyticsRemoteValues::Of(World& world) {
  if (auto* service = world.GetSystem<AnalyticsRemoteValues>()) return *service;
  return *world.AddSystem<AnalyticsRemoteValues>();
}

std::optional<std::string> AnalyticsRemoteValues::GetValue(std::string_view key) const {
  if (!ready_) return std::nullopt;
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int AnalyticsRemoteValues::Subscribe(Listener listener) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void AnalyticsRemoteValues::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// A second delivery before the next frame replaces the first entirely: keys found only in the
// first are lost, and listeners are told once.
void AnalyticsRemoteValues::Deliver(Values values) { pending_ = std::move(values); }

void AnalyticsRemoteValues::DeliverFromSettings(World& world) {
  const Json& feed = AppSettings::Value(world, "/analyticsRemoteValues");
  if (feed.is_null()) return;
  if (!feed.is_object()) {
    Log::Warn(AppSettings::kFile, ": \"analyticsRemoteValues\" must be an object of texts; ignored");
    return;
  }
  Values values;
  // Strings are copied as they are, because dump() would keep their quotes; other values become
  // JSON text, so true gives "true".
  for (auto it = feed.begin(); it != feed.end(); ++it)
    values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  Deliver(std::move(values));
}

void AnalyticsRemoteValues::BeginFrame(World&) {
  if (!pending_) return;
  values_ = std::move(*pending_);
  // Emptied before the listeners run, so a listener that calls Deliver fills the slot for the next
  // frame.
  pending_.reset();
  ready_ = true;
  // A copy: listeners may change the subscriptions while they are told.
  auto listeners = listeners_;
  for (auto& [id, listener] : listeners)
    if (listener) listener();
}

}  // namespace bw
