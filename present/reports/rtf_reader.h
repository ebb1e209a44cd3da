// Reads the RTF of the report writers into a QTextDocument for the report view.
//
// The subset: paragraphs (\par \pard \ql \qc \qr \page \intbl), character formats (\b \i \fN
// \fsN \cfN \plain), the font and colour tables, tables (\trowd \trql|\trqc|\trqr \cellxN
// \clcbpatN \brdrcfN \cell \row), \tab \line, the escapes \\ \{ \} \'hh \uN, and pictures
// {\pict\pngblip\picwN\pichN\picwgoalN\pichgoalN <hex>}. RTF's own rules hold: the
// paragraph properties in force at \par (or \cell) are the paragraph's, and every property
// is saved and restored with the group around it.
//
// Strict and small: other control words are ignored, and groups of other destinations
// (\*..., \info, \stylesheet, \header, \footer, \object, ...) are skipped with their content.
// Malformed input never crashes and never reads out of bounds.
#pragma once

#include <string>
#include <string_view>

class QTextDocument;

namespace kes {

// Replaces the document's content by the RTF text (a whole document or a fragment such as a
// page header). Returns what was wrong with the text, one line each (ending CR LF), empty
// when it was read whole; the document then holds everything that could be read.
std::string ReadRTF(std::string_view rtf, QTextDocument& document);

}  // namespace kes
