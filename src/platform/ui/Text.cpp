/*
 * Lays out a label and draws it, with an optional caret. Runs turns the text into styled runs,
 * LayoutText breaks them into lines, and Layout keeps the result until something in its key
 * changes. Drawing and the caret both start from that block and place it with BlockOrigin and
 * LineOffset, so they agree on where each line sits. Lines are measured downward from the block's
 * top, while rects have y upward.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/Compositor.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFonts.h"

BW_REGISTER_COMPONENT(bw::Text)

namespace bw {

namespace {
constexpr float kCaretWidth = 2;       // design pixels
constexpr double kCaretBlinkPeriod = 1.0;  // seconds: shown for the first half
}  // namespace

// Without a game object there is no world to ask, and the null result makes the layout fall back
// on estimated sizes.
const Fonts* Text::FontsFor() const { return gameObject() ? world().Service<UiFonts>().get() : nullptr; }

std::vector<TextRun> Text::Runs() const {
  TextRunStyle base;
  base.size = static_cast<float>(std::max(1, fontSize));
  base.color = color;
  base.bold = fontStyle == FontStyle::Bold;
  return richText ? ParseRichText(text, base) : PlainRuns(text, base);
}

std::string Text::VisibleText() const { return richText ? StripRichText(text) : text; }

// The reference is to the cached block, which the next call may overwrite. Alignment and vertical
// overflow are not in the key because they are applied when the block is placed; colour is,
// because the runs carry it. A new field that affects runs or line breaks must be added to the
// key.
const TextBlock& Text::Layout() {
  RectTransform* rt = rectTransform();
  // Without wrapping the width stays 0, so resizing the rect does not cause a new layout.
  float width = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0;
  Key key{text, fontSize, fontStyle, horizontalOverflow, lineSpacing, richText, color, width};
  if (key_ && *key_ == key) return block_;
  TextLayoutOptions options;
  // A rect narrower than a pixel would wrap every character onto its own line: treat it as unset.
  options.maxWidth = width >= 1 ? width : 0;
  options.lineSpacing = lineSpacing;
  options.emptyLineSize = static_cast<float>(std::max(1, fontSize));
  block_ = LayoutText(Runs(), FontsFor(), options);
  key_ = key;
  return block_;
}

// Lays the text out afresh on each call and leaves the cache alone, since maxWidth stays 0 here.
// Rounding up (100.3 to 101) keeps a rect of this width from being slightly too narrow for its own
// line.
float Text::preferredWidth() {
  TextLayoutOptions options;
  options.lineSpacing = lineSpacing;
  options.emptyLineSize = static_cast<float>(std::max(1, fontSize));
  return std::ceil(LayoutText(Runs(), FontsFor(), options).width);
}

float Text::preferredHeight() { return std::ceil(Layout().height); }

float Text::LineOffset(const Rect& rect, const TextLine& line) const {
  switch (alignment) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return (rect.width - line.width) * 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return rect.width - line.width;
    default:
      return 0;
  }
}

// Sums the height of the lines that will be drawn, so its cut-off test must match the one in
// DrawGraphic. With a rect from y = -50 of height 100 and three truncated lines of 40, only two
// count: h = 80, and a middle alignment puts the top at 40, leaving 10 free above and below.
Vec2 Text::BlockOrigin(const Rect& rect, const TextBlock& block) const {
  float h = 0;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    float next = h + block.lines[i].height;
    // The first line is kept even when it is too tall, and half a pixel of overshoot is tolerated.
    if (verticalOverflow == VerticalWrapMode::Truncate && i > 0 && next > rect.height + 0.5f) break;
    h = next;
  }
  float top = rect.yMax();
  switch (alignment) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      top = rect.y + (rect.height + h) * 0.5f;
      break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      top = rect.y + h;
      break;
    default:
      break;
  }
  return {rect.x, top};
}

std::optional<Rect> Text::CaretRect() {
  RectTransform* rt = rectTransform();
  if (!rt || caretIndex < 0) return std::nullopt;
  const TextBlock& block = Layout();
  Rect rect = rt->rect();
  Vec2 origin = BlockOrigin(rect, block);
  float size = static_cast<float>(std::max(1, fontSize));
  if (block.lines.empty()) return Rect{origin.x, origin.y - size * 1.2f, kCaretWidth, size * 1.2f};
  CaretPlace place = PlaceCaret(block, FontsFor(), static_cast<size_t>(caretIndex));
  const TextLine& line = block.lines[place.line];
  float x = origin.x + LineOffset(rect, line) + place.x;
  // The baseline counts down from the block's top and local y goes up, hence the subtraction: top
  // 40, baseline 30 and descent 8 put the caret's bottom at 2.
  float bottom = origin.y - (line.baseline + line.descent);
  return Rect{x, bottom, kCaretWidth, line.ascent + line.descent};
}

void Text::DrawGraphic(const UiDrawContext& ctx, const Affine& localToTarget, const Rect& rect, float alpha) {
  if (alpha <= 0) return;
  const TextBlock& block = Layout();
  Vec2 origin = BlockOrigin(rect, block);
  // Text space: x right, y down from the block's top-left, which is what the drawing layer takes.
  Affine textToTarget = localToTarget * Affine{1, 0, 0, -1, origin.x, origin.y};
  float top = 0;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const TextLine& line = block.lines[i];
    if (verticalOverflow == VerticalWrapMode::Truncate && i > 0 && top + line.height > rect.height + 0.5f) break;
    float left = LineOffset(rect, line);
    for (const PlacedRun& run : line.runs) {
      // Runs of spaces leave no mark, and later runs already have their width in x.
      if (run.text.find_first_not_of(' ') == std::string::npos) continue;
      TextStyle style;
      style.size = run.style.size;
      style.weight = run.style.bold ? FontWeight::Bold : FontWeight::Regular;
      // The state tint is applied here and not in the layout, so pressing or disabling a widget
      // does not lay its text out again.
      style.color = run.style.color * stateTint;
      style.color.a *= alpha;
      ctx.compositor.DrawText(run.text, {left + run.x, line.baseline}, style, textToTarget);
    }
    top += line.height;
  }
  if (caretIndex >= 0) {
    // 1.3 seconds after caretShownSince the phase is 0.3 and the caret shows; at 1.7 it is hidden.
    // A start time still ahead counts as phase 0.
    double phase = std::fmod(std::max(0.0, ctx.realTime - caretShownSince), kCaretBlinkPeriod);
    if (phase < kCaretBlinkPeriod * 0.5) {
      if (auto caret = CaretRect()) {
        Color c = caretColor;
        c.a *= alpha;
        ctx.compositor.FillRect(*caret, c, localToTarget);
      }
    }
  }
}

}  // namespace bw
