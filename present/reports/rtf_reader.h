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

#include <memory>
#include <string>
#include <string_view>

class QTextDocument;

namespace kes {

// The bytes of RTF text one table cell costs at least: "\cell". A document read from n bytes
// holds at most n / kRtfBytesPerTableCell table cells, so that a few bytes of "\row" under
// many cell edges cannot make thousands of empty cells.
inline constexpr size_t kRtfBytesPerTableCell = 5;

namespace rtf_detail {
class TRtfReader;
}

// Replaces the document's content by the RTF text (a whole document or a fragment such as a
// page header). Returns what was wrong with the text, one line each (ending CR LF), empty
// when it was read whole; the document then holds everything that could be read.
std::string ReadRTF(std::string_view rtf, QTextDocument& document);

// The same reading in steps, a table at a time: once the last step is read the document holds
// what ReadRTF puts into it, block for block and format for format. Each step is one edit of
// the document and goes on where the last one ended. The document must outlive the reader; one
// cleared or replaced between steps needs a reader of its own.
class TRtfSteps {
 public:
  // Clears the document and keeps the text; reads nothing yet.
  TRtfSteps(std::string rtf, QTextDocument& document);
  ~TRtfSteps();
  TRtfSteps(const TRtfSteps&) = delete;
  TRtfSteps& operator=(const TRtfSteps&) = delete;

  // Reads on until one more table is in the document, or to the end of the text; true once
  // the whole text is read.
  bool ReadTable();
  // Reads the rest of the text.
  void ReadRest();
  bool AtEnd() const;
  // What was wrong with the text read so far, as ReadRTF returns it.
  const std::string& Problems() const;

 private:
  std::string rtf_;
  std::unique_ptr<rtf_detail::TRtfReader> reader_;
};

}  // namespace kes
