#include "core/store/unicode_text.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/model/text/language.h"

namespace kes {
namespace {

QString FromUtf8(const void* text, int bytes) {
  return QString::fromUtf8(static_cast<const char*>(text), bytes);
}

int CompareNames(void* collator, int n1, const void* s1, int n2, const void* s2) {
  const int byCollator =
      static_cast<const QCollator*>(collator)->compare(FromUtf8(s1, n1), FromUtf8(s2, n2));
  if (byCollator != 0) return byCollator;
  const int common = std::memcmp(s1, s2, static_cast<size_t>(std::min(n1, n2)));
  return common != 0 ? common : n1 - n2;
}

void DeleteCollator(void* collator) {
  delete static_cast<QCollator*>(collator);
}

void UpperKeySql(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int bytes = sqlite3_value_bytes(argv[0]);
  const std::string key = UpperKey(std::string_view(text ? text : "", text ? bytes : 0));
  sqlite3_result_text(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::string UpperKey(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
      .toUpper()
      .toStdString();
}

std::string RegisterUnicodeText(TSqliteDb& db) {
  if (!db.IsOpen()) return "RegisterUnicodeText(): the database is not open";
  auto collator =
      std::make_unique<QCollator>(QLocale(Lng == lngRussian ? QLocale::Russian : QLocale::English));
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  // On failure SQLite calls the destructor itself.
  int rc = sqlite3_create_collation_v2(db.Handle(), kUnicodeCollation, SQLITE_UTF8,
                                       collator.release(), CompareNames, DeleteCollator);
  if (rc == SQLITE_OK) {
    rc = sqlite3_create_function_v2(db.Handle(), kUpperKeyFunction, 1,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, UpperKeySql,
                                    nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    return "RegisterUnicodeText() error. File " + db.File() + ": " + sqlite3_errstr(rc);
  }
  return {};
}

}  // namespace kes
