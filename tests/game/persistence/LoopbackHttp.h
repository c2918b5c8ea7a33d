#pragma once
// A real HTTP peer on 127.0.0.1 for the service tests, on an ephemeral port:
//   LoopbackHttp  cpp-httplib on a thread of its own; routes can be set while it runs; counts
//                 the requests of every path; Hang() answers only after the client gave up.
//   ClosedPort    a bound socket that does not listen: connecting is refused at once.
// Nothing here talks to another address.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/LoopbackSocket.h"

namespace bw::test {

// A proxy in the environment would take loopback requests elsewhere.
inline void UnsetProxies() {
  for (const char* name :
       {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    ::unsetenv(name);
}

class LoopbackHttp {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackHttp() {
    UnsetProxies();
    server_.set_keep_alive_max_count(1);
    server_.Get(R"(/.*)",
                [this](const httplib::Request& req, httplib::Response& res) { Dispatch(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackHttp() { Stop(); }
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  bool valid() const { return port_ > 0; }
  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  void Route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
  }
  // A fixed answer.
  void Serve(const std::string& path, std::string body, int status = 200,
             std::string type = "application/json") {
    Route(path, [body, status, type](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, type);
    });
  }
  // Holds every request until the server stops (or 10 s pass): a peer that never answers.
  void Hang(const std::string& path) {
    Route(path, [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
      res.set_content("late", "text/plain");
    });
  }
  int TotalHits() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, n] : hits_) total += n;
    return total;
  }
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }

  void Stop() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

 private:
  void Dispatch(const httplib::Request& req, httplib::Response& res) {
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      ++hits_[req.path];
      auto it = routes_.find(req.path);
      if (it != routes_.end()) handler = it->second;
    }
    if (handler) {
      handler(req, res);
    } else {
      res.status = 404;
      res.set_content("not here", "text/plain");
    }
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Handler> routes_;
  std::map<std::string, int> hits_;
};

}  // namespace bw::test
