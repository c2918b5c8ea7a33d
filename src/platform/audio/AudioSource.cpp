/*
 * Turns play, pause and volume requests on a component into voices of the world's audio back-end,
 * remembering the id of one main voice and those of overlapping one-shots. New sounds go through
 * ClaimBackend, which ties the stored ids to the back-end's current generation. The other calls go
 * through Backend, which gives null when nothing was started yet or the ids belong to a replaced
 * back-end, so they then leave the back-end alone. LateUpdate forgets ended voices and passes on a
 * changed volume; disabling or destroying the component stops what it plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(bw::AudioSource)

namespace bw {

namespace {
// std::clamp lets NaN through, so non-finite values are caught first and become silence: 1.5 gives
// 1, infinity gives 0.
float Gain(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioBackend* AudioSource::Backend() const {
  // Only after a first play: a source that never sounded must not make the service (a world
  // being torn down would otherwise build one just to stop nothing).
  if (!hasVoices_) return nullptr;
  AudioService& service = AudioService::Of(world());
  // A replaced back-end took our voices with it; their ids mean nothing to the new one.
  return service.backendGeneration() == generation_ ? &service.backend() : nullptr;
}

AudioBackend& AudioSource::ClaimBackend() {
  AudioService& service = AudioService::Of(world());
  // On a first play or after a back-end swap the old ids are dropped without a Stop, because the
  // same numbers may name other voices in the new back-end. generation_ is updated here too, or
  // Backend would reject the ids stored next.
  if (!hasVoices_ || service.backendGeneration() != generation_) {
    main_ = VoiceId::None;
    oneShots_.clear();
    generation_ = service.backendGeneration();
    hasVoices_ = true;
  }
  return service.backend();
}

void AudioSource::OnEnable() {
  if (playOnAwake && (runtime_ || !clip.empty())) Play();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  AudioService& service = AudioService::Of(world());
  AudioBackend& backend = ClaimBackend();
  std::shared_ptr<const AudioClip> sound = runtime_;
  if (!sound) {
    if (clip.empty()) return;
    auto loaded = service.Clip(clip);
    // The old main voice is stopped only once a new clip is in hand, so a failed load leaves the
    // current sound playing.
    if (!loaded) return;  // logged once by the service
    sound = loaded.value();
  }
  if (main_ != VoiceId::None) backend.Stop(main_);
  main_ = VoiceId::None;
  auto voice = backend.Play(std::move(sound), loop ? Looping::Loop : Looping::Once, Gain(volume));
  if (!voice) {
    Log::Warn("audio source on \"", name(), "\": ", voice.message());
    return;
  }
  main_ = voice.value();
  appliedVolume_ = volume;
  // paused_ outlives Play, so a source paused earlier holds its new voice until UnPause.
  if (paused_) backend.SetPaused(main_, true);
}

void AudioSource::PlayOneShot(const AudioClipAsset& oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || oneShot.empty()) return;
  auto loaded = AudioService::Of(world()).Clip(oneShot);
  if (loaded) PlayOneShot(loaded.value(), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  AudioBackend& backend = ClaimBackend();
  // Clears out ended voices first, so repeated one-shots do not pile up ids between LateUpdate
  // calls.
  Forget();
  float scale = Gain(volumeScale);
  auto voice = backend.Play(std::move(oneShot), Looping::Once, Gain(volume) * scale);
  if (!voice) {
    Log::Warn("audio source on \"", name(), "\": ", voice.message());
    return;
  }
  if (paused_) backend.SetPaused(voice.value(), true);
  // Keeps the scale and not the product, so ApplyVolume can work the gain out again: scale 0.5 at
  // volume 0.8 plays at 0.4, and at 0.2 once volume drops to 0.4.
  oneShots_.push_back({voice.value(), scale});
}

void AudioSource::Stop() {
  StopAll();
  paused_ = false;
}

void AudioSource::StopAll() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  if (main_ != VoiceId::None) backend->Stop(main_);
  for (const OneShot& s : oneShots_) backend->Stop(s.voice);
  main_ = VoiceId::None;
  oneShots_.clear();
}

void AudioSource::Pause() {
  paused_ = true;
  if (AudioBackend* backend = Backend()) {
    if (main_ != VoiceId::None) backend->SetPaused(main_, true);
    for (const OneShot& s : oneShots_) backend->SetPaused(s.voice, true);
  }
}

void AudioSource::UnPause() {
  paused_ = false;
  if (AudioBackend* backend = Backend()) {
    if (main_ != VoiceId::None) backend->SetPaused(main_, false);
    for (const OneShot& s : oneShots_) backend->SetPaused(s.voice, false);
  }
}

bool AudioSource::isPlaying() const {
  AudioBackend* backend = Backend();
  if (!backend) return false;
  if (main_ != VoiceId::None && backend->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return backend->IsPlaying(s.voice); });
}

double AudioSource::time() const {
  AudioBackend* backend = Backend();
  return backend && main_ != VoiceId::None ? backend->Position(main_) : 0.0;
}

void AudioSource::Forget() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  if (main_ != VoiceId::None && !backend->IsPlaying(main_)) main_ = VoiceId::None;
  std::erase_if(oneShots_, [&](const OneShot& s) { return !backend->IsPlaying(s.voice); });
}

void AudioSource::ApplyVolume() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  float gain = Gain(volume);
  if (main_ != VoiceId::None) backend->SetVolume(main_, gain);
  for (const OneShot& s : oneShots_) backend->SetVolume(s.voice, gain * s.scale);
  appliedVolume_ = volume;
}

void AudioSource::LateUpdate() {
  if (!hasVoices_) return;
  Forget();
  if (volume != appliedVolume_) ApplyVolume();
}

void AudioSource::OnDisable() {
  StopAll();
  paused_ = false;
}

void AudioSource::OnDestroy() { StopAll(); }

}  // namespace bw
