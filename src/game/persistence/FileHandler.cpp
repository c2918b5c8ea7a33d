/*
 * Reads and writes whole files, and remembers for the rest of the run which of them must not be
 * touched. ReadStoredWith hands a file's text to the caller's parser, falls back to the ".bak",
 * and puts a hold on what it can neither read nor move. WriteText asks for that hold first, then
 * refreshes the ".bak" from the copy on disk, then replaces the file. So a file should be read
 * before its first write in a run. The holds, the failure count and the player's notices share one
 * mutex-guarded state.
 */
#include "game/persistence/FileHandler.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/base/Log.h"
#include "platform/storage/FileIO.h"

namespace game::filelayer {

namespace fs = std::filesystem;

fs::path BackupPath(const fs::path& file) {
  fs::path bak = file;
  // += appends to the name without a separator and keeps the extension: "save.txt" becomes
  // "save.txt.bak".
  bak += ".bak";
  return bak;
}

bw::Result<std::string> ReadText(const fs::path& file) {
  auto text = bw::ReadFileTextIfExists(file);
  if (!text) return text.error();
  // A missing file and an empty one look the same to the caller here; ReadStoredWith reads the
  // file itself because it must tell them apart.
  return text.value() ? std::move(*text.value()) : std::string();
}

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
  // Surrogates and values above U+10FFFF have no UTF-8 form, so they become the replacement
  // character and the output stays valid UTF-8.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC comes out as three bytes: 0xE0 | 2 = E2, 0x80 | 0x02 = 82, 0x80 | 0x2C = AC.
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

// char may be signed: without the cast, 0xFF would widen to 0xFFFFFFFF and spoil the shifts and
// comparisons.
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
    // A high surrogate needs a whole second unit behind it, hence the check up to i + 3.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
      std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low half; the loop's own step skips the high one.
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
  // One to three bytes left over give a single U+FFFD, so a cut-off file still shows that
  // something is missing.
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

// The mark picks the decoder and is cut off before decoding. UTF-8 text is passed on as it stands,
// without a check of its bytes.
std::string DecodeText(std::string_view bytes) {
  // UTF-32 LE first: its mark begins with the UTF-16 LE one.
  if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.substr(4), false);
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.substr(4), true);
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return std::string(bytes.substr(3));
  if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.substr(2), true);
  // Without a mark, two bytes make one character: the bytes 48 69 become U+4869, not "Hi". Plain
  // UTF-8 files therefore need their mark, or ReadText.
  return DecodeUtf16(bytes, true);
}

bw::Result<std::string> ReadEncodedText(const fs::path& file) {
  auto bytes = ReadText(file);
  if (!bytes) return bytes.error();
  return DecodeText(bytes.value());
}

