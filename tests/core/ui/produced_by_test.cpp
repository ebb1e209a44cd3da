// The credit line of report footers.
#include "core/ui/produced_by.h"

#include <QGuiApplication>
#include <QLocale>
#include <chrono>

#include <gtest/gtest.h>

#include "core/model/base/clock.h"

namespace kes {
namespace {

TEST(ProducedByText, TitleVersionAndTheLocalMoment) {
  const QDateTime moment(QDate(2024, 3, 9), QTime(17, 5, 0));
  EXPECT_EQ(ProducedByText("Kestrion", "0.1.0.0", moment),
            "Produced by Kestrion v.0.1.0.0 " + QLocale().toString(moment, QLocale::ShortFormat));

  // The program's own: now from the program's clock, in local time.
  const TFixedClock clock(TClockTime(std::chrono::seconds(1700000000)));
  const QString title = QGuiApplication::applicationDisplayName();
  const QString text = ProducedByText();
  EXPECT_TRUE(text.startsWith("Produced by " + title + " v.")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QLocale().toString(
      QDateTime::fromSecsSinceEpoch(1700000000).toLocalTime(), QLocale::ShortFormat)))
      << text.toStdString();
}

}  // namespace
}  // namespace kes
