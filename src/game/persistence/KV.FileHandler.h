#pragma once
// KV::FileHandler and KV::JsonHelper: the service layer's twin of the game's file layer, used
// for the cached configuration record. The same operations as game::FileHandler, plus
// IsFileExist, with one difference: what it keeps is only a cache of something the service can
// send again, so no ".bak" is kept, and its failures are not the player's to hear of. Writes are
// still atomic, a file that exists but does not parse is still kept aside as "<file>.corrupt"
// (logged), and one that cannot be read at all is left alone for the run; the caller gets none.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/FileHandler.h"
#include "game/persistence/JsonHelper.h"

namespace game::KV {

using game::JsonHelper;

class FileHandler {
 public:
  static std::string GetPath(const std::string& filename) { return filename; }
  static bool IsFileExist(const std::string& filename) {
    std::error_code ec;
    return std::filesystem::is_regular_file(filename, ec);
  }

  static bw::Result<std::string> ReadFile(const std::string& path) { return filelayer::ReadText(path); }
  static bw::Result<std::string> ReadEncodedFile(const std::string& path) {
    return filelayer::ReadEncodedText(path);
  }
  static bw::Status WriteFile(const std::string& path, std::string_view content) {
    return filelayer::WriteText(path, content, filelayer::Backup::None, filelayer::PreviousCheck::NotEmpty);
  }

  template <JsonRecord T>
  static std::optional<T> ReadFromJSON(const std::string& path) {
    return filelayer::ReadStored<T>(path, filelayer::Backup::None,
                                    [](std::string_view text) { return ParseRecord<T>(text); });
  }
  template <class T>
  static std::vector<T> ReadListFromJSON(const std::string& path) {
    auto list = filelayer::ReadStored<std::vector<T>>(
        path, filelayer::Backup::None, [](std::string_view text) { return JsonHelper::FromJson<T>(text); });
    return list ? std::move(*list) : std::vector<T>();
  }
  template <JsonRecord T>
  static bw::Status SaveToJSON(const T& record, const std::string& path) {
    return WriteFile(path, ToJsonText(record));
  }
  template <class T>
  static bw::Status SaveToJSON(const std::vector<T>& list, const std::string& path) {
    return WriteFile(path, JsonHelper::ToJson(list));
  }
};

}  // namespace game::KV
