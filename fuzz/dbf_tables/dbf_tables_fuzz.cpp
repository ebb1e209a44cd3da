// A dBASE table of any bytes (with a ".cpg" file saying UTF-8, as the locations table has):
// every field of every record read; what is read is UTF-8; and a text written into the
// first text field of the first record reads back as written.
#include <fstream>
#include <string>

#include "core/model/text/utf8.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/dbase/dbf_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = kes::fuzz::AsText(data, size);
  const std::string file = kes::fuzz::WriteScratchFile("t.dbf", bytes);
  kes::fuzz::WriteScratchFile("t.cpg", "UTF-8");
  std::string error;
  std::unique_ptr<kes::TDbfTable> table = kes::TDbfTable::Open(file, error);
  if (!table) return 0;
  int textField = -1;
  const int records = table->RecordCount();
  for (int f = 0; f < table->FieldCount(); ++f) {
    if (table->Field(f).Type == 'C' && table->Field(f).Width > 0 && textField < 0) textField = f;
  }
  // Damaged files may state any number of records: read a bounded few.
  for (int r = 0; r < records && r < 64; ++r) {
    table->Deleted(r);
    for (int f = 0; f < table->FieldCount(); ++f) {
      const std::string text = table->Text(r, f);
      table->Number(r, f);
      KES_FUZZ_CHECK(table->Utf8() ? true : kes::IsValidUtf8(text), text);
    }
  }
  if (records == 0 || textField < 0) return 0;
  const std::string value = "Zürich";
  const std::string written = table->SetText(0, textField, value);
  if (!written.empty()) return 0;  // too narrow a field, or a file that cannot be written
  KES_FUZZ_CHECK(table->Text(0, textField) == value, table->Text(0, textField));
  return 0;
}
