// The markup of grid cell texts. A cell text may hold tags "<" + name + ">", case-insensitive,
// applied in the order they stand before the rest of the text is drawn in one piece:
// B, I, U, S add bold, italic, underline, strike-out; FC<n> sets the font colour and BC<n>
// fills the cell in colour n (TColor, decimal or "$" hexadecimal); AL, AC, AR align left,
// centred, right. Unknown tags are dropped.
//
// A "<" that no later ">" closes is text, and so is everything after it; a ">" outside a tag
// is drawn as written. Texts from outside (chart, place and file names) are never parsed:
// they go into a cell as its plain part, drawn after the markup's own text.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "platform/canvas/canvas.h"

namespace kes {

// A cell text split into its tags (upper-cased, in order) and the text they leave.
struct TCellMarkup {
  QStringList Tags;
  QString Text;
};
TCellMarkup SplitCellMarkup(const QString& text);

// The number of an FC or BC tag as the original platform's integer conversion reads it:
// blanks in front, an optional sign, then decimal digits (a 32-bit integer) or "$" (or
// "0x") and up to eight hexadecimal digits. The result is the TColor's bits; nothing for
// any other text.
std::optional<uint32_t> TagNumber(QStringView text);

// The text without every character from a "<" up to and including the next ">"; a ">"
// outside a tag is dropped as well, and an unclosed "<" stays with the text after it.
QString StripTags(const QString& text);

// Draws a cell text with its markup in rect by the TTextFlag flags, then plain after the
// markup's text, untouched. The tags change the canvas only for this text: its pen, brush,
// font and text colour are as before afterwards. Nothing is drawn for an empty text.
//
// With textFamilies given (a grid in a symbol font), the canvas font draws only the glyph
// codes of the symbol fonts (U+F000 .. U+F0FF) and every other character is drawn in those
// families, at the canvas font's size and style: a symbol font holds no letters of the
// interface languages. A text of both kinds is drawn in runs on one line, aligned as a whole;
// a blank goes with the run before it (leading blanks with the first).
void DrawMarkupText(ICanvas& canvas, const QString& text, uint32_t flags, QRect rect,
                    const QString& plain = {}, const QStringList& textFamilies = {});

// The width of a text (tags already taken out) as DrawMarkupText draws it in the canvas
// font, with the text families as there.
int MarkupTextWidth(ICanvas& canvas, const QString& text, const QStringList& textFamilies = {});

}  // namespace kes
