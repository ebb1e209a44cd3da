// The locations editor's table: the places table SYS/cities_bas.dbf (core/store/
// location_fields.h) opened for reading and writing, its rows in the order of the upper-cased
// English name, each with its English name and its name in the interface language.
//
// A name written from the grid goes into the file at once. "Copy English to current
// language" and "Replace" change many records: they write into a copy of the file that takes
// the table's name only when every write succeeded, so a failure leaves the table as it was.
// A name that does not fit its field whole is refused and listed; the other records are
// written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/text/problem_list.h"

namespace kes {

class TDbfTable;

// Replaces the first occurrence of word that stands as a whole word in text, and says
// whether it did. Letters and digits of every script (and combining marks) are word
// characters, so "Мос" is no word in "Москва". As in the program's other word replacement,
// a word beginning with "," needs no boundary before it. Case-sensitive.
bool ReplaceWholeWord(std::string& text, std::string_view word, std::string_view replacement);

// What a change of many records did.
struct TBulkChange {
  size_t Changed = 0;    // records written
  TProblemList Refused;  // records whose new name did not fit, one line each
  std::string Error;     // what went wrong; empty when every change was saved
};

class TLocationTable {
 public:
  ~TLocationTable();
  TLocationTable(const TLocationTable&) = delete;
  TLocationTable& operator=(const TLocationTable&) = delete;

  // Opens the table at file for the interface language (0 English .. 4 Italian); none, with
  // the reason in error, when it cannot be opened or lacks a name field.
  static std::unique_ptr<TLocationTable> Open(const std::string& file, uint8_t language,
                                              std::string& error);

  uint8_t Language() const { return language_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The English name (column 0) or the interface language's (column 1) of the row.
  const std::string& Name(int row, int column) const;
  // The record number of the row in the file, 0 for the first record.
  int Record(int row) const;

  // Writes a name of the row into the file; the error text, empty on success (nothing is
  // written then).
  std::string SetName(int row, int column, const std::string& text);

  // Every record's English name written into the interface language's field. With the
  // English interface nothing happens.
  TBulkChange CopyEnglish();
  // In the interface language's name of every record (trimmed): when the upper-cased
  // oldText occurs in the upper-cased name, its first whole-word occurrence (case-sensitive,
  // ReplaceWholeWord) becomes newText, and the name is written back.
  TBulkChange Replace(std::string_view oldText, std::string_view newText);

  // Writes what is pending and closes the file; the error text, empty on success.
  std::string Close();

 private:
  struct TRow {
    int Record;
    std::string English;
    std::string Current;
  };

  TLocationTable() = default;
  int CurrentField() const;
  // Writes the names that change (row index, new name) into a copy of the file and renames
  // it over the table.
  TBulkChange WriteAll(const std::vector<std::pair<size_t, std::string>>& changes,
                       TProblemList refused);

  std::string file_;
  uint8_t language_ = 0;
  std::unique_ptr<TDbfTable> table_;
  std::vector<TRow> rows_;
};

}  // namespace kes
