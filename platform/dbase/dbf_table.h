// A dBASE III table file (".dbf") read and written through shapelib, in place of the
// original platform's table component: records by number, fields by name, texts in UTF-8.
//
// A text field is as wide as its byte count. Texts of a table whose ".cpg" file names UTF-8
// are stored as they are; the texts of any other table are in its Windows code page (1251
// when the table says so, else 1252) and converted at the boundary. A text that does not fit
// its field whole, or holds a character the code page lacks, is refused, never cut.
//
// Every failed write of the file (a full disk, a vanished folder) is recorded and returned by
// the next Flush or Close, so that a caller that writes into a copy can throw the copy away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

struct TDbfField {
  std::string Name;
  char Type = 'C';  // C text, N number
  int Width = 0;    // bytes
  int Decimals = 0;
};

class TDbfTable {
 public:
  ~TDbfTable();
  TDbfTable(const TDbfTable&) = delete;
  TDbfTable& operator=(const TDbfTable&) = delete;

  // Opens an existing table for reading and writing; none, with the reason in error, when it
  // cannot be opened.
  static std::unique_ptr<TDbfTable> Open(const std::string& file, std::string& error);
  // Creates the table (replacing a file of that name) with these fields and no record, its
  // texts in UTF-8: a ".cpg" file beside it says "UTF-8".
  static std::unique_ptr<TDbfTable> Create(const std::string& file,
                                           const std::vector<TDbfField>& fields,
                                           std::string& error);

  int RecordCount() const;
  bool Deleted(int record) const;
  int FieldCount() const;
  const TDbfField& Field(int field) const { return fields_.at(static_cast<size_t>(field)); }
  // The field's index by its name in any case; -1 when the table has no such field.
  int FieldIndex(std::string_view name) const;
  bool Utf8() const { return codePage_ == 0; }

  // The field's text, UTF-8, without the blanks that pad it. RangeError for a record or
  // field outside the table.
  std::string Text(int record, int field);
  double Number(int record, int field);

  // Why text cannot be stored in the field; empty when it fits whole.
  std::string TextRefusal(int field, std::string_view text) const;
  // Writes the field of the record; record RecordCount() appends a blank record first.
  // The error text (TextRefusal, or a write that failed); empty on success.
  std::string SetText(int record, int field, std::string_view text);
  std::string SetNumber(int record, int field, double value);

  // Writes the pending record and the header; every write failure since the last Flush
  // (CR LF between them), empty when there was none.
  std::string Flush();
  // Flush, then closes the file; the table is unusable afterwards.
  std::string Close();

 private:
  friend struct TDbfCall;
  TDbfTable() = default;
  bool Adopt(void* handle, std::string& error);
  // RangeError unless the record (and the field, when not -1) lies in the table.
  void CheckRecord(int record, int field, bool appending) const;

  void* handle_ = nullptr;  // shapelib's DBFHandle
  std::vector<TDbfField> fields_;
  uint16_t codePage_ = 0;  // 0: UTF-8
  std::string errors_;
};

}  // namespace kes
