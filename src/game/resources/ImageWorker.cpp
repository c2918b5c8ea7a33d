/*
 * Runs posted jobs one at a time, in order, on a thread started by the first job, or directly in
 * the caller when inline_ is set. One mutex guards the queue and both flags.
 */
#include "game/resources/ImageWorker.h"

namespace game {

ImageWorker::~ImageWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Jobs not yet begun are dropped, while one already running finishes before the join returns.
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ImageWorker::Post(std::function<void()> job) {
  if (inline_) {
    job();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // The thread starts with the first job: most scenes never download anything.
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

void ImageWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void ImageWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) break;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    // Released while the job runs so that Post does not block behind it.
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

}  // namespace game
