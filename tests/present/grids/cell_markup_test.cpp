// The cell markup of the string grids: tags split from the text in order, tag numbers as the
// original platform read them, tags stripped for measuring, and drawing on a recording
// canvas. Texts that are no markup (a stray "<" or ">", an unknown tag, a tag without a
// number) end and draw what they can.
#include "present/grids/cell_markup.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/canvas/recording_canvas.h"

namespace kes {
namespace {

TEST(CellMarkup, TagsAreSplitFromTheTextInOrder) {
  struct Case {
    const char* name;
    QString text;
    QStringList tags;
    QString rest;
  } const cases[] = {
      {"bold and centred", "<b><ac>Inner", {"B", "AC"}, "Inner"},
      {"tags around the text", "<FC255>x<FC65280>", {"FC255", "FC65280"}, "x"},
      {"only tags", "<BC255><b>", {"BC255", "B"}, ""},
      {"an unknown tag is taken out", "Smith <Jr>", {"JR"}, "Smith "},
      {"an unclosed < is text to the end", "a <b", {}, "a <b"},
      {"a lone <", "<", {}, "<"},
      {"a > before the first < is text", "a > b < c", {}, "a > b < c"},
      {"a > before a tag stays", "a > <b>c", {"B"}, "a > c"},
      {"a tag inside a tag", "<<b>b>", {"<B"}, "b>"},
      {"an empty tag", "x<>y", {""}, "xy"},
      {"no tags", "12.5", {}, "12.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TCellMarkup m = SplitCellMarkup(c.text);
    EXPECT_EQ(m.Tags, c.tags);
    EXPECT_EQ(m.Text, c.rest);
  }
}

// Every text of up to six characters of "<", ">" and two letters ends, keeps its letters in
// order, and is left as it is when it holds no "<".
TEST(CellMarkup, EveryShortTextEnds) {
  const QString alphabet = "<>bc";
  std::vector<QString> texts = {QString()};
  for (int length = 1; length <= 6; ++length) {
    std::vector<QString> longer;
    for (const QString& t : texts) {
      if (t.size() != length - 1) continue;
      for (QChar ch : alphabet) longer.push_back(t + ch);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
  for (const QString& t : texts) {
    const TCellMarkup m = SplitCellMarkup(t);
    int at = 0;
    for (QChar ch : m.Text) {
      at = t.indexOf(ch, at);
      ASSERT_GE(at, 0) << t.toStdString();
      ++at;
    }
    if (!t.contains(QChar(u'<'))) {
      ASSERT_EQ(m.Text, t);
    }
    const QString stripped = StripTags(t);
    ASSERT_LE(stripped.size(), t.size());
    ASSERT_FALSE(stripped.contains('>')) << t.toStdString();
  }
}

TEST(CellMarkup, TagNumbers) {
  struct Case {
    const char* text;
    std::optional<uint32_t> value;
  } const cases[] = {
      {"255", 255u},
      {"$FF", 255u},
      {"$ff00", 0xFF00u},
      {"0x1F", 31u},
      {"  12", 12u},
      {"+7", 7u},
      {"-1", 0xFFFFFFFFu},
      {"-16777211", 0xFF000005u},  // a system colour, as the original's signed TColor
      {"$FF000005", 0xFF000005u},
      {"2147483647", 0x7FFFFFFFu},
      {"-2147483648", 0x80000000u},
      {"2147483648", std::nullopt},
      {"$123456789", std::nullopt},
      {"", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"12 ", std::nullopt},
      {"1e3", std::nullopt},
      {"\u0661\u0662", std::nullopt},  // Arabic-Indic digits are no digits here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TagNumber(QString::fromUtf8(c.text)), c.value);
  }
}

TEST(CellMarkup, StripTags) {
  struct Case {
    const char* text;
    const char* stripped;
  } const cases[] = {
      {"<AR>12.5", "12.5"}, {"<b>x</b>", "x"}, {"a > b", "a  b"},
      {"1 < 2", "1 < 2"},   {"<b>", ""},       {"a<b>c<", "ac<"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StripTags(c.text), QString(c.stripped));
  }
}

class DrawMarkupTest : public ::testing::Test {
 protected:
  const QRect rect_{10, 20, 100, 18};
  RecordingCanvas canvas_;

  const CanvasCall* OnlyText() const {
    const auto texts = canvas_.texts();
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? nullptr : texts.front();
  }
};

TEST_F(DrawMarkupTest, StylesAndAlignmentApplyToThisTextOnly) {
  DrawMarkupText(canvas_, "<b><ac>Inner", tfSingleLine, rect_);
  const CanvasCall* t = OnlyText();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "Inner");
  EXPECT_TRUE(t->font.bold);
  EXPECT_EQ(t->flags, uint32_t{tfSingleLine | tfCenter});
  EXPECT_EQ(t->rect, rect_);
  EXPECT_FALSE(canvas_.font().bold) << "the canvas font is not bold afterwards";
}

TEST_F(DrawMarkupTest, TheLastColourTagWins) {
  canvas_.setTextColor(Qt::blue);
  DrawMarkupText(canvas_, "<FC255>x<FC65280>", 0, rect_);
  const CanvasCall* t = OnlyText();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "x");
  EXPECT_EQ(t->textColor, QColor(0, 255, 0));
  EXPECT_EQ(canvas_.textColor(), QColor(Qt::blue));
}

TEST_F(DrawMarkupTest, AFillWidensTheRectangleByTwoPens) {
  canvas_.setPenWidth(3);
  DrawMarkupText(canvas_, "<BC$0000FF><b>", 0, rect_);
  const auto fills = canvas_.ofKind(ccFillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]->color, QColor(255, 0, 0)) << "red, from the low byte";
  EXPECT_EQ(fills[0]->rect, rect_.adjusted(-6, -6, 6, 6));
  EXPECT_TRUE(canvas_.texts().empty()) << "a text of tags only draws no characters";
}

TEST_F(DrawMarkupTest, TagsWithoutNumbers) {
  // A fill without a number is left out; a font colour without one is black.
  DrawMarkupText(canvas_, "<BCx><FCgreen>Text", 0, rect_);
  EXPECT_TRUE(canvas_.ofKind(ccFillRect).empty());
  const CanvasCall* t = OnlyText();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->textColor, QColor(Qt::black));
  EXPECT_EQ(t->rect, rect_);
}

TEST_F(DrawMarkupTest, PlainTextIsDrawnAsWritten) {
  DrawMarkupText(canvas_, "<AR><b>", tfNoPrefix, rect_, "Smith <Jr> & Co");
  const CanvasCall* t = OnlyText();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "Smith <Jr> & Co");
  EXPECT_EQ(t->flags, uint32_t{tfNoPrefix | tfRight});
  EXPECT_TRUE(t->font.bold);
}

