/*
 * Holds the preferences as one JSON object in memory and writes it back only when something
 * changed. The constructor loads the file once; getters look a key up and check its stored type
 * before converting. Setters go through a shared Put that marks the object dirty on a real change,
 * and only a successful write clears that mark, so a failed save can be tried again, at the latest
 * by the destructor.
 */
#include "platform/storage/Preferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/JsonParse.h"

namespace bw {

namespace {

// A float widened to double prints as 0.10000000149011612; going through the float's own
// shortest decimal form keeps the file readable and still reads back to the same float.
double ReadableDouble(float value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
  if (error != std::errc()) return value;
  // Starts from the plain widening, which remains the result if parsing fails. For 0.1f the buffer
  // holds "0.1", and the result is the double 0.1, which narrows back to the same float.
  double widened = value;
  std::from_chars(buffer, end, widened);  // Locale-independent, unlike strtod.
  return widened;
}


}  // namespace

Preferences::Preferences(std::filesystem::path folder)
    : file_(std::move(folder) / std::string(kFileName)), values_(std::make_unique<Json>(Json::object())) {
  Load();
}

Preferences::~Preferences() {
  // A destructor cannot return an error, so a failed last save can only be logged.
  if (!dirty_) return;
  if (auto saved = Save(); !saved) Log::Error("preferences lost on exit: ", saved.message());
}

void Preferences::Load() {
  // The cleanup must not overlap a write of this file, and this object has not saved yet.
  RemoveLeftoverTemporaries(file_);
  auto read = ReadFileTextIfExists(file_);
  std::string problem;
  if (!read) {
    problem = read.message();
  } else if (!read.value()) {
    return;  // First run.
  } else {
    auto parsed = ParseJson(*read.value());
    if (!parsed)
      problem = parsed.message();
    else if (!parsed.value().is_object())
      problem = "not a JSON object";
    else
      *values_ = std::move(parsed).value();
  }
  if (problem.empty()) return;

  // values_ is still the empty object here, as only a successful parse replaces it.
  auto aside = MoveAside(file_, ".corrupt");
  if (aside)
    Log::Error("preferences ", file_.string(), " unusable (", problem, "); kept as ", aside->string(),
               ", starting empty");
  else
    Log::Error("preferences ", file_.string(), " unusable (", problem, ") and not kept aside (",
               aside.message(), "); starting empty");
}

const Preferences::Json* Preferences::Find(std::string_view key) const {
  // The pointer leads into values_, and ordered_json stores its members in a vector, so do not
  // keep it across a set or delete.
  auto it = values_->find(std::string(key));
  return it == values_->end() ? nullptr : &*it;
}

void Preferences::Put(std::string_view key, Json value) {
  // A new key is created as null, which differs in type from anything the setters store, so it
  // always reaches the assignment below.
  Json& slot = (*values_)[std::string(key)];
  // Compare type too: 1 and 1.0 are equal JSON numbers but not the same preference.
  if (slot.type() == value.type() && slot == value) return;
  slot = std::move(value);
  dirty_ = true;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const Json* value = Find(key);
  if (!value || !value->is_number_integer()) return fallback;
  // A hand-edited file may hold integers past int; they are not ints we stored.
  if (value->is_number_unsigned()) {
    auto u = value->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
  }
  auto i = value->get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(i);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const Json* value = Find(key);
  if (!value || !value->is_number_float()) return fallback;
  double d = value->get<double>();
  // A finite double such as 1e39 is beyond float's range, and converting it would be undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return fallback;
  return static_cast<float>(d);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const Json* value = Find(key);
  if (!value || !value->is_string()) return std::string(fallback);
  return value->get<std::string>();
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, Json(value)); }

void Preferences::SetFloat(std::string_view key, float value) {
  // The JSON library writes NaN and infinity as null, so the number would be lost on reload. Any
  // earlier value of the key stays.
  if (!std::isfinite(value)) {
    Log::Warn("preference '", key, "' not set: ", value, " has no place in a JSON file");
    return;
  }
  Put(key, Json(ReadableDouble(value)));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Put(key, Json(std::string(value)));
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
  // Deleting an absent key changes nothing and so causes no write.
  if (values_->erase(std::string(key)) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_->empty()) return;
  *values_ = Json::object();
  dirty_ = true;
}

Status Preferences::Save() {
  if (!dirty_) return Ok();
  // Texts may hold anything a player typed; replace broken UTF-8 rather than fail the save.
  std::string text = values_->dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // Returns before the flag is cleared, so the changes remain due for the next save.
  if (auto written = WriteFileAtomic(file_, text); !written) return written;
  dirty_ = false;
  return Ok();
}

}  // namespace bw
