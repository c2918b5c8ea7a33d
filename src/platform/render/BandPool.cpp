/*
 * Splits a job into bands across the calling thread and persistent workers. Run publishes the job
 * under the mutex and raises round_, each worker runs its band once for that round, and the last
 * to finish lets Run return.
 */
#include "platform/render/BandPool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace bw {

int BandPool::DefaultThreads() {
  // The cores this process may run on (taskset, a container's share), not all the machine has.
  int cores = int(std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  // hardware_concurrency may return 0 when unknown; the clamp still gives one band.
  return std::clamp(cores, 1, kMaxThreads);
}

BandPool::BandPool(int threads) : threads_(std::clamp(threads, 1, kMaxThreads)) {
  for (int band = 1; band < threads_; ++band) workers_.emplace_back([this, band] { Work(band); });
}

BandPool::~BandPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void BandPool::Run(const std::function<void(int)>& job) {
  if (threads_ == 1) {
    job(0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    running_ = threads_ - 1;
    ++round_;
  }
  start_.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(mutex_);
  // Workers hold only a pointer to the caller's job, so Run must not return before they all
  // finish.
  done_.wait(lock, [this] { return running_ == 0; });
  job_ = nullptr;
}

void BandPool::Work(int band) {
  uint64_t seen = 0;
  while (true) {
    const std::function<void(int)>* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing rounds ignores spurious wake-ups and catches a round started before this thread
      // began waiting.
      start_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
      job = job_;
    }
    (*job)(band);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --running_;
    }
    done_.notify_one();
  }
}

}  // namespace bw
