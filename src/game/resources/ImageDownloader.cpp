/*
 * Serves image requests as coroutines that try shipped art, then the disk cache, then an HTTP
 * host. Public calls check the name and start a routine or append to the queue; file reads,
 * decoding and cache writes are posted to the worker, and the routine waits for the job's done
 * flag. Each routine carries the epoch it was started with and compares it with epoch_ after a
 * wait, so work from before a clear or a hide ends without calling back. Awake must run before any
 * request, because it creates the worker and settles the host address.
 */
#include "game/resources/ImageDownloader.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/services/AppSettings.h"
#include "platform/services/HttpService.h"
#include "platform/storage/FileIO.h"
#include "game/resources/ImageWorker.h"

BW_REGISTER_COMPONENT(game::ImageDownloader)

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr double kDefaultTimeoutSeconds = 10;
constexpr double kDefaultMaxBodyBytes = 8 << 20;
constexpr double kDefaultMaxSide = 4096;

// The unsigned cast keeps bytes of 0x80 and above, as in UTF-8 names, from turning negative and
// counting as control characters.
bool IsControl(char c) {
  auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

// Two dots are refused wherever they stand, so "a..b.png" fails as well as "..".
bool IsValidFileName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('/') == std::string::npos && std::none_of(name.begin(), name.end(), IsControl);
}

