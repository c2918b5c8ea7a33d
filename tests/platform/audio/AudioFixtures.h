#pragma once
// Sound files made in code for the audio tests: WAV files of a sine tone, and Ogg pages built
// byte by byte (with a checksum written here independently of the engine's).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace bw::test {

using ByteVector = std::vector<std::uint8_t>;

inline void Put16(ByteVector& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void Put32(ByteVector& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
inline void Put64(ByteVector& out, std::uint64_t v) {
  Put32(out, std::uint32_t(v));
  Put32(out, std::uint32_t(v >> 32));
}
inline void PutTag(ByteVector& out, const char* tag) {
  while (*tag) out.push_back(std::uint8_t(*tag++));
}
inline void Append(ByteVector& out, const ByteVector& more) {
  out.insert(out.end(), more.begin(), more.end());
}

inline ByteVector Chunk(const char* id, const ByteVector& body) {
  ByteVector out;
  PutTag(out, id);
  Put32(out, std::uint32_t(body.size()));
  Append(out, body);
  if (body.size() % 2) out.push_back(0);
  return out;
}

struct WavShape {
  int rate = 44100;
  int channels = 1;
  int bits = 16;
  std::uint16_t tag = 1;  // 1 PCM, 3 float, 6 A-law, 0xFFFE extensible (of PCM).
  size_t frames = 4410;
  double amplitude = 0.25;  // Of full scale.
};

inline ByteVector WavFormatChunk(const WavShape& s) {
  ByteVector fmt;
  Put16(fmt, s.tag);
  Put16(fmt, std::uint32_t(s.channels));
  Put32(fmt, std::uint32_t(s.rate));
  int block = s.channels * s.bits / 8;
  Put32(fmt, std::uint32_t(s.rate * block));
  Put16(fmt, std::uint32_t(block));
  Put16(fmt, std::uint32_t(s.bits));
  if (s.tag == 0xFFFE) {
    Put16(fmt, 22);  // Extension size.
    Put16(fmt, std::uint32_t(s.bits));
    Put32(fmt, 0);  // Channel mask.
    const std::uint8_t pcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), pcmGuid, pcmGuid + 16);
  }
  return Chunk("fmt ", fmt);
}

// 440 Hz sine samples, the same on every channel (16-bit PCM only; other sizes get silence).
inline ByteVector WavSamples(const WavShape& s) {
  ByteVector data;
  for (size_t i = 0; i < s.frames; ++i) {
    double v = s.amplitude * std::sin(2 * 3.14159265358979323846 * 440.0 * double(i) / s.rate);
    for (int c = 0; c < s.channels; ++c) {
      if (s.bits == 16 && s.tag != 3)
        Put16(data, std::uint16_t(std::int16_t(std::lround(v * 32767))));
      else
        data.insert(data.end(), size_t(s.bits / 8), 0);
    }
  }
  return Chunk("data", data);
}

inline ByteVector Riff(const ByteVector& chunks) {
  ByteVector out;
  PutTag(out, "RIFF");
  Put32(out, std::uint32_t(4 + chunks.size()));
  PutTag(out, "WAVE");
  Append(out, chunks);
  return out;
}

inline ByteVector MakeWav(const WavShape& s = {}) {
  ByteVector chunks = WavFormatChunk(s);
  Append(chunks, WavSamples(s));
  return Riff(chunks);
}

// ---- Ogg ----

inline std::uint32_t OggChecksum(const ByteVector& page) {
  std::uint32_t crc = 0;
  for (std::uint8_t byte : page) {
    crc ^= std::uint32_t(byte) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

struct OggPageFields {
  std::uint8_t flags = 0;  // 2 begins a stream, 4 ends it.
  std::uint64_t granule = 0;
  std::uint32_t serial = 0x1234;
  std::uint32_t sequence = 0;
  std::vector<ByteVector> packets;  // Each complete within this page.
};

inline ByteVector OggPage(const OggPageFields& fields) {
  ByteVector lacing, body;
  for (const auto& packet : fields.packets) {
    size_t left = packet.size();
    while (left >= 255) {
      lacing.push_back(255);
      left -= 255;
    }
    lacing.push_back(std::uint8_t(left));
    Append(body, packet);
  }
  ByteVector page;
  PutTag(page, "OggS");
  page.push_back(0);
  page.push_back(fields.flags);
  Put64(page, fields.granule);
  Put32(page, fields.serial);
  Put32(page, fields.sequence);
  Put32(page, 0);  // Checksum, filled in below.
  page.push_back(std::uint8_t(lacing.size()));
  Append(page, lacing);
  Append(page, body);
  std::uint32_t crc = OggChecksum(page);
  for (int i = 0; i < 4; ++i) page[22 + i] = std::uint8_t(crc >> (8 * i));
  return page;
}

struct VorbisShape {
  int channels = 2;
  std::uint32_t rate = 48000;
  std::uint8_t blockSizes = 0xB8;  // 256 and 2048.
  std::uint8_t framing = 1;
};

inline ByteVector VorbisIdentification(const VorbisShape& s = {}) {
  ByteVector p;
  p.push_back(1);
  PutTag(p, "vorbis");
  Put32(p, 0);
  p.push_back(std::uint8_t(s.channels));
  Put32(p, s.rate);
  Put32(p, 0);
  Put32(p, 128000);
  Put32(p, 0);
  p.push_back(s.blockSizes);
  p.push_back(s.framing);
  return p;
}

// A stream of the usual shape: identification page, a header page, then audio pages whose
// granule positions are given. Audio packets are filler: only a decoder would notice.
inline ByteVector MakeOgg(const std::vector<std::uint64_t>& granules, const VorbisShape& shape = {}) {
  ByteVector out;
  std::uint32_t sequence = 0;
  Append(out, OggPage({2, 0, 0x1234, sequence++, {VorbisIdentification(shape)}}));
  ByteVector comment = {3};
  PutTag(comment, "vorbis");
  Append(out, OggPage({0, 0, 0x1234, sequence++, {comment, ByteVector(300, 5)}}));
  for (size_t i = 0; i < granules.size(); ++i) {
    std::uint8_t flags = i + 1 == granules.size() ? 4 : 0;
    Append(out, OggPage({flags, granules[i], 0x1234, sequence++, {ByteVector(100, 7), ByteVector(40, 9)}}));
  }
  return out;
}

}  // namespace bw::test
