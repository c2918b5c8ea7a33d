#pragma once
// AudioSource: a sound player on an object, on its world's AudioService.
//
// Fields (scene files): `clip` (assets-relative path, or null), `loop`, `volume` (0..1 linear
// gain, clamped where it is applied), `playOnAwake` (default true: play the clip each time the
// source becomes enabled and active, and at load when it is).
//
// Play() starts `clip` from the beginning, replacing what Play started before (loops when `loop`
// is set at that moment). PlayOneShot(clip, volumeScale) plays another sound once at
// volume * volumeScale beside it, without touching the main clip; several one-shots may overlap.
// Stop() stops the main clip and every one-shot. isPlaying() is true while the main clip or any
// one-shot is still sounding (a paused one counts).
//
// Changing `volume` from code takes effect within the frame (one-shots keep their scale of it).
// Disabling the component, hiding its object or destroying it stops everything it plays, as does
// a scene load that unloads it. Pause()/UnPause() hold the sounds in place.
//
// A clip that cannot be loaded (missing, corrupt, outside the assets folder) plays nothing; the
// service logs it once. Play on a source that is not active and enabled does nothing.
#include <memory>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace bw {

class AudioSource : public Component {
  BW_COMPONENT(AudioSource, Component)
 public:
  AudioClipAsset clip;
  bool loop = false;
  float volume = 1.0f;
  bool playOnAwake = true;
  BW_FIELDS(clip, loop, volume, playOnAwake)

  void Play();
  void PlayOneShot(const AudioClipAsset& oneShot, float volumeScale = 1.0f);
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Names a scene file's listeners may call (a button's onClick playing a sound).
  BW_METHODS(Play, Stop, Pause, UnPause)

  // A clip made in code (a generated tone, a test sound): used by Play instead of `clip` until
  // ClearRuntimeClip or SetClipAsset.
  void SetRuntimeClip(std::shared_ptr<const AudioClip> runtimeClip) { runtime_ = std::move(runtimeClip); }
  void ClearRuntimeClip() { runtime_.reset(); }
  void SetClipAsset(AudioClipAsset asset) {
    clip = std::move(asset);
    runtime_.reset();
  }

  // Seconds into the main clip (within the current pass when looping); 0 when it is not playing.
  double time() const;
  // The voice of the main clip, for inspection through the back-end; VoiceId::None when none.
  VoiceId mainVoice() const { return main_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  // The back-end our voices live on, or null when we have none there.
  AudioBackend* Backend() const;
  // The back-end new voices go on (makes the service on first use).
  AudioBackend& ClaimBackend();
  void StopAll();
  void ApplyVolume();
  void Forget();  // drops voices that have ended

  std::shared_ptr<const AudioClip> runtime_;
  VoiceId main_ = VoiceId::None;
  std::vector<OneShot> oneShots_;
  float appliedVolume_ = -1;
  bool paused_ = false;
  bool hasVoices_ = false;  // the service has been touched, so it exists
  int generation_ = 0;      // of the back-end the voices above belong to
};

}  // namespace bw
