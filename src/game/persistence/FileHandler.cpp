#include "game/persistence/FileHandler.h"

#include <cstdint>

#include "platform/base/Log.h"
#include "platform/storage/FileIO.h"

namespace game::filelayer {

namespace fs = std::filesystem;

fs::path BackupPath(const fs::path& file) {
  fs::path bak = file;
  bak += ".bak";
  return bak;
}

bw::Result<std::string> ReadText(const fs::path& file) {
  auto text = bw::ReadFileTextIfExists(file);
  if (!text) return text.error();
  return text.value() ? std::move(*text.value()) : std::string();
}

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::uint8_t Byte(std::string_view s, size_t i) { return static_cast<std::uint8_t>(s[i]); }

std::string DecodeUtf16(std::string_view b, bool bigEndian) {
  std::string out;
  out.reserve(b.size());
  auto unit = [&](size_t i) -> std::uint32_t {
    return bigEndian ? (std::uint32_t{Byte(b, i)} << 8) | Byte(b, i + 1)
                     : (std::uint32_t{Byte(b, i + 1)} << 8) | Byte(b, i);
  };
  size_t i = 0;
  for (; i + 1 < b.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
      std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
  }
  if (i < b.size()) AppendUtf8(out, 0xFFFD);  // an odd last byte
  return out;
}

std::string DecodeUtf32(std::string_view b, bool bigEndian) {
  std::string out;
  size_t i = 0;
  for (; i + 3 < b.size(); i += 4) {
    std::uint32_t cp = bigEndian
                           ? (std::uint32_t{Byte(b, i)} << 24) | (std::uint32_t{Byte(b, i + 1)} << 16) |
                                 (std::uint32_t{Byte(b, i + 2)} << 8) | Byte(b, i + 3)
                           : (std::uint32_t{Byte(b, i + 3)} << 24) | (std::uint32_t{Byte(b, i + 2)} << 16) |
                                 (std::uint32_t{Byte(b, i + 1)} << 8) | Byte(b, i);
    AppendUtf8(out, cp);
  }
  if (i < b.size()) AppendUtf8(out, 0xFFFD);
  return out;
}

bool StartsWith(std::string_view s, std::initializer_list<std::uint8_t> bytes) {
  if (s.size() < bytes.size()) return false;
  size_t i = 0;
  for (auto b : bytes)
    if (Byte(s, i++) != b) return false;
  return true;
}

}  // namespace

std::string DecodeText(std::string_view bytes) {
  // UTF-32 LE first: its mark begins with the UTF-16 LE one.
  if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.substr(4), false);
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.substr(4), true);
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return std::string(bytes.substr(3));
  if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.substr(2), true);
  return DecodeUtf16(bytes, true);
}

bw::Result<std::string> ReadEncodedText(const fs::path& file) {
  auto bytes = ReadText(file);
  if (!bytes) return bytes.error();
  return DecodeText(bytes.value());
}

namespace {

bool PreviousIsGood(std::string_view text, PreviousCheck check) {
  if (text.empty()) return false;
  if (check == PreviousCheck::NotEmpty) return true;
  return !IsNothingStored(text) && jsonrecord::ParseText(text).ok();
}

}  // namespace

bw::Status WriteText(const fs::path& file, std::string_view content, Backup backup, PreviousCheck check) {
  if (backup == Backup::KeepPrevious) {
    auto previous = bw::ReadFileTextIfExists(file);
    if (previous.ok() && previous.value() && PreviousIsGood(*previous.value(), check)) {
      // Only the main write must succeed; an old .bak is still a good copy if this one fails.
      if (auto s = bw::WriteFileAtomic(BackupPath(file), *previous.value()); !s)
        bw::Log::Warn("backup of ", file.string(), " not updated: ", s.message());
    }
  }
  return bw::WriteFileAtomic(file, content);
}

bw::Result<std::optional<std::string>> ReadStoredText(const fs::path& file) {
  auto text = bw::ReadFileTextIfExists(file);
  if (!text) return text.error();
  if (!text.value() || IsNothingStored(*text.value())) return std::optional<std::string>();
  return std::move(text.value());
}

bool KeepAside(const fs::path& file, const std::string& why) {
  auto moved = bw::MoveAside(file, ".corrupt");
  if (!moved) {
    bw::Log::Error(file.string(), " cannot be used (", why,
                   ") and could not be kept aside: ", moved.message());
    return false;
  }
  bw::Log::Error(file.string(), " cannot be used (", why, "); kept aside as ", moved.value().string());
  return true;
}

std::optional<std::string> ReadBackupText(const fs::path& file) {
  auto text = ReadStoredText(BackupPath(file));
  if (!text) {
    bw::Log::Warn("backup ", BackupPath(file).string(), " cannot be read: ", text.message());
    return std::nullopt;
  }
  return std::move(text.value());
}

void RestoreFromBackup(const fs::path& file, std::string_view text) {
  // Restored at once, so the next start finds the file even if nothing is written before then.
  if (auto s = bw::WriteFileAtomic(file, text); !s)
    bw::Log::Error(file.string(), " could not be restored from its backup: ", s.message());
  else
    bw::Log::Warn(file.string(), " restored from ", BackupPath(file).string());
}

}  // namespace game::filelayer
