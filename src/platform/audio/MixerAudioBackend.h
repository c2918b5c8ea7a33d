#pragma once
// The audio backend for real play, on the system's sound mixer library. This header names none
// of that library's types: it stays inside MixerAudioBackend.cpp.
//
// Each clip is decoded once, on Preload or its first Play, into the mixer's output format and
// kept while the clip is alive; each voice plays on a mixer channel of its own (channels are
// added when all are busy, up to kMaxMixerVoices). Positions advance with Update(dt), so they
// are as exact as the frame time.
//
// Only one mixer backend may exist at a time (the library's audio device is global); a second
// Create fails. Creation fails with the library's message when no audio device can be opened, and
// the caller falls back to SilentAudioBackend.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace bw {

inline constexpr int kMaxMixerVoices = 256;

struct MixerAudioOptions {
  // An audio driver to insist on ("pulseaudio", "alsa"; "dummy" or "disk" in tests), over the
  // audio-driver environment variable (see MixerAudioBackend.cpp). Empty: the library's choice.
  // Applies only when the library's audio is not already initialised by someone else.
  std::string driver;
  int frequency = 44100;  // Hz; the device may pick another.
  int outputChannels = 2;
  int bufferSamples = 1024;  // Per channel; smaller is lower latency but more wake-ups.
  int voices = 16;           // Mixer channels to start with.
};

Result<std::unique_ptr<AudioBackend>> CreateMixerAudioBackend(const MixerAudioOptions& options = {});

}  // namespace bw
