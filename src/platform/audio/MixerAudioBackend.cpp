// The one place in the engine, outside the app front-ends, that includes SDL.
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"

namespace bw {

namespace {

// Set while a back-end holds the device; atomic, so two creations at the same moment cannot both
// win the exchange.
std::atomic<bool> gMixerOpen{false};

// Maps voice ids to mixer channels. A channel whose sound has ended can go to a new voice before
// Update removes the old one from voices_, so owners_ decides whose channel it is, and calls for a
// voice that lost its channel leave that channel alone. Each voice holds its clip, which in turn
// keeps the clip's chunk in decoded_ from being freed while it sounds.
class MixerAudioBackend final : public AudioBackend {
 public:
  explicit MixerAudioBackend(int channels) : owners_(static_cast<size_t>(channels), 0) {}

  ~MixerAudioBackend() override {
    // Order matters: channels are halted before the chunks they read are freed, and the flag is
    // cleared last so that no new back-end opens the device during this teardown.
    Mix_HaltChannel(-1);
    voices_.clear();
    for (auto& [key, entry] : decoded_) Mix_FreeChunk(entry.chunk);
    decoded_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerOpen = false;
  }

  Status Preload(const std::shared_ptr<const AudioClip>& clip) override {
    if (!clip) return MakeError("no audio clip to preload");
    auto chunk = Decode(clip);
    if (!chunk) return chunk.error();
    return Ok();
  }

  Result<VoiceId> Play(std::shared_ptr<const AudioClip> clip, Looping looping, float volume) override {
    if (!clip) return MakeError("no audio clip to play");
    auto chunk = Decode(clip);
    if (!chunk) return chunk.error();
    int channel = FreeChannel();
    if (channel < 0) return MakeError("audio clip " + clip->Name() + " not played: all voices are busy");

    Voice voice;
    voice.clip = std::move(clip);
    voice.channel = channel;
    voice.looping = looping;
    voice.volume = ClampVolume(volume);
    // Volume first, so the first samples already play at it.
    ApplyVolume(voice);
    // The mixer counts repeats, not plays: 0 plays the chunk once and -1 repeats it until the
    // channel is halted.
    if (Mix_PlayChannel(channel, chunk.value(), looping == Looping::Loop ? -1 : 0) < 0)
      return MakeError("audio clip " + voice.clip->Name() + " not played: " + Mix_GetError());
    std::uint32_t id = nextId_++;
    // May overwrite the id of a finished voice that Update has not removed yet. From here on that
    // voice fails Owns, so a late Stop on its id cannot halt the new sound.
    owners_[static_cast<size_t>(channel)] = id;
    voices_.emplace(id, std::move(voice));
    return VoiceId{id};
  }

  void Stop(VoiceId voiceId) override {
    auto it = voices_.find(static_cast<std::uint32_t>(voiceId));
    if (it == voices_.end()) return;
    if (Owns(it->first, it->second)) {
      Mix_HaltChannel(it->second.channel);  // Synchronous: the chunk is no longer read after it.
      owners_[static_cast<size_t>(it->second.channel)] = 0;
    }
    voices_.erase(it);
  }

  void StopAll() override {
    Mix_HaltChannel(-1);
    std::fill(owners_.begin(), owners_.end(), 0);
    voices_.clear();
  }

  void SetPaused(VoiceId voiceId, bool paused) override {
    Voice* voice = Live(voiceId);
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    if (paused)
      Mix_Pause(voice->channel);
    else
      Mix_Resume(voice->channel);
  }

  void SetVolume(VoiceId voiceId, float volume) override {
    if (Voice* voice = Live(voiceId)) {
      voice->volume = ClampVolume(volume);
      ApplyVolume(*voice);
    }
  }

  void SetMasterVolume(float volume) override {
    masterVolume_ = ClampVolume(volume);
    // Each channel's volume already has the master factor multiplied in, so a change must be
    // pushed to the live voices one by one.
    for (auto& [id, voice] : voices_)
      if (Owns(id, voice)) ApplyVolume(voice);
  }

  bool IsPlaying(VoiceId voiceId) const override {
    auto it = voices_.find(static_cast<std::uint32_t>(voiceId));
    // Mix_Playing reports a paused channel as playing too, so a paused voice still counts.
    return it != voices_.end() && Owns(it->first, it->second) && Mix_Playing(it->second.channel) != 0;
  }

  double Position(VoiceId voiceId) const override {
    if (!IsPlaying(voiceId)) return 0.0;
    return voices_.at(static_cast<std::uint32_t>(voiceId)).position;
  }

