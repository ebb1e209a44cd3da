#include "platform/dbase/dbf_table.h"

#include <shapefil.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kes {

// The table whose shapelib call is running in this thread: the file hooks record their
// failures there (shapelib's own error reports carry no handle).
struct TDbfCall {
  explicit TDbfCall(TDbfTable* table) : previous(current) { current = table; }
  ~TDbfCall() { current = previous; }
  TDbfCall(const TDbfCall&) = delete;
  TDbfCall& operator=(const TDbfCall&) = delete;

  static void Record(const std::string& problem) {
    if (!current) return;
    if (!current->errors_.empty()) current->errors_ += "\r\n";
    current->errors_ += problem;
  }

  static thread_local TDbfTable* current;
  TDbfTable* previous;
};

thread_local TDbfTable* TDbfCall::current = nullptr;

namespace {

FILE* AsFile(SAFile file) {
  return reinterpret_cast<FILE*>(file);
}

SAFile HookOpen(const char* name, const char* access) {
  FILE* f = std::fopen(name, access);
  // shapelib tries ".DBF" and ".CPG" after ".dbf" and ".cpg": a missing file is no failure.
  if (!f && errno != ENOENT) {
    TDbfCall::Record(std::string("cannot open ") + name + ": " + std::strerror(errno));
  }
  return reinterpret_cast<SAFile>(f);
}

SAOffset HookRead(void* p, SAOffset size, SAOffset count, SAFile file) {
  return std::fread(p, size, count, AsFile(file));
}

SAOffset HookWrite(void* p, SAOffset size, SAOffset count, SAFile file) {
  const SAOffset written = std::fwrite(p, size, count, AsFile(file));
  if (written != count) TDbfCall::Record(std::string("write failed: ") + std::strerror(errno));
  return written;
}

SAOffset HookSeek(SAFile file, SAOffset offset, int whence) {
  // A seek writes out what stdio holds back: this is where a full disk shows first.
  const int result = std::fseek(AsFile(file), static_cast<long>(offset), whence);
  if (result != 0) TDbfCall::Record(std::string("write failed: ") + std::strerror(errno));
  return static_cast<SAOffset>(result);
}

SAOffset HookTell(SAFile file) {
  return static_cast<SAOffset>(std::ftell(AsFile(file)));
}

int HookFlush(SAFile file) {
  const int result = std::fflush(AsFile(file));
  if (result != 0) TDbfCall::Record(std::string("write failed: ") + std::strerror(errno));
  return result;
}

int HookClose(SAFile file) {
  const int result = std::fclose(AsFile(file));
  if (result != 0) TDbfCall::Record(std::string("write failed: ") + std::strerror(errno));
  return result;
}

int HookRemove(const char* name) {
  return std::remove(name);
}

void HookError(const char* message) {
  TDbfCall::Record(message);
}

// Numbers of dBASE files have a point, whatever the process locale says.
double HookAtof(const char* text) {
  while (*text == ' ') ++text;
  double value = 0;
  const char* end = text + std::strlen(text);
  if (*text == '+') ++text;
  std::from_chars(text, end, value);
  return value;
}

SAHooks Hooks() {
  SAHooks hooks{};
  SASetupDefaultHooks(&hooks);
  hooks.FOpen = HookOpen;
  hooks.FRead = HookRead;
  hooks.FWrite = HookWrite;
  hooks.FSeek = HookSeek;
  hooks.FTell = HookTell;
  hooks.FFlush = HookFlush;
  hooks.FClose = HookClose;
  hooks.Remove = HookRemove;
  hooks.Error = HookError;
  hooks.Atof = HookAtof;
  return hooks;
}

// The Windows code page a table's code page text names: 1251 for Cyrillic, else 1252; 0 for
// UTF-8.
uint16_t CodePageOf(const char* text) {
  const QString cp = QString::fromLatin1(text ? text : "").trimmed().toUpper();
  if (cp == u"UTF-8" || cp == u"UTF8" || cp == u"65001") return 0;
  if (cp.endsWith(u"1251") || cp == u"LDID/201") return 1251;
  return 1252;
}

DBFHandle H(void* handle) {
  return static_cast<DBFHandle>(handle);
}

const char* CodecName(uint16_t cp) {
  return cp == 1251 ? "windows-1251" : "windows-1252";
}

std::string ToUtf8(const char* bytes, uint16_t cp) {
  if (!bytes) return {};
  if (cp == 0) return bytes;
  QStringDecoder decode(CodecName(cp));
  return QString(decode(QByteArray(bytes))).toStdString();
}

}  // namespace

TDbfTable::~TDbfTable() {
  Close();
}

bool TDbfTable::Adopt(void* handle, std::string& error) {
  handle_ = handle;
  if (!handle_) {
    error = errors_.empty() ? std::string("not a dBASE table") : errors_;
    return false;
  }
  codePage_ = CodePageOf(DBFGetCodePage(H(handle_)));
  const int count = DBFGetFieldCount(H(handle_));
  for (int i = 0; i < count; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0;
    int decimals = 0;
    DBFGetFieldInfo(H(handle_), i, name, &width, &decimals);
    fields_.push_back({name, DBFGetNativeFieldType(H(handle_), i), width, decimals});
  }
  return true;
}

std::unique_ptr<TDbfTable> TDbfTable::Open(const std::string& file, std::string& error) {
  std::unique_ptr<TDbfTable> table(new TDbfTable);
  const TDbfCall call(table.get());
  SAHooks hooks = Hooks();
  if (!table->Adopt(DBFOpenLL(file.c_str(), "rb+", &hooks), error)) return nullptr;
  return table;
}

