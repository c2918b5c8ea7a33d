/*
 * Turns a camera picture into a PNG file, either directly or through a job that runs the same
 * write on another thread and keeps its status for the owner.
 */
#include "game/photo/PhotoThumbnail.h"

#include <chrono>

#include "platform/image/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/storage/FileIO.h"

namespace game::photo {

bw::Image ReadPicture(const bw::Texture& picture) { return picture.ToImage(); }

bw::Status WriteThumbnail(const std::filesystem::path& file, const bw::Image& picture) {
  bw::Result<std::vector<uint8_t>> bytes = bw::EncodePngRgb(picture);
  if (!bytes) return bw::MakeError(file.string() + ": " + bytes.message());
  return bw::WriteFileAtomic(file, std::span<const std::uint8_t>(bytes->data(), bytes->size()));
}

ThumbnailJob::ThumbnailJob(std::filesystem::path file, bw::Image picture) : file_(std::move(file)) {
  // The path is copied because file() still needs it; the image is moved to spare a second copy.
  result_ = std::async(std::launch::async, [path = file_, image = std::move(picture)] {
    return WriteThumbnail(path, image);
  });
}

ThumbnailJob::~ThumbnailJob() {
  if (result_.valid()) result_.wait();
}

bool ThumbnailJob::Done() const {
  // taken_ is tested first because a future emptied by get() must not be waited on.
  return taken_ || result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bw::Status ThumbnailJob::Wait() {
  if (!taken_) {
    // get() works only once, so the status is kept for later calls.
    outcome_ = result_.get();
    taken_ = true;
  }
  return outcome_;
}

}  // namespace game::photo
