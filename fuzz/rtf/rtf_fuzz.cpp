// The RTF reader of the report view on any bytes, and the writer a fixed point of it: writing
// what was read, reading that and writing again gives the same bytes (a saved document saved
// again is unchanged). And a text made RTF by the report writers' escaping reads back as the
// same text.
#include <QString>
#include <QTextDocument>

#include "core/model/text/markup.h"
#include "core/model/text/utf8.h"
#include "fuzz/support/fuzz_support.h"
#include "present/reports/rtf_reader.h"
#include "present/reports/rtf_writer.h"

namespace {

constexpr int kTextWidth = 9360;  // twips: US Letter less two one-inch margins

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
    const std::string once = kes::DocumentToRTF(document, kTextWidth);
    QTextDocument again;
    kes::ReadRTF(once, again);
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
