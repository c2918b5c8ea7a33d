/*
 * Hands SVG jobs to one background thread and collects the results, with all shared state under
 * one mutex. Request puts a key in pending_ and queue_ together, and Run takes it from the queue
 * and leaves its result in done_. The key stays in pending_ until TakeDone, so a repeat request is
 * dropped until then.
 */
#include "platform/render/RasterWorker.h"

namespace bw {

RasterWorker::~RasterWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Joined after the lock is released, because Run needs the mutex to see stop_ and leave.
  if (thread_.joinable()) thread_.join();
}

void RasterWorker::Request(const std::filesystem::path& file, PixelSize size) {
  {
    std::lock_guard lock(mutex_);
    Key key{file.string(), size};
    if (stop_ || !pending_.insert(key).second) return;
    queue_.push_back(std::move(key));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

bool RasterWorker::Pending(const std::filesystem::path& file, PixelSize size) const {
  std::lock_guard lock(mutex_);
  return pending_.count(Key{file.string(), size}) > 0;
}

bool RasterWorker::Busy() const {
  std::lock_guard lock(mutex_);
  return busy_ || !queue_.empty();
}

std::vector<RasterWorker::Done> RasterWorker::TakeDone() {
  std::lock_guard lock(mutex_);
  for (const Done& d : done_) pending_.erase(Key{d.file.string(), d.size});
  return std::exchange(done_, {});
}

void RasterWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void RasterWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) break;
    Key key = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Rasterising runs unlocked so callers can go on queueing; busy_ keeps WaitIdle blocked
    // meanwhile, even with an empty queue.
    lock.unlock();
    Done done{key.first, key.second, RasteriseSvgToSize(key.first, key.second)};
    lock.lock();
    busy_ = false;
    done_.push_back(std::move(done));
    if (queue_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace bw