std::unique_ptr<TDbfTable> TDbfTable::Create(const std::string& file,
                                             const std::vector<TDbfField>& fields,
                                             std::string& error) {
  std::unique_ptr<TDbfTable> table(new TDbfTable);
  const TDbfCall call(table.get());
  SAHooks hooks = Hooks();
  if (!table->Adopt(DBFCreateLL(file.c_str(), "UTF-8", &hooks), error)) return nullptr;
  for (const TDbfField& f : fields) {
    if (DBFAddNativeFieldType(H(table->handle_), f.Name.c_str(), f.Type, f.Width, f.Decimals) < 0) {
      error = "cannot add the field " + f.Name;
      return nullptr;
    }
    table->fields_.push_back(f);
  }
  return table;
}

int TDbfTable::RecordCount() const {
  return handle_ ? DBFGetRecordCount(H(handle_)) : 0;
}

bool TDbfTable::Deleted(int record) const {
  CheckRecord(record, -1, false);
  const TDbfCall call(const_cast<TDbfTable*>(this));
  return DBFIsRecordDeleted(H(handle_), record) != 0;
}

int TDbfTable::FieldCount() const {
  return static_cast<int>(fields_.size());
}

int TDbfTable::FieldIndex(std::string_view name) const {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (QString::fromStdString(fields_[i].Name).compare(wanted, Qt::CaseInsensitive) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void TDbfTable::CheckRecord(int record, int field, bool appending) const {
  if (!handle_) throw std::range_error("TDbfTable: the table is closed");
  const int last = RecordCount() - (appending ? 0 : 1);
  if (record < 0 || record > last || field < -1 || field >= FieldCount()) {
    throw std::range_error("TDbfTable: record " + std::to_string(record) + ", field " +
                           std::to_string(field) + " is outside the table");
  }
}

std::string TDbfTable::Text(int record, int field) {
  CheckRecord(record, field, false);
  const TDbfCall call(this);
  return ToUtf8(DBFReadStringAttribute(H(handle_), record, field), codePage_);
}

double TDbfTable::Number(int record, int field) {
  CheckRecord(record, field, false);
  const TDbfCall call(this);
  return DBFReadDoubleAttribute(H(handle_), record, field);
}

std::string TDbfTable::TextRefusal(int field, std::string_view text) const {
  const TDbfField& f = Field(field);
  const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (value.toUtf8() != QByteArray(text.data(), static_cast<qsizetype>(text.size()))) {
    return "the text is not UTF-8";
  }
  size_t bytes = text.size();
  if (codePage_ != 0) {
    QStringEncoder encode(CodecName(codePage_));
    QStringDecoder decode(CodecName(codePage_));
    const QByteArray encoded = encode(value);
    if (encode.hasError() || QString(decode(encoded)) != value) {
      return "the table's code page " + std::to_string(codePage_) + " lacks a character";
    }
    bytes = static_cast<size_t>(encoded.size());
  }
  if (bytes > static_cast<size_t>(f.Width)) {
    return "the text takes " + std::to_string(bytes) + " bytes; the field " + f.Name + " holds " +
           std::to_string(f.Width);
  }
  return {};
}

std::string TDbfTable::SetText(int record, int field, std::string_view text) {
  CheckRecord(record, field, true);
  if (std::string why = TextRefusal(field, text); !why.empty()) return why;
  std::string bytes(text);
  if (codePage_ != 0) {
    QStringEncoder encode(CodecName(codePage_));
    bytes = QByteArray(encode(QString::fromStdString(bytes))).toStdString();
  }
  // Written directly, so that shapelib never cuts it: it fits, as checked above.
  const TDbfCall call(this);
  const size_t before = errors_.size();
  if (!DBFWriteAttributeDirectly(H(handle_), record, field, bytes.data())) {
    return "cannot write record " + std::to_string(record + 1);
  }
  return errors_.size() == before ? std::string() : errors_.substr(before);
}

std::string TDbfTable::SetNumber(int record, int field, double value) {
  CheckRecord(record, field, true);
  const TDbfField& f = Field(field);
  char buffer[XBASE_FLD_MAX_WIDTH + 1] = {};
  const auto [end, ec] = std::to_chars(buffer, buffer + XBASE_FLD_MAX_WIDTH, value,
                                       std::chars_format::fixed, f.Decimals);
  const size_t length = static_cast<size_t>(end - buffer);
  if (!std::isfinite(value) || ec != std::errc() || length > static_cast<size_t>(f.Width)) {
    return "the number does not fit the field " + f.Name;
  }
  // Right-aligned in the field, as dBASE writes numbers.
  std::string padded(static_cast<size_t>(f.Width) - length, ' ');
  padded.append(buffer, length);
  const TDbfCall call(this);
  const size_t before = errors_.size();
  if (!DBFWriteAttributeDirectly(H(handle_), record, field, padded.data())) {
    return "cannot write record " + std::to_string(record + 1);
  }
  return errors_.size() == before ? std::string() : errors_.substr(before);
}

std::string TDbfTable::Flush() {
  if (handle_) {
    const TDbfCall call(this);
    DBFUpdateHeader(H(handle_));
  }
  return std::exchange(errors_, {});
}

std::string TDbfTable::Close() {
  if (handle_) {
    const TDbfCall call(this);
    DBFClose(H(handle_));
    handle_ = nullptr;
  }
  return std::exchange(errors_, {});
}

}  // namespace kes
