/*
 * Parses markup in three passes. Tokenise cuts it into literal text and well-formed tags,
 * MatchTags marks the tags that pair up, and ParseRichText walks the tokens with a stack of styles
 * and emits runs. A tag keeps its source text throughout, so one left unpaired can still be
 * printed as typed.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <cmath>

namespace bw {

namespace {

enum class TagKind { Bold, Color, Size };

struct Token {
  bool isTag = false;
  std::string text;  // literal text, or the tag's source
  TagKind kind = TagKind::Bold;
  bool closing = false;
  Color color;
  float size = 0;
  // Set by MatchTags; a tag still false afterwards is output as its source text.
  bool matched = false;
};

bool ParseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string must be used up, so 12px fails. The finite check is needed because from_chars
  // also accepts inf and nan.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Parses the inside of <...>; false when it is not one of our tags.
bool ParseTag(std::string_view inner, Token& t) {
  t.closing = !inner.empty() && inner[0] == '/';
  if (t.closing) inner.remove_prefix(1);
  if (inner == "b") {
    t.kind = TagKind::Bold;
    return true;
  }
  if (t.closing) {
    if (inner == "color") return t.kind = TagKind::Color, true;
    if (inner == "size") return t.kind = TagKind::Size, true;
    return false;
  }
  auto eq = inner.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view name = inner.substr(0, eq), value = inner.substr(eq + 1);
  // A single quote mark at one end only is left in place, and the value then fails to parse as a
  // size.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (name == "color") {
    std::string v(value);
    if (!Color::FromHex(v.c_str(), t.color)) return false;
    t.kind = TagKind::Color;
    return true;
  }
  if (name == "size") {
    if (!ParseNumber(value, t.size) || t.size < 1 || t.size > 512) return false;
    t.kind = TagKind::Size;
    return true;
  }
  return false;
}

std::vector<Token> Tokenise(std::string_view s) {
  std::vector<Token> out;
  std::string literal;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      size_t nextOpen = s.find('<', i + 1);
      // Another opening bracket before the closing one means this bracket is plain text. It is
      // copied alone, so a real tag further on is still found.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        Token t;
        if (ParseTag(s.substr(i + 1, close - i - 1), t)) {
          // The text gathered so far must go out before the tag to keep the tokens in source
          // order.
          if (!literal.empty()) { Token lit; lit.text = std::move(literal); out.push_back(std::move(lit)); literal.clear(); }
          t.isTag = true;
          t.text = std::string(s.substr(i, close - i + 1));
          out.push_back(std::move(t));
          i = close + 1;
          continue;
        }
      }
    }
    literal += s[i++];
  }
  if (!literal.empty()) {
    Token lit;
    lit.text = std::move(literal);
    out.push_back(std::move(lit));
  }
  return out;
}

void MatchTags(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].matched = true;
      t.matched = true;
      open.pop_back();
    }
    // A closing tag that does not close the innermost open tag stays literal.
  }
}

void Append(std::vector<TextRun>& runs, const std::string& text, const TextRunStyle& style) {
  if (text.empty()) return;
  // Merging joins a literal tag with the text beside it, so callers see one run per stretch of
  // equal style.
  if (!runs.empty() && runs.back().style == style)
    runs.back().text += text;
  else
    runs.push_back({text, style});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const TextRunStyle& base) {
  std::vector<Token> tokens = Tokenise(markup);
  MatchTags(tokens);
  std::vector<TextRun> runs;
  std::vector<TextRunStyle> stack{base};
  for (const Token& t : tokens) {
    if (!t.isTag || !t.matched) {
      Append(runs, t.text, stack.back());
      continue;
    }
    if (t.closing) {
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    // Each opener pushes a full copy of the current style, so popping restores every property at
    // once.
    TextRunStyle s = stack.back();
    if (t.kind == TagKind::Bold) s.bold = true;
    // Alpha multiplies with the base, not with the enclosing tag: base 0.5 and tag 0.5 give 0.25,
    // however deeply colours nest.
    if (t.kind == TagKind::Color) s.color = Color{t.color.r, t.color.g, t.color.b, t.color.a * base.color.a};
    if (t.kind == TagKind::Size) s.size = t.size;
    stack.push_back(s);
  }
  return runs;
}

std::vector<TextRun> PlainRuns(std::string_view text, const TextRunStyle& base) {
  if (text.empty()) return {};
  return {TextRun{std::string(text), base}};
}

std::string StripRichText(std::string_view markup) {
  std::string out;
  // The base style does not matter here, since only the text of the runs is kept.
  for (const auto& r : ParseRichText(markup, {})) out += r.text;
  return out;
}

}  // namespace bw
