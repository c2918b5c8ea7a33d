#pragma once
// TextLayout: breaks styled runs into lines and measures them with the fonts.
//
// Wrapping (maxWidth > 0): lines break at spaces; spaces at the end of a line do not count toward
// its width; a single word wider than the line is broken between characters (never inside a UTF-8
// sequence). "\n" always starts a new line. Without wrapping only "\n" breaks lines.
//
// Metrics: a line is as tall as the tallest run's recommended line height times lineSpacing;
// its baseline sits at the tallest ascent below the line's top (with the spare height shared above
// and below). Without fonts a rough estimate is used (0.55 em per character), so layout still
// works and tests that need no glyphs can run; Text logs once when that happens.
// Offsets are byte offsets into the visible text (the runs' texts joined).
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace bw {

class Fonts;

struct PlacedRun {
  std::string text;
  TextRunStyle style;
  float x = 0;      // pen start from the line's left edge, pixels
  float width = 0;  // advance
  size_t offset = 0;
};

struct TextLine {
  std::vector<PlacedRun> runs;
  float width = 0;     // without trailing spaces
  float ascent = 0;
  float descent = 0;
  float height = 0;    // line advance
  float baseline = 0;  // from the top of the whole block, pixels down
  size_t start = 0, end = 0;  // byte range of the visible text on this line (end excludes the break)
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // sum of line heights
};

struct TextLayoutOptions {
  float maxWidth = 0;  // <= 0: no wrapping
  float lineSpacing = 1;
  float emptyLineSize = 28;  // font size of a line with no runs (an empty text, "a\n\nb")
};

TextBlock LayoutText(const std::vector<TextRun>& runs, const Fonts* fonts, const TextLayoutOptions& options);

// The advance of one piece of text in a style (with the same estimate when fonts are missing).
float MeasureAdvance(const Fonts* fonts, std::string_view text, const TextRunStyle& style);

// Where a caret before visible byte `offset` sits: x from the line's left edge, and the line.
struct CaretPlace {
  size_t line = 0;
  float x = 0;
};
CaretPlace PlaceCaret(const TextBlock& block, const Fonts* fonts, size_t offset);

}  // namespace bw
