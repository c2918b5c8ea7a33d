#pragma once
// GalleryThumbnails: the gallery's pictures, one shared cache per world
// (world.Service<GalleryThumbnails>()). A request names a PNG file and the pixel box it is shown
// in; the file is read, decoded and scaled down to fit that box once, on a worker thread, and
// the texture is kept. A later request for the same file and box is answered from memory, at
// once, as long as the file on disk has the same size and time stamp (a replayed day's new
// photo is therefore loaded again), unless the caller asks for a reload.
//
// Answers reach the main thread through Pump(), which the gallery calls once a frame; a headless
// world does the work inside Request instead, so a scripted run never depends on a thread's
// timing. A file that is missing or does not decode is answered with no texture and the reason.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/render/Texture.h"

namespace bw {
class World;
}

namespace game {

class ImageWorker;

class GalleryThumbnails {
 public:
  using Done = std::function<void(std::shared_ptr<bw::Texture> texture, const std::string& error)>;

  explicit GalleryThumbnails(bw::World& world);
  GalleryThumbnails(bool runInline);
  ~GalleryThumbnails();
  GalleryThumbnails(const GalleryThumbnails&) = delete;
  GalleryThumbnails& operator=(const GalleryThumbnails&) = delete;

  void Request(const std::filesystem::path& file, int width, int height, bool reload, Done done);
  // Delivers the loads finished since the last call (main thread).
  void Pump();
  // Blocks until the worker is idle (tests, benchmarks); Pump still delivers.
  void WaitIdle();
  std::size_t inFlight() const { return waiting_.size(); }
  // Files decoded so far (each load, not each answer from memory).
  int decodes() const { return decodes_; }
  void Clear();

  // Scales a premultiplied image down to fit within width x height, keeping its aspect, by the
  // mean of the source pixels each target pixel covers. An image that already fits is returned
  // as it is.
  static bw::Image ScaleToFit(const bw::Image& source, int width, int height);

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::int64_t time = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Cached {
    Stamp stamp;
    std::shared_ptr<bw::Texture> texture;
  };
  struct Job {
    std::string key;
    Stamp stamp;
    std::vector<Done> callers;
    std::shared_ptr<bw::Texture> texture;  // set by the worker
    std::string error;
    bool done = false;
  };
  static Stamp StampOf(const std::filesystem::path& file);
  void Finish(Job& job);

  std::unique_ptr<ImageWorker> worker_;
  std::map<std::string, Cached> cache_;
  std::map<std::string, std::shared_ptr<Job>> waiting_;
  std::mutex mutex_;  // guards the jobs' results between the worker and Pump
  int decodes_ = 0;
};

}  // namespace game
