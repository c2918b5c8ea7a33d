#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "../../support/TempDir.h"
#include "AudioFixtures.h"
#include "ToneOgg.h"
#include "platform/audio/MixerAudioBackend.h"

namespace bw {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// SDL's "disk" driver writes the mixed output to a file, in real time: the way to hear, in a
// test, what the mixer really played. Output is 16-bit stereo at 44100 Hz, as asked for.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    auto created = CreateMixerAudioBackend(Options());
    ASSERT_TRUE(created.ok()) << created.message();
    audio_ = std::move(created.value());
  }

  static MixerAudioOptions Options() {
    MixerAudioOptions options;
    options.driver = "disk";
    options.bufferSamples = 512;
    options.voices = 2;
    return options;
  }

  std::shared_ptr<const AudioClip> Load(const test::ByteVector& bytes) {
    auto clip = AudioClip::FromBytes(bytes, "test clip");
    EXPECT_TRUE(clip.ok()) << clip.message();
    return clip.value_or(nullptr);
  }

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, Looping looping = Looping::Once,
               float volume = 1.0f) {
    auto voice = audio_->Play(clip, looping, volume);
    EXPECT_TRUE(voice.ok()) << voice.message();
    return voice.value_or(VoiceId::None);
  }

  // Runs frames in real time until the voice has ended; false if it never does.
  bool PlayOut(VoiceId voice) {
    auto deadline = Clock::now() + 10s;
    auto last = Clock::now();
    while (audio_->IsPlaying(voice)) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(5ms);
      auto now = Clock::now();
      audio_->Update(std::chrono::duration<double>(now - last).count());
      last = now;
    }
    audio_->Update(0);
    return true;
  }

  // Closes the device (flushing the file) and returns the loudest sample it received.
  int CloseAndMeasurePeak() {
    audio_.reset();
    std::string raw = test::ReadText(output_);
    EXPECT_GT(raw.size(), 4000u) << "the device wrote almost nothing";
    int peak = 0;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
      std::int16_t sample;
      std::memcpy(&sample, raw.data() + i, 2);
      peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
  }

  test::TempDir temp_;
  std::string output_ = (temp_ / "out.raw").string();
  std::unique_ptr<AudioBackend> audio_;
  test::WavShape toneShape_{44100, 1, 16, 1, 8820, 0.25};  // 0.2 s at a quarter of full scale.
};

TEST_F(MixerAudioBackendTest, WhatIsPlayedReachesTheDevice) {
  struct Case {
    const char* what;
    float volume, master;
    bool loud;
  };
  const Case cases[] = {{"full volume", 1.0f, 1.0f, true},
                        {"voice muted", 0.0f, 1.0f, false},
                        {"master muted", 1.0f, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!audio_) {
      auto created = CreateMixerAudioBackend(Options());
      ASSERT_TRUE(created.ok()) << created.message();
      audio_ = std::move(created.value());
    }
    audio_->SetMasterVolume(c.master);
    VoiceId voice = Play(Load(test::MakeWav(toneShape_)), Looping::Once, c.volume);
    EXPECT_TRUE(audio_->IsPlaying(voice));
    ASSERT_TRUE(PlayOut(voice));
    int peak = CloseAndMeasurePeak();
    if (c.loud)
      EXPECT_GT(peak, 4000) << "a quarter-scale tone should be clearly heard";
    else
      EXPECT_EQ(peak, 0);
  }
}

TEST_F(MixerAudioBackendTest, DecodesRealOggVorbis) {
  auto clip = Load(test::ToneOgg());
  ASSERT_TRUE(audio_->Preload(clip).ok());
  VoiceId voice = Play(clip);
  ASSERT_TRUE(PlayOut(voice));
  EXPECT_GT(CloseAndMeasurePeak(), 1000);
}

TEST_F(MixerAudioBackendTest, UndecodableClipIsAnError) {
  // Passes no header check: made directly, the way only code (never a file) can.
  auto junk = std::make_shared<AudioClip>("junk", std::vector<std::uint8_t>(64, 0x5A),
                                          AudioClip::Info{AudioFormat::Wav, 44100, 1, 1.0});
  auto voice = audio_->Play(junk, Looping::Once, 1.0f);
  ASSERT_FALSE(voice.ok());
  EXPECT_NE(voice.message().find("junk"), std::string::npos) << voice.message();
  EXPECT_FALSE(audio_->Preload(junk).ok());
  EXPECT_FALSE(audio_->Play(nullptr, Looping::Once, 1.0f).ok());
}

