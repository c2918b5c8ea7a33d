/*
 * Breaks styled runs into measured lines and finds caret positions in them. Atomise cuts the runs
 * into words, spaces and breaks; LayoutText gathers these into a pending line and closes it at a
 * break, when the next word does not fit, and at the end of the text. Byte offsets into the joined
 * text travel from atoms to runs and lines, and PlaceCaret relies on them to turn an offset back
 * into a line and an x.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/render/Compositor.h"

namespace bw {

namespace {

struct LineMetrics {
  float ascent, descent, lineHeight;
};

LineMetrics Metrics(const Fonts* fonts, const TextRunStyle& s) {
  if (!fonts) return {s.size * 0.8f, s.size * 0.2f, s.size * 1.2f};
  TextMetrics m = fonts->Measure("", s.size, s.bold ? FontWeight::Bold : FontWeight::Regular);
  return {m.ascent, m.descent, m.lineHeight};
}

// Counts the bytes that do not continue a UTF-8 sequence (those not of the form 10xxxxxx), so a
// two-byte "é" counts once.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Byte length of the first `count` code points.
size_t PrefixBytes(std::string_view s, size_t count) {
  size_t i = 0, seen = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops on the first byte of the next character, so a cut never splits a sequence: two
      // characters of "aéb" give 3 bytes.
      if (seen == count) return i;
      ++seen;
    }
    ++i;
  }
  return s.size();
}

enum class AtomKind { Word, Space, Break };

struct Atom {
  AtomKind kind;
  size_t run;
  std::string text;
  size_t offset;
  float width = 0;
};

// An atom stays within one run and so has a single style. "ab  c\n" becomes a word at 0, a space
// atom at 2, a word at 4 and a break at 5; widths are filled in later by LayoutText.
std::vector<Atom> Atomise(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  size_t offset = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& t = runs[r].text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        atoms.push_back({AtomKind::Break, r, "\n", offset + i});
        ++i;
        continue;
      }
      bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
      atoms.push_back({space ? AtomKind::Space : AtomKind::Word, r, t.substr(i, j - i), offset + i});
      i = j;
    }
    offset += t.size();
  }
  return atoms;
}

}  // namespace

float MeasureAdvance(const Fonts* fonts, std::string_view text, const TextRunStyle& style) {
  if (text.empty()) return 0;
  if (!fonts) return static_cast<float>(CodePoints(text)) * style.size * 0.55f;
  return fonts->Measure(text, style.size, style.bold ? FontWeight::Bold : FontWeight::Regular).advance;
}

TextBlock LayoutText(const std::vector<TextRun>& runs, const Fonts* fonts, const TextLayoutOptions& opt) {
  std::vector<Atom> atoms = Atomise(runs);
  const bool wrap = opt.maxWidth > 0;
  TextBlock block;

  std::vector<Atom> line;
  size_t lineStart = 0;
  // Closes the pending line, adds it to the block and empties it. The caller must then move
  // lineStart, because a break skips a byte and a wrap does not.
  auto finish = [&](size_t endOffset) {
    TextLine out;
    out.start = lineStart;
    out.end = endOffset;
    float x = 0, widthNoTrail = 0;
    for (const Atom& a : line) {
      // Neighbouring atoms of the same style are joined again, so a plain line ends up as one run.
      if (!out.runs.empty() && out.runs.back().offset + out.runs.back().text.size() == a.offset &&
          out.runs.back().style == runs[a.run].style) {
        out.runs.back().text += a.text;
        out.runs.back().width += a.width;
      } else {
        out.runs.push_back({a.text, runs[a.run].style, x, a.width, a.offset});
      }
      x += a.width;
      // Trailing spaces stay in the runs, where the caret can reach them, but do not widen the
      // line for alignment.
      if (a.kind == AtomKind::Word) widthNoTrail = x;
    }
    out.width = widthNoTrail;
    LineMetrics lm{0, 0, 0};
    if (out.runs.empty()) {
      TextRunStyle s;
      s.size = opt.emptyLineSize;
      lm = Metrics(fonts, s);
    }
    for (const auto& r : out.runs) {
      LineMetrics m = Metrics(fonts, r.style);
      lm.ascent = std::max(lm.ascent, m.ascent);
      lm.descent = std::max(lm.descent, m.descent);
      lm.lineHeight = std::max(lm.lineHeight, m.lineHeight);
    }
    out.ascent = lm.ascent;
    out.descent = lm.descent;
    out.height = std::max(lm.lineHeight, lm.ascent + lm.descent) * std::max(0.0f, opt.lineSpacing);
    // With ascent 20, descent 5, line height 30 and spacing 1.5 the height is 45 and the spare 20,
    // so the first baseline is at 30. Tight spacing makes the spare 0, never negative.
    float spare = std::max(0.0f, out.height - (lm.ascent + lm.descent));
    // Needs block.height as it was before this line is added, which is the line's top.
    out.baseline = block.height + spare * 0.5f + lm.ascent;
    block.height += out.height;
    block.width = std::max(block.width, out.width);
    block.lines.push_back(std::move(out));
    line.clear();
  };
  auto lineWidth = [&] {
    float w = 0;
    for (const Atom& a : line) w += a.width;
    return w;
  };
  auto lineHasWord = [&] {
    return std::any_of(line.begin(), line.end(), [](const Atom& a) { return a.kind == AtomKind::Word; });
  };

  for (size_t i = 0; i < atoms.size(); ++i) {
    Atom a = atoms[i];
    if (a.kind == AtomKind::Break) {
      finish(a.offset);
      lineStart = a.offset + 1;
      continue;
    }
    const TextRunStyle& style = runs[a.run].style;
    a.width = MeasureAdvance(fonts, a.text, style);
    // Spaces never start a new line, so those at a wrap stay at the end of the line before it.
    if (a.kind == AtomKind::Space || !wrap) {
      line.push_back(a);
      continue;
    }
    if (lineHasWord() && lineWidth() + a.width > opt.maxWidth) {
      finish(a.offset);
      lineStart = a.offset;
    }
    // A word wider than a whole line is cut between characters.
    while (a.width > opt.maxWidth && CodePoints(a.text) > 1) {
      float room = opt.maxWidth - lineWidth();
      // Searches for the longest prefix that fits the room left; hi stops one short so that
      // something remains for the next line. An empty line takes at least one character, without
      // which a very narrow width would loop forever. Ten characters of 11 pixels in a width of 50
      // come out as 4, 4 and 2.
      size_t lo = 1, hi = CodePoints(a.text) - 1, fit = line.empty() ? 1 : 0;
      while (lo <= hi) {
        size_t mid = (lo + hi) / 2;
        if (MeasureAdvance(fonts, std::string_view(a.text).substr(0, PrefixBytes(a.text, mid)), style) <= room) {
          fit = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      // Only leading spaces can be on the line here; they get a line of their own and the word is
      // tried again on an empty one.
      if (fit == 0) {
        finish(a.offset);
        lineStart = a.offset;
        continue;
      }
      size_t bytes = PrefixBytes(a.text, fit);
      Atom head{AtomKind::Word, a.run, a.text.substr(0, bytes), a.offset};
      head.width = MeasureAdvance(fonts, head.text, style);
      line.push_back(head);
      finish(a.offset + bytes);
      lineStart = a.offset + bytes;
      a.text = a.text.substr(bytes);
      a.offset += bytes;
      a.width = MeasureAdvance(fonts, a.text, style);
    }
    line.push_back(a);
  }
  size_t total = 0;
  for (const auto& r : runs) total += r.text.size();
  // Runs even with nothing pending, so an empty text has one line and a text ending in "\n" has an
  // empty last line.
  finish(total);
  return block;
}

CaretPlace PlaceCaret(const TextBlock& block, const Fonts* fonts, size_t offset) {
  CaretPlace place;
  if (block.lines.empty()) return place;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const TextLine& l = block.lines[i];
    bool last = i + 1 == block.lines.size();
    // An offset equal to the end stays on this line: in "ab\ncd", 2 is the end of the first line
    // and 3 the start of the second. At a wrap inside a word this favours the upper line.
    if (offset > l.end && !last) continue;
    if (offset < l.start && i > 0) offset = l.start;
    place.line = i;
    for (const PlacedRun& r : l.runs) {
      if (offset <= r.offset) break;
      // The last run that starts before the offset decides x; an offset beyond the text stops at
      // that run's end.
      size_t inRun = std::min(offset - r.offset, r.text.size());
      place.x = r.x + MeasureAdvance(fonts, std::string_view(r.text).substr(0, inRun), r.style);
    }
    return place;
  }
  return place;
}

}  // namespace bw
