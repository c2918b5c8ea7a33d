#pragma once
// BandPool: a few threads that compose one frame together, each its own horizontal band. Run(job)
// calls job(0) .. job(n - 1) for the pool's n bands, band 0 on the calling thread and the others
// on the pool's threads, and returns once every band is done. n is fixed when the pool is made: as
// many as asked, at most kMaxThreads (the threads are made at once and stopped when the pool goes).
// A pool of one runs the job on the calling thread alone.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bw {

class BandPool {
 public:
  static constexpr int kMaxThreads = 4;
  // The number of bands a window composes with: the cores this process may use, at most kMaxThreads.
  static int DefaultThreads();

  explicit BandPool(int threads);
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  int threads() const { return threads_; }
  void Run(const std::function<void(int band)>& job);

 private:
  void Work(int band);

  int threads_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  uint64_t round_ = 0;
  int running_ = 0;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace bw
