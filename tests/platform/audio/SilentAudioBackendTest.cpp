/*
 * Plays clips on a backend that makes no sound and checks the bookkeeping it does instead. Time
 * moves when a test calls Update with a number of seconds, so positions, endings and loop counts
 * are repeatable. The fixture gives each test a fresh backend; a test starts voices through the
 * Play helper, advances time and then asks about the voices by id.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/SilentAudioBackend.h"

namespace bw {
namespace {

std::shared_ptr<const AudioClip> ClipOf(double seconds, const char* name = "clip") {
  // The clip has no encoded bytes, so the length a voice runs for has to come from Info, not from
  // decoding.
  return std::make_shared<AudioClip>(name, std::vector<std::uint8_t>{},
                                     AudioClip::Info{AudioFormat::Wav, 44100, 1, seconds});
}

class SilentAudioBackendTest : public ::testing::Test {
 protected:
  // A refused Play is recorded as a failure but does not stop the test, which then goes on with
  // VoiceId::None.
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, Looping looping = Looping::Once,
               float volume = 1.0f) {
    auto voice = audio_.Play(clip, looping, volume);
    EXPECT_TRUE(voice.ok()) << voice.message();
    return voice.value_or(VoiceId::None);
  }

  SilentAudioBackend audio_;
  // The fixture keeps its own reference, so this clip outlives the voices that play it.
  std::shared_ptr<const AudioClip> second_ = ClipOf(1.0, "second");
};

TEST_F(SilentAudioBackendTest, KeepsWhatEachVoicePlays) {
  auto music = ClipOf(30.0, "music");
  VoiceId a = Play(second_, Looping::Once, 0.5f);
  VoiceId b = Play(music, Looping::Loop, 0.8f);
  EXPECT_NE(a, b);
  EXPECT_NE(a, VoiceId::None);

  auto voices = audio_.Voices();
  // An assertion, because the lines below index the list. Voices are expected in the order they
  // were started.
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0]->id, a);
  EXPECT_EQ(voices[0]->clip, second_);
  EXPECT_EQ(voices[0]->looping, Looping::Once);
  EXPECT_FLOAT_EQ(voices[0]->volume, 0.5f);
  EXPECT_EQ(voices[1]->clip->Name(), "music");
  EXPECT_EQ(voices[1]->looping, Looping::Loop);
  EXPECT_TRUE(audio_.IsPlaying(a));
  EXPECT_TRUE(audio_.IsPlaying(b));
  EXPECT_EQ(audio_.PlayCount(), 2);
}

TEST_F(SilentAudioBackendTest, OneShotEndsWhenItsLengthHasPlayed) {
  VoiceId voice = Play(second_);
  audio_.Update(0.5);
  EXPECT_TRUE(audio_.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(audio_.Position(voice), 0.5);
  // 0.5 + 0.375 = 0.875 of 1.0 seconds, still short of the end.
  audio_.Update(0.375);
  EXPECT_TRUE(audio_.IsPlaying(voice));
  audio_.Update(0.125);  // Exactly the length (all binary fractions, so no rounding).
  EXPECT_FALSE(audio_.IsPlaying(voice));
  EXPECT_EQ(audio_.Position(voice), 0.0);
  EXPECT_TRUE(audio_.Voices().empty());

  // A dead id stays dead: calls are no-ops and a new voice gets a new id.
  audio_.SetVolume(voice, 0.1f);
  audio_.SetPaused(voice, true);
  audio_.Stop(voice);
  EXPECT_NE(Play(second_), voice);
}

TEST_F(SilentAudioBackendTest, ZeroLengthClipEndsOnTheNextUpdate) {
  VoiceId voice = Play(ClipOf(0.0));
  EXPECT_TRUE(audio_.IsPlaying(voice));
  // Position 0 has already reached length 0, so even an update of no time ends the voice. Play
  // itself must still hand out a live id.
  audio_.Update(0.0);
  EXPECT_FALSE(audio_.IsPlaying(voice));
}

TEST_F(SilentAudioBackendTest, LoopWrapsAroundUntilStopped) {
  VoiceId voice = Play(second_, Looping::Loop);
  // 3 * 0.75 = 2.25 seconds: two full passes and 0.25 into the third.
  for (int i = 0; i < 3; ++i) audio_.Update(0.75);
  ASSERT_TRUE(audio_.IsPlaying(voice));
  EXPECT_NEAR(audio_.Position(voice), 0.25, 1e-12);
  EXPECT_EQ(audio_.Find(voice)->passes, 2);
  audio_.Update(10.0);  // A long hitch wraps more than once.
  // 0.25 + 10.0 = 10.25 seconds, so ten more passes take the count from 2 to 12 and the place is
  // 0.25 again.
  EXPECT_NEAR(audio_.Position(voice), 0.25, 1e-9);
  EXPECT_EQ(audio_.Find(voice)->passes, 12);
  audio_.Stop(voice);
  EXPECT_FALSE(audio_.IsPlaying(voice));
}

TEST_F(SilentAudioBackendTest, PausedVoiceHoldsItsPlace) {
  VoiceId voice = Play(second_);
  audio_.Update(0.5);
  audio_.SetPaused(voice, true);
  // Longer than the whole clip, so the voice would end here if paused time counted.
  audio_.Update(5.0);
  EXPECT_TRUE(audio_.IsPlaying(voice)) << "a paused one-shot does not run out";
  EXPECT_DOUBLE_EQ(audio_.Position(voice), 0.5);
  audio_.SetPaused(voice, false);
  audio_.Update(0.25);
  EXPECT_DOUBLE_EQ(audio_.Position(voice), 0.75);
  audio_.Update(0.25);
  EXPECT_FALSE(audio_.IsPlaying(voice));
}

TEST_F(SilentAudioBackendTest, VolumesAreClamped) {
  // Pairs of the volume given and the volume kept. NaN has its own case because comparisons with
  // it are false, so range checks alone can let it through; it must end up as 0.
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (auto [given, kept] : cases) {
    SCOPED_TRACE(given);
    VoiceId voice = Play(second_, Looping::Once, given);
    EXPECT_EQ(audio_.Find(voice)->volume, kept);
    // Play has already stored the kept value. Moving away to 0.5 first makes the next call prove
    // that SetVolume clamps too.
    audio_.SetVolume(voice, 0.5f);
    audio_.SetVolume(voice, given);
    EXPECT_EQ(audio_.Find(voice)->volume, kept);
    audio_.SetMasterVolume(given);
    EXPECT_EQ(audio_.MasterVolume(), kept);
  }
}

TEST_F(SilentAudioBackendTest, StopAllEndsEveryVoice) {
  // The looping voice matters here, since the passing of time would not end it.
  VoiceId a = Play(second_), b = Play(second_, Looping::Loop);
  audio_.StopAll();
  EXPECT_FALSE(audio_.IsPlaying(a));
  EXPECT_FALSE(audio_.IsPlaying(b));
  EXPECT_TRUE(audio_.Voices().empty());
}

TEST_F(SilentAudioBackendTest, HoldsTheClipOnlyWhileItPlays) {
  auto clip = ClipOf(1.0);
  // A weak pointer does not keep the clip alive, so it shows whether the backend still holds a
  // reference.
  std::weak_ptr<const AudioClip> watch = clip;
  VoiceId voice = Play(clip);
  clip.reset();
  EXPECT_FALSE(watch.expired());
  // Running past the end must drop the backend's reference without a call to Stop.
  audio_.Update(2.0);
  EXPECT_FALSE(audio_.IsPlaying(voice));
  EXPECT_TRUE(watch.expired());
}

TEST_F(SilentAudioBackendTest, BadCallsAreHarmless) {
  EXPECT_FALSE(audio_.Play(nullptr, Looping::Once, 1.0f).ok());
  EXPECT_FALSE(audio_.Preload(nullptr).ok());
  EXPECT_TRUE(audio_.Preload(second_).ok());
  EXPECT_FALSE(audio_.IsPlaying(VoiceId::None));
  // Neither the refused Play nor the preloads count as plays.
  EXPECT_EQ(audio_.PlayCount(), 0);

  VoiceId voice = Play(second_);
  audio_.Update(-1.0);
  audio_.Update(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(audio_.Position(voice), 0.0) << "time never runs backwards";
}

}  // namespace
}  // namespace bw
