#pragma once
// ImageDownloader: turns an item image name ("Folder/file.png", outside input) into a sprite,
// looking in three places in turn:
//   1. the images shipped in the resource store, "DownloadedResouces/" + the file name cut at
//      its first "." (assets/art/DownloadedResouces/<base>.svg or .png);
//   2. the disk cache: the folder "ImageCache" in the data folder, one PNG file per file name
//      (the name's last segment, extension kept: two folders with one file name share a file);
//   3. the image host: RootUrl + "/" + the name (percent-encoded), GET with the time-out
//      "imageTimeoutSeconds" (10 s) and the limit "imageMaxBodyBytes" (8 MiB). A download that
//      decodes is delivered and its bytes, as the host sent them, become the cache file
//      (atomically; never decoded and encoded again).
// Decoding (downloads and cache files), cache reads and writes run on the downloader's worker
// thread (ImageWorker), which also makes the texture; the main thread only wraps it in a sprite
// and calls back, a frame or more later. A headless world does that work at once instead, so a
// scripted run never depends on a thread's timing.
// RootUrl: --image-host, else the field as authored, else "imageHost" of the settings file.
//
// Requests: through the queue (one download at a time, in arrival order), at high priority
// (beside the queue), or from memory only (shipped or cached; never a download, and no call at
// all when the image is not there). A callback runs once, on the main thread, with the sprite or
// with none; for shipped and cached images it may run before the request call returns.
//
// Refused and failed: a name whose file name is empty or holds ".." or a backslash, a name with
// a "." or ".." segment, or with any control character, is refused (none delivered; nothing
// read, written or asked). Decoded
// images larger than "imageMaxSide" (4096) a side are refused. A body that does not decode as an
// image is fetched once more, then the request gets none. A cache file that no longer decodes is
// deleted and fetched once more (a memory-only request then gets no call). Any transfer error
// (no connection, HTTP error status, time-out, too large) is logged as an error and gets none.
//
// ClearAllQueues stops every request in progress (queued, high priority, memory): none of their
// callbacks is ever called; the next queued request starts a fresh worker.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"
#include "platform/time/Routine.h"

namespace game {

class ImageWorker;

class ImageDownloader : public bw::Component {
  BW_COMPONENT(ImageDownloader, bw::Component)
 public:
  using SpriteCallback = std::function<void(std::optional<bw::Sprite>)>;

  struct ImageDownloadRequest {
    std::string ImageURL;  // the full address
    SpriteCallback Callback;
  };

  static inline ImageDownloader* instance = nullptr;
  static constexpr const char* kShippedFolder = "DownloadedResouces/";
  static constexpr const char* kCacheFolder = "ImageCache";

  std::string RootUrl;  // base address of the image host, without a trailing "/"
  BW_FIELDS(RootUrl)

  std::deque<ImageDownloadRequest> downloadQueue;
  bool isDownloading = false;
  SpriteCallback CurrentOutcome;

  void InitiateDownLoad_UsingQueue(const std::string& imageNameWithExtension, SpriteCallback callback);
  void InitiateDownLoadHighPriority(const std::string& imageNameWithExtension, SpriteCallback callback);
  void InitiatePickFromMemory_Instantly(const std::string& imageNameWithExtension, SpriteCallback callback);
  // Whether a shipped image of that file name exists (the cache is not consulted).
  bool isAlreadyDownloaded(const std::string& imageNameWithExtension) const;
  void ClearAllQueues();

  // Whether the resource store holds an image at this path ("DownloadedResouces/face_01").
  bool DoesResourceExist(const std::string& path) const;
  // A sprite of the whole texture, pivot at its centre.
  static bw::Sprite TextureToSprite(std::shared_ptr<bw::Texture> texture);

  // The cache file of an address (its last path segment, decoded); empty when refused.
  std::filesystem::path GetDownloadPath(const std::string& url) const;
  std::filesystem::path GetItemPath(const std::string& url) const { return GetDownloadPath(url); }
  // "DownloadedResouces/" + the file name cut at its first ".".
  static std::string GetResourcesPath(const std::string& fileName);

  // The file name of an image name when it may be used (see above); none when refused.
  static std::optional<std::string> SafeFileName(const std::string& imageName);
  // The file name of an address: its last path segment, percent-decoded; none when refused.
  static std::optional<std::string> FileNameOfAddress(const std::string& url);

  // A worker job's results (defined with the downloader's code).
  struct DecodeJob;
  // The thread that decodes and writes (made when the downloader wakes).
  ImageWorker* worker() const { return worker_.get(); }

  ImageDownloader();
  ~ImageDownloader() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Target { CurrentOutcome, Own };

  bw::Routine ProcessDownloadQueue(std::uint64_t epoch);
  bw::Routine DownloadRoutine(std::string url, Target target, SpriteCallback own, std::uint64_t epoch);
  bw::Routine ProcessFeatchFromMemory(std::string fileName, SpriteCallback callback, std::uint64_t epoch);

  std::string AddressOf(const std::string& imageName) const;
  std::filesystem::path CacheFolder() const;
  std::optional<bw::Sprite> LoadShipped(const std::string& fileName);
  // Reads and decodes a cache file on the worker; a file that does not decode is deleted there.
  std::shared_ptr<DecodeJob> ReadCache(const std::filesystem::path& file);
  // The sprite of a finished cache read, or none (logged).
  std::optional<bw::Sprite> CachedSprite(const DecodeJob& job, const std::filesystem::path& file);
  void Deliver(Target target, const SpriteCallback& own, std::optional<bw::Sprite> sprite);
  void CancelTransfers();

  std::uint64_t epoch_ = 1;  // bumped by ClearAllQueues: routines of an older epoch stop
  bool noHostLogged_ = false;  // "no image host" is said once a run
  std::vector<bw::HttpRequestId> transfers_;
  std::unique_ptr<ImageWorker> worker_;
};

}  // namespace game