TEST_F(MixerAudioBackendTest, LoopsUntilStoppedAndGrowsPastItsFirstChannels) {
  auto clip = Load(test::MakeWav({44100, 1, 16, 1, 441}));  // 10 ms: would end at once if not looping.
  VoiceId voices[5];
  for (auto& v : voices) v = Play(clip, Looping::Loop);  // More than the 2 channels it opened with.
  std::this_thread::sleep_for(100ms);
  audio_->Update(0.1);
  for (VoiceId v : voices) EXPECT_TRUE(audio_->IsPlaying(v));
  EXPECT_GE(audio_->Position(voices[0]), 0.0);
  EXPECT_LT(audio_->Position(voices[0]), 0.01);

  audio_->Stop(voices[2]);
  EXPECT_FALSE(audio_->IsPlaying(voices[2]));
  EXPECT_TRUE(audio_->IsPlaying(voices[3]));
  audio_->StopAll();
  for (VoiceId v : voices) EXPECT_FALSE(audio_->IsPlaying(v));
}

TEST_F(MixerAudioBackendTest, AnEndedVoiceCannotTouchTheChannelsNextVoice) {
  auto blip = Load(test::MakeWav({44100, 1, 16, 1, 441}));
  VoiceId first = Play(blip);
  VoiceId second = Play(blip);
  // Both channels finish on their own; no Update runs, so the backend has not tidied up yet.
  auto deadline = Clock::now() + 10s;
  while ((audio_->IsPlaying(first) || audio_->IsPlaying(second)) && Clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  ASSERT_FALSE(audio_->IsPlaying(first));
  ASSERT_FALSE(audio_->IsPlaying(second));

  // The new voices get those same channels; the old ids must not reach them.
  VoiceId next = Play(Load(test::MakeWav(toneShape_)), Looping::Loop);
  VoiceId other = Play(blip, Looping::Loop);
  audio_->Stop(first);
  audio_->SetPaused(second, true);
  audio_->SetVolume(first, 0.0f);
  EXPECT_TRUE(audio_->IsPlaying(next));
  EXPECT_TRUE(audio_->IsPlaying(other));
  EXPECT_NE(next, first);
  EXPECT_NE(other, second);
  audio_->Update(0.01);
  EXPECT_FALSE(audio_->IsPlaying(first));
  EXPECT_TRUE(audio_->IsPlaying(next));
  EXPECT_TRUE(audio_->IsPlaying(other));
}

TEST_F(MixerAudioBackendTest, PausedVoiceKeepsPlayingStateAndPosition) {
  VoiceId voice = Play(Load(test::MakeWav(toneShape_)));
  audio_->Update(0.05);
  audio_->SetPaused(voice, true);
  std::this_thread::sleep_for(300ms);  // Longer than the whole clip.
  audio_->Update(0.3);
  EXPECT_TRUE(audio_->IsPlaying(voice));
  EXPECT_DOUBLE_EQ(audio_->Position(voice), 0.05);
  audio_->SetPaused(voice, false);
  EXPECT_TRUE(PlayOut(voice));
}

TEST_F(MixerAudioBackendTest, OnlyOneAtATime) {
  auto second = CreateMixerAudioBackend(Options());
  ASSERT_FALSE(second.ok());
  EXPECT_NE(second.message().find("already open"), std::string::npos) << second.message();
  audio_.reset();
  auto again = CreateMixerAudioBackend(Options());
  EXPECT_TRUE(again.ok()) << again.message();
}

TEST(MixerAudioBackendOpenTest, UnknownDriverFailsCleanly) {
  MixerAudioOptions options;
  options.driver = "no-such-driver";
  auto created = CreateMixerAudioBackend(options);
  ASSERT_FALSE(created.ok());
  EXPECT_NE(created.message().find("SDL audio"), std::string::npos) << created.message();
  // The failure released the device for the next attempt.
  options.driver = "dummy";
  EXPECT_TRUE(CreateMixerAudioBackend(options).ok());
}

}  // namespace
}  // namespace bw
