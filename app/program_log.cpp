#include "app/program_log.h"

#include <QDebug>
#include <QString>

namespace kes {

void LogLine(std::string_view line) {
  const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))
                           .replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  qInfo().noquote() << QStringLiteral("kesper:") << text;
}

}  // namespace kes
