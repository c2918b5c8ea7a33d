/*
 * Runs HTTP GET requests through libcurl on a background thread and hands the results back to the
 * thread that polls. Get stores the callback under a new id and queues a Job; the worker turns it
 * into a Transfer, drives it and queues the response, which Poll matches to its callback.
 * Callbacks therefore run inside Poll, not on the worker. The worker's mutex guards the queues
 * between the two sides, but callbacks_ is used without a lock of its own, so Get, Cancel, Poll
 * and ReadyCount belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/base/Log.h"

namespace bw {

namespace {

constexpr long kMaxRedirects = 5;

// call_once makes this hold for several clients: the first Worker initialises libcurl for the
// process and later ones skip it.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl failed to initialise");
  });
}

struct Job {
  std::uint64_t id = 0;
  std::string url;
  long timeoutMs = 0;
  std::size_t maxBodyBytes = 0;
};

// libcurl keeps raw pointers to this object and its errorBuffer while the transfer runs, so it
// must not move. Holding it by unique_ptr keeps the address fixed when the pointer goes into the
// map.
struct Transfer {
  Job job;
  CURL* easy = nullptr;
  HttpResponse response;
  bool overLimit = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  auto& body = transfer->response.body;
  // Compares with the room left instead of adding sizes, and the min keeps the unsigned
  // subtraction from wrapping. With a limit of 100 and 90 bytes stored, a chunk of 10 is accepted
  // and one of 11 is refused.
  if (bytes > transfer->job.maxBodyBytes - std::min(body.size(), transfer->job.maxBodyBytes)) {
    // Returning short makes libcurl stop the transfer at once with CURLE_WRITE_ERROR.
    transfer->overLimit = true;
    return 0;
  }
  body.insert(body.end(), reinterpret_cast<const std::uint8_t*>(data),
              reinterpret_cast<const std::uint8_t*>(data) + bytes);
  return bytes;
}

HttpResponse Failure(HttpError error, std::string text) {
  HttpResponse response;
  response.error = error;
  response.errorText = std::move(text);
  return response;
}

// Codes not listed, such as too many redirects, become Transport. A write error caused by the size
// limit would land there too, so Finish checks overLimit first.
HttpError Classify(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::TooLarge;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::CouldNotConnect;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return HttpError::Certificate;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::BadUrl;
    default:
      return HttpError::Transport;
  }
}

}  // namespace

// Everything the worker thread touches. The mutex guards the three queues and the stop flag;
// the multi handle and the transfers belong to the worker thread alone.
struct HttpClient::Worker {
  std::mutex mutex;
  std::vector<Job> incoming;
  std::vector<std::uint64_t> cancelled;
  std::deque<std::pair<std::uint64_t, HttpResponse>> finished;
  bool stop = false;

  CURLM* multi = nullptr;
  std::thread thread;

  Worker() {
    GlobalInit();
    multi = curl_multi_init();
    if (!multi) {
      Log::Error("libcurl could not create a transfer queue; HTTP requests will fail");
      return;
    }
    // With multiplexing allowed, a second request to a host waits (up to the poll time-out
    // below) until the first connection shows whether it can be shared. Our few requests
    // gain nothing from sharing and should not wait.
    curl_multi_setopt(multi, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));
    // Started last, since Run uses multi at once. If multi could not be created, no thread exists
    // and Get answers without one.
    thread = std::thread([this] { Run(); });
  }

  // The order matters: set stop, wake the poll, join, and only then free multi, because Run still
  // detaches its transfers from it on the way out.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    if (multi) {
      curl_multi_wakeup(multi);
      if (thread.joinable()) thread.join();
      curl_multi_cleanup(multi);
    }
  }

  // A wake-up sent while the worker is not polling is not lost: it makes the next curl_multi_poll
  // return at once.
  void Wake() {
    if (multi) curl_multi_wakeup(multi);
  }

  void Deliver(std::uint64_t id, HttpResponse response) {
    std::lock_guard lock(mutex);
    finished.emplace_back(id, std::move(response));
  }

  // Reports failure through a null easy in the returned Transfer, never a null Transfer, so that
  // the caller can still read the job's url for the error text.
  std::unique_ptr<Transfer> Start(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    CURL* easy = curl_easy_init();
    if (!easy) return transfer;
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its time-outs, which do not work well in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->job.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer->job.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
#if LIBCURL_VERSION_NUM >= 0x075700
    // Without it, removing a transfer that is still resolving a host name waits for the
    // resolver thread, which can take as long as the system's DNS time-out.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Fails before any byte arrives when the announced length is over the limit.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->job.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Blushwork");
    // Lets Run get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      transfer->easy = nullptr;
    }
    return transfer;
  }

  // Must run before drop, as it still queries the easy handle. It moves the response out, leaving
  // the Transfer with nothing but its job to use.
  HttpResponse Finish(Transfer& transfer, CURLcode code) {
    HttpResponse response = std::move(transfer.response);
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    const std::string& url = transfer.job.url;

    if (code == CURLE_OK) {
      // libcurl reports CURLE_OK for a 404 as well, so the status decides here. The body received
      // with such a status stays in the response.
      if (status >= 200 && status < 300) {
        response.ok = true;
        response.error = HttpError::None;
      } else {
        response.error = HttpError::Status;
        response.errorText = "GET " + url + ": HTTP status " + std::to_string(status);
      }
      return response;
    }
    response.error = transfer.overLimit ? HttpError::TooLarge : Classify(code);
    if (response.error == HttpError::TooLarge) {
      response.body.clear();
      response.errorText =
          "GET " + url + ": body over the limit of " + std::to_string(transfer.job.maxBodyBytes) + " bytes";
      return response;
    }
    response.errorText = "GET " + url + ": " + curl_easy_strerror(code);
    if (transfer.errorBuffer[0] != '\0') response.errorText += std::string(" (") + transfer.errorBuffer + ")";
    return response;
  }

  void Run() {
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active;
    // An unknown id is ignored, which covers a cancel that arrives after its transfer has
    // finished. The handle leaves multi before it is cleaned up, as libcurl requires.
    auto drop = [&](std::uint64_t id) {
      auto it = active.find(id);
      if (it == active.end()) return;
      curl_multi_remove_handle(multi, it->second->easy);
      curl_easy_cleanup(it->second->easy);
      active.erase(it);
    };

    for (;;) {
      std::vector<Job> jobs;
      std::vector<std::uint64_t> cancels;
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        // Swapping empties the shared queues in a moment, so the lock is not held during libcurl
        // calls.
        jobs.swap(incoming);
        cancels.swap(cancelled);
      }
      // A cancelled id was taken from incoming in an earlier round, because Cancel removes jobs
      // still queued there itself. Its transfer is thus already in active, or done.
      for (std::uint64_t id : cancels) drop(id);
      for (Job& job : jobs) {
        std::uint64_t id = job.id;
        auto transfer = Start(std::move(job));
        if (!transfer->easy) {
          Deliver(id,
                  Failure(HttpError::Transport, "GET " + transfer->job.url + ": libcurl could not start it"));
          continue;
        }
        active.emplace(id, std::move(transfer));
      }

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        CURLcode code = message->data.result;  // Read before the handle goes away.
        std::uint64_t id = transfer->job.id;
        // Delivered before the drop, which destroys the Transfer that Finish reads from.
        Deliver(id, Finish(*transfer, code));
        drop(id);
      }
      // Returns early when a socket is ready, a libcurl timer is due, or Wake() is called;
      // the time-out only bounds the delay of anything libcurl forgets to wake us for.
      curl_multi_poll(multi, nullptr, 0, 250, nullptr);
    }

    while (!active.empty()) drop(active.begin()->first);
  }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

// Defaulted here, where Worker is a complete type, as unique_ptr needs in order to delete it.
// Requests still open are dropped without their callbacks being called.
HttpClient::~HttpClient() = default;

void HttpClient::SetTimeoutSeconds(double seconds) {
  // The negated test also catches NaN. The value is copied into each Job, so a change affects
  // later requests only.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Warn("HTTP time-out of ", seconds, " s ignored; keeping ", timeoutSeconds_, " s");
    return;
  }
  timeoutSeconds_ = seconds;
}

void HttpClient::SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }

HttpRequestId HttpClient::Get(std::string url, Callback done) {
  std::uint64_t id = nextId_++;
  callbacks_.emplace(id, std::move(done));
  Job job;
  job.id = id;
  job.url = std::move(url);
  // At least 1 ms, because libcurl reads 0 as no time-out: 0.0004 s would round to 0.
  job.timeoutMs = std::max(1L, static_cast<long>(std::llround(timeoutSeconds_ * 1000.0)));
  job.maxBodyBytes = maxBodyBytes_;
  if (!worker_->multi) {
    // Even this immediate failure goes through the queue, so the callback never runs inside Get.
    worker_->Deliver(id, Failure(HttpError::Transport, "GET " + job.url + ": HTTP is not available"));
    return HttpRequestId{id};
  }
  {
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(std::move(job));
  }
  worker_->Wake();
  return HttpRequestId{id};
}

bool HttpClient::Cancel(HttpRequestId requestId) {
  auto id = static_cast<std::uint64_t>(requestId);
  // Erasing the callback is what guarantees it will not run; the rest only saves work. False means
  // the id is unknown, already delivered or already cancelled.
  if (callbacks_.erase(id) == 0) return false;
  {
    std::lock_guard lock(worker_->mutex);
    auto& incoming = worker_->incoming;
    auto& finished = worker_->finished;
    auto queued = std::find_if(incoming.begin(), incoming.end(), [id](const Job& j) { return j.id == id; });
    auto ready =
        std::find_if(finished.begin(), finished.end(), [id](const auto& f) { return f.first == id; });
    if (queued != incoming.end()) {
      incoming.erase(queued);
      return true;
    }
    if (ready != finished.end()) {
      finished.erase(ready);
      return true;
    }
    // In neither queue, so the worker holds it. If it finishes before seeing this, its response is
    // queued anyway and Poll discards it for want of a callback.
    worker_->cancelled.push_back(id);
  }
  worker_->Wake();
  return true;
}

int HttpClient::Poll() {
  std::deque<std::pair<std::uint64_t, HttpResponse>> batch;
  {
    std::lock_guard lock(worker_->mutex);
    // Taking the whole batch lets callbacks run without the lock, so they may call Get or Cancel.
    // What finishes meanwhile waits for the next Poll.
    batch.swap(worker_->finished);
  }
  int delivered = 0;
  for (auto& [id, response] : batch) {
    // A callback earlier in this batch may have cancelled this one.
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) continue;
    Callback callback = std::move(it->second);
    // Removed before the call, since the callback may change callbacks_ and invalidate the
    // iterator. Cancelling a request from its own callback therefore returns false.
    callbacks_.erase(it);
    ++delivered;
    // An empty callback is allowed; its request still counts as delivered.
    if (callback) callback(std::move(response));
  }
  return delivered;
}

std::size_t HttpClient::ReadyCount() const {
  std::lock_guard lock(worker_->mutex);
  // A request cancelled while the worker was finishing it can still sit in the queue.
  return static_cast<std::size_t>(
      std::count_if(worker_->finished.begin(), worker_->finished.end(),
                    [this](const auto& f) { return callbacks_.count(f.first) > 0; }));
}

}  // namespace bw
