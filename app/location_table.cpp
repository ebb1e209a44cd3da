#include "app/location_table.h"

#include <QChar>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/model/text/text_edit.h"
#include "core/model/text/utf8.h"
#include "core/store/location_fields.h"
#include "core/store/unicode_text.h"
#include "platform/dbase/dbf_table.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

bool IsWordCodePoint(char32_t c) {
  return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// The code point that ends just before pos (pos > 0, on a character boundary).
char32_t CodePointBefore(std::string_view s, size_t pos) {
  size_t start = pos - 1;
  while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
    --start;
  }
  size_t p = start;
  const char32_t c = NextCodePoint(s, p);
  return p == pos ? c : kReplacementChar;
}

// The table file's companion that names its code page.
fs::path CodePageFile(const fs::path& table) {
  return fs::path(table).replace_extension(".cpg");
}

std::string RecordText(int record, std::string_view name) {
  return "Record " + std::to_string(record + 1) + " \"" + QuoteCut(name) + "\"";
}

}  // namespace

bool ReplaceWholeWord(std::string& text, std::string_view word, std::string_view replacement) {
  if (word.empty()) return false;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    const bool starts =
        at == 0 || word.front() == ',' || !IsWordCodePoint(CodePointBefore(text, at));
    size_t next = end;
    const bool ends = end == text.size() || !IsWordCodePoint(NextCodePoint(text, next));
    if (starts && ends) {
      text.replace(at, word.size(), replacement);
      return true;
    }
  }
  return false;
}

TLocationTable::~TLocationTable() {
  Close();
}

std::unique_ptr<TLocationTable> TLocationTable::Open(const std::string& file, uint8_t language,
                                                     std::string& error) {
  if (language >= kLocationNameFields.size()) {
    error = "no names for language " + std::to_string(language);
    return nullptr;
  }
  std::unique_ptr<TLocationTable> t(new TLocationTable);
  t->file_ = file;
  t->language_ = language;
  t->table_ = TDbfTable::Open(file, error);
  if (!t->table_) return nullptr;
  const int english = t->table_->FieldIndex(kLocationNameFields[0]);
  const int current = t->CurrentField();
  if (english < 0 || current < 0) {
    error =
        "the table has no field " + std::string(kLocationNameFields[english < 0 ? 0 : language]);
    return nullptr;
  }
  const int count = t->table_->RecordCount();
  t->rows_.reserve(static_cast<size_t>(count));
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(count));
  for (int r = 0; r < count; ++r) {
    if (t->table_->Deleted(r)) continue;
    TRow row{r, t->table_->Text(r, english), {}};
    row.Current = current == english ? row.English : t->table_->Text(r, current);
    keys.push_back(UpperKey(row.English));
    t->rows_.push_back(std::move(row));
  }
  // The table's index: the upper-cased English name.
  std::vector<size_t> order(t->rows_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<TRow> sorted;
  sorted.reserve(order.size());
  for (const size_t i : order) sorted.push_back(std::move(t->rows_[i]));
  t->rows_ = std::move(sorted);
  return t;
}

int TLocationTable::CurrentField() const {
  return table_ ? table_->FieldIndex(kLocationNameFields.at(language_)) : -1;
}

const std::string& TLocationTable::Name(int row, int column) const {
  const TRow& r = rows_.at(static_cast<size_t>(row));
  return column == 0 ? r.English : r.Current;
}

int TLocationTable::Record(int row) const {
  return rows_.at(static_cast<size_t>(row)).Record;
}

std::string TLocationTable::SetName(int row, int column, const std::string& text) {
  TRow& r = rows_.at(static_cast<size_t>(row));
  if (!table_) return "the table " + file_ + " is not open";
  const int field = column == 0 ? table_->FieldIndex(kLocationNameFields[0]) : CurrentField();
  const std::string value(Trim(text));
  if (std::string why = table_->SetText(r.Record, field, value); !why.empty()) {
    return RecordText(r.Record, value) + ": " + why;
  }
  if (std::string why = table_->Flush(); !why.empty()) return file_ + ": " + why;
  if (column == 0 || language_ == 0) r.English = value;
  if (column == 1 || language_ == 0) r.Current = value;
  return {};
}

