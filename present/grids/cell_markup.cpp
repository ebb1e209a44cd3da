#include "present/grids/cell_markup.h"

#include <limits>
#include <vector>

#include "core/model/text/symbol_glyph.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

std::optional<uint32_t> HexNumber(QStringView digits, bool negative) {
  if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (QChar ch : digits) {
    const char16_t u = ch.unicode();
    uint32_t digit = 0;
    if (u >= u'0' && u <= u'9') {
      digit = u - u'0';
    } else if (u >= u'a' && u <= u'f') {
      digit = u - u'a' + 10;
    } else if (u >= u'A' && u <= u'F') {
      digit = u - u'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return negative ? 0u - value : value;
}

std::optional<uint32_t> DecimalNumber(QStringView digits, bool negative) {
  if (digits.isEmpty()) return std::nullopt;
  int64_t value = 0;
  for (QChar ch : digits) {
    if (ch < u'0' || ch > u'9') return std::nullopt;
    value = value * 10 + (ch.unicode() - u'0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(static_cast<int32_t>(value));
}

}  // namespace

TCellMarkup SplitCellMarkup(const QString& text) {
  TCellMarkup out;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype open = text.indexOf(u'<', pos);
    // The closing ">" is looked for only after the "<": a stray ">" before it is text.
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'>', open + 1);
    if (close < 0) {
      out.Text += text.mid(pos);
      return out;
    }
    out.Text += text.mid(pos, open - pos);
    out.Tags << text.mid(open + 1, close - open - 1).toUpper();
    pos = close + 1;
  }
}

std::optional<uint32_t> TagNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  const QStringView rest = text.mid(i);
  if (rest.startsWith(u'$')) return HexNumber(rest.mid(1), negative);
  if (rest.startsWith(u"0x", Qt::CaseInsensitive)) return HexNumber(rest.mid(2), negative);
  return DecimalNumber(rest, negative);
}

QString StripTags(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype pos = 0;
  for (;;) {
    const qsizetype open = text.indexOf(u'<', pos);
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'>', open + 1);
    const QStringView between = QStringView(text).mid(pos, close < 0 ? -1 : open - pos);
    for (QChar ch : between) {
      if (ch != u'>') out += ch;
    }
    if (close < 0) return out;
    pos = close + 1;
  }
}

namespace {

bool IsGlyphCode(QChar c) {
  return c.unicode() >= kSymbolGlyphBase && c.unicode() <= kSymbolGlyphBase + 0xFF;
}

// A stretch of a text drawn in one font: glyph codes in the symbol font, the rest in the text
// families.
struct TTextRun {
  QString Text;
  bool Glyphs = false;
};

// The runs of a text; blanks join the run they stand in (a leading blank the first run).
std::vector<TTextRun> TextRuns(const QString& text) {
  std::vector<TTextRun> runs;
  QString blanks;
  for (const QChar c : text) {
    if (c.isSpace()) {
      (runs.empty() ? blanks : runs.back().Text) += c;
      continue;
    }
    const bool glyph = IsGlyphCode(c);
    if (runs.empty() || runs.back().Glyphs != glyph) {
      runs.push_back({runs.empty() ? blanks : QString(), glyph});
    }
    runs.back().Text += c;
  }
  if (runs.empty() && !blanks.isEmpty()) runs.push_back({blanks, false});
  return runs;
}

// Sets the canvas font's families for a run; the glyph runs keep the canvas font's own.
void SetRunFamilies(ICanvas& canvas, const TTextRun& run, const QStringList& glyphFamilies,
                    const QStringList& textFamilies) {
  canvas.setFontFamilies(run.Glyphs ? glyphFamilies : textFamilies);
}

}  // namespace

int MarkupTextWidth(ICanvas& canvas, const QString& text, const QStringList& textFamilies) {
  if (textFamilies.isEmpty()) return canvas.textWidth(text);
  CanvasStateGuard keep(canvas);
  const QStringList glyphFamilies = canvas.font().families;
  int width = 0;
  for (const TTextRun& run : TextRuns(text)) {
    SetRunFamilies(canvas, run, glyphFamilies, textFamilies);
    width += canvas.textWidth(run.Text);
  }
  return width;
}

void DrawMarkupText(ICanvas& canvas, const QString& text, uint32_t flags, QRect rect,
                    const QString& plain, const QStringList& textFamilies) {
  if (text.isEmpty() && plain.isEmpty()) return;
  const TCellMarkup markup = SplitCellMarkup(text);
  CanvasStateGuard keep(canvas);
  for (const QString& tag : markup.Tags) {
    if (tag == u"B") {
      canvas.setFontBold(true);
    } else if (tag == u"I") {
      canvas.setFontItalic(true);
    } else if (tag == u"U") {
      canvas.setFontUnderline(true);
    } else if (tag == u"S") {
      canvas.setFontStrikeOut(true);
    } else if (tag == u"AC") {
      flags |= tfCenter;
    } else if (tag == u"AR") {
      flags |= tfRight;
    } else if (tag.startsWith(u"FC")) {
      // A colour that is no number is black.
      canvas.setTextColor(ColorFromTColor(TagNumber(QStringView(tag).mid(2)).value_or(0)));
    } else if (tag.startsWith(u"BC")) {
      // A fill that is no number is left out (no fill, no widening).
      if (const auto color = TagNumber(QStringView(tag).mid(2))) {
        const QColor c = ColorFromTColor(*color);
        canvas.setBrush(c);
        const int grow = 2 * canvas.pen().width;
        rect.adjust(-grow, -grow, grow, grow);
        canvas.fillRect(rect, c);
      }
    }
  }
  const QString drawn = markup.Text + plain;
  if (drawn.isEmpty()) return;
  if (textFamilies.isEmpty()) {
    canvas.drawText(rect, flags, drawn);
    return;
  }
  const QStringList glyphFamilies = canvas.font().families;
  const std::vector<TTextRun> runs = TextRuns(drawn);
  if (runs.size() == 1) {
    SetRunFamilies(canvas, runs.front(), glyphFamilies, textFamilies);
    canvas.drawText(rect, flags, drawn);
    return;
  }
  // Runs side by side on one line, the whole aligned as the flags say.
  std::vector<int> widths;
  int total = 0;
  for (const TTextRun& run : runs) {
    SetRunFamilies(canvas, run, glyphFamilies, textFamilies);
    widths.push_back(canvas.textWidth(run.Text));
    total += widths.back();
  }
  int x = rect.left();
  if (flags & tfRight) {
    x = rect.left() + rect.width() - total;
  } else if (flags & tfCenter) {
    x = rect.left() + (rect.width() - total) / 2;
  }
  const uint32_t runFlags =
      (flags & ~(tfCenter | tfRight | tfWordBreak | tfCalcRect)) | tfSingleLine | tfNoClip;
  for (size_t i = 0; i < runs.size(); ++i) {
    SetRunFamilies(canvas, runs[i], glyphFamilies, textFamilies);
    QRect part(x, rect.top(), widths[i], rect.height());
    canvas.drawText(part, runFlags, runs[i].Text);
    x += widths[i];
  }
}

}  // namespace kes
