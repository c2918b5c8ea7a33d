#pragma once
// Rich text: the markup a Text may carry, parsed into runs of one style each.
//
//   <b>bold</b>
//   <color=#RRGGBB>coloured</color>    also #RRGGBBAA; the value may be in double quotes
//   <size=N>sized</size>               N in pixels, 1..512 (a number, not necessarily whole)
//
// Tags nest and must close in the reverse order they opened. Anything that is not a well-formed,
// matched tag (an unknown tag, a bad value, a closing tag with no opener, an opener never closed)
// is shown as the literal text it is, so a typo shows on screen instead of eating text. Colours
// replace the base colour; their alpha multiplies with the base alpha.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace bw {

struct TextRunStyle {
  float size = 28;
  Color color = Color::Black();
  bool bold = false;
  bool operator==(const TextRunStyle&) const = default;
};

struct TextRun {
  std::string text;  // UTF-8
  TextRunStyle style;
  bool operator==(const TextRun&) const = default;
};

// Runs in order; adjacent text of one style is merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRunStyle& base);
// The whole text as one run (rich text off).
std::vector<TextRun> PlainRuns(std::string_view text, const TextRunStyle& base);
// The visible characters: the markup with its matched tags removed.
std::string StripRichText(std::string_view markup);

}  // namespace bw
