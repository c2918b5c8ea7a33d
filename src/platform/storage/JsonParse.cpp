#include "platform/storage/JsonParse.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bw {

namespace {

using Json = nlohmann::ordered_json;

// "[json.exception.parse_error.101] parse error at line 1, column 3: ..." without the bracket.
std::string Readable(const char* what) {
  std::string text = what;
  if (text.rfind("[json.exception.", 0) == 0)
    if (auto close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
  return text;
}

// Builds the value with a stack of open containers instead of recursion, and stops at the first
// container that would be too deep.
class Builder : public nlohmann::json_sax<Json> {
 public:
  explicit Builder(Json& root) : root_(root) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& name) override {
    pendingSlot_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override {
    open_.pop_back();
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    if (dynamic_cast<const nlohmann::detail::out_of_range*>(&ex))
      error_ = "number out of range: " + Readable(ex.what()) + " at byte " + std::to_string(position);
    else
      error_ = "not valid JSON: " + Readable(ex.what());
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // Where the next value goes: the root, the key just read, or the end of the open array.
  Json* Slot() {
    if (open_.empty()) return &root_;
    Json* top = open_.back();
    if (top->is_array()) {
      top->push_back(nullptr);
      return &top->back();
    }
    return pendingSlot_;
  }
  bool Put(Json value) {
    *Slot() = std::move(value);
    return true;
  }
  bool Open(Json empty) {
    if (static_cast<int>(open_.size()) >= kMaxJsonDepth) {
      error_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    Json* slot = Slot();
    *slot = std::move(empty);
    // Only the innermost container grows while it is open, so pointers to the outer ones stay valid.
    open_.push_back(slot);
    return true;
  }

  Json& root_;
  std::vector<Json*> open_;
  Json* pendingSlot_ = nullptr;
  std::string error_;
};

}  // namespace

Result<Json> ParseJson(std::string_view text) {
  Json root;
  Builder builder(root);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    // The parser reports through the builder; this only guards against an allocation failing.
    return MakeError(std::string("not valid JSON: ") + e.what());
  }
  if (!ok) return MakeError(builder.error().empty() ? "not valid JSON" : builder.error());
  return root;
}

}  // namespace bw
