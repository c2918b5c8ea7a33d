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
//   - A file that exists but cannot be read or does not parse as what was asked for is kept
//     aside as "<file>.corrupt" (never overwritten: ".corrupt.1", ... follow), the log says so,
//     and the ".bak" is used instead if it parses; the file is then restored from it. Only when
//     neither can be used does the caller get "nothing stored".
// A file that is missing, empty, or exactly "{}" means nothing stored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/JsonHelper.h"
#include "platform/base/Result.h"

namespace game {

namespace filelayer {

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

// The text of a file that should hold JSON, for ReadStored below: nullopt when nothing is stored.
bw::Result<std::optional<std::string>> ReadStoredText(const std::filesystem::path& file);
// Keeps a file that cannot be used aside as ".corrupt" and logs why. False when it could not be
// moved (it is then left where it is, and nothing may overwrite it).
bool KeepAside(const std::filesystem::path& file, const std::string& why);
// The ".bak" text when there is one that holds something.
std::optional<std::string> ReadBackupText(const std::filesystem::path& file);
void RestoreFromBackup(const std::filesystem::path& file, std::string_view text);

// Reads and parses a stored file with the recovery rules above.
template <class T, class Parse>
std::optional<T> ReadStored(const std::filesystem::path& file, Backup backup, Parse&& parse) {
  auto text = ReadStoredText(file);
  std::string problem;
  if (text.ok()) {
    if (!text.value()) return std::nullopt;
    auto parsed = parse(std::string_view(*text.value()));
    if (parsed.ok()) return std::move(parsed).value();
    problem = parsed.message();
  } else {
    problem = text.message();
  }
  bool movedAside = KeepAside(file, problem);
  if (backup == Backup::None) return std::nullopt;
  auto saved = ReadBackupText(file);
  if (!saved) return std::nullopt;
  auto parsed = parse(std::string_view(*saved));
  if (!parsed.ok()) {
    KeepAside(BackupPath(file), parsed.message());
    return std::nullopt;
  }
  if (movedAside) RestoreFromBackup(file, *saved);
  return std::move(parsed).value();
}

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
