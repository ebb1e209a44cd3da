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

// Letters that carry their mark in themselves (no canonical or compatibility decomposition),
// as they are written without it.
QString PlainLatin(char16_t c) {
  switch (c) {
    case u'ł':
      return QStringLiteral("l");
    case u'Ł':
      return QStringLiteral("L");
    case u'ø':
      return QStringLiteral("o");
    case u'Ø':
      return QStringLiteral("O");
    case u'đ':
    case u'ð':
      return QStringLiteral("d");
    case u'Đ':
    case u'Ð':
      return QStringLiteral("D");
    case u'ħ':
      return QStringLiteral("h");
    case u'Ħ':
      return QStringLiteral("H");
    case u'ı':
      return QStringLiteral("i");
    case u'ŧ':
      return QStringLiteral("t");
    case u'Ŧ':
      return QStringLiteral("T");
    case u'æ':
      return QStringLiteral("ae");
    case u'Æ':
      return QStringLiteral("AE");
    case u'œ':
      return QStringLiteral("oe");
    case u'Œ':
      return QStringLiteral("OE");
    case u'þ':
      return QStringLiteral("th");
    case u'Þ':
      return QStringLiteral("TH");
    default:
      return {};
  }
}

}  // namespace

std::string SearchKey(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                           .normalized(QString::NormalizationForm_KD);
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.category() == QChar::Mark_NonSpacing) {
      // и + breve is й, a letter of its own.
      const bool shortI = c.unicode() == 0x0306 && !plain.isEmpty() &&
                          (plain.back() == u'и' || plain.back() == u'И');
      if (shortI) plain.back() = plain.back() == u'и' ? u'й' : u'Й';
      continue;
    }
    if (const QString latin = PlainLatin(c.unicode()); !latin.isEmpty()) {
      plain += latin;
    } else {
      plain += c;
    }
  }
  return plain.toUpper().toStdString();
}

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
