/*
 * Turns the record of a level in progress into JSON text and back, and reads, writes and removes
 * its file. Mask pixels are packed as run-length pairs and then as base64, so they fit in a JSON
 * string. Reading goes through ParseLevelResume, which turns down a record at the first rule it
 * breaks; callers get a whole checked record or an error, not a partly filled one.
 */
#include "game/persistence/LevelResume_Record.h"

#include <array>

#include "game/persistence/JsonHelper.h"
#include "platform/storage/FileIO.h"

namespace game {
namespace levelresume_record {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Rounds up to whole groups of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t n = std::uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= std::uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

bw::Result<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  // Whole groups of four are what keeps text[i + k] below in range. Empty text passes and decodes
  // to no bytes.
  if (text.size() % 4 != 0) return bw::Error{"mask pixels: base64 text of " + std::to_string(text.size()) + " characters"};
  std::array<int, 256> value;
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int pad = 0;
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding counts only as the third or fourth character of the last group. Anywhere else '='
      // has the value -1 and is refused like other foreign characters.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
        n <<= 6;
        continue;
      }
      int v = value[static_cast<unsigned char>(c)];
      // The pad test refuses a letter after '=', as in "AB=C".
      if (v < 0 || pad > 0) return bw::Error{"mask pixels: not base64"};
      n = (n << 6) | std::uint32_t(v);
    }
    out.push_back(std::uint8_t(n >> 16));
    // Each '=' stands for one missing byte: "A/8=" gives the two bytes 3 and 255, and two pads
    // leave one byte.
    if (pad < 2) out.push_back(std::uint8_t(n >> 8));
    if (pad < 1) out.push_back(std::uint8_t(n));
  }
  return out;
}

}  // namespace levelresume_record

std::string EncodeMaskPixels(const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> runs;
  // Each pass takes one run, capped at 255 because the count must fit in a byte. 300 equal pixels
  // become the pairs (255, v) and (45, v); three pixels of 255 become the bytes 3, 255 and the
  // text "A/8=".
  for (std::size_t i = 0; i < pixels.size();) {
    std::uint8_t v = pixels[i];
    std::size_t n = 1;
    while (i + n < pixels.size() && n < 255 && pixels[i + n] == v) ++n;
    runs.push_back(std::uint8_t(n));
    runs.push_back(v);
    i += n;
  }
  return levelresume_record::ToBase64(runs);
}

bw::Result<std::vector<std::uint8_t>> DecodeMaskPixels(std::string_view text, std::size_t expected) {
  auto runs = levelresume_record::FromBase64(text);
  if (!runs) return runs.error();
  const auto& r = runs.value();
  if (r.size() % 2 != 0) return bw::Error{"mask pixels: a run without its value"};
  std::vector<std::uint8_t> out;
  out.reserve(expected);
  for (std::size_t i = 0; i < r.size(); i += 2) {
    if (r[i] == 0) return bw::Error{"mask pixels: a run of no pixels"};
    // Tested before the insert, so damaged text can't grow the output past the expected size.
    if (out.size() + r[i] > expected) return bw::Error{"mask pixels: more than the mask's size"};
    out.insert(out.end(), r[i], r[i + 1]);
  }
  if (out.size() != expected)
    return bw::Error{"mask pixels: " + std::to_string(out.size()) + " of " + std::to_string(expected) + " pixels"};
  return out;
}

std::string LevelResumeText(const LevelResume_Record& record) { return ToJsonText(record); }

bw::Result<LevelResume_Record> ParseLevelResume(std::string_view text) {
  auto parsed = ParseRecord<LevelResume_Record>(text);
  if (!parsed) return parsed.error();
  LevelResume_Record record = std::move(parsed).value();
  // The version is tested before the other fields, so a record of another version is reported as
  // such and not as a broken one.
  if (record.Version != LevelResume_Record::kVersion)
    return bw::Error{"version " + std::to_string(record.Version) + ", this game reads " +
                     std::to_string(LevelResume_Record::kVersion)};
  if (record.LevelName.empty() || record.Tasks.empty()) return bw::Error{"names no level"};
  if (record.Route != "start" && record.Route != "day") return bw::Error{"unknown route \"" + record.Route + "\""};
  // Index 0 is refused, since a resume needs at least one finished task. With three tasks only 1
  // and 2 pass; with a single task nothing does.
  if (record.TaskIndex < 1 || record.TaskIndex >= static_cast<int>(record.Tasks.size()))
    return bw::Error{"task " + std::to_string(record.TaskIndex) + " is not one to resume at"};
  // Caps a mask at 8192 x 8192 = 67,108,864 bytes before DecodeMaskPixels reserves that much on
  // the word of the file.
  constexpr long long kMaxSide = 8192;
  for (const auto& mask : record.Masks) {
    if (mask.width < 1 || mask.height < 1 || mask.width > kMaxSide || mask.height > kMaxSide)
      return bw::Error{"mask \"" + mask.path + "\" of " + std::to_string(mask.width) + " x " + std::to_string(mask.height)};
    if (mask.root != "Character" && mask.root != "Level") return bw::Error{"mask \"" + mask.path + "\" has no root"};
    // Decoded only as a check: the bytes are dropped and the record keeps the text form, so
    // whoever uses the mask decodes it again.
    auto pixels = DecodeMaskPixels(mask.pixels, std::size_t(mask.width) * std::size_t(mask.height));
    if (!pixels) return bw::Error{"mask \"" + mask.path + "\": " + pixels.message()};
  }
  return record;
}

bw::Result<std::optional<LevelResume_Record>> ReadLevelResume(const std::filesystem::path& file) {
  auto text = bw::ReadFileTextIfExists(file);
  if (!text) return text.error();
  // A file that isn't there is a success with an empty optional, which callers can tell from an
  // unusable file, reported as an error.
  if (!text.value()) return std::optional<LevelResume_Record>();
  auto record = ParseLevelResume(*text.value());
  if (!record) return record.error();
  return std::optional<LevelResume_Record>(std::move(record).value());
}

bw::Status WriteLevelResume(const std::filesystem::path& file, std::string_view text) {
  return bw::WriteFileAtomic(file, text);
}

bool RemoveLevelResume(const std::filesystem::path& file) {
  // Runs even when the main file is absent, because a killed write may have left only its
  // temporary. The result is false both for no file and for a failed delete.
  bw::RemoveLeftoverTemporaries(file);
  auto removed = bw::DeleteFile(file);
  return removed.ok() && removed.value();
}

}  // namespace game
