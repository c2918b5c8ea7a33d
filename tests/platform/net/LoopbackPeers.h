#pragma once
// Real peers on 127.0.0.1 for the HTTP client tests, each on an ephemeral port:
// - LoopbackServer: cpp-httplib serving the routes the tests need, on a thread of its own
//   (plain HTTP, or HTTPS with a self-signed certificate that no client should trust);
// - SilentPeer: a listening socket that never accepts, so a request connects and then
//   hears nothing;
// - ClosedPort: a bound socket that does not listen, so connecting to it is refused.
// Nothing here ever talks to another address.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "support/LoopbackSocket.h"
#include "support/TempDir.h"

namespace bw::test {

// Self-signed for "localhost" and 127.0.0.1, valid until 2126; made with
// openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 36500.
inline constexpr const char* kUntrustedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBnDCCAUGgAwIBAgIULjZ7Kpm95W6CFyqVNu7ZO9COPnEwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTIyMjIzNTYzM1oYDzIxMjYxMTI4
MjM1NjMzWjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARKXAI+741jI1+mDIld9rV8k0CMoJNvQijxNq5iViIzSvdTAsJ7Kp19
/QsZXB0FJsQ75q+HSrv+e9bMV7ot1Dy6o28wbTAdBgNVHQ4EFgQUZjj8NARTXY/C
3EogNRe7Lp4eqAEwHwYDVR0jBBgwFoAUZjj8NARTXY/C3EogNRe7Lp4eqAEwDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwCgYIKoZI
zj0EAwIDSQAwRgIhAJRpT3bzFyDnFPnOj+nccGkaieDZus08v1N7ZadFlYy9AiEA
sZ7t3eFuqi7NwRF3A123GePuzB+iOQhBlyFPjLmnpbI=
-----END CERTIFICATE-----
)";
inline constexpr const char* kUntrustedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgGxHdUXqy+7BNHYAJ
GFHFquU71JOiTRoSDnRUZuFX6PmhRANCAARKXAI+741jI1+mDIld9rV8k0CMoJNv
QijxNq5iViIzSvdTAsJ7Kp19/QsZXB0FJsQ75q+HSrv+e9bMV7ot1Dy6
-----END PRIVATE KEY-----
)";

enum class Transport { Plain, Tls };

class LoopbackServer {
 public:
  static constexpr size_t kBigBodyBytes = 1 << 20;

  explicit LoopbackServer(Transport transport = Transport::Plain) {
    if (transport == Transport::Tls) {
      WriteText(folder_ / "cert.pem", kUntrustedCertificate);
      WriteText(folder_ / "key.pem", kUntrustedKey);
      server_ =
          std::make_unique<httplib::SSLServer>((folder_ / "cert.pem").c_str(), (folder_ / "key.pem").c_str());
    } else {
      server_ = std::make_unique<httplib::Server>();
    }
    Route();
    // One request per connection: an idle kept-alive connection holds one of the server's
    // threads for seconds, which would stall tests that send many requests at once.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LoopbackServer() {
    released_ = true;  // Lets slow handlers return, so stop() does not wait for them.
    server_->stop();
    thread_.join();
  }

  bool valid() const { return port_ > 0 && server_->is_valid(); }
  int port() const { return port_; }
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Bytes the endless stream had sent when the client went away (or gave up).
  size_t streamedBytes() const { return streamed_; }

 private:
  void Route() {
    auto& s = *server_;
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"error":"boom"})", "application/json");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigBodyBytes, 'b'), "application/octet-stream");
    });
    // No Content-Length: only the client's own count can stop it.
    s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'e');
        if (released_ || streamed_ > (size_t(512) << 20)) return false;
        if (!sink.write(chunk.data(), chunk.size())) return false;
        streamed_ += chunk.size();
        return true;
      });
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 30 && !released_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/to-file",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
  }

  TempDir folder_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<bool> released_{false};
  std::atomic<size_t> streamed_{0};
};

}  // namespace bw::test
