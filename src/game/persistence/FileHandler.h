#pragma once
// FileHandler: the file layer every JSON file of the game goes through (the save file, the
// unlock records, the story files). All operations are class-wide; paths are full paths.
//
// What keeps the player's files safe:
//   - Writes are atomic (temporary file, flush, rename): a crash or a full disk leaves either
//     the previous copy or the new one, never a mix. A failed write leaves the previous file as
//     it was and returns the error; the caller keeps its state and writes it whole next time.
//   - Before a file is replaced, its previous copy is kept beside it as "<file>.bak" when that
//     copy was good: not empty, and for the JSON operations valid JSON.
//   - Reading a stored file first removes the temporaries an interrupted write of it left.
//   - A file that is missing, empty, or exactly "{}" means nothing stored, unless its ".bak"
//     parses and holds a record: then the ".bak" is used, the log says so, and the file is
//     restored from it (an outside tool that emptied the save must not cost the progress).
//   - A file that does not parse as what was asked for is kept aside as "<file>.corrupt" (the
//     log says so; at most bw::kKeptAsideCopies such copies are kept, the newest), the ".bak" is
//     used instead if it parses, and the file is restored from it. Only when neither can be used
//     does the caller get "nothing stored".
//   - A file that exists but cannot be read for another reason than its content (permissions,
//     an I/O error, a folder in its place) is held: for the rest of the run it is neither moved
//     nor written over. Its ".bak" is used if it can be read and parses (without restoring
//     anything), else the caller gets "nothing stored" and plays on in memory.
//   - A broken file that cannot be kept aside is held the same way: it is never overwritten.
// The game's own files (those kept with a ".bak": the save, the unlock records, the story files)
// also tell the player: see TakeNotice and FailedWriteCount below. The service layer's twin
// (KV.FileHandler.h) keeps no ".bak" and tells nobody.
//
// The run's state (held files, failed writes, notices) is process-wide, as the file layer is,
// and safe to use from any thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/JsonHelper.h"
#include "platform/base/Result.h"

namespace game {

namespace filelayer {

// KeepPrevious: a file of the player's (a ".bak" is kept; failures are counted and reported).
enum class Backup { KeepPrevious, None };
enum class PreviousCheck { NotEmpty, ValidJson };

inline bool IsNothingStored(std::string_view text) { return text.empty() || text == "{}"; }
std::filesystem::path BackupPath(const std::filesystem::path& file);

// The whole file as text; empty text when it does not exist. Other failures are errors.
bw::Result<std::string> ReadText(const std::filesystem::path& file);
// UTF-16 big-endian unless a byte-order mark says UTF-8, UTF-16 LE/BE or UTF-32 LE/BE; UTF-8 out.
bw::Result<std::string> ReadEncodedText(const std::filesystem::path& file);
std::string DecodeText(std::string_view bytes);
bw::Status WriteText(const std::filesystem::path& file, std::string_view content, Backup backup,
                     PreviousCheck check);

// The text of a file that should hold JSON: nullopt when nothing is stored. A file that cannot
// be read is an error (ReadStored holds it; this only reads).
bw::Result<std::optional<std::string>> ReadStoredText(const std::filesystem::path& file);
// Keeps a file that cannot be used aside as ".corrupt" and logs why. False when it could not be
// moved: it is then held (left where it is, and never written over this run).
bool KeepAside(const std::filesystem::path& file, const std::string& why);
// The ".bak" text when there is one that holds something. A ".bak" that cannot be read is held.
std::optional<std::string> ReadBackupText(const std::filesystem::path& file);
void RestoreFromBackup(const std::filesystem::path& file, std::string_view text);

// Reads a stored file with the recovery rules above. `take` parses a candidate text and keeps
// the record; it returns "" when it did, else why the text cannot be used. True when a record
// was taken (from the file or its ".bak").
bool ReadStoredWith(const std::filesystem::path& file, Backup backup,
                    const std::function<std::string(std::string_view)>& take);

// Reads and parses a stored file with the recovery rules above.
template <class T, class Parse>
std::optional<T> ReadStored(const std::filesystem::path& file, Backup backup, Parse&& parse) {
  std::optional<T> record;
  ReadStoredWith(file, backup, [&](std::string_view text) -> std::string {
    auto parsed = parse(text);
    if (!parsed.ok()) return parsed.message();
    record = std::move(parsed).value();
    return {};
  });
  return record;
}

// What this run has learnt about the files.
// True when the file is held: this run will neither move nor write over it.
bool IsHeld(const std::filesystem::path& file);
// How many writes of the player's files failed or were refused (a held file) this run.
int FailedWriteCount();

// What the player is to be told, each at most once per run, oldest first; none when nothing is
// waiting. The game shows them in its warning panel.
enum class Notice {
  SavedProgressUnreadable,  // a file of the player's exists but cannot be read
  ProgressNotSaved,         // a write of a file of the player's failed
};
std::optional<Notice> TakeNotice();
// The text for the player.
std::string_view NoticeText(Notice notice);

// Forgets what the run has learnt, as if the program started again (tests run many "runs").
void ForgetRun();

}  // namespace filelayer

class FileHandler {
 public:
  // Returns the argument unchanged: callers pass full paths.
  static std::string GetPath(const std::string& filename) { return filename; }

  // The whole file as text; empty text when the file does not exist. Read errors are errors.
  static bw::Result<std::string> ReadFile(const std::string& path) { return filelayer::ReadText(path); }
  // As ReadFile, decoding UTF-16 big-endian unless a byte-order mark says otherwise.
  static bw::Result<std::string> ReadEncodedFile(const std::string& path) {
    return filelayer::ReadEncodedText(path);
  }
  // Replaces the file with the UTF-8 text (atomically, keeping the previous copy as ".bak").
  static bw::Status WriteFile(const std::string& path, std::string_view content) {
    return filelayer::WriteText(path, content, filelayer::Backup::KeepPrevious,
                                filelayer::PreviousCheck::NotEmpty);
  }

  // The stored record; none when nothing is stored or nothing usable is left (see above).
  template <JsonRecord T>
  static std::optional<T> ReadFromJSON(const std::string& path) {
    return filelayer::ReadStored<T>(path, filelayer::Backup::KeepPrevious,
                                    [](std::string_view text) { return ParseRecord<T>(text); });
  }
  // The stored list (the array under "Items"); empty when nothing is stored.
  template <class T>
  static std::vector<T> ReadListFromJSON(const std::string& path) {
    auto list = filelayer::ReadStored<std::vector<T>>(
        path, filelayer::Backup::KeepPrevious,
        [](std::string_view text) { return JsonHelper::FromJson<T>(text); });
    return list ? std::move(*list) : std::vector<T>();
  }

  template <JsonRecord T>
  static bw::Status SaveToJSON(const T& record, const std::string& path) {
    return filelayer::WriteText(path, ToJsonText(record), filelayer::Backup::KeepPrevious,
                                filelayer::PreviousCheck::ValidJson);
  }
  template <class T>
  static bw::Status SaveToJSON(const std::vector<T>& list, const std::string& path) {
    return filelayer::WriteText(path, JsonHelper::ToJson(list), filelayer::Backup::KeepPrevious,
                                filelayer::PreviousCheck::ValidJson);
  }
};

}  // namespace game
