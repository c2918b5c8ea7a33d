/*
 * Checks text from markup to caret. Markup is parsed into styled runs, the runs are broken into
 * lines, and the Text component joins both with the fixture's fonts and a rect. Parser and
 * line-breaking tests call the free functions directly, without fonts, so exact widths can be
 * worked out by hand. The component tests use real fonts and therefore mostly compare one
 * measurement with another.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Compositor.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace bw::test {
namespace {

const Color kRed{1, 0, 0, 1};

TEST(RichText, TagsBecomeStyledRunsAndMistakesStayLiteral) {
  TextRunStyle base;
  base.size = 20;
  base.color = Color{0, 0, 0, 0.5f};
  auto style = [&](bool bold, Color c, float size) { return TextRunStyle{size, c, bold}; };
  struct Case {
    const char* markup;
    std::vector<TextRun> runs;
  };
  // A tag's colour is multiplied by the base alpha of 0.5, so opaque red in the markup comes out
  // half transparent. With its own alpha of 80 hex the result is 0.5 * 128 / 255, about 0.25.
  const Color halfRed{1, 0, 0, 0.5f};
  // A tag counts only if it is known, has a valid value and is properly closed; otherwise its
  // characters stay as text in the surrounding run. Nested tags add up, as in bold at size 40. In
  // the crossed case the size pair closes correctly, so the bold tags inside and before it remain
  // literal.
  const Case cases[] = {
      {"plain", {{"plain", base}}},
      {"a <b>bold</b> word", {{"a ", base}, {"bold", style(true, base.color, 20)}, {" word", base}}},
      {"<color=#FF0000>red</color>", {{"red", style(false, halfRed, 20)}}},
      {"<color=\"#FF000080\">x</color>", {{"x", style(false, Color{1, 0, 0, 0.5f * 128 / 255.0f}, 20)}}},
      {"<size=40>big <b>and bold</b></size>!",
       {{"big ", style(false, base.color, 40)}, {"and bold", style(true, base.color, 40)}, {"!", base}}},
      {"<b>open", {{"<b>open", base}}},
      {"close</b>", {{"close</b>", base}}},
      {"<i>italic</i>", {{"<i>italic</i>", base}}},
      {"<color=pink>x</color>", {{"<color=pink>x</color>", base}}},
      {"<size=0>x</size>", {{"<size=0>x</size>", base}}},
      {"<size=9999>x</size>", {{"<size=9999>x</size>", base}}},
      {"<b><size=30>x</b></size>", {{"<b>", base}, {"x</b>", style(false, base.color, 30)}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", base}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.markup, base), c.runs) << c.markup;
  // Stripping follows the same rule: known pairs vanish, while the unknown tag is kept.
  EXPECT_EQ(StripRichText("<b>120</b> <color=#FF0000>coins</color> <x>"), "120 coins <x>");
  (void)kRed;
}

// Without fonts the layout uses 0.55 em a character: at size 10, 5.5 pixels each.
TEST(TextLayout, WrapsAtSpacesAndCutsLongWords) {
  TextRunStyle s;
  s.size = 10;
  // Joins the runs of each line, so that only the places of the breaks are compared, not the
  // styles.
  auto lines = [&](const std::string& text, float width) {
    TextLayoutOptions o;
    o.maxWidth = width;
    o.emptyLineSize = 10;
    std::vector<std::string> out;
    for (const auto& line : LayoutText(PlainRuns(text, s), nullptr, o).lines) {
      std::string t;
      for (const auto& r : line.runs) t += r.text;
      out.push_back(t);
    }
    return out;
  };
  // Seven characters take 38.5 and fit in 40. The space after them would reach 44, but it stays on
  // the line without counting.
  EXPECT_EQ(lines("aaa bbb ccc", 40), (std::vector<std::string>{"aaa bbb ", "ccc"}));
  // Three characters take 16.5 and a fourth would need 22, so a word without spaces is cut after
  // every third.
  EXPECT_EQ(lines("abcdefghij", 20), (std::vector<std::string>{"abc", "def", "ghi", "j"}));
  EXPECT_EQ(lines("a\n\nb", 100), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(lines("aaa bbb ccc", 0), (std::vector<std::string>{"aaa bbb ccc"})) << "no wrapping";
  // Two-byte characters are never split.
  EXPECT_EQ(lines("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 12),
            (std::vector<std::string>{"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}));

  TextLayoutOptions o;
  o.maxWidth = 40;
  TextBlock b = LayoutText(PlainRuns("aaa bbb ccc", s), nullptr, o);
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_NEAR(b.lines[0].width, 38.5f, 1e-4f) << "the trailing space does not count";
  // Two lines of 12, which is 1.2 times the text size.
  EXPECT_NEAR(b.height, 24, 1e-4f);
  // Measured down from the top of the block: 12 for the first line, then 1 + 8 to the second
  // line's own baseline.
  EXPECT_NEAR(b.lines[1].baseline, 12 + 1 + 8, 1e-4f);
  CaretPlace c = PlaceCaret(b, nullptr, 9);  // after "aaa bbb c"
  // The first line holds eight characters including its trailing space, so index 9 is one
  // character, or 5.5 pixels, into the second line.
  EXPECT_EQ(c.line, 1u);
  EXPECT_NEAR(c.x, 5.5f, 1e-4f);
}

class TextComponentTest : public UiFixture {};

TEST_F(TextComponentTest, MeasuresWithTheFontsAndFollowsTheMarkup) {
  GameObject* o = Box("Label", {0, 0, 200, 400});
  auto* t = o->AddComponent<Text>();
  t->fontSize = 28;
  t->text = "Blush";
  float regular = t->preferredWidth();
  EXPECT_GT(regular, 28 * 1.5f);
  t->text = "<b>Blush</b>";
  EXPECT_GT(t->preferredWidth(), regular) << "bold is wider";
  EXPECT_EQ(t->VisibleText(), "Blush");
  t->richText = false;
  // Twelve literal characters are now measured instead of five.
  EXPECT_GT(t->preferredWidth(), 2 * regular) << "markup shown as text when rich text is off";
  t->richText = true;
  t->text = "Blush";
  // Wrapped height depends on the width of the rect, so a layout pass must come before
  // preferredHeight is read.
  LayoutAllCanvasesForTest();
  float one = t->preferredHeight();
  t->text = "Blush <size=56>big</size>";
  EXPECT_GT(t->preferredHeight(), one * 1.6f) << "a bigger run makes its line taller";
  t->text = "many words in a label that is only two hundred pixels wide";
  EXPECT_GT(t->preferredHeight(), 3 * one) << "wraps at the rect's width";
}

TEST_F(TextComponentTest, CaretSitsAfterTheTypedText) {
  GameObject* o = Box("Field", {0, 0, 400, 60});
  auto* t = o->AddComponent<Text>();
  t->text = "abc";
  LayoutAllCanvasesForTest();
  t->caretIndex = 0;
  auto start = t->CaretRect();
  t->caretIndex = 3;
  auto end = t->CaretRect();
  // Fatal, since both results are dereferenced below.
  ASSERT_TRUE(start && end);
  EXPECT_NEAR(start->x, 0, 1e-3f) << "left edge of the rect";
  EXPECT_NEAR(end->x - start->x, t->preferredWidth(), 1.0f);
  t->alignment = TextAnchor::UpperRight;
  // No layout pass runs after the alignment change, so the caret must follow it at once: the text
  // now ends at the rect's right edge, x = 400.
  EXPECT_NEAR(t->CaretRect()->x, 400, 1.0f);
}

}  // namespace
}  // namespace bw::test
