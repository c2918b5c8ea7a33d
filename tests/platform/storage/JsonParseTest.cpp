// The one parser of outside JSON: every refusal is a message, never an exception or a crash.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/JsonParse.h"

namespace bw {
namespace {

// Puts inner inside the given number of open and close pairs. Each pair is one level, and an inner
// "[]" adds one more.
std::string Nested(int levels, const char* open = "[", const char* close = "]", const char* inner = "") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

TEST(JsonParseTest, RefusesWhatCannotBeHeldWithAMessage) {
  struct Case {
    std::string what, text, message;
  };
  // The limit is tested from just above: 257 arrays, or 256 objects around one array. The unclosed
  // brackets must give the nesting message and not a syntax error, so depth has to be checked
  // while reading, before the end of the text is reached.
  const Case cases[] = {
      {"syntax", R"({"a": )", "not valid JSON"},
      {"trailing text", R"({"a": 1} x)", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"a number past a double", R"({"a": 1e400})", "number out of range"},
      {"a negative one", "[-1e400]", "number out of range"},
      {"an integer of 400 digits", std::string(400, '9'), "number out of range"},
      {"257 arrays", Nested(257), "nested deeper than 256 levels"},
      {"257 objects", Nested(256, "{\"a\":", "}", "[]"), "nested deeper than 256 levels"},
      {"200,000 arrays", Nested(200000), "nested deeper than 256 levels"},
      {"200,000 unclosed", std::string(200000, '['), "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseJson(c.text);
    ASSERT_FALSE(parsed.ok()) << c.what;
    EXPECT_NE(parsed.message().find(c.message), std::string::npos) << c.what << ": " << parsed.message();
  }
}

TEST(JsonParseTest, BuildsTheSameValueAsTheLibrary) {
  // These are accepted at the edges: the largest unsigned 64-bit integer, a number too small for a
  // double, a repeated key, and exactly 256 levels, once as arrays and once as 255 objects around
  // an array.
  const std::string texts[] = {
      R"({"b": [1, -2, 3.5, 1e300, 18446744073709551615, true, null, "x\u00e9"], "a": {"c": {}}, "d": []})",
      R"([[], [[]], {"k": [{"k": 1}]}])",
      R"("just text")",
      "0",
      R"({"dup": 1, "other": 2, "dup": 3})",
      "1e-400",
      Nested(256),
      Nested(255, "{\"a\":", "}", "[]"),
  };
  for (const std::string& text : texts) {
    auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed.ok()) << text.substr(0, 80) << ": " << parsed.message();
    EXPECT_EQ(parsed.value(), nlohmann::ordered_json::parse(text)) << text.substr(0, 80);
    // The printed form is stricter than equality, which takes 3 and 3.0 for the same number.
    EXPECT_EQ(parsed.value().dump(), nlohmann::ordered_json::parse(text).dump()) << "same key order";
  }
}

}  // namespace
}  // namespace bw
