/*
 * Gives a World its sound: it owns the current back-end, caches clips by asset path and stores
 * clip references in scenes as plain paths. The constructor chooses the mixer or the silent
 * back-end and registers a frame system that drives Update. UseBackend can swap the back-end
 * later, carrying the master volume over.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/scene/CodecImpl.h"

namespace bw {

// Null reads as an empty path, and WriteValue turns an empty path back into null. The file itself
// is not looked up here, so a missing clip shows only when Clip is asked for it.
Status Codec<AudioClipAsset>::ReadValue(const Json& j, AudioClipAsset& v, ReadContext& ctx) {
  v = AudioClipAsset{};
  if (j.is_null()) return Ok();
  if (!j.is_string()) return ctx.Fail("expected an audio clip path, found " + detail::JsonKind(j));
  v.path = j.get<std::string>();
  return Ok();
}

Json Codec<AudioClipAsset>::WriteValue(const AudioClipAsset& v, WriteContext&) {
  if (v.path.empty()) return nullptr;
  return v.path;
}

namespace {

// Moves the service's back-end on once a frame, after drawing, with real time.
class AudioFrameSystem : public FrameSystem {
 public:
  explicit AudioFrameSystem(AudioService& service) : service_(service) {}
  void EndFrame(World& world) override { service_.Update(world.clock().unscaledDeltaTime); }

 private:
  // Not owned: the service must still exist whenever EndFrame runs.
  AudioService& service_;
};

// Compares whole path parts, so "a..b.wav" passes while "sfx/../hit.wav" is refused even though it
// would stay inside the folder.
bool ClimbsOut(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return true;
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}

}  // namespace

AudioService::AudioService(World& world) : world_(world) {
  if (!world.options().headless) {
    auto mixer = CreateMixerAudioBackend();
    if (mixer)
      backend_ = std::move(mixer.value());
    else
      Log::Warn("audio: no sound device, playing silently (", mixer.message(), ")");
  }
  if (!backend_) UseBackend(nullptr);
  world.AddSystem<AudioFrameSystem>(*this);
}

AudioService::~AudioService() {
  if (backend_) backend_->StopAll();
}

AudioService& AudioService::Of(World& world) { return world.Service<AudioService>(); }

// Silences the old back-end before it is replaced. silent_ is a second, non-owning pointer to the
// same object as backend_, null when that is not a silent one.
void AudioService::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) backend_->StopAll();
  silent_ = nullptr;
  if (!backend) {
    auto silent = std::make_unique<SilentAudioBackend>();
    silent_ = silent.get();
    backend = std::move(silent);
  } else {
    silent_ = dynamic_cast<SilentAudioBackend*>(backend.get());
  }
  backend_ = std::move(backend);
  ++generation_;
  backend_->SetMasterVolume(masterVolume_);
}

void AudioService::SetMasterVolume(float volume) {
  // Both comparisons are false for NaN, so it becomes 0. The clamped value is kept for UseBackend
  // to hand to the next back-end.
  masterVolume_ = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
  backend_->SetMasterVolume(masterVolume_);
}

Result<std::shared_ptr<const AudioClip>> AudioService::Clip(const std::string& path) {
  if (path.empty()) return MakeError("no audio clip");
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  // A failed path answers with its stored message, with no second disk read or warning, so asking
  // each frame does not flood the log.
  if (auto it = failed_.find(path); it != failed_.end()) return MakeError(it->second);
  Result<std::shared_ptr<const AudioClip>> loaded =
      ClimbsOut(path) ? Result<std::shared_ptr<const AudioClip>>(
                            MakeError("audio clip \"" + path + "\" is outside the assets folder"))
                      : AudioClip::Load(world_.AssetPath(path));
  if (!loaded) {
    std::string message = loaded.message();
    if (message.find(path) == std::string::npos) message = "audio clip \"" + path + "\": " + message;
    Log::Warn(message);
    failed_[path] = message;
    return MakeError(message);
  }
  clips_[path] = loaded.value();
  return loaded.value();
}

}  // namespace bw

BW_DEFINE_CODEC(bw::AudioClipAsset)
