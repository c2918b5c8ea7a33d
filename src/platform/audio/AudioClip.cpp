/*
 * Turns the raw bytes of a sound file into a clip. Load bounds the file size and reads it, then
 * FromBytes picks an inspector by the first four bytes; the inspector returns an Info or an error
 * with no clip name, and Named puts the name in front. The inspectors work on spans over the
 * caller's buffer and copy no sound data, so the buffer is moved into the clip only after they are
 * done. The integer readers do not check bounds: whoever calls them must first have measured the
 * bytes.
 */
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/storage/FileIO.h"

namespace bw {

namespace {

using ByteSpan = std::span<const std::uint8_t>;

// Little-endian, like U32 and U64 below. The caller guarantees that at + 1 is inside the span.
std::uint16_t U16(ByteSpan b, size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint32_t U32(ByteSpan b, size_t at) {
  // Each byte is widened before its shift: as a plain int, a high byte of 0x80 or more shifted by
  // 24 would reach the sign bit.
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint64_t U64(ByteSpan b, size_t at) {
  return U32(b, at) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
}
// False, not an error, when fewer bytes remain than the tag needs. The length comes from strlen,
// so a tag cannot contain a zero byte.
bool Tag(ByteSpan b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}
// Makes a four-byte chunk name fit for an error message: unprintable bytes become '?', and a name
// cut off by the end of the data comes out shorter.
std::string TagText(ByteSpan b, size_t at) {
  std::string text;
  for (size_t i = at; i < at + 4 && i < b.size(); ++i) text += (b[i] >= 32 && b[i] < 127) ? char(b[i]) : '?';
  return text;
}

// ---- WAV ----------------------------------------------------------------------------------

constexpr std::uint16_t kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;

// A known encoding with the wrong sample size breaks out of the switch to the last error: tag 3
// with 64 bits is refused for its size, while tag 2 is refused as an encoding. Success also means
// bits is a nonzero multiple of 8, which InspectWav needs when it divides by the block size.
Status CheckEncoding(std::uint16_t tag, int bits) {
  switch (tag) {
    case kPcm:
      if (bits == 8 || bits == 16 || bits == 24 || bits == 32) return Ok();
      break;
    case kFloat:
      if (bits == 32) return Ok();
      break;
    case kALaw:
    case kMuLaw:
      if (bits == 8) return Ok();
      break;
    default:
      return MakeError("unsupported WAV encoding (format tag 0x" + [&] {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%04X", tag);
        return std::string(hex);
      }() + "); use PCM or float samples");
  }
  return MakeError("unsupported WAV sample size of " + std::to_string(bits) + " bits for format tag " +
                   std::to_string(tag));
}

// ---- Ogg ----------------------------------------------------------------------------------

// The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, no reflection, initial value 0.
const std::array<std::uint32_t, 256>& CrcTable() {
  // Built on the first call and shared afterwards; initialisation of a local static is
  // thread-safe.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      // The byte starts in the top bits because this CRC shifts left. For i = 1, seven shifts
      // bring the bit to 0x80000000 and the eighth pushes it out, leaving 0x04C11DB7 as the entry.
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
      t[i] = r;
    }
    return t;
  }();
  return table;
}

std::uint32_t PageCrc(ByteSpan page) {
  const auto& table = CrcTable();
  std::uint32_t crc = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // The checksum field counts as zero.
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// One parsed page. segments and body point into the bytes given to ReadPage, so a page must not
// outlive them.
struct OggPage {
  std::uint8_t flags = 0;
  std::uint64_t granule = 0;
  std::uint32_t serial = 0;
  ByteSpan segments;  // Lacing values.
  ByteSpan body;
  size_t size = 0;  // Header and body.
};

constexpr std::uint8_t kBeginsStream = 0x02;
constexpr std::uint64_t kNoGranule = ~std::uint64_t(0);

// The order of the checks keeps each read in bounds. The signature match proves that at is inside
// the data, so the subtractions cannot wrap; then come the 27 fixed bytes, the lacing table and
// the body. With lacing values 255 and 10 the body is 265 bytes and the page 27 + 2 + 265 = 294.
// The checksum comes last since it needs the whole page.
Result<OggPage> ReadPage(ByteSpan bytes, size_t at) {
  std::string where = " at byte " + std::to_string(at);
  if (!Tag(bytes, at, "OggS")) return MakeError("no Ogg page" + where);
  if (bytes.size() - at < 27) return MakeError("truncated Ogg page header" + where);
  if (bytes[at + 4] != 0) return MakeError("unknown Ogg version " + std::to_string(bytes[at + 4]) + where);
  OggPage page;
  page.flags = bytes[at + 5];
  page.granule = U64(bytes, at + 6);
  page.serial = U32(bytes, at + 14);
  size_t count = bytes[at + 26];
  if (bytes.size() - at < 27 + count) return MakeError("truncated Ogg lacing table" + where);
  page.segments = bytes.subspan(at + 27, count);
  size_t bodySize = 0;
  for (std::uint8_t lace : page.segments) bodySize += lace;
  page.size = 27 + count + bodySize;
  if (bytes.size() - at < page.size) return MakeError("truncated Ogg page" + where);
  page.body = bytes.subspan(at + 27 + count, bodySize);
  if (PageCrc(bytes.subspan(at, page.size)) != U32(bytes, at + 22))
    return MakeError("bad Ogg page checksum" + where);
  return page;
}

// The first packet of a page that begins a stream (it never spans pages for the codecs we know).
ByteSpan FirstPacket(const OggPage& page) {
  // A lacing value of 255 means the packet goes on, a smaller one ends it: 255, 255, 10 gives 520
  // bytes. The sum cannot exceed the body, whose size is the total of the same values.
  size_t size = 0;
  for (std::uint8_t lace : page.segments) {
    size += lace;
    if (lace < 255) break;
  }
  return page.body.first(size);
}

std::string CodecOf(ByteSpan packet) {
  if (Tag(packet, 0, "OpusHead")) return "Opus";
  if (Tag(packet, 0,
          "\x7f"
          "FLAC"))
    return "FLAC";
  if (Tag(packet, 0, "Speex")) return "Speex";
  if (Tag(packet, 0, "\x80theora")) return "Theora";
  return "an unknown codec";
}

// Needs the 30 bytes of the header before it reads fields at fixed offsets. lengthSeconds stays 0
// here, because the header does not hold it; InspectOggVorbis fills it in.
Result<AudioClip::Info> ReadVorbisIdentification(ByteSpan packet) {
  if (packet.size() < 30 || packet[0] != 1 || !Tag(packet, 1, "vorbis"))
    return MakeError("Ogg stream is " + CodecOf(packet) + ", not Vorbis");
  if (U32(packet, 7) != 0) return MakeError("unknown Vorbis version " + std::to_string(U32(packet, 7)));
  AudioClip::Info info;
  info.format = AudioFormat::OggVorbis;
  info.channels = packet[11];
  std::uint32_t rate = U32(packet, 12);
  // One byte holds both block sizes as powers of two, the small one in the low four bits: 0xB8
  // gives 256 and 2048.
  int small = 1 << (packet[28] & 0x0F), large = 1 << (packet[28] >> 4);
  if (info.channels == 0) return MakeError("Vorbis header with no channels");
  if (rate == 0 || rate > 1000000)
    return MakeError("Vorbis header with a sample rate of " + std::to_string(rate));
  if (small < 64 || large > 8192 || small > large) return MakeError("Vorbis header with bad block sizes");
  if ((packet[29] & 1) == 0) return MakeError("Vorbis header without its framing bit");
  info.sampleRate = static_cast<int>(rate);
  return info;
}

Result<std::shared_ptr<const AudioClip>> Named(const std::string& name, Error error) {
  return MakeError("audio clip " + name + ": " + error.message);
}

}  // namespace

Result<AudioClip::Info> InspectWav(ByteSpan bytes) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
    return MakeError("not a WAV file (no RIFF/WAVE signature)");

