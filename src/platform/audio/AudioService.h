#pragma once
// AudioService: the sound of one world. It owns the back-end that voices play on and a cache of
// clips loaded from content, and advances the back-end once a frame with the real frame time
// (sound is not slowed or held by the game's time scale).
//
// Back-end: headless worlds (WorldOptions::headless) get a SilentAudioBackend, so tests and
// scripted sessions see what would be heard and replay identically. A windowed world gets the
// mixer back-end; when no audio device opens, it logs why and stays silent. Tests may put
// in a back-end of their own with UseBackend.
//
// Reaching it: AudioService::Of(world) makes it on first use (a world service) and joins the
// frame loop then; it outlives every object of its world. The application makes it for each
// world it starts (a world setup), so the sound device opens before the first frame.
//
// Clips: content paths relative to the assets folder ("audio/click.wav"). A path that climbs out
// of the assets folder, a missing file or a file that fails its checks is an error naming the
// path; it is logged once and not read again.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/base/Result.h"
#include "platform/scene/Reflection.h"

namespace bw {

class World;

// A clip named in content. In a scene file: a path string, or null for none.
struct AudioClipAsset {
  std::string path;  // assets-relative; empty: no clip
  bool empty() const { return path.empty(); }
  bool operator==(const AudioClipAsset&) const = default;
};

template <>
struct Codec<AudioClipAsset> : CodecBase<AudioClipAsset> {
  static Status ReadValue(const Json& j, AudioClipAsset& v, ReadContext& ctx);
  static Json WriteValue(const AudioClipAsset& v, WriteContext& ctx);
};

class AudioService {
 public:
  explicit AudioService(World& world);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  static AudioService& Of(World& world);

  AudioBackend& backend() { return *backend_; }
  // The silent back-end when that is what plays (headless runs, tests); null otherwise.
  SilentAudioBackend* silent() { return silent_; }
  // Replaces the back-end; every voice of the old one is stopped first. Null restores silence.
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  // Counts back-end replacements, so a voice id kept from an earlier back-end is never mistaken
  // for one of the current back-end's.
  int backendGeneration() const { return generation_; }

  // The clip at a content path, loaded once per world.
  Result<std::shared_ptr<const AudioClip>> Clip(const std::string& path);
  Result<std::shared_ptr<const AudioClip>> Clip(const AudioClipAsset& asset) { return Clip(asset.path); }

  // Scales every voice (the settings' sound switch); 0..1, clamped.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  // Advances the back-end; the frame loop calls it with the real frame time.
  void Update(double realSeconds) { backend_->Update(realSeconds); }

 private:
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  SilentAudioBackend* silent_ = nullptr;
  float masterVolume_ = 1.0f;
  int generation_ = 0;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::map<std::string, std::string> failed_;
};

}  // namespace bw