// A name is a path on the host, not a URL: everything outside the characters a URL path may
// carry as they are is percent-encoded (a space, "#", "?", "%" ...).
std::string EncodePath(const std::string& name) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    // The slash stays as it is so that folders survive, while a percent sign is encoded: "a
    // b%.png" becomes "a%20b%25.png".
    if (std::isalnum(c) ||
        std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodePercent(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the percent sign; an incomplete or non-hex one is
    // copied through unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits, and the decoded byte is not scanned again: "%252F" gives "%2F",
        // not a slash.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

// What a worker job hands back: a texture made from decoded bytes, or why there is none.
struct ImageDownloader::DecodeJob {
  // The worker fills the other fields first and stores this last with release order. A reader that
  // sees true through finished() can therefore read them without a lock, and must not touch them
  // earlier.
  std::atomic<bool> done{false};
  std::shared_ptr<bw::Texture> texture;
  std::string problem;       // the bytes are not a usable image
  std::string writeProblem;  // the cache file could not be written (the image is still good)
  bool finished() const { return done.load(std::memory_order_acquire); }
};

namespace {

using Decoded = ImageDownloader::DecodeJob;

// Runs on the worker: the bytes as an image of at most `side` a side, as a texture.
void DecodeInto(Decoded& out, std::span<const uint8_t> bytes, int side) {
  auto image = bw::DecodeImage(bytes, bw::ImageLimits{side, side});
  if (!image) {
    // Texture stays null on failure, and that is what the waiting code tests; problem only
    // supplies the log text.
    out.problem = image.message();
    return;
  }
  auto texture = bw::Texture::FromImage(image.value());
  if (!texture) {
    out.problem = texture.message();
    return;
  }
  out.texture = std::move(texture).value();
}

// The routine's wait for a job; named first (GCC 12 destroys a capturing lambda made inside a
// co_await expression twice).
std::function<bool()> DoneOf(const std::shared_ptr<Decoded>& job) {
  // The lambda holds its own share of the job, so the flag outlives whichever of the worker and
  // the routine lets go first.
  return [job] { return job->finished(); };
}

}  // namespace

// Defined here, where ImageWorker is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
ImageDownloader::ImageDownloader() = default;
ImageDownloader::~ImageDownloader() = default;

void ImageDownloader::Awake() {
  worker_ = std::make_unique<ImageWorker>(world().options().headless);
  instance = this;
  if (std::string host = world().options().Setting("image-host"); !host.empty()) RootUrl = host;
  if (RootUrl.empty()) RootUrl = bw::AppSettings::Text(world(), "/imageHost");
  while (!RootUrl.empty() && RootUrl.back() == '/') RootUrl.pop_back();
}

void ImageDownloader::OnEnable() {
  // Requests that waited while the downloader was hidden are served now.
  if (!isDownloading && !downloadQueue.empty()) StartRoutine(ProcessDownloadQueue(epoch_));
}

void ImageDownloader::OnDisable() {
  // Hiding stops the routines; what they were doing is dropped so the queue can start again.
  ++epoch_;
  // The request being served has already left the queue and is lost, while those still queued wait
  // for OnEnable.
  CancelTransfers();
  // The stopped queue routine cannot reset this itself, and if it stayed true OnEnable would not
  // start another.
  isDownloading = false;
}

void ImageDownloader::OnDestroy() {
  // A downloader that woke later may have taken over instance, and its pointer must stay.
  if (instance == this) instance = nullptr;
  CancelTransfers();
}

void ImageDownloader::CancelTransfers() {
  if (auto* http = world().GetSystem<bw::HttpService>())
    for (auto id : transfers_) http->Cancel(id);
  transfers_.clear();
}

std::optional<std::string> ImageDownloader::SafeFileName(const std::string& imageName) {
  if (std::any_of(imageName.begin(), imageName.end(), IsControl)) return std::nullopt;
  // A dot segment in the folder would climb out of the host's folder.
  for (size_t start = 0; start <= imageName.size();) {
    // With no further slash, find gives npos and min turns it into the end of the name.
    // "a/../b.png" yields "a", then "..", and is refused there.
    size_t end = std::min(imageName.find('/', start), imageName.size());
    std::string_view segment(imageName.data() + start, end - start);
    if (segment == "." || segment == "..") return std::nullopt;
    start = end + 1;
  }
  size_t slash = imageName.find_last_of('/');
  std::string fileName = slash == std::string::npos ? imageName : imageName.substr(slash + 1);
  if (!IsValidFileName(fileName)) return std::nullopt;
  return fileName;
}

std::optional<std::string> ImageDownloader::FileNameOfAddress(const std::string& url) {
  std::string_view path = url;
  // npos is the largest value, so min picks whichever mark comes first, or keeps the whole text
  // when there is neither: "h/a.png?v=1#x" becomes "h/a.png".
  path = path.substr(0, std::min(path.find('?'), path.find('#')));
  size_t slash = path.find_last_of('/');
  std::string fileName = DecodePercent(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // Checked after decoding, because "%2F" and "%2E%2E" only turn into a slash and dots at that
  // point.
  if (!IsValidFileName(fileName)) return std::nullopt;
  return fileName;
}

std::string ImageDownloader::AddressOf(const std::string& imageName) const {
  return RootUrl + "/" + EncodePath(imageName);
}

fs::path ImageDownloader::CacheFolder() const {
  const auto& folder = world().dataDir();
  // An empty data folder means no disk cache: the empty path returned here makes callers skip both
  // reading and writing.
  return folder.empty() ? fs::path() : folder / kCacheFolder;
}

fs::path ImageDownloader::GetDownloadPath(const std::string& url) const {
  auto fileName = FileNameOfAddress(url);
  fs::path folder = CacheFolder();
  if (!fileName || folder.empty()) return {};
  return folder / *fileName;
}

std::string ImageDownloader::GetResourcesPath(const std::string& fileName) {
  // "face_01.png" gives "DownloadedResouces/face_01" and "a.b.png" gives "DownloadedResouces/a"; a
  // name without a dot is kept whole, since npos takes everything.
  return std::string(kShippedFolder) + fileName.substr(0, fileName.find('.'));
}

bool ImageDownloader::DoesResourceExist(const std::string& path) const {
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return false;
  auto& library = world().Service<bw::SpriteLibrary>();
  return library.Exists("art/" + path + ".svg") || library.Exists("art/" + path + ".png");
}

bool ImageDownloader::isAlreadyDownloaded(const std::string& imageNameWithExtension) const {
  auto fileName = SafeFileName(imageNameWithExtension);
  return fileName && DoesResourceExist(GetResourcesPath(*fileName));
}

bw::Sprite ImageDownloader::TextureToSprite(std::shared_ptr<bw::Texture> texture) {
  return bw::Sprite::FromTexture(std::move(texture), 100, {0.5f, 0.5f});
}

std::optional<bw::Sprite> ImageDownloader::LoadShipped(const std::string& fileName) {
  std::string path = GetResourcesPath(fileName);
  auto& library = world().Service<bw::SpriteLibrary>();
  // The vector file wins when both exist, and one that is present but fails to load is logged
  // before the other is tried.
  for (const char* ext : {".svg", ".png"}) {
    std::string file = "art/" + path + ext;
    if (!library.Exists(file)) continue;
    bw::SpriteAsset asset;
    asset.path = file;
    auto sprite = library.Get(asset);
    if (sprite) return sprite.value();
    bw::Log::Warn("shipped image ", file, " does not load: ", sprite.message());
  }
  return std::nullopt;
}

std::shared_ptr<ImageDownloader::DecodeJob> ImageDownloader::ReadCache(const fs::path& file) {
  // Read here and captured by value, so the job does not reach into the world from the worker
  // thread.
  int side = static_cast<int>(bw::AppSettings::Number(world(), "/imageMaxSide", kDefaultMaxSide));
  auto job = std::make_shared<DecodeJob>();
  worker_->Post([job, file, side] {
    auto bytes = bw::ReadFileBytes(file);
    if (bytes)
      DecodeInto(*job, bytes.value(), side);
    else
      job->problem = bytes.message();
    // Fetched again by whoever asks next, rather than failing for good.
    if (!job->texture) {
      if (auto removed = bw::DeleteFile(file); !removed) job->problem += "; could not delete it: " + removed.message();
    }
    // Stored on failure as well, because the waiting routine resumes only when it sees this flag.
    job->done.store(true, std::memory_order_release);
  });
  return job;
}

std::optional<bw::Sprite> ImageDownloader::CachedSprite(const DecodeJob& job, const fs::path& file) {
  if (job.texture) return TextureToSprite(job.texture);
  bw::Log::Warn("cached image ", file.string(), " is deleted: ", job.problem);
  return std::nullopt;
}

// Queue requests find their callback in CurrentOutcome, while high-priority ones bring their own,
// so the two can overlap without taking each other's result. An empty callback is allowed.
void ImageDownloader::Deliver(Target target, const SpriteCallback& own, std::optional<bw::Sprite> sprite) {
  // A copy: the callback may queue more requests or clear the queues.
  SpriteCallback callback = target == Target::Own ? own : CurrentOutcome;
  if (callback) callback(std::move(sprite));
}

void ImageDownloader::InitiateDownLoad_UsingQueue(const std::string& imageNameWithExtension,
                                                  SpriteCallback callback) {
  if (!SafeFileName(imageNameWithExtension)) {
    bw::Log::Warn("image name refused: \"", imageNameWithExtension, "\"");
    if (callback) callback(std::nullopt);
    return;
  }
  // The address is fixed now from the current RootUrl. It is percent-encoded, and
  // FileNameOfAddress undoes that later to find the shipped and cached file.
  downloadQueue.push_back({AddressOf(imageNameWithExtension), std::move(callback)});
  // A queue routine already at work needs no start, since its loop picks up the new entry.
  if (!isDownloading) StartRoutine(ProcessDownloadQueue(epoch_));
}

void ImageDownloader::InitiateDownLoadHighPriority(const std::string& imageNameWithExtension,
                                                   SpriteCallback callback) {
  if (!SafeFileName(imageNameWithExtension)) {
    bw::Log::Warn("image name refused: \"", imageNameWithExtension, "\"");
    if (callback) callback(std::nullopt);
    return;
  }
  StartRoutine(DownloadRoutine(AddressOf(imageNameWithExtension), Target::Own, std::move(callback), epoch_));
}

void ImageDownloader::InitiatePickFromMemory_Instantly(const std::string& imageNameWithExtension,
                                                       SpriteCallback callback) {
  auto fileName = SafeFileName(imageNameWithExtension);
  if (!fileName) {
    bw::Log::Warn("image name refused: \"", imageNameWithExtension, "\"");
    // Unlike the other two request calls, a refusal here makes no callback, in line with
    // memory-only misses.
    return;
  }
  StartRoutine(ProcessFeatchFromMemory(*fileName, std::move(callback), epoch_));
}

void ImageDownloader::ClearAllQueues() {
  // Needed besides stopping the routines: this may be called from a callback, and the routine that
  // made that call sees the changed number once control returns to it.
  ++epoch_;
  StopAllRoutines();
  CancelTransfers();
  downloadQueue.clear();
  isDownloading = false;
  CurrentOutcome = nullptr;
}

bw::Routine ImageDownloader::ProcessDownloadQueue(std::uint64_t epoch) {
  isDownloading = true;
  while (!downloadQueue.empty()) {
    // Moved out and popped before the wait, since a callback may push to or clear the deque and a
    // reference to its front would not survive that.
    ImageDownloadRequest request = std::move(downloadQueue.front());
    downloadQueue.pop_front();
    CurrentOutcome = std::move(request.Callback);
    co_await DownloadRoutine(std::move(request.ImageURL), Target::CurrentOutcome, nullptr, epoch);
    // A callback may have cleared the queues; a newer worker owns them now.
    if (epoch != epoch_) co_return;
  }
  // Reached only while the epoch still matches, so an outdated routine cannot clear the flag that
  // a newer one has set.
  isDownloading = false;
}

// The address and callback are taken by value because the coroutine outlives the call that started
// it, and references would dangle after the first wait. Every path that is not outdated ends in
// one Deliver.
bw::Routine ImageDownloader::DownloadRoutine(std::string url, Target target, SpriteCallback own,
                                             std::uint64_t epoch) {
  auto fileName = FileNameOfAddress(url);
  fs::path cacheFile = GetDownloadPath(url);
  if (!fileName) {
    Deliver(target, own, std::nullopt);
    co_return;
  }
  if (auto shipped = LoadShipped(*fileName)) {
    Deliver(target, own, std::move(shipped));
    co_return;
  }
  if (!cacheFile.empty() && bw::FileExists(cacheFile)) {
    auto job = ReadCache(cacheFile);
    // In a headless world the job has already run inside ReadCache, so there is no wait and the
    // result is delivered in the same call.
    if (!job->finished()) {
      std::function<bool()> read = DoneOf(job);
      co_await bw::Until(read);
      if (epoch != epoch_) co_return;
    }
    // A cache file that gave no texture falls through to the download below.
    if (auto cached = CachedSprite(*job, cacheFile)) {
      Deliver(target, own, std::move(cached));
      co_return;
    }
  }

  // No image host set (the shipped settings name none): the shipped pictures stand in, with no
  // request to an address that does not exist.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    if (!noHostLogged_) bw::Log::Info("images: no image host is set; \"", url, "\" and the like are not fetched");
    noHostLogged_ = true;
    Deliver(target, own, std::nullopt);
    co_return;
  }

  bw::HttpLimits limits;
  limits.timeoutSeconds = bw::AppSettings::Number(world(), "/imageTimeoutSeconds", kDefaultTimeoutSeconds);
  // Written as a negated comparison so that NaN is replaced by the default along with zero and
  // negative values.
  if (!(limits.timeoutSeconds > 0)) limits.timeoutSeconds = kDefaultTimeoutSeconds;
  // The lower bound of 1 keeps a zero or negative setting from reaching the unsigned conversion.
  limits.maxBodyBytes = static_cast<std::size_t>(
      std::max(1.0, bw::AppSettings::Number(world(), "/imageMaxBodyBytes", kDefaultMaxBodyBytes)));
  int side = static_cast<int>(bw::AppSettings::Number(world(), "/imageMaxSide", kDefaultMaxSide));

  // A body that is not an image is fetched once more; the queue waits for that second fetch.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Shared with the HTTP callback, which may still hold it after this routine has been stopped.
    auto answer = std::make_shared<std::optional<bw::HttpResponse>>();
    auto id = bw::HttpService::Of(world()).Get(url, limits,
                                               [answer](bw::HttpResponse r) { *answer = std::move(r); });
    transfers_.push_back(id);
    // Named first: GCC 12 destroys a capturing lambda made inside a co_await expression twice.
    std::function<bool()> arrived = [answer] { return answer->has_value(); };
    co_await bw::Until(arrived);
    // An answered transfer leaves the list, so CancelTransfers only deals with those still open.
    std::erase(transfers_, id);
    if (epoch != epoch_) co_return;
    // The worker reads the body later, so the response moves into shared ownership that the job
    // can keep even if the routine ends.
    auto response = std::make_shared<bw::HttpResponse>(std::move(**answer));
    // Transfer errors end the request at once; the second attempt is only for bodies that arrive
    // but do not decode.
    if (!response->ok) {
      bw::Log::Error("Error downloading image: ", response->errorText);
      Deliver(target, own, std::nullopt);
      co_return;
    }
    // Decoded on the worker; the bytes that decode are the cache file as they came.
    auto job = std::make_shared<Decoded>();
    worker_->Post([job, response, side, cacheFile] {
      DecodeInto(*job, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(response->body.data()),
                                                response->body.size()),
                 side);
      // Writing only after a successful decode keeps an error page or a broken body out of the
      // cache. A failed write goes into writeProblem and does not hold back the picture.
      if (job->texture && !cacheFile.empty()) {
        std::error_code ec;
        fs::create_directories(cacheFile.parent_path(), ec);
        bw::Status written = bw::WriteFileAtomic(cacheFile, response->body);
        if (!written) job->writeProblem = written.message();
      }
      job->done.store(true, std::memory_order_release);
    });
    std::function<bool()> decoded = DoneOf(job);
    co_await bw::Until(decoded);
    if (epoch != epoch_) co_return;
    if (!job->texture) {
      bw::Log::Warn("downloaded ", url, " is not an image we can use: ", job->problem,
                    attempt == 0 ? "; fetching it once more" : "; giving up");
      // After the second attempt this leaves the loop, and the request ends with the empty
      // delivery below it.
      continue;
    }
    if (!job->writeProblem.empty())
      bw::Log::Warn("image cache file ", cacheFile.string(), " not written: ", job->writeProblem);
    Deliver(target, own, TextureToSprite(job->texture));
    co_return;
  }
  Deliver(target, own, std::nullopt);
}

// Every miss returns without a call, so a caller cannot take silence to mean that work is still
// going on.
bw::Routine ImageDownloader::ProcessFeatchFromMemory(std::string fileName, SpriteCallback callback,
                                                     std::uint64_t epoch) {
  if (auto shipped = LoadShipped(fileName)) {
    if (callback) callback(std::move(shipped));
    co_return;
  }
  fs::path folder = CacheFolder();
  if (folder.empty()) co_return;
  fs::path cacheFile = folder / fileName;
  if (!bw::FileExists(cacheFile)) co_return;
  auto job = ReadCache(cacheFile);
  if (!job->finished()) {
    std::function<bool()> read = DoneOf(job);
    co_await bw::Until(read);
    // The wait may have spanned a clear or a hide, after which the callback must not run.
    if (epoch != epoch_) co_return;
  }
  if (auto cached = CachedSprite(*job, cacheFile); cached && callback) callback(std::move(cached));
}

}  // namespace game
