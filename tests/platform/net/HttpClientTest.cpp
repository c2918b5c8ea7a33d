#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"

// The loopback server is cpp-httplib, whose Debian build is a library: the test binary must
// link it through pkg-config (cpp-httplib), which also defines CPPHTTPLIB_OPENSSL_SUPPORT.
// Without that link the tests cannot run, and say so instead of breaking the whole build.
#if !defined(CPPHTTPLIB_OPENSSL_SUPPORT)
TEST(HttpClientTest, NeedsTheLoopbackServerLibrary) {
  FAIL() << "tests/platform/net must link cpp-httplib (pkg_check_modules(HTTPLIB IMPORTED_TARGET "
            "cpp-httplib), then link PkgConfig::HTTPLIB)";
}
#else

#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "LoopbackPeers.h"

namespace bw {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: only reached when something is broken, never a speed check.
constexpr auto kPatience = 15s;

// Polls the way the frame loop does until `done` holds or patience runs out.
bool PollUntil(HttpClient& client, const std::function<bool()>& done) {
  auto deadline = Clock::now() + kPatience;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Waits without polling, so nothing is delivered meanwhile.
bool WaitUntilReady(const HttpClient& client, size_t count) {
  auto deadline = Clock::now() + kPatience;
  while (client.ReadyCount() < count) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A proxy in the environment would take loopback requests elsewhere.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      ::unsetenv(name);
    ASSERT_TRUE(server_.valid());
  }

  // One request, polled to completion.
  HttpResponse Fetch(const std::string& url) {
    std::optional<HttpResponse> got;
    client_.Get(url, [&](HttpResponse r) { got = std::move(r); });
    EXPECT_TRUE(PollUntil(client_, [&] { return got.has_value(); })) << "no answer for " << url;
    return got.value_or(HttpResponse{});
  }

  test::LoopbackServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, DeliversTheBodyOnlyInsidePollOnThePollingThread) {
  int calls = 0;
  std::thread::id calledOn;
  HttpResponse got;
  client_.Get(server_.Url("/hello"), [&](HttpResponse r) {
    ++calls;
    calledOn = std::this_thread::get_id();
    got = std::move(r);
  });
  EXPECT_EQ(client_.PendingCount(), 1u);
  ASSERT_TRUE(WaitUntilReady(client_, 1));
  EXPECT_EQ(calls, 0) << "finished requests wait for Poll";

  EXPECT_EQ(client_.Poll(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.error, HttpError::None);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.Text(), "hello world");
  EXPECT_EQ(got.errorText, "");
  EXPECT_EQ(client_.PendingCount(), 0u);
  EXPECT_EQ(client_.Poll(), 0) << "each callback runs once";
}

TEST_F(HttpClientTest, FollowsRedirectsWithinHttp) {
  HttpResponse got = Fetch(server_.Url("/to-hello"));
  EXPECT_TRUE(got.ok) << got.errorText;
  EXPECT_EQ(got.Text(), "hello world");
}

TEST_F(HttpClientTest, BodyExactlyAtTheLimitIsFine) {
  client_.SetMaxBodyBytes(test::LoopbackServer::kBigBodyBytes);
  HttpResponse got = Fetch(server_.Url("/big"));
  EXPECT_TRUE(got.ok) << got.errorText;
  EXPECT_EQ(got.body.size(), test::LoopbackServer::kBigBodyBytes);
}

struct FailureCase {
  const char* what;
  std::function<std::string(const test::LoopbackServer&)> url;
  HttpError error;
  int status;
};

TEST_F(HttpClientTest, FailuresSayWhatWentWrong) {
  test::SilentPeer silent;
  test::ClosedPort closed;
  ASSERT_TRUE(silent.valid() && closed.valid());
  client_.SetMaxBodyBytes(64 * 1024);

  const FailureCase cases[] = {
      {"server error", [](auto& s) { return s.Url("/fail"); }, HttpError::Status, 500},
      {"not found", [](auto& s) { return s.Url("/nothing-here"); }, HttpError::Status, 404},
      {"announced body over the limit", [](auto& s) { return s.Url("/big"); }, HttpError::TooLarge, 200},
      {"no answer", [&](auto&) { return silent.Url("/hello"); }, HttpError::TimedOut, 0},
      {"connection refused", [&](auto&) { return closed.Url("/hello"); }, HttpError::CouldNotConnect, 0},
      {"redirect off the web", [](auto& s) { return s.Url("/to-file"); }, HttpError::BadUrl, 302},
      {"not http", [](auto&) { return std::string("file:///etc/hostname"); }, HttpError::BadUrl, 0},
      {"malformed", [](auto&) { return std::string("http://[::1"); }, HttpError::BadUrl, 0},
      {"empty", [](auto&) { return std::string(); }, HttpError::BadUrl, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Short only where the time-out is the answer: a busy machine's loopback replies can be slow.
    client_.SetTimeoutSeconds(c.error == HttpError::TimedOut ? 0.3 : 30);
    std::string url = c.url(server_);
    HttpResponse got = Fetch(url);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, c.error) << got.errorText;
    EXPECT_EQ(got.status, c.status);
    EXPECT_NE(got.errorText.find("GET " + url), std::string::npos) << got.errorText;
  }
}

TEST_F(HttpClientTest, ErrorStatusKeepsTheBody) {
  HttpResponse got = Fetch(server_.Url("/fail"));
  EXPECT_EQ(got.error, HttpError::Status);
  EXPECT_EQ(got.Text(), R"({"error":"boom"})");
}

TEST_F(HttpClientTest, StreamOverTheLimitIsCutOffEarly) {
  // A long time-out: if the size check did not stop the stream, it would end as TimedOut.
  client_.SetTimeoutSeconds(30);
  client_.SetMaxBodyBytes(256 * 1024);
  HttpResponse got = Fetch(server_.Url("/endless"));
  EXPECT_EQ(got.error, HttpError::TooLarge) << got.errorText;
  EXPECT_TRUE(got.body.empty()) << "no partial body is handed on";
  EXPECT_NE(got.errorText.find("262144"), std::string::npos) << got.errorText;
}

TEST_F(HttpClientTest, CancelledInFlightIsNeverCalled) {
  bool cancelledCalled = false, laterCalled = false;
  HttpRequestId slow = client_.Get(server_.Url("/slow"), [&](HttpResponse) { cancelledCalled = true; });
  std::this_thread::sleep_for(50ms);  // Let the transfer start on the worker.
  EXPECT_TRUE(client_.Cancel(slow));
  EXPECT_FALSE(client_.Cancel(slow));
  EXPECT_EQ(client_.PendingCount(), 0u);

  // A request sent after it to the same slow route: once it is back, the first would be too.
  client_.Get(server_.Url("/slow"), [&](HttpResponse) { laterCalled = true; });
  ASSERT_TRUE(PollUntil(client_, [&] { return laterCalled; }));
  std::this_thread::sleep_for(50ms);
  client_.Poll();
  EXPECT_FALSE(cancelledCalled);
}

TEST_F(HttpClientTest, CancelledAfterFinishingButBeforePollIsNeverCalled) {
  bool called = false;
  HttpRequestId id = client_.Get(server_.Url("/hello"), [&](HttpResponse) { called = true; });
  ASSERT_TRUE(WaitUntilReady(client_, 1));
  EXPECT_TRUE(client_.Cancel(id));
  EXPECT_EQ(client_.ReadyCount(), 0u);
  EXPECT_EQ(client_.Poll(), 0);
  EXPECT_FALSE(called);
  EXPECT_FALSE(client_.Cancel(HttpRequestId::None));
}

TEST_F(HttpClientTest, CallbackMayCancelAnotherFinishedRequest) {
  HttpRequestId ids[2];
  int calls = 0;
  for (auto& id : ids)
    id = client_.Get(server_.Url("/hello"), [&](HttpResponse) {
      ++calls;
      // Whichever runs first cancels the other, which is already waiting in the same batch.
      client_.Cancel(ids[0]);
      client_.Cancel(ids[1]);
    });
  ASSERT_TRUE(WaitUntilReady(client_, 2));
  EXPECT_EQ(client_.Poll(), 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbackMayStartAnotherRequest) {
  std::optional<HttpResponse> second;
  client_.Get(server_.Url("/hello"), [&](HttpResponse) {
    client_.Get(server_.Url("/fail"), [&](HttpResponse r) { second = std::move(r); });
  });
  ASSERT_TRUE(PollUntil(client_, [&] { return second.has_value(); }));
  EXPECT_EQ(second->status, 500);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceAllComplete) {
  int answered = 0;
  for (int i = 0; i < 20; ++i)
    client_.Get(server_.Url(i % 2 ? "/hello" : "/slow"), [&](HttpResponse r) { answered += r.ok; });
  ASSERT_TRUE(PollUntil(client_, [&] { return answered == 20; }));
}

TEST_F(HttpClientTest, DestroyingWithRequestsInFlightDoesNotWaitForThem) {
  test::SilentPeer silent;
  bool called = false;
  {
    HttpClient client;
    // Were the transfers waited for, the client could not go before this hour is up: the test
    // would hang until the test runner's own time-out and fail there. No clock is read here.
    client.SetTimeoutSeconds(3600);
    for (int i = 0; i < 3; ++i) client.Get(silent.Url("/hello"), [&](HttpResponse) { called = true; });
    client.Get(server_.Url("/endless"), [&](HttpResponse) { called = true; });
    std::this_thread::sleep_for(100ms);  // Connected and waiting.
  }
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, SettingsIgnoreNonsense) {
  client_.SetTimeoutSeconds(2.5);
  client_.SetTimeoutSeconds(0);
  client_.SetTimeoutSeconds(-1);
  client_.SetTimeoutSeconds(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(client_.TimeoutSeconds(), 2.5);
}

TEST(HttpClientTlsTest, UntrustedCertificateIsRefused) {
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
  test::LoopbackServer server(test::Transport::Tls);
  ASSERT_TRUE(server.valid());
  HttpClient client;
  std::optional<HttpResponse> got;
  client.Get(server.Url("/hello", "https"), [&](HttpResponse r) { got = std::move(r); });
  ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->error, HttpError::Certificate) << got->errorText;
  EXPECT_TRUE(got->body.empty());
}

}  // namespace
}  // namespace bw

#endif  // CPPHTTPLIB_OPENSSL_SUPPORT
