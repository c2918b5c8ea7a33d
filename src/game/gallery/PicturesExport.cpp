/*
 * Saves a copy of a look's PNG into the player's pictures folder. The target folder is resolved
 * first, then the source is read whole and its signature checked, so a bad source creates nothing
 * on disk. After that, numbered names are tried in order until one holds the same bytes or is
 * free.
 */
#include "game/gallery/PicturesExport.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/storage/FileIO.h"

namespace game {

namespace fs = std::filesystem;

bw::Result<fs::path> PicturesFolder(const EnvLookup& env) {
  // An empty std::function throws when called, so env is tested before each use. A relative or
  // empty value counts as unset and falls through to the next choice.
  const char* xdg = env ? env("XDG_PICTURES_DIR") : nullptr;
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  const char* home = env ? env("HOME") : nullptr;
  if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / "Pictures";
  return bw::MakeError("no pictures folder: neither XDG_PICTURES_DIR nor HOME names an absolute folder");
}

namespace {

// Works byte by byte, so a two-byte UTF-8 letter becomes "__". " a/b " gives "a_b", and a name of
// blanks gives "Look".
std::string SafeFileStem(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '-' || c == '_';
    out += ok ? static_cast<char>(c) : '_';
  }
  // No hidden files, no names made only of blanks.
  while (!out.empty() && (out.front() == ' ')) out.erase(out.begin());
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // Only ASCII is left here, so the cut at 100 bytes cannot split a character.
  return out.empty() ? "Look" : out.substr(0, 100);
}

bool IsPng(const bw::Bytes& bytes) {
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (bytes[i] != kSig[i]) return false;
  return true;
}

}  // namespace

bw::Result<fs::path> ExportLookPicture(const fs::path& source, const std::string& lookName, const EnvLookup& env) {
  auto folder = PicturesFolder(env);
  if (!folder.ok()) return folder.error();
  auto bytes = bw::ReadFileBytes(source);
  if (!bytes.ok()) return bw::MakeError("the look's picture cannot be read: " + bytes.message());
  if (!IsPng(bytes.value())) return bw::MakeError("the look's picture is not a PNG file: " + source.string());
  const fs::path target = folder.value() / "Blushwork";
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) return bw::MakeError("the folder " + target.string() + " cannot be made: " + ec.message());
  const std::string stem = SafeFileStem(lookName);
  // The first try is the bare stem, then "Look (2).png" up to "Look (999).png".
  for (int n = 1; n < 1000; ++n) {
    fs::path file = target / (n == 1 ? stem + ".png" : stem + " (" + std::to_string(n) + ").png");
    auto existing = bw::ReadFileBytesIfExists(file);
    if (existing.ok() && existing.value()) {
      // Equal bytes mean an earlier export of this picture, so its path is returned and nothing is
      // written.
      if (*existing.value() == bytes.value()) return file;  // saved before
      continue;
    }
    if (fs::exists(file, ec)) continue;  // there but unreadable: leave it
    if (bw::Status written = bw::WriteFileAtomic(file, bytes.value()); !written.ok())
      return bw::MakeError("the picture cannot be saved in " + target.string() + ": " + written.message());
    return file;
  }
  return bw::MakeError("too many pictures named \"" + stem + "\" in " + target.string());
}

EnvLookup ProcessEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

}  // namespace game
