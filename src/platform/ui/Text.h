#pragma once
// Text: a label drawn with the game's fonts (FreeType through the drawing layer).
//
//   text                UTF-8; with richText on, the markup of RichText.h (<b>, <color>, <size>)
//   fontSize            pixels (design pixels: the em size, as CSS font-size)
//   fontStyle           Normal or Bold (the whole text; <b> makes parts bold)
//   color               the base colour
//   alignment           where the block of lines sits in the rect (UpperLeft ... LowerRight)
//   horizontalOverflow  Wrap: lines break to fit the rect's width; Overflow: only "\n" breaks
//   verticalOverflow    Truncate: lines that would end below the rect are not drawn;
//                       Overflow: all lines are drawn
//   lineSpacing         multiplies the line height
//
// preferredWidth is the widest line without wrapping; preferredHeight the height of the lines
// wrapped at the current width (layout groups and content size fitters use both). Layouts are
// cached and redone only when the text, the style or the width changes.
#include <optional>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace bw {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  BW_COMPONENT(Text, Graphic)
 public:
  Text() { color = Color{0x4A / 255.0f, 0x25 / 255.0f, 0x45 / 255.0f, 1}; }  // plum, the palette's text colour

  std::string text;
  int fontSize = 28;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool richText = true;
  BW_FIELDS(text, fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow, lineSpacing, richText)

  // The runs and lines for the current rect (pixels of the text's own space: y down from the top).
  const TextBlock& Layout();
  std::vector<TextRun> Runs() const;
  // The visible characters (markup removed).
  std::string VisibleText() const;
  float preferredWidth();
  float preferredHeight();

  // A caret drawn before visible byte caretIndex (none when negative), blinking every half second
  // from caretShownSince (real seconds); set by InputField.
  long caretIndex = -1;
  double caretShownSince = 0;
  Color caretColor = Color{0x4A / 255.0f, 0x25 / 255.0f, 0x45 / 255.0f, 1};
  // The caret's position in local units (the bottom of the caret line) and height; none without a
  // layout.
  std::optional<Rect> CaretRect();

  void DrawGraphic(const UiDrawContext& ctx, const Affine& localToTarget, const Rect& rect, float alpha) override;

 private:
  const Fonts* FontsFor() const;
  // Top-left of the line block in local units and each line's left offset for the alignment.
  Vec2 BlockOrigin(const Rect& rect, const TextBlock& block) const;
  float LineOffset(const Rect& rect, const TextLine& line) const;

  struct Key {
    std::string text;
    int fontSize;
    FontStyle fontStyle;
    HorizontalWrapMode wrap;
    float lineSpacing;
    bool richText;
    Color color;
    float width;
    bool operator==(const Key&) const = default;
  };
  std::optional<Key> key_;
  TextBlock block_;
};

}  // namespace bw

BW_ENUM(bw::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)
BW_ENUM(bw::FontStyle, Normal, Bold)
BW_ENUM(bw::HorizontalWrapMode, Wrap, Overflow)
BW_ENUM(bw::VerticalWrapMode, Truncate, Overflow)
