#pragma once
// ImageWorker: one thread that decodes item images and writes their cache files, so that a big
// download or a menu full of cached previews never stalls a frame. Jobs run one at a time in the
// order they were posted; a job's results reach the main thread through its own shared state,
// which the requesting routine polls once a frame (see ImageDownloader).
//
// Inline mode (a headless world): every job runs at once inside Post, so what a scripted run
// shows never depends on a thread's timing.
//
// Destroying the worker lets the running job finish and drops the queued ones (their states are
// never marked done; their routines are gone with the downloader by then).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace game {

class ImageWorker {
 public:
  explicit ImageWorker(bool runInline) : inline_(runInline) {}
  ~ImageWorker();
  ImageWorker(const ImageWorker&) = delete;
  ImageWorker& operator=(const ImageWorker&) = delete;

  void Post(std::function<void()> job);
  // Blocks until nothing is queued or running (tests, benchmarks).
  void WaitIdle();
  bool runsInline() const { return inline_; }

 private:
  void Loop();

  const bool inline_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace game
