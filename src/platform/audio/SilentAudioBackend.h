#pragma once
// SilentAudioBackend: plays nothing, but keeps exactly the state a real backend would have, so
// headless sessions and tests can check what would be heard: which voice plays which clip,
// looping, volume, pause and position. Time advances only through Update(dt), so a headless
// run with a fixed step replays identically.
//
// A one-shot ends in the Update that carries its position to the clip's length (a clip of
// length 0 ends in the next Update). A looping voice wraps around and plays until stopped.
#include <map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bw {

class SilentAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = VoiceId::None;
    std::shared_ptr<const AudioClip> clip;
    Looping looping = Looping::Once;
    float volume = 1.0f;
    bool paused = false;
    double position = 0;  // Seconds into the current pass.
    int passes = 0;       // Completed passes of a looping voice.
  };

  Status Preload(const std::shared_ptr<const AudioClip>& clip) override;
  Result<VoiceId> Play(std::shared_ptr<const AudioClip> clip, Looping looping, float volume) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMasterVolume(float volume) override { masterVolume_ = ClampVolume(volume); }
  bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
  double Position(VoiceId voice) const override;
  void Update(double dtSeconds) override;

  // Inspection for tests and headless checks.
  const Voice* Find(VoiceId voice) const;
  // Live voices, oldest first.
  std::vector<const Voice*> Voices() const;
  float MasterVolume() const { return masterVolume_; }
  // How many times Play succeeded, ever (a one-shot that already ended still counts).
  int PlayCount() const { return playCount_; }

 private:
  std::map<std::uint32_t, Voice> voices_;  // Ordered by id, so by age.
  std::uint32_t nextId_ = 1;
  float masterVolume_ = 1.0f;
  int playCount_ = 0;
};

}  // namespace bw