  bool haveFormat = false, haveData = false;
  std::uint16_t tag = 0;
  int channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
  std::uint64_t dataBytes = 0;

  // at never passes the end: it starts at 12 in a file of at least 12 bytes and moves only to
  // offsets below the size, so the unsigned subtractions cannot wrap. Chunks may come in any
  // order, and a repeated "fmt " or "data" chunk replaces the earlier one.
  size_t at = 12;
  while (bytes.size() - at >= 8) {
    std::uint32_t size = U32(bytes, at + 4);
    bool complete = size <= bytes.size() - at - 8;
    if (Tag(bytes, at, "fmt ")) {
      if (!complete) return MakeError("truncated WAV \"fmt \" chunk");
      if (size < 16) return MakeError("WAV \"fmt \" chunk too short");
      ByteSpan fmt = bytes.subspan(at + 8, size);
      tag = U16(fmt, 0);
      channels = U16(fmt, 2);
      rate = U32(fmt, 4);
      blockAlign = U16(fmt, 12);
      bits = U16(fmt, 14);
      if (tag == kExtensible) {
        if (size < 40) return MakeError("WAV extensible \"fmt \" chunk too short");
        tag = U16(fmt, 24);  // The first two bytes of the sub-format GUID are the real tag.
      }
      haveFormat = true;
    } else if (Tag(bytes, at, "data")) {
      if (!complete)
        return MakeError("truncated WAV: the data chunk claims " + std::to_string(size) + " bytes but " +
                         std::to_string(bytes.size() - at - 8) + " remain");
      dataBytes = size;
      haveData = true;
    } else if (!complete) {
      // Trailing metadata cut short after the sound itself does no harm.
      if (haveFormat && haveData) break;
      return MakeError("truncated WAV \"" + TagText(bytes, at) + "\" chunk");
    }
    // Summed in 64 bits, so a huge claimed size cannot wrap around to an earlier offset. A 5-byte
    // chunk at 12 is followed by one at 12 + 8 + 5 + 1 = 26.
    std::uint64_t next = std::uint64_t(at) + 8 + size + (size & 1);  // Chunks are padded to even sizes.
    if (next >= bytes.size()) break;
    at = static_cast<size_t>(next);
  }

