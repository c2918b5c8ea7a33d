#pragma once
// The photo's thumbnail file: the picture the photo camera drew, as an RGB PNG (8 bits a channel,
// no alpha) in the data folder, named by the save data ("DAY 07_Thumbnail.png",
// "DIY_5_Thumbnail.png"). The write is atomic: a failure leaves the previous thumbnail (or none)
// and never a half-written file. Equal pictures give equal bytes, so a scripted run writes the same
// file every time.
//
// ThumbnailJob encodes and writes on a worker thread, so the frame that hands the picture over
// costs only the copy. Wait() gives the outcome (it blocks only while the worker is still busy).
#include <filesystem>
#include <future>
#include <memory>

#include "platform/base/Result.h"
#include "platform/image/Image.h"

namespace bw {
class Texture;
}

namespace game::photo {

// The camera's picture, read whole (rows top to bottom, as the screen shows it).
bw::Image ReadPicture(const bw::Texture& picture);

// Encodes and writes at once, on the calling thread.
bw::Status WriteThumbnail(const std::filesystem::path& file, const bw::Image& picture);

class ThumbnailJob {
 public:
  // Starts the encode and the write of `picture` (moved to the worker) to `file`.
  ThumbnailJob(std::filesystem::path file, bw::Image picture);
  ThumbnailJob(const ThumbnailJob&) = delete;
  ThumbnailJob& operator=(const ThumbnailJob&) = delete;
  ~ThumbnailJob();  // waits for the worker: a job never outlives its picture

  bool Done() const;
  bw::Status Wait();
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::future<bw::Status> result_;
  bool taken_ = false;
  bw::Status outcome_ = bw::Ok();
};

}  // namespace game::photo
