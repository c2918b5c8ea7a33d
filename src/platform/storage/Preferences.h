#pragma once
// Preferences: small named settings and progress values (ints, floats, texts) that survive a
// restart, kept in "prefs.json" in the data folder as one flat JSON object, in the order the
// keys were first set:  { "Coins": 120, "MusicVolume": 0.5, "PlayerName": "Ann" }
//
// - Loaded once, on construction. A missing file means empty preferences. A file that does not
//   parse (or is not a JSON object, or cannot be read) is moved aside as "prefs.json.corrupt"
//   (never overwritten: see MoveAside), an error is logged, and the preferences start empty.
//   Leftover temporary files from an interrupted save are removed.
// - Set*, DeleteKey and DeleteAll change memory only and mark the preferences dirty; Save()
//   writes the file atomically when dirty. The destructor saves too (errors are logged).
// - Get* of a missing key, or of a key holding another type, returns the fallback: an int is
//   never read as a float or the reverse. Values of other JSON types (a person may edit the
//   file) are kept as they are and saved back, but no getter reads them.
// - Floats are written in their shortest exact decimal form (0.1f is saved as 0.1). NaN and
//   infinity have no JSON form; setting one is refused with a warning.
// - A file that ParseJson refuses (JsonParse.h: nested deeper than 256 levels, a number too
//   large for a double) counts as corrupt: it could only come from a bad edit.
// Not thread-safe: use it from the main thread.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace bw {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  // folder: the data folder (see DataFolder.h); it must exist for Save to succeed.
  explicit Preferences(std::filesystem::path folder);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // A key keeps its position in the file when its value (or type) changes.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed since the last successful save (or load).
  // On failure the preferences stay dirty and the previous file is untouched.
  Status Save();
  bool IsDirty() const { return dirty_; }

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  void Load();
  using Json = nlohmann::ordered_json;
  const Json* Find(std::string_view key) const;
  void Put(std::string_view key, Json value);

  std::filesystem::path file_;
  std::unique_ptr<Json> values_;  // a JSON object; complete only in Preferences.cpp
  bool dirty_ = false;
};

}  // namespace bw