namespace {

// Decides whether the copy on disk may replace the ".bak". Under ValidJson an emptied file or "{}"
// is refused, so it cannot push out a backup that still holds a record.
bool PreviousIsGood(std::string_view text, PreviousCheck check) {
  if (text.empty()) return false;
  if (check == PreviousCheck::NotEmpty) return true;
  return !IsNothingStored(text) && jsonrecord::ParseText(text).ok();
}

enum class HoldReason { Unreadable, UnreadablePlayerFile, CannotKeepAside };

// What the run has learnt; the file layer is class-wide, so this is too.
struct RunState {
  std::mutex mutex;
  std::map<std::string, std::pair<HoldReason, std::string>> held;  // by normal path: reason, detail
  int failedWrites = 0;
  std::vector<Notice> pending;
  // Keeps what pending has already given away, so that a notice once taken is not queued again.
  std::set<Notice> raised;
};

RunState& Run() {
  static RunState state;
  return state;
}

// Holds are looked up by this text, so different spellings of a path must meet: "a/../save.txt"
// and "save.txt" give the same key. If no absolute path can be made, the path as given is used.
std::string Key(const fs::path& file) {
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  return (ec ? file : absolute).lexically_normal().string();
}

// The caller must already hold run.mutex; std::mutex is not recursive, so locking it here again
// would hang.
void RaiseLocked(RunState& run, Notice notice) {
  if (run.raised.insert(notice).second) run.pending.push_back(notice);
}

void Hold(const fs::path& file, HoldReason reason, const std::string& detail) {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  // emplace leaves an existing entry alone: the first reason a file was held for is the one later
  // messages give.
  run.held.emplace(Key(file), std::make_pair(reason, detail));
  if (reason == HoldReason::UnreadablePlayerFile) RaiseLocked(run, Notice::SavedProgressUnreadable);
}

// Returns a copy, so the caller can use the reason after the lock is released.
std::optional<std::pair<HoldReason, std::string>> HeldFor(const fs::path& file) {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  auto it = run.held.find(Key(file));
  if (it == run.held.end()) return std::nullopt;
  return it->second;
}

// A write that did not reach the disk. The game's own files are counted and the player told
// (unless they were already told the file cannot be read, which says as much).
bw::Status WriteFailed(const std::string& message, bool playerFile, bool tellPlayer) {
  bw::Log::Error("[files] ", message);
  if (playerFile) {
    RunState& run = Run();
    std::lock_guard lock(run.mutex);
    ++run.failedWrites;
    if (tellPlayer) RaiseLocked(run, Notice::ProgressNotSaved);
  }
  return bw::MakeError(message);
}

std::string Describe(HoldReason reason, const std::string& detail) {
  switch (reason) {
    case HoldReason::Unreadable:
    case HoldReason::UnreadablePlayerFile:
      return "it could not be read at start (" + detail + "), so it is left as it was this run";
    case HoldReason::CannotKeepAside:
      return "it is broken and could not be kept aside (" + detail + "), so it is left as it was this run";
  }
  // Reached only with a value outside the enumeration.
  return detail;
}

}  // namespace

bw::Status WriteText(const fs::path& file, std::string_view content, Backup backup, PreviousCheck check) {
  // The backup choice also marks the file as the player's, which decides whether a failure is
  // counted and told.
  const bool playerFile = backup == Backup::KeepPrevious;
  if (auto held = HeldFor(file))
    return WriteFailed("cannot write " + file.string() + ": " + Describe(held->first, held->second), playerFile,
                       held->first != HoldReason::UnreadablePlayerFile);
  if (playerFile) {
    auto previous = bw::ReadFileTextIfExists(file);
    // What cannot be read cannot be kept as a ".bak" either: it is not written over.
    if (!previous.ok())
      return WriteFailed("cannot write " + file.string() + ": the file there cannot be read (" + previous.message() + ")",
                         true, true);
    // No value means there is no file yet, so there is nothing to back up.
    if (previous.value() && PreviousIsGood(*previous.value(), check)) {
      // Only the main write must succeed; an old .bak is still a good copy if this one fails.
      fs::path bak = BackupPath(file);
      // A held backup may still hold good data that just could not be read, so it is not replaced.
      if (HeldFor(bak))
        bw::Log::Warn("backup ", bak.string(), " not updated: it could not be read at start");
      else if (auto s = bw::WriteFileAtomic(bak, *previous.value()); !s)
        bw::Log::Warn("backup of ", file.string(), " not updated: ", s.message());
    }
  }
  // The backup comes before this step because afterwards the previous text is gone from the disk.
  if (auto s = bw::WriteFileAtomic(file, content); !s) return WriteFailed(s.message(), playerFile, true);
  return bw::Ok();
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
    bw::Log::Error(file.string(), " cannot be used (", why, ") and could not be kept aside: ", moved.message(),
                   "; it is left as it is and not written over");
    Hold(file, HoldReason::CannotKeepAside, moved.message());
    return false;
  }
  bw::Log::Error(file.string(), " cannot be used (", why, "); kept aside as ", moved.value().string());
  return true;
}

std::optional<std::string> ReadBackupText(const fs::path& file) {
  fs::path bak = BackupPath(file);
  auto text = ReadStoredText(bak);
  if (!text) {
    bw::Log::Warn("backup ", bak.string(), " cannot be read: ", text.message());
    // The hold goes on the ".bak" path, not on the file itself: the file can still be written,
    // while WriteText passes over the backup.
    Hold(bak, HoldReason::Unreadable, text.message());
    return std::nullopt;
  }
  return std::move(text.value());
}

