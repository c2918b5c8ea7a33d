#pragma once
// RasterWorker: rasterises SVG art on a thread of its own, so that art needed at a new size (a
// camera zooming in) never stalls a frame. Requests are (file, pixel size); each is done once
// however often it is asked for while pending. Finished textures are collected by the owner on
// its own thread (TakeDone) and put in its cache; the worker keeps nothing once it has handed a
// texture over, so textures still belong to the thread that draws.
//
// The worker starts its thread on the first request and stops it when destroyed (a request being
// rasterised then finishes first; queued ones are dropped).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/SvgRaster.h"
#include "platform/render/Texture.h"

namespace bw {

class RasterWorker {
 public:
  struct Done {
    std::filesystem::path file;
    PixelSize size;
    Result<std::shared_ptr<Texture>> texture = MakeError("not rasterised");
  };

  RasterWorker() = default;
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // Queues the file at this size unless it is queued, being rasterised or done and not yet taken.
  void Request(const std::filesystem::path& file, PixelSize size);
  bool Pending(const std::filesystem::path& file, PixelSize size) const;
  // Whether anything is queued or being rasterised.
  bool Busy() const;
  // What has finished since the last call, in the order it finished.
  std::vector<Done> TakeDone();
  // Blocks until nothing is queued or being rasterised (tests, shutdown of a level).
  void WaitIdle();

 private:
  using Key = std::pair<std::string, PixelSize>;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Key> queue_;
  std::set<Key> pending_;  // queued, in progress, or done and not yet taken
  std::vector<Done> done_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace bw
