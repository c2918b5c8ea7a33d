/*
 * Passes requests to one HTTP client and delivers their completions from BeginFrame. Get also
 * pushes out a shared deadline, which limits how long a waiting frame may block.
 */
#include "platform/services/HttpService.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/scene/World.h"

namespace bw {

HttpService& HttpService::Of(World& world) {
  if (auto* service = world.GetSystem<HttpService>()) return *service;
  return *world.AddSystem<HttpService>(world.options().headless ? HttpDelivery::WaitEachFrame
                                                                : HttpDelivery::EveryFrame);
}

HttpRequestId HttpService::Get(std::string url, HttpLimits limits, HttpClient::Callback done) {
  // The limits live on the shared client, so they must be set before each Get.
  client_.SetTimeoutSeconds(limits.timeoutSeconds);
  client_.SetMaxBodyBytes(limits.maxBodyBytes);
  // The time-out is read back from the client, plus one second: 5 seconds allows a wait of 6.
  double seconds = client_.TimeoutSeconds() + 1.0;
  auto limit = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000.0)));
  // Keeps the latest deadline, so a short request can't cut the wait for a longer one started
  // earlier.
  waitLimit_ = std::max(waitLimit_, limit);
  return client_.Get(std::move(url), std::move(done));
}

bool HttpService::Cancel(HttpRequestId id) { return client_.Cancel(id); }

void HttpService::BeginFrame(World&) {
  if (delivery_ == HttpDelivery::WaitEachFrame) {
    // Requests started from inside this Poll's callbacks are not waited for until the next frame.
    while (client_.ReadyCount() < client_.PendingCount() && std::chrono::steady_clock::now() < waitLimit_)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  client_.Poll();
}

}  // namespace bw
