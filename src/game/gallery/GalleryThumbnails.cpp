/*
 * Loads picture files into textures scaled to a requested box, sharing work between callers.
 * Request answers from the cache, joins a load already waiting under the same key, or posts a new
 * job to the worker. The worker only fills in the job's result; Pump later takes finished jobs out
 * of the waiting map, and Finish caches the texture and calls the callers back. The two maps are
 * not locked against the worker, so they belong to the thread that calls Request and Pump.
 */
#include "game/gallery/GalleryThumbnails.h"

#include <algorithm>
#include <system_error>

#include "game/resources/ImageWorker.h"
#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/World.h"

namespace game {

GalleryThumbnails::GalleryThumbnails(bw::World& world) : GalleryThumbnails(world.options().headless) {}

GalleryThumbnails::GalleryThumbnails(bool runInline) : worker_(std::make_unique<ImageWorker>(runInline)) {}

GalleryThumbnails::~GalleryThumbnails() {
  // The running job writes into members: stop the worker before they go.
  worker_.reset();
}

GalleryThumbnails::Stamp GalleryThumbnails::StampOf(const std::filesystem::path& file) {
  std::error_code ec;
  Stamp s;
  s.size = std::filesystem::file_size(file, ec);
  // A file that cannot be measured gets the zero stamp, which Request never accepts as a cache
  // hit.
  if (ec) return {};
  auto t = std::filesystem::last_write_time(file, ec);
  if (!ec) s.time = static_cast<std::int64_t>(t.time_since_epoch().count());
  return s;
}

bw::Image GalleryThumbnails::ScaleToFit(const bw::Image& src, int width, int height) {
  if (src.Empty() || width <= 0 || height <= 0) return src;
  // The tighter side decides: 1200x1600 into 300x300 gives min(0.25, 0.1875), so the result is
  // 225x300.
  const double scale = std::min(double(width) / src.Width(), double(height) / src.Height());
  if (scale >= 1.0) return src;
  const int w = std::max(1, static_cast<int>(src.Width() * scale + 0.5));
  const int h = std::max(1, static_cast<int>(src.Height() * scale + 0.5));
  bw::Image out(w, h);
  const double sx = double(src.Width()) / w, sy = double(src.Height()) / h;
  for (int y = 0; y < h; ++y) {
    // Each block ends where the next begins, so no source row is counted twice: 5 rows into 2
    // gives rows 0-1 and 2-4. The outer max keeps at least one row, so the divisor below is never
    // zero.
    const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, std::min(src.Height(), static_cast<int>((y + 1) * sy)));
    uint32_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, std::min(src.Width(), static_cast<int>((x + 1) * sx)));
      uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int yy = y0; yy < y1; ++yy) {
        const uint32_t* s = src.Row(yy);
        for (int xx = x0; xx < x1; ++xx) {
          a += bw::PixelA(s[xx]);
          r += bw::PixelR(s[xx]);
          g += bw::PixelG(s[xx]);
          b += bw::PixelB(s[xx]);
        }
      }
      const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
      // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
      auto mean = [n](uint64_t v) { return static_cast<uint32_t>((v + n / 2) / n); };
      row[x] = (mean(a) << 24) | (mean(r) << 16) | (mean(g) << 8) | mean(b);
    }
  }
  return out;
}

void GalleryThumbnails::Request(const std::filesystem::path& file, int width, int height, bool reload, Done done) {
  const std::string key = file.string() + "@" + std::to_string(width) + "x" + std::to_string(height);
  // Taken before the file is read, so a file replaced during the load is cached under its old
  // stamp and the next request loads it again.
  const Stamp stamp = StampOf(file);
  if (!reload) {
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.stamp == stamp && stamp.size != 0) {
      done(it->second.texture, {});
      return;
    }
  }
  if (auto it = waiting_.find(key); it != waiting_.end()) {  // the load under way reads the file as it is now
    it->second->callers.push_back(std::move(done));
    return;
  }
  auto job = std::make_shared<Job>();
  job->key = key;
  job->stamp = stamp;
  job->callers.push_back(std::move(done));
  waiting_[key] = job;
  ++decodes_;
  worker_->Post([this, job, file, width, height] {
    std::shared_ptr<bw::Texture> texture;
    std::string error;
    auto decoded = bw::ReadImageFile(file);
    if (!decoded.ok()) {
      error = decoded.message();
    } else {
      auto made = bw::Texture::FromImage(ScaleToFit(decoded.value(), width, height));
      if (made.ok())
        texture = made.value();
      else
        error = made.message();
    }
    // Reading and scaling happen outside the lock, so Pump waits only for these three assignments.
    std::lock_guard lock(mutex_);
    job->texture = std::move(texture);
    job->error = std::move(error);
    job->done = true;
  });
  if (worker_->runsInline()) Pump();
}

void GalleryThumbnails::Finish(Job& job) {
  // A failed load is not cached, so a later request tries the file again.
  if (job.texture) cache_[job.key] = Cached{job.stamp, job.texture};
  for (auto& caller : job.callers) caller(job.texture, job.error);
}

void GalleryThumbnails::Pump() {
  std::vector<std::shared_ptr<Job>> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->second->done) {
        finished.push_back(it->second);
        it = waiting_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Callbacks run after the lock is released and the jobs have left the waiting map. One may
  // therefore call Request again, which in inline mode re-enters Pump and would otherwise lock the
  // same mutex twice.
  for (auto& job : finished) Finish(*job);
}

void GalleryThumbnails::WaitIdle() { worker_->WaitIdle(); }

// Loads still waiting are untouched and enter the cache when Pump delivers them.
void GalleryThumbnails::Clear() { cache_.clear(); }

}  // namespace game
