// Writes a QTextDocument as RTF in the subset ReadRTF reads: paragraphs with their alignment
// and page breaks, character formats (bold, italic, font, size, colour), tables with their
// column edges and cell shading, and pictures as PNG. Used to save the report view, which
// the user may have edited.
#pragma once

#include <string>

class QTextDocument;

namespace kes {

// The document as a whole RTF document ("{\rtf1" .. "}"), ASCII only: characters beyond
// ASCII as \uN?. textWidth: the width tables share, twips (their percentages and pixel
// widths are turned into column edges within it).
std::string DocumentToRTF(const QTextDocument& document, int textWidth);

}  // namespace kes
