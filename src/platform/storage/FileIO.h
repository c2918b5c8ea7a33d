#pragma once
// Whole-file IO for everything the game reads from and writes to disk.
//
// Reads return the whole file or an Error whose message names the file and the cause.
// A missing file is often normal (first run), so the *IfExists forms return an empty optional
// for it and keep errors for real trouble (permissions, a folder in the way, IO errors).
//
// Writes are atomic: the bytes go to a temporary file beside the target, are flushed to disk
// (fsync) and then renamed over the target. A crash at any point leaves either the previous
// copy or the new one, never a mix; a failed write leaves the previous copy untouched and
// removes its temporary file. Temporary files are named "<target name>.tmp.<pid>.<n>", so a
// crash can leave one behind; RemoveLeftoverTemporaries clears them.
//
// All functions may be called from any thread; two concurrent writers of the same target each
// write a complete file and the last rename wins.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace bw {

using Bytes = std::vector<std::uint8_t>;

// The whole file. A missing file is an error here ("... not found").
Result<std::string> ReadFileText(const std::filesystem::path& path);
Result<Bytes> ReadFileBytes(const std::filesystem::path& path);

// The whole file, or nullopt when it does not exist; other failures are errors.
Result<std::optional<std::string>> ReadFileTextIfExists(const std::filesystem::path& path);
Result<std::optional<Bytes>> ReadFileBytesIfExists(const std::filesystem::path& path);

// Replaces (or creates) the file at path with exactly these bytes, atomically (see above).
// The parent folder must exist. The new file gets mode 0666 less the umask.
Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// True when path names a regular file (following symbolic links).
bool FileExists(const std::filesystem::path& path);

// Removes a file. Returns true if a file was removed, false if there was none.
// Fails for a folder, or when the file cannot be removed.
Result<bool> DeleteFile(const std::filesystem::path& path);

// How many copies of one file MoveAside keeps.
inline constexpr int kKeptAsideCopies = 5;

// Renames path to "<path><suffix>" (e.g. ".corrupt") so a file we cannot use is kept for a
// person to look at. Never overwrites: when that name is taken, the copy gets the next number
// after the highest copy there (".1", ".2", ...), so the highest number is the newest copy. Then
// only the newest `keep` copies stay (at least one): older ones are removed, so a file that keeps
// breaking cannot fill the disk. Returns the new path.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix,
                                        int keep = kKeptAsideCopies);

// Removes temporary files that an interrupted WriteFileAtomic of this target left behind.
// Returns how many were removed. Call it only when no write of that target is in progress.
int RemoveLeftoverTemporaries(const std::filesystem::path& target);

// Removes every temporary file of WriteFileAtomic ("<name>.tmp.<pid>.<n>") in the folder and the
// folders below it (symbolic links are not followed). Returns how many were removed. Call it only
// when nothing writes there: at start-up, with the data folder locked (DataFolderLock.h).
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace bw
