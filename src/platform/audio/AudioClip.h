#pragma once
// AudioClip: one sound file held in memory, checked on load, shared by every voice playing it.
//
// Formats: WAV (RIFF/WAVE with PCM, IEEE float, A-law or mu-law samples, plain or
// WAVE_FORMAT_EXTENSIBLE) and Ogg Vorbis. Loading reads the headers only; decoding is the
// backend's job. What loading checks, each failure an Error naming the clip:
// - WAV: the RIFF/WAVE signature, a sane "fmt " chunk (channels 1-255, rate > 0, a block size
//   that fits the sample size), a supported encoding, and a "data" chunk that is all there.
//   Length = data frames / sample rate.
// - Ogg: every page (signature, version, lacing, checksum), a first page that starts a stream
//   whose first packet is a Vorbis identification header (channels > 0, rate > 0, framing bit).
//   Length = granule position of the stream's last page / sample rate.
// Clips are immutable once made and safe to share between threads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace bw {

enum class AudioFormat { Wav, OggVorbis };

class AudioClip {
 public:
  // Files over this size are refused rather than read into memory.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  static Result<std::shared_ptr<const AudioClip>> Load(const std::filesystem::path& file);
  // name is used in messages (usually the asset path).
  static Result<std::shared_ptr<const AudioClip>> FromBytes(std::vector<std::uint8_t> bytes,
                                                            std::string name);

  const std::string& Name() const { return name_; }
  AudioFormat Format() const { return format_; }
  double LengthSeconds() const { return lengthSeconds_; }
  int SampleRate() const { return sampleRate_; }  // Hz.
  int Channels() const { return channels_; }
  // The whole file as loaded, for a backend to decode.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  struct Info {
    AudioFormat format = AudioFormat::Wav;
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0;
  };
  // Takes the info as given, unchecked: for sounds made in code (and tests) whose bytes a
  // backend may never decode. Files go through Load or FromBytes.
  AudioClip(std::string name, std::vector<std::uint8_t> bytes, const Info& info);

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
  AudioFormat format_;
  int sampleRate_;
  int channels_;
  double lengthSeconds_;
};

// The header checks above, without keeping the bytes (for tools). Errors do not name a file.
Result<AudioClip::Info> InspectWav(std::span<const std::uint8_t> bytes);
Result<AudioClip::Info> InspectOggVorbis(std::span<const std::uint8_t> bytes);

}  // namespace bw
