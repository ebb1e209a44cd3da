#include "core/ui/produced_by.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <chrono>

#include "core/model/base/clock.h"
#include "core/store/file_version.h"
#include "core/ui/application_title.h"

namespace kes {

QString ProducedByText(const QString& title, const QString& version, const QDateTime& local) {
  return QCoreApplication::translate("TDM", "Produced by ") + title + QStringLiteral(" v.") +
         version + QLatin1Char(' ') + QLocale().toString(local, QLocale::ShortFormat);
}

QString ProducedByText() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(ClockNow().time_since_epoch());
  const std::string version =
      GetFileVersion(QCoreApplication::applicationFilePath().toStdString(), false);
  return ProducedByText(ApplicationTitle(), QString::fromStdString(version),
                        QDateTime::fromMSecsSinceEpoch(ms.count()).toLocalTime());
}

}  // namespace kes
