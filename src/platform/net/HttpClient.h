#pragma once
// HttpClient: asynchronous HTTP GET for the configuration service, the image host and the like.
//
// Transfers run on one worker thread owned by the client (many transfers at once on that
// thread). Their results wait in a queue until the owner calls Poll() on the main thread
// (the frame loop does, once per frame); callbacks run only inside Poll, on the thread calling
// it, never inside Get and never on the worker. So a request completes in a later frame at the
// earliest.
//
// Safety is always on: certificates and host names are verified (there is no way to turn that
// off), only http and https are allowed (redirects included, at most 5), every request has a
// time-out, and a body over the size limit fails the request, stopping the transfer as soon as
// the limit is crossed. The system's proxy variables are honoured.
//
// Destroying the client aborts every transfer still running, joins the worker promptly and
// calls no further callbacks. Not thread-safe: Get, Cancel and Poll belong to one thread.
// A callback may call Get, Cancel or Poll, but must not destroy the client.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bw {

enum class HttpError {
  None,             // Transport fine and status 2xx.
  Status,           // The server answered with a status outside 200-299 (the body is kept).
  TimedOut,         // No complete answer within the time-out.
  TooLarge,         // The body was longer than the size limit.
  CouldNotConnect,  // Refused, unreachable or the host name did not resolve.
  Certificate,      // The server's certificate did not verify.
  BadUrl,           // Malformed, or a scheme other than http/https.
  Transport,        // Any other network or protocol failure.
};

struct HttpResponse {
  bool ok = false;  // error == HttpError::None.
  HttpError error = HttpError::None;
  int status = 0;  // HTTP status of the last response, 0 when none arrived.
  std::vector<std::uint8_t> body;
  std::string errorText;  // Empty on success; otherwise says what went wrong, with the URL.

  std::string_view Text() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
};

// 0 is never a valid request.
enum class HttpRequestId : std::uint64_t { None = 0 };

class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse response)>;

  static constexpr double kDefaultTimeoutSeconds = 15.0;
  static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Apply to requests started afterwards. The time-out covers the whole transfer (connect,
  // redirects, body); a value that is not positive and finite keeps the previous one.
  void SetTimeoutSeconds(double seconds);
  double TimeoutSeconds() const { return timeoutSeconds_; }
  void SetMaxBodyBytes(std::size_t bytes);
  std::size_t MaxBodyBytes() const { return maxBodyBytes_; }

  // Starts a GET of url. The callback runs exactly once, inside a later Poll(), unless the
  // request is cancelled or the client destroyed first. Every failure, a bad URL included,
  // arrives through the callback.
  HttpRequestId Get(std::string url, Callback done);

  // Forgets the request: its callback will never run, and its transfer is aborted if still
  // running. Returns false when the request is unknown or already delivered.
  bool Cancel(HttpRequestId id);

  // Delivers every finished request, in the order they finished. Returns how many callbacks ran.
  int Poll();

  // Requests started and not yet delivered or cancelled.
  std::size_t PendingCount() const { return callbacks_.size(); }
  // Finished requests waiting for the next Poll().
  std::size_t ReadyCount() const;

 private:
  struct Worker;

  std::unique_ptr<Worker> worker_;
  std::unordered_map<std::uint64_t, Callback> callbacks_;
  std::uint64_t nextId_ = 1;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
};

}  // namespace bw
