#pragma once
// The persistent data folder: where preferences, saves, the gallery and analytics live.
//
// Chosen by the first rule that applies:
//   1. the explicit `--data-dir` value, when not empty (a relative value is taken from the
//      current folder and returned absolute, so a later change of folder does not move it);
//   2. $BLUSHWORK_DATA, when set and not empty;
//   3. $XDG_DATA_HOME/blushwork, when XDG_DATA_HOME is set to an absolute path (the XDG rules
//      say a relative one is invalid and must be ignored);
//   4. ~/.local/share/blushwork, with ~ from $HOME, else the password database.
#include <filesystem>
#include <string_view>

#include "platform/base/Result.h"

namespace bw {

// Applies the rule above to the current environment. Touches nothing on disk.
// Fails only when no rule applies (no --data-dir, no variables and no home folder).
Result<std::filesystem::path> ResolveDataFolder(std::string_view explicitDir);

// Resolves the folder and creates it (with missing parents) if needed.
// Fails with a message naming the folder when it cannot be created or exists as a non-folder.
Result<std::filesystem::path> OpenDataFolder(std::string_view explicitDir);

}  // namespace bw