  if (!haveFormat) return MakeError("WAV file without a \"fmt \" chunk");
  if (!haveData) return MakeError("WAV file without a \"data\" chunk");
  if (auto encoding = CheckEncoding(tag, bits); !encoding) return encoding.error();
  if (channels < 1 || channels > 255)
    return MakeError("WAV file with " + std::to_string(channels) + " channels");
  if (rate == 0 || rate > 1000000) return MakeError("WAV file with a sample rate of " + std::to_string(rate));
  // With channels and bits already checked, a match also proves that blockAlign is not zero before
  // the division below. 16-bit stereo must give 4.
  if (blockAlign != channels * (bits / 8))
    return MakeError("WAV block size " + std::to_string(blockAlign) + " does not match " +
                     std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");

  AudioClip::Info info;
  info.format = AudioFormat::Wav;
  info.channels = channels;
  info.sampleRate = static_cast<int>(rate);
  // The integer division drops an incomplete last frame: 10 bytes in blocks of 4 count as 2
  // frames. An empty data chunk is accepted with a length of 0.
  info.lengthSeconds = static_cast<double>(dataBytes / static_cast<std::uint64_t>(blockAlign)) / rate;
  return info;
}

Result<AudioClip::Info> InspectOggVorbis(ByteSpan bytes) {
  if (!Tag(bytes, 0, "OggS")) return MakeError("not an Ogg file (no OggS signature)");
  auto first = ReadPage(bytes, 0);
  if (!first) return first.error();
  if (!(first->flags & kBeginsStream)) return MakeError("the first Ogg page does not begin a stream");
  auto info = ReadVorbisIdentification(FirstPacket(first.value()));
  if (!info) return info;

  // Walk every page: it checks the whole file and finds the stream's last granule position,
  // which for Vorbis is the number of samples per channel up to the end of that page.
  const std::uint32_t serial = first->serial;
  std::uint64_t lastGranule = 0;
  // Starts again at the first page, so its granule counts too. A page is at least 27 bytes, so the
  // loop always advances, and bytes after the last page that do not form a page fail the whole
  // file.
  for (size_t at = 0; at < bytes.size();) {
    auto page = ReadPage(bytes, at);
    if (!page) return page.error();
    // Pages of other streams are checked but do not affect the length. An all-ones granule marks a
    // page on which no packet ends, so it carries no position.
    if (page->serial == serial && page->granule != kNoGranule) lastGranule = page->granule;
    at += page->size;
  }
  if (lastGranule == 0) return MakeError("Ogg Vorbis stream without any audio");
  // Up to 2^53 a double holds each whole number exactly, so the conversion below loses nothing.
  if (lastGranule > (std::uint64_t(1) << 53)) return MakeError("Ogg Vorbis stream with an impossible length");
  info->lengthSeconds = static_cast<double>(lastGranule) / info->sampleRate;
  return info;
}

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes, const Info& info)
    : name_(std::move(name)),
      bytes_(std::move(bytes)),
      format_(info.format),
      sampleRate_(info.sampleRate),
      channels_(info.channels),
      lengthSeconds_(info.lengthSeconds) {}

// Error paths use name before it is moved, and view is not read again once bytes has been moved
// into the clip.
Result<std::shared_ptr<const AudioClip>> AudioClip::FromBytes(std::vector<std::uint8_t> bytes,
                                                              std::string name) {
  ByteSpan view(bytes);
  Result<Info> info = Tag(view, 0, "RIFF")   ? InspectWav(view)
                      : Tag(view, 0, "OggS") ? InspectOggVorbis(view)
                                             : Result<Info>(MakeError("not a WAV or Ogg Vorbis file"));
  if (!info) return Named(name, info.error());
  return std::shared_ptr<const AudioClip>(
      std::make_shared<AudioClip>(std::move(name), std::move(bytes), info.value()));
}

Result<std::shared_ptr<const AudioClip>> AudioClip::Load(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  // Checked before reading, so an oversized file never reaches memory. If the size cannot be
  // found, the read below is left to report the problem.
  if (!ec && size > kMaxFileBytes)
    return Named(file.string(), MakeError("file of " + std::to_string(size) + " bytes is over the limit of " +
                                          std::to_string(kMaxFileBytes)));
  auto bytes = ReadFileBytes(file);
  if (!bytes) return MakeError("audio clip: " + bytes.message());
  return FromBytes(std::move(bytes.value()), file.string());
}

}  // namespace bw
