#pragma once
// HttpService: the world's one HTTP client, joined to the frame loop.
//
// It owns an HttpClient and calls its Poll() at the start of every frame (before any Update), so
// completions run on the main thread in a later frame than the request, as game code expects.
// Reach it with HttpService::Of(world); it is created on first use (or by the world set-up).
//
// Delivery:
//   EveryFrame     whatever has finished when the frame starts is delivered (windowed play).
//   WaitEachFrame  the frame first waits until every request started before it has finished
//                  (answer, error or its own time-out), then delivers them all. Headless worlds
//                  use it so a scripted session replays the same way whatever the network's
//                  speed: a request started in frame N is always delivered in frame N + 1.
//                  The wait is bounded by the requests' time-outs plus a second of grace.
//
// Limits are per request (see HttpLimits); certificate checks, the http/https-only rule and the
// other safety rules of HttpClient always apply. Not thread-safe: main thread only.
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/scene/FrameSystem.h"

namespace bw {

class World;

struct HttpLimits {
  double timeoutSeconds = HttpClient::kDefaultTimeoutSeconds;   // whole transfer; must be > 0
  std::size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;  // a longer body fails (TooLarge)
};

enum class HttpDelivery { EveryFrame, WaitEachFrame };

class HttpService : public FrameSystem {
 public:
  explicit HttpService(HttpDelivery delivery) : delivery_(delivery) {}

  // The world's service; added on first use, waiting each frame when the world is headless.
  static HttpService& Of(World& world);

  // Starts a GET; `done` runs once, at the start of a later frame, unless cancelled first.
  HttpRequestId Get(std::string url, HttpLimits limits, HttpClient::Callback done);
  // Forgets a request (its callback never runs). False when unknown or already delivered.
  bool Cancel(HttpRequestId id);

  HttpDelivery delivery() const { return delivery_; }
  void SetDelivery(HttpDelivery delivery) { delivery_ = delivery; }
  std::size_t PendingCount() const { return client_.PendingCount(); }

  void BeginFrame(World& world) override;

 private:
  HttpClient client_;
  HttpDelivery delivery_;
  std::chrono::steady_clock::time_point waitLimit_{};
};

}  // namespace bw
