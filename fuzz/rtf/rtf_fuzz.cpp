// The RTF reader of the report view on any bytes, and the writer a fixed point of it: what was
// read, written and read again holds the same text, every character the reader kept (a saved
// document loses nothing), and writing it again gives the same bytes (a saved document saved
// again is unchanged). The tables read hold no more cells than the bytes pay for. And a text
// made RTF by the report writers' escaping reads back as the same text.
#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "core/model/text/markup.h"
#include "core/model/text/utf8.h"
#include "fuzz/support/fuzz_support.h"
#include "present/reports/rtf_reader.h"
#include "present/reports/rtf_writer.h"

namespace {

constexpr int kTextWidth = 9360;  // twips: US Letter less two one-inch margins

size_t TableCells(const QTextFrame& frame) {
  size_t cells = 0;
  for (const QTextFrame* child : frame.childFrames()) {
    if (const auto* table = qobject_cast<const QTextTable*>(child)) {
      cells += static_cast<size_t>(table->rows()) * static_cast<size_t>(table->columns());
    }
    cells += TableCells(*child);
  }
  return cells;
}

// The characters of a text as code points, for a message that shows the invisible ones.
std::string CodePoints(const QString& text) {
  std::string out;
  for (const QChar c : text) out += "U+" + QString::number(c.unicode(), 16).toStdString() + " ";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kes::fuzz::EnsureGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = kes::fuzz::AsText(data, size);
  {
    QTextDocument document;
    kes::ReadRTF(bytes, document);
    const size_t cells = TableCells(*document.rootFrame());
    KES_FUZZ_CHECK(
        cells <= bytes.size() / kes::kRtfBytesPerTableCell,
        std::to_string(cells) + " table cells from " + std::to_string(bytes.size()) + " bytes");
    const std::string once = kes::DocumentToRTF(document, kTextWidth);
    QTextDocument again;
    kes::ReadRTF(once, again);
    KES_FUZZ_CHECK(again.toRawText() == document.toRawText(),
                   "read:\n" + CodePoints(document.toRawText()) + "\nwritten and read again:\n" +
                       CodePoints(again.toRawText()) + "\nwritten:\n" + once);
    const std::string twice = kes::DocumentToRTF(again, kTextWidth);
    KES_FUZZ_CHECK(twice == once, "written once:\n" + once + "\nwritten again:\n" + twice);
  }

  // The bytes as a text of the program: UTF-8 in memory. Escaping drops the C0 control
  // characters (a report text is one line) but tabs.
  const std::string text = kes::Utf8OrWindows1252(bytes);
  QString expected = QString::fromStdString(text);
  expected.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
  QTextDocument document;
  const std::string problems = kes::ReadRTF("{\\rtf1 " + kes::EscapeRtf(text) + "}", document);
  KES_FUZZ_CHECK(problems.empty(), problems);
  KES_FUZZ_CHECK(document.toRawText() == expected,
                 document.toRawText().toStdString() + "\nexpected\n" + expected.toStdString());
  return 0;
}
