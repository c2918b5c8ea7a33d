/*
 * Simulates playback without sound: Play files a voice under a new id, and Update moves positions
 * on, removes finished one-shots and wraps loops. A voice is in the map exactly as long as it
 * counts as playing, so calls with the id of an ended voice change nothing and lookups give 0 or
 * null.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <cmath>

namespace bw {

Status SilentAudioBackend::Preload(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return MakeError("no audio clip to preload");
  return Ok();
}

Result<VoiceId> SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, Looping looping,
                                         float volume) {
  if (!clip) return MakeError("no audio clip to play");
  Voice voice;
  voice.id = VoiceId{nextId_++};
  voice.clip = std::move(clip);
  voice.looping = looping;
  voice.volume = ClampVolume(volume);
  VoiceId id = voice.id;
  voices_.emplace(static_cast<std::uint32_t>(id), std::move(voice));
  ++playCount_;
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(static_cast<std::uint32_t>(voice)); }

void SilentAudioBackend::StopAll() { voices_.clear(); }

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  if (it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  if (it != voices_.end()) it->second.volume = ClampVolume(volume);
}

double SilentAudioBackend::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0.0;
}

void SilentAudioBackend::Update(double dtSeconds) {
  if (!(dtSeconds >= 0)) dtSeconds = 0;  // Time never runs backwards (nor NaN).
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const double length = v.clip->LengthSeconds();
    if (!v.paused) v.position += dtSeconds;
    if (v.looping == Looping::Once) {
      // A paused one-shot stays even at its end. With length 0 an unpaused one goes at once, even
      // when the step is 0 seconds.
      if (!v.paused && v.position >= length) {
        it = voices_.erase(it);
        continue;
      }
    } else if (length > 0 && v.position >= length) {
      // One long step may span several passes: length 2 and position 4.5 give floor(2.25) = 2
      // passes and leave 0.5.
      double passes = std::floor(v.position / length);
      v.passes += static_cast<int>(passes);
      v.position -= passes * length;
    } else if (length <= 0) {
      // There is no length to divide by, so a looping empty clip stays alive at 0.
      v.position = 0;
    }
    ++it;
  }
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(static_cast<std::uint32_t>(voice));
  return it == voices_.end() ? nullptr : &it->second;
}

std::vector<const SilentAudioBackend::Voice*> SilentAudioBackend::Voices() const {
  std::vector<const Voice*> live;
  live.reserve(voices_.size());
  // The pointers lead into the map and hold only until their voice is stopped or ends.
  for (const auto& [id, voice] : voices_) live.push_back(&voice);
  return live;
}

}  // namespace bw