TBulkChange TLocationTable::CopyEnglish() {
  if (language_ == 0) return {};
  std::vector<std::pair<size_t, std::string>> changes;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].Current != rows_[i].English) changes.emplace_back(i, rows_[i].English);
  }
  return WriteAll(changes, {});
}

TBulkChange TLocationTable::Replace(std::string_view oldText, std::string_view newText) {
  const std::string oldKey = UpperKey(oldText);
  const int field = CurrentField();
  std::vector<std::pair<size_t, std::string>> changes;
  TProblemList refused;
  for (size_t i = 0; i < rows_.size(); ++i) {
    std::string s(Trim(rows_[i].Current));
    if (UpperKey(s).find(oldKey) == std::string::npos) continue;
    if (!ReplaceWholeWord(s, oldText, newText) || s == rows_[i].Current) continue;
    if (table_) {
      if (std::string why = table_->TextRefusal(field, s); !why.empty()) {
        refused.Add(RecordText(rows_[i].Record, s) + ": " + why);
        continue;
      }
    }
    changes.emplace_back(i, std::move(s));
  }
  return WriteAll(changes, std::move(refused));
}

TBulkChange TLocationTable::WriteAll(const std::vector<std::pair<size_t, std::string>>& changes,
                                     TProblemList refused) {
  TBulkChange result;
  result.Refused = std::move(refused);
  if (changes.empty()) return result;
  if (!table_) {
    result.Error = "the table " + file_ + " is not open";
    return result;
  }
  if (std::string e = table_->Flush(); !e.empty()) {
    result.Error = file_ + ": " + e;
    return result;
  }

  const fs::path target(file_);
  const fs::path stem = target.parent_path() / target.stem();
  // shapelib finds the code-page file by the table's name: "x.tmp.dbf" has "x.tmp.cpg".
  const fs::path copy = stem.string() + ".tmp.dbf";
  const fs::path copyCpg = stem.string() + ".tmp.cpg";
  std::error_code ec;
  const auto discard = [&] {
    std::error_code ignored;
    fs::remove(copy, ignored);
    fs::remove(copyCpg, ignored);
  };
  fs::copy_file(target, copy, fs::copy_options::overwrite_existing, ec);
  if (!ec && fs::exists(CodePageFile(target))) {
    fs::copy_file(CodePageFile(target), copyCpg, fs::copy_options::overwrite_existing, ec);
  }
  if (ec) {
    discard();
    result.Error = "cannot copy " + file_ + ": " + ec.message();
    return result;
  }

  std::string error;
  {
    std::unique_ptr<TDbfTable> work = TDbfTable::Open(copy.string(), error);
    const int field = work ? work->FieldIndex(kLocationNameFields.at(language_)) : -1;
    if (work && field < 0) error = "the copy has no name field";
    for (const auto& [row, name] : changes) {
      if (!error.empty()) break;
      error = work->SetText(rows_[row].Record, field, name);
    }
    if (work) {
      const std::string closed = work->Close();
      if (error.empty()) error = closed;
    }
  }
  if (!error.empty()) {
    discard();
    result.Error = "nothing was changed in " + file_ + ": " + error;
    return result;
  }

  table_->Close();
  fs::rename(copy, target, ec);
  discard();
  std::string reopen;
  table_ = TDbfTable::Open(file_, reopen);
  if (ec) {
    result.Error = "nothing was changed in " + file_ + ": " + ec.message();
    return result;
  }
  for (const auto& [row, name] : changes) {
    rows_[row].Current = name;
    if (language_ == 0) rows_[row].English = name;
  }
  result.Changed = changes.size();
  if (!table_)
    result.Error = "the changes were saved, but " + file_ + " cannot be opened again: " + reopen;
  return result;
}

std::string TLocationTable::Close() {
  if (!table_) return {};
  std::string error = table_->Close();
  table_.reset();
  return error;
}

}  // namespace kes
