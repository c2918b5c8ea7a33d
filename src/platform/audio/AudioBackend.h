#pragma once
// AudioBackend: plays clips as "voices". A voice is one playing instance of a clip, known by
// its id from Play until it ends (a one-shot reaching its end) or is stopped; after that the
// id is dead for good (ids are never reused) and every call with it is a harmless no-op.
//
// Two implementations: SilentAudioBackend (headless runs and tests; keeps the state of what
// would be heard) and the mixer one for real play (see MixerAudioBackend.h).
//
// Units: volumes are linear gains 0..1 (values outside are clamped; NaN counts as 0), times
// are seconds. The backend keeps every clip it plays alive until its voices end.
// Main thread only.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/base/Result.h"

namespace bw {

enum class VoiceId : std::uint32_t { None = 0 };

enum class Looping { Once, Loop };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Gets a clip ready to play without a delay (decoding it, for the mixer). Optional: Play
  // prepares a clip on first use. Fails for a clip whose sound cannot be decoded.
  virtual Status Preload(const std::shared_ptr<const AudioClip>& clip) = 0;

  // Starts the clip from its beginning. Fails for a null clip or one that cannot be decoded;
  // the failure is the caller's to log.
  virtual Result<VoiceId> Play(std::shared_ptr<const AudioClip> clip, Looping looping, float volume) = 0;

  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  // A paused voice keeps its place and still counts as playing.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Scales every voice (a settings switch or slider).
  virtual void SetMasterVolume(float volume) = 0;

  // True from Play until the voice ends or is stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip (within the current pass, for a looping voice); 0 for a dead voice.
  virtual double Position(VoiceId voice) const = 0;

  // Once per frame with the real (unscaled) frame time: advances positions, ends finished
  // one-shots and releases what they held.
  virtual void Update(double dtSeconds) = 0;

 protected:
  static float ClampVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }
};

}  // namespace bw