// Writes straight to the disk, past WriteText and its hold check, so the caller must first know
// that the file may be replaced. It also leaves the ".bak" it came from untouched.
void RestoreFromBackup(const fs::path& file, std::string_view text) {
  // Restored at once, so the next start finds the file even if nothing is written before then.
  if (auto s = bw::WriteFileAtomic(file, text); !s)
    bw::Log::Error(file.string(), " could not be restored from its backup: ", s.message());
  else
    bw::Log::Warn(file.string(), " restored from ", BackupPath(file).string());
}

namespace {

enum class Restore { Yes, No };

// Takes the ".bak" of a file that gave nothing usable; `what` says what was wrong with the file.
bool TakeBackup(const fs::path& file, const std::function<std::string(std::string_view)>& take,
                const std::string& what, Restore restore) {
  auto saved = ReadBackupText(file);
  if (!saved) return false;
  if (std::string problem = take(*saved); !problem.empty()) {
    // A backup that does not parse is moved away as well; if that fails, the hold set by KeepAside
    // protects it.
    KeepAside(BackupPath(file), problem);
    return false;
  }
  bw::Log::Warn(file.string(), " ", what, "; using its backup ", BackupPath(file).string());
  if (restore == Restore::Yes) RestoreFromBackup(file, *saved);
  return true;
}

}  // namespace

// take can run twice, first on the file's text and then on the backup's, so a refused text must
// leave nothing behind in the caller's record.
bool ReadStoredWith(const fs::path& file, Backup backup, const std::function<std::string(std::string_view)>& take) {
  const bool playerFile = backup == Backup::KeepPrevious;
  // Reading a file happens before anything writes it: what an interrupted write left is stale.
  bw::RemoveLeftoverTemporaries(file);
  if (playerFile) bw::RemoveLeftoverTemporaries(BackupPath(file));

  auto read = bw::ReadFileTextIfExists(file);
  if (!read.ok()) {
    bw::Log::Error(file.string(), " cannot be read (", read.message(), "); it is left as it is and not written over");
    Hold(file, playerFile ? HoldReason::UnreadablePlayerFile : HoldReason::Unreadable, read.message());
    // Nothing is restored: the unreadable file stays in place, and the record lives in memory.
    return playerFile && TakeBackup(file, take, "cannot be read", Restore::No);
  }
  if (!read.value() || IsNothingStored(*read.value()))
    return playerFile && TakeBackup(file, take, read.value() ? "holds nothing" : "is missing", Restore::Yes);

  std::string problem = take(*read.value());
  if (problem.empty()) return true;
  bool movedAside = KeepAside(file, problem);
  // Restoring is allowed only once the broken file has been moved; otherwise it would be
  // overwritten and its content lost.
  return playerFile && TakeBackup(file, take, "does not parse", movedAside ? Restore::Yes : Restore::No);
}

bool IsHeld(const fs::path& file) { return HeldFor(file).has_value(); }

int FailedWriteCount() {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  return run.failedWrites;
}

std::optional<Notice> TakeNotice() {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  if (run.pending.empty()) return std::nullopt;
  Notice first = run.pending.front();
  // Only the queue forgets the notice; raised still has it.
  run.pending.erase(run.pending.begin());
  return first;
}

std::string_view NoticeText(Notice notice) {
  switch (notice) {
    case Notice::SavedProgressUnreadable:
      return "Saved progress can't be read right now. You can play on, but nothing will be saved until the "
             "game starts again.";
    case Notice::ProgressNotSaved:
      return "Progress can't be saved right now";
  }
  return {};
}

// Clears the memory only and touches no file. A new field in RunState needs its reset here too.
void ForgetRun() {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  run.held.clear();
  run.failedWrites = 0;
  run.pending.clear();
  run.raised.clear();
}

}  // namespace game::filelayer