TEST_F(DrawMarkupTest, TextsThatAreNoMarkupAreDrawnAsWritten) {
  for (const char* text : {"<", "a > b < c", "x <b"}) {
    canvas_.clear();
    DrawMarkupText(canvas_, text, 0, rect_);
    const CanvasCall* t = OnlyText();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, QString(text));
  }
}

// With text families, the canvas font (a symbol font) draws only the glyph codes: a text of
// both kinds is drawn in runs side by side, aligned as a whole (every recorded character is 7
// pixels wide), a blank in the run before it; a text of one kind in one call with the cell's
// own flags.
TEST_F(DrawMarkupTest, GlyphCodesInTheCanvasFontAndTheRestInTheTextFamilies) {
  const QString glyph(QChar(0xF0C2));  // a sign glyph
  const QStringList text = {"Text Sans"};
  canvas_.setFontFamilies({"Symbols"});
  DrawMarkupText(canvas_, "<AR><b>24 " + glyph + " 03", tfSingleLine | tfNoPrefix, rect_, {}, text);
  const auto runs = canvas_.texts();
  ASSERT_EQ(runs.size(), 3u);
  const struct {
    QString text;
    QString family;
    int left;
  } expected[] = {
      {"24 ", "Text Sans", 110 - 49}, {glyph + " ", "Symbols", 82}, {"03", "Text Sans", 96}};
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i]->text, expected[i].text);
    EXPECT_EQ(runs[i]->font.families, QStringList{expected[i].family});
    EXPECT_TRUE(runs[i]->font.bold);
    EXPECT_EQ(runs[i]->rect.left(), expected[i].left);
    EXPECT_EQ(runs[i]->rect.top(), rect_.top());
    EXPECT_EQ(runs[i]->flags & (tfRight | tfCenter), 0u) << "the runs are placed, not aligned";
  }
  EXPECT_EQ(canvas_.font().families, QStringList{"Symbols"}) << "the canvas font afterwards";
  EXPECT_EQ(MarkupTextWidth(canvas_, "24 " + glyph + " 03", text), 49);

  // Cyrillic alone: one text in the text families, with the cell's alignment.
  canvas_.clear();
  DrawMarkupText(canvas_, "<ac>", tfSingleLine, rect_, u"Асц"_qs, text);
  const CanvasCall* name = OnlyText();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->font.families, text);
  EXPECT_EQ(name->flags, uint32_t{tfSingleLine | tfCenter});
  EXPECT_EQ(name->rect, rect_);
  // A glyph with a blank before it: the blank goes with the glyph.
  canvas_.clear();
  DrawMarkupText(canvas_, " " + glyph, 0, rect_, {}, text);
  ASSERT_NE(OnlyText(), nullptr);
  EXPECT_EQ(OnlyText()->font.families, QStringList{"Symbols"});
}

TEST_F(DrawMarkupTest, AnEmptyTextDrawsNothing) {
  DrawMarkupText(canvas_, "", 0, rect_);
  EXPECT_TRUE(canvas_.calls().empty());
}

}  // namespace
}  // namespace kes
