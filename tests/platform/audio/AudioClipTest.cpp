/*
 * Feeds small WAV and Ogg Vorbis files, mostly built in memory, to AudioClip and checks either the
 * properties it reports or the reason it gives for refusing them. In most tests fixture bytes go
 * through Clip, and the Result is then read directly or handed to ExpectError, which looks for a
 * fragment of the message. The tests that need a real path write into a TempDir and call
 * AudioClip::Load instead. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../../support/TempDir.h"
#include "AudioFixtures.h"
#include "ToneOgg.h"
#include "platform/audio/AudioClip.h"

namespace bw {
namespace {

using test::ByteVector;

// The fixed name matters: ExpectError looks for the same "sfx/test" in the message, so change both
// together.
Result<std::shared_ptr<const AudioClip>> Clip(ByteVector bytes) {
  return AudioClip::FromBytes(std::move(bytes), "sfx/test");
}

// A failed ASSERT here returns from this helper alone, so the message is not examined for a clip
// that loaded, and the caller's loop still goes on to its next case.
void ExpectError(const Result<std::shared_ptr<const AudioClip>>& clip, const std::string& fragment) {
  ASSERT_FALSE(clip.ok());
  EXPECT_NE(clip.message().find(fragment), std::string::npos) << clip.message();
  EXPECT_NE(clip.message().find("sfx/test"), std::string::npos) << clip.message();
}

// ---- WAV ----

TEST(AudioClipWavTest, LengthAndShapeComeFromTheHeader) {
  struct Case {
    test::WavShape shape;
    double seconds;
  };
  // Shape fields run rate, channels, bits, tag, frames, and the expected length is frames / rate
  // whatever the sample size: 12000 / 8000 = 1.5 s, and 4800 / 48000 = 0.1 s even with 18-byte
  // frames.
  const Case cases[] = {
      {{44100, 2, 16, 1, 22050}, 0.5},      {{8000, 1, 8, 1, 12000}, 1.5},
      {{48000, 6, 24, 1, 4800}, 0.1},       {{22050, 1, 32, 3, 22050}, 1.0},  // Float.
      {{16000, 2, 16, 0xFFFE, 4000}, 0.25},                                   // Extensible, PCM inside.
      {{8000, 1, 8, 6, 800}, 0.1},                                            // A-law.
      {{44100, 1, 16, 1, 0}, 0.0},                                            // Empty but valid.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape.rate << " Hz, " << c.shape.channels << " ch, " << c.shape.bits
                                    << " bits, tag " << c.shape.tag);
    auto clip = Clip(test::MakeWav(c.shape));
    ASSERT_TRUE(clip.ok()) << clip.message();
    EXPECT_EQ(clip.value()->Format(), AudioFormat::Wav);
    EXPECT_EQ(clip.value()->SampleRate(), c.shape.rate);
    EXPECT_EQ(clip.value()->Channels(), c.shape.channels);
    EXPECT_DOUBLE_EQ(clip.value()->LengthSeconds(), c.seconds);
    EXPECT_EQ(clip.value()->Name(), "sfx/test");
  }
}

// The pad byte is not counted in a chunk's size. The 7-byte LIST body takes 8 + 7 + 1 = 16 bytes,
// so a reader that moved on by 15 would start on the pad and miss "fmt ". The length is still
// 11025 / 44100 = 0.25 s.
TEST(AudioClipWavTest, SkipsOtherChunksAndTheirPadding) {
  test::WavShape shape{44100, 1, 16, 1, 11025};
  ByteVector chunks = test::Chunk("LIST", ByteVector(7, 'x'));  // Odd size: one pad byte follows.
  test::Append(chunks, test::WavFormatChunk(shape));
  test::Append(chunks, test::Chunk("fact", ByteVector(3, 1)));
  test::Append(chunks, test::WavSamples(shape));
  test::Append(chunks, test::Chunk("id3 ", ByteVector(9, 2)));
  auto clip = Clip(test::Riff(chunks));
  ASSERT_TRUE(clip.ok()) << clip.message();
  EXPECT_DOUBLE_EQ(clip.value()->LengthSeconds(), 0.25);
}

TEST(AudioClipWavTest, BrokenFilesAreRefusedWithAReason) {
  const ByteVector good = test::MakeWav();
  auto withFormat = [](std::function<void(test::WavShape&)> change) {
    test::WavShape shape;
    change(shape);
    return test::MakeWav(shape);
  };
  // Shortens the file but leaves the sizes in its headers alone: after cut(100) the data chunk
  // still claims 8820 bytes and 8720 are there.
  auto cut = [&](size_t bytes) { return ByteVector(good.begin(), good.end() - long(bytes)); };
  // Offsets count from the start of the file: 8 is the first letter of "WAVE", and 32 is the low
  // byte of blockAlign, 12 bytes into the format body that starts at 20.
  auto patched = [&](size_t at, std::uint8_t value) {
    ByteVector b = good;
    b[at] = value;
    return b;
  };
  // The first 30 bytes end 10 bytes into the 16-byte format body, so that row fails in "fmt "
  // before any data chunk is reached.
  const std::pair<ByteVector, std::string> cases[] = {
      {ByteVector{'R', 'I', 'F', 'F'}, "not a WAV"},
      {patched(8, 'X'), "not a WAV"},
      {test::Riff(test::WavSamples({})), "without a \"fmt \""},
      {test::Riff(test::WavFormatChunk({})), "without a \"data\""},
      {cut(100), "truncated WAV"},
      {ByteVector(good.begin(), good.begin() + 30), "truncated WAV \"fmt \""},
      {withFormat([](auto& s) { s.tag = 2; }), "format tag 0x0002"},  // MS ADPCM.
      {withFormat([](auto& s) { s.bits = 12; }), "12 bits"},
      {withFormat([](auto& s) { s.bits = 64, s.tag = 3; }), "64 bits"},
      {withFormat([](auto& s) { s.channels = 0; }), "0 channels"},
      {withFormat([](auto& s) { s.rate = 0; }), "sample rate of 0"},
      {patched(32, 3), "block size 3"},  // blockAlign of 16-bit mono must be 2.
  };
  for (const auto& [bytes, fragment] : cases) {
    SCOPED_TRACE(fragment);
    ExpectError(Clip(bytes), fragment);
  }
}

// ---- Ogg Vorbis ----

TEST(AudioClipOggTest, RealEncoderOutput) {
  test::TempDir temp;
  const ByteVector& ogg = test::ToneOgg();
  test::WriteText(temp / "tone.ogg", std::string(ogg.begin(), ogg.end()));
  auto clip = AudioClip::Load(temp / "tone.ogg");
  ASSERT_TRUE(clip.ok()) << clip.message();
  EXPECT_EQ(clip.value()->Format(), AudioFormat::OggVorbis);
  EXPECT_EQ(clip.value()->SampleRate(), 8000);
  EXPECT_EQ(clip.value()->Channels(), 1);
  EXPECT_DOUBLE_EQ(clip.value()->LengthSeconds(), 0.25);
  // The clip holds the encoded file byte for byte, not decoded samples.
  EXPECT_EQ(clip.value()->Bytes(), ogg);
}

// The length is 96000 / 48000 = 2.0 s. Counting the foreign page would give 10 s, and the granule
// of -1, stored as the largest unsigned 64-bit value, would give an absurd length if taken as a
// position.
TEST(AudioClipOggTest, LengthIsTheLastGranuleOfTheVorbisStream) {
  ByteVector ogg = test::MakeOgg({48000, 96000});
  // A page of another logical stream after it, with a larger granule, does not count.
  test::Append(ogg, test::OggPage({2 | 4, 480000, 0x9999, 0, {ByteVector(30, 1)}}));
  // Nor does a page that completes no packet (granule -1).
  test::Append(ogg, test::OggPage({0, ~std::uint64_t(0), 0x1234, 9, {ByteVector(10, 1)}}));
  auto clip = Clip(ogg);
  ASSERT_TRUE(clip.ok()) << clip.message();
  EXPECT_EQ(clip.value()->SampleRate(), 48000);
  EXPECT_EQ(clip.value()->Channels(), 2);
  EXPECT_DOUBLE_EQ(clip.value()->LengthSeconds(), 2.0);
}

// A packet's size is the sum of its lacing values, ended by one below 255. Here 1000 becomes 255,
// 255, 255, 235; 255 becomes 255, 0; and the empty packet is a single 0. That makes seven values
// for 1255 body bytes.
TEST(AudioClipOggTest, LongPacketsSpanManyLacingValues) {
  ByteVector ogg = test::OggPage({2, 0, 7, 0, {test::VorbisIdentification({1, 22050})}});
  test::Append(ogg,
               test::OggPage({4, 44100, 7, 1, {ByteVector(1000, 3), ByteVector(255, 4), ByteVector(0, 0)}}));
  auto clip = Clip(ogg);
  ASSERT_TRUE(clip.ok()) << clip.message();
  EXPECT_DOUBLE_EQ(clip.value()->LengthSeconds(), 2.0);
}

TEST(AudioClipOggTest, BrokenStreamsAreRefusedWithAReason) {
  const ByteVector good = test::MakeOgg({48000});
  // The page checksum is not recomputed. A flip near the end therefore shows up as a checksum
  // error, while a flip at byte 4 must still be reported as a version error although the checksum
  // no longer matches either.
  auto flipped = [&](size_t at) {
    ByteVector b = good;
    b[at] ^= 0x40;
    return b;
  };
  // Goes through MakeOgg, so the checksums are right and the refusal has to come from the header
  // field itself.
  auto withHeader = [](test::VorbisShape shape) { return test::MakeOgg({1000}, shape); };
  ByteVector opus = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
  opus.resize(19);
  ByteVector trailing = good;
  test::Append(trailing, ByteVector{'T', 'A', 'G', '!', 0, 0, 0});
  // The identification packet is valid, but the first page has flags 0 where a stream's first page
  // needs 2.
  ByteVector notBegun = test::OggPage({0, 0, 1, 0, {test::VorbisIdentification()}});
  test::Append(notBegun, test::OggPage({4, 100, 1, 1, {ByteVector(5, 1)}}));

  // Each half of the block size byte is a power of two: 0xB8 gives 256 and 2048, 0x5E gives 16384
  // and 32. MakeOgg({}) writes the two header pages and no audio page.
  const std::pair<ByteVector, std::string> cases[] = {
      {flipped(good.size() - 3), "checksum"},
      {flipped(4), "version"},
      {ByteVector(good.begin(), good.end() - 20), "truncated Ogg page at byte"},
      {ByteVector(good.begin(), good.begin() + 20), "truncated Ogg page header"},
      {trailing, "no Ogg page at byte " + std::to_string(good.size())},
      {test::OggPage({2, 0, 1, 0, {opus}}), "Opus, not Vorbis"},
      {notBegun, "does not begin a stream"},
      {test::MakeOgg({}), "without any audio"},
      {withHeader({2, 0}), "sample rate of 0"},
      {withHeader({0, 44100}), "no channels"},
      {withHeader({2, 44100, 0x5E}), "block sizes"},  // 16384 is past the largest.
      {withHeader({2, 44100, 0xB8, 0}), "framing bit"},
  };
  for (const auto& [bytes, fragment] : cases) {
    SCOPED_TRACE(fragment);
    ExpectError(Clip(bytes), fragment);
  }
}

// ---- Files ----

TEST(AudioClipFileTest, UnknownFormatsAndMissingFiles) {
  ExpectError(Clip({'I', 'D', '3', 4, 0}), "not a WAV or Ogg Vorbis file");
  ExpectError(Clip({}), "not a WAV or Ogg Vorbis file");

  test::TempDir temp;
  // Checked by hand because ExpectError wants "sfx/test" in the message, while Load names the file
  // it was given.
  auto missing = AudioClip::Load(temp / "nothing.wav");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("nothing.wav"), std::string::npos) << missing.message();
  EXPECT_NE(missing.message().find("not found"), std::string::npos) << missing.message();

  ByteVector wav = test::MakeWav();
  test::WriteText(temp / "beep.wav", std::string(wav.begin(), wav.end()));
  auto loaded = AudioClip::Load(temp / "beep.wav");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  EXPECT_EQ(loaded.value()->Name(), (temp / "beep.wav").string());
  EXPECT_DOUBLE_EQ(loaded.value()->LengthSeconds(), 0.1);
}

}  // namespace
}  // namespace bw