  void Update(double dtSeconds) override {
    // Written as a negated test because NaN fails every comparison: it becomes 0, as negative
    // times do.
    if (!(dtSeconds >= 0)) dtSeconds = 0;
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& voice = it->second;
      bool owned = Owns(it->first, voice);
      if (!owned || Mix_Playing(voice.channel) == 0) {
        // The channel is given back only when it is still this voice's; clearing it otherwise
        // would disown the newer voice playing there.
        if (owned) owners_[static_cast<size_t>(voice.channel)] = 0;
        it = voices_.erase(it);  // Releases the clip; its chunk is freed below once unused.
        continue;
      }
      if (!voice.paused) {
        double length = voice.clip->LengthSeconds();
        // The position is summed from frame times, not read from the mixer. With a length of 2,
        // 1.9 plus 0.3 becomes 0.2 for a looping voice, while a one-shot is held at 2 until the
        // mixer reports its end.
        voice.position += dtSeconds;
        if (length <= 0)
          voice.position = 0;
        else if (voice.looping == Looping::Loop)
          voice.position = std::fmod(voice.position, length);
        else
          voice.position = std::min(voice.position, length);
      }
      ++it;
    }
    // A clip nobody holds any more has no voice either, so no channel reads its chunk.
    for (auto it = decoded_.begin(); it != decoded_.end();) {
      // Runs after the voice loop, so a clip whose last holder was a voice dropped above loses its
      // chunk in the same Update.
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = decoded_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    int channel = -1;
    Looping looping = Looping::Once;
    float volume = 1.0f;
    bool paused = false;
    double position = 0;
  };
  struct Decoded {
    // Weak, so the cache does not keep clips alive. It also lets Decode tell the clip it decoded
    // from a later one at the same address, since the map is keyed by the raw pointer.
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  bool Owns(std::uint32_t id, const Voice& voice) const {
    return owners_[static_cast<size_t>(voice.channel)] == id;
  }

  Voice* Live(VoiceId voiceId) {
    auto it = voices_.find(static_cast<std::uint32_t>(voiceId));
    return it != voices_.end() && Owns(it->first, it->second) ? &it->second : nullptr;
  }

  void ApplyVolume(const Voice& voice) {
    // Scales to the mixer's integer range, whose top is 128: voice volume 0.5 under master volume
    // 0.5 gives 32.
    Mix_Volume(voice.channel, static_cast<int>(std::lround(voice.volume * masterVolume_ * MIX_MAX_VOLUME)));
  }

  Result<Mix_Chunk*> Decode(const std::shared_ptr<const AudioClip>& clip) {
    auto it = decoded_.find(clip.get());
    if (it != decoded_.end()) {
      if (it->second.clip.lock() == clip) return it->second.chunk;
      // A dead clip's entry at a reused address: nothing plays it any more.
      Mix_FreeChunk(it->second.chunk);
      decoded_.erase(it);
    }
    const auto& bytes = clip->Bytes();
    // The stream reads the clip's bytes in place, without a copy; with freesrc set, the loader
    // closes it even when decoding fails.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, /*freesrc=*/1) : nullptr;
    if (!chunk) return MakeError("audio clip " + clip->Name() + " cannot be decoded: " + Mix_GetError());
    decoded_.emplace(clip.get(), Decoded{clip, chunk});
    return chunk;
  }

  // A channel that no voice uses (finished voices release theirs in Update; a channel whose
  // sound ended is free even before that). Adds channels when all are busy.
  int FreeChannel() {
    for (size_t c = 0; c < owners_.size(); ++c)
      if (Mix_Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
    if (owners_.size() >= static_cast<size_t>(kMaxMixerVoices)) return -1;
    // Doubles up to the limit: 16 channels become 32 and the first new one, 16, is returned, while
    // 200 become 256. owners_ grows by the same amount because its index is the channel number.
    size_t grown = std::min(owners_.size() * 2, static_cast<size_t>(kMaxMixerVoices));
    int first = static_cast<int>(owners_.size());
    Mix_AllocateChannels(static_cast<int>(grown));
    owners_.resize(grown, 0);
    return first;
  }

  std::unordered_map<std::uint32_t, Voice> voices_;
  std::unordered_map<const AudioClip*, Decoded> decoded_;
  std::vector<std::uint32_t> owners_;  // Voice id per mixer channel, 0 when none.
  std::uint32_t nextId_ = 1;
  float masterVolume_ = 1.0f;
};

}  // namespace

Result<std::unique_ptr<AudioBackend>> CreateMixerAudioBackend(const MixerAudioOptions& options) {
  // exchange returns the earlier value, so a second call fails here and leaves the flag set for
  // the back-end that is open.
  if (gMixerOpen.exchange(true)) return MakeError("an SDL mixer backend is already open");
  auto fail = [](std::string what) -> Result<std::unique_ptr<AudioBackend>> {
    gMixerOpen = false;
    return MakeError(std::move(what) + ": " + SDL_GetError());
  };

  // An override hint wins over the SDL_AUDIODRIVER environment variable.
  if (!options.driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
  int wanted = MIX_INIT_OGG;
  // Only a warning, since clips in other formats can still be decoded.
  if ((Mix_Init(wanted) & wanted) != wanted)
    Log::Warn("SDL mixer without Ogg Vorbis support: ", Mix_GetError());
  if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, options.outputChannels, options.bufferSamples,
                          nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    // Builds the message before the cleanup below, whose calls could replace SDL's error text.
    auto failed = fail("cannot open an audio device");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failed;
  }
  // SDL_mixer records a pause as the tick it happened at, so a pause at tick 0 (the first
  // millisecond after SDL started) would not hold. Let the clock pass zero before any Play.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  // At least one channel is needed, because FreeChannel grows by doubling and 0 would stay 0.
  int channels = std::clamp(options.voices, 1, kMaxMixerVoices);
  Mix_AllocateChannels(channels);
  return std::unique_ptr<AudioBackend>(std::make_unique<MixerAudioBackend>(channels));
}

}  // namespace bw
