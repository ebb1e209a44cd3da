#include "present/controls/vo_date_edit.h"

#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>

#include <gtest/gtest.h>

#include "core/model/base/clock.h"
#include "tests/present/controls/control_test_support.h"

namespace kes {
namespace {

using test::TMessageRecorder;

// 13 June 2024, 10:00 UTC: "today" of these tests.
const TClockTime kToday =
    std::chrono::sys_days{std::chrono::year{2024} / 6 / 13} + std::chrono::hours{10};

// Today as this computer's clock shows it, which the repair takes its fields from.
QDate LocalToday() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(kToday.time_since_epoch());
  return QDateTime::fromMSecsSinceEpoch(ms.count()).date();
}

class DateEdit : public ::testing::Test {
 protected:
  DateEdit() : clock_(kToday) {}
  // A control in the given order, messages recorded.
  std::unique_ptr<TvoDateEdit> Make(TDateFormat format) {
    auto e = std::make_unique<TvoDateEdit>(format == dfEuro ? test::DayFirstLocale()
                                                            : test::MonthFirstLocale());
    e->SetMessageSink(messages_.Sink());
    return e;
  }

  TFixedClock clock_;
  TMessageRecorder messages_;
};

TEST_F(DateEdit, StartsWithTheLocalesOrderAndNow) {
  const auto euro = Make(dfEuro);
  EXPECT_EQ(euro->DateFormat(), dfEuro);
  EXPECT_EQ(euro->displayText().left(10), LocalToday().toString("dd/MM/yyyy"));
  const auto amer = Make(dfAmer);
  EXPECT_EQ(amer->DateFormat(), dfAmer);
  EXPECT_EQ(amer->displayText().left(10), LocalToday().toString("MM/dd/yyyy"));
  EXPECT_EQ(amer->displayText().size(), 24);
}

TEST_F(DateEdit, TextsOfMoments) {
  struct TCase {
    const char* Name;
    TDateFormat Format;
    TCalendar Calendar;
    double JD;
    QString Text;
  } const cases[] = {
      {"noon, American", dfAmer, caGregorian, 2451545.0, "01/01/2000   12:00:00 PM"},
      {"midnight, American", dfAmer, caGregorian, 2451544.5, "01/01/2000   12:00:00 AM"},
      {"afternoon, American", dfAmer, caGregorian, 2451545.25, "01/01/2000   06:00:00 PM"},
      {"afternoon, European", dfEuro, caGregorian, 2451545.25, "01/01/2000   18:00:00"},
      {"negative year", dfEuro, caJulian, 1538432.5, "01/01/-0500  00:00:00"},
      {"upper bound, Julian", dfEuro, caJulian, 2816807.5, "01/01/3000   00:00:00"},
      {"upper bound, Gregorian", dfEuro, caGregorian, 2816807.5, "21/01/3000   00:00:00"},
      {"lower bound, Gregorian", dfEuro, caGregorian, 625673.5, "08/12/-3000  00:00:00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto e = Make(c.Format);
    e->SetCalendar(c.Calendar);
    e->SetValue(c.JD);
    EXPECT_EQ(e->displayText(), c.Text);
    EXPECT_DOUBLE_EQ(e->Value(), c.JD);
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

// The day is repaired before the next key: the month's last day in both orders. (Typing
// "31" over another day would repair "3x" before the "1" arrives.)
TEST_F(DateEdit, ImpossibleDayIsRepairedBeforeTheNextKey) {
  struct TCase {
    const char* Name;
    TDateFormat Format;
    TCalendar Calendar;
    int Year;
    int DayPosition;
    QString Repaired;
  } const cases[] = {
      {"European", dfEuro, caGregorian, 2001, 0, "28/02/2001   10:00:00"},
      {"American", dfAmer, caGregorian, 2001, 3, "02/28/2001   10:00:00 AM"},
      {"American, leap year", dfAmer, caGregorian, 2004, 3, "02/29/2004   10:00:00 AM"},
      {"Julian century year", dfEuro, caJulian, 1900, 0, "29/02/1900   10:00:00"},
      {"Gregorian century year", dfEuro, caGregorian, 1900, 0, "28/02/1900   10:00:00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto e = Make(c.Format);
    e->SetCalendar(c.Calendar);
    e->SetValue(CalendarDateToJD(c.Year, 2, 11, c.Calendar, 10));
    e->setCursorPosition(c.DayPosition);
    QTest::keyClick(e.get(), Qt::Key_3);  // day 31
    QTest::keyClick(e.get(), Qt::Key_Right);
    EXPECT_EQ(e->displayText(), c.Repaired);
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

// An owner that keeps the fields as typed gets 31 February as typed, told apart from dates
// that exist; nothing is changed behind the user's back.
TEST_F(DateEdit, KeptFieldsStayAsTypedAndAnImpossibleDateIsToldApart) {
  struct TCase {
    const char* Name;
    TCalendar Calendar;
    QString Typed;  // over the text of 11 February 2001
    bool Possible;
  } const cases[] = {
      {"31 February", caGregorian, "31021990", false},
      {"29 February of a common year", caGregorian, "29021990", false},
      {"29 February of a leap year", caGregorian, "29022000", true},
      {"29 February 1900, Julian", caJulian, "29021900", true},
      {"29 February 1900, Gregorian", caGregorian, "29021900", false},
      {"month 13", caGregorian, "01131990", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto e = Make(dfEuro);
    e->SetKeepTypedFields(true);
    e->SetCalendar(c.Calendar);
    e->SetValue(CalendarDateToJD(2001, 2, 11, c.Calendar, 10));
    e->setCursorPosition(0);
    QTest::keyClicks(e.get(), c.Typed);
    QTest::keyClick(e.get(), Qt::Key_Right);
    EXPECT_EQ(e->displayText().left(10),
              c.Typed.left(2) + "/" + c.Typed.mid(2, 2) + "/" + c.Typed.mid(4, 4));
    EXPECT_EQ(e->HoldsPossibleMoment(), c.Possible);
  }
  // An hour that does not exist, the same.
  const auto e = Make(dfEuro);
  e->SetKeepTypedFields(true);
  e->SetValue(CalendarDateToJD(2001, 2, 11, caGregorian, 10));
  e->setCursorPosition(13);
  QTest::keyClicks(e.get(), "24");
  EXPECT_EQ(e->displayText(), "11/02/2001   24:00:00");
  EXPECT_FALSE(e->HoldsPossibleMoment());
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(DateEdit, JulianLeapDaySurvivesKeys) {
  const auto e = Make(dfEuro);
  e->SetCalendar(caJulian);
  e->SetValue(2415091.5);  // 29 February 1900, Julian
  QTest::keyClick(e.get(), Qt::Key_Left);
  QTest::keyClick(e.get(), Qt::Key_Right);
  EXPECT_EQ(e->displayText(), "29/02/1900   00:00:00");
  EXPECT_DOUBLE_EQ(e->Value(), 2415091.5);
}

TEST_F(DateEdit, HoursByOrder) {
  const auto euro = Make(dfEuro);
  euro->SetValue(2451545.0);
  euro->setCursorPosition(13);
  QTest::keyClicks(euro.get(), "13");
  QTest::keyClick(euro.get(), Qt::Key_Right);
  EXPECT_EQ(euro->displayText(), "01/01/2000   13:00:00");

  const auto amer = Make(dfAmer);
  amer->SetValue(2451545.0);
  amer->setCursorPosition(13);
  QTest::keyClicks(amer.get(), "13");
  QTest::keyClick(amer.get(), Qt::Key_Right);
  EXPECT_EQ(amer->displayText(), "01/01/2000   00:00:00 PM");
}

TEST_F(DateEdit, BoundsSurviveKeysButOtherYearsAreRepaired) {
  const auto e = Make(dfEuro);
  e->SetCalendar(caGregorian);
  e->SetValue(625673.5);
  QTest::keyClick(e.get(), Qt::Key_Right);
  EXPECT_EQ(e->displayText(), "08/12/-3000  00:00:00");
  e->SetValue(2816807.5);
  QTest::keyClick(e.get(), Qt::Key_Left);
  EXPECT_EQ(e->displayText(), "21/01/3000   00:00:00");

  e->setCursorPosition(6);
  QTest::keyClicks(e.get(), "3001");
  QTest::keyClick(e.get(), Qt::Key_Left);
  EXPECT_EQ(e->displayText().mid(6, 4), QString::number(LocalToday().year()));

  // The bounds themselves are checked when the value is read.
  e->SetValue(2816807.5);
  e->setCursorPosition(0);
  QTest::keyClicks(e.get(), "22");
  EXPECT_DOUBLE_EQ(e->Value(), 2816807.5);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Caption, "Out of bounds");
  EXPECT_TRUE(messages_.Messages[0].Text.startsWith(
      "Value (January 22, 3000) is greater then maximum allowed (January 21, 3000)"));
}

TEST_F(DateEdit, ImpossibleMonthBecomesTodaysMonth) {
  const auto e = Make(dfEuro);
  e->SetValue(2451545.0);
  e->setCursorPosition(3);
  QTest::keyClicks(e.get(), "13");
  QTest::keyClick(e.get(), Qt::Key_Right);
  EXPECT_EQ(e->displayText().mid(3, 2), LocalToday().toString("MM"));
}

TEST_F(DateEdit, MidnightReadsBackAsHourZeroAndAmPmIsRepairedOnKeyUp) {
  const auto e = Make(dfAmer);
  e->SetValue(2451544.5);
  EXPECT_EQ(e->displayText(), "01/01/2000   12:00:00 AM");
  EXPECT_DOUBLE_EQ(e->Value(), 2451544.5);

  e->setCursorPosition(22);
  QTest::keyClick(e.get(), Qt::Key_P);
  EXPECT_EQ(e->displayText(), "01/01/2000   12:00:00 PM");
  EXPECT_DOUBLE_EQ(e->Value(), 2451545.0);

  e->setCursorPosition(22);
  QTest::keyClick(e.get(), Qt::Key_X);
  EXPECT_EQ(e->displayText(), "01/01/2000   12:00:00 AM");
  EXPECT_EQ(e->cursorPosition(), 23);
}

TEST_F(DateEdit, NegativeYearReadsBack) {
  const auto e = Make(dfEuro);
  e->SetCalendar(caJulian);
  e->setCursorPosition(6);
  QTest::keyClicks(e.get(), "-0500");
  e->setCursorPosition(0);
  QTest::keyClicks(e.get(), "0101");
  e->setCursorPosition(13);
  QTest::keyClicks(e.get(), "000000");
  EXPECT_EQ(e->displayText(), "01/01/-0500  00:00:00");
  EXPECT_DOUBLE_EQ(e->Value(), 1538432.5);
}

TEST_F(DateEdit, SwitchingOrderKeepsTheValue) {
  const auto e = Make(dfEuro);
  const double jd = CalendarDateToJD(2004, 3, 21, caGregorian, 15.5);
  e->SetValue(jd);
  EXPECT_EQ(e->displayText(), "21/03/2004   15:30:00");
  e->SetDateFormat(dfAmer);
  EXPECT_EQ(e->displayText(), "03/21/2004   03:30:00 PM");
  EXPECT_DOUBLE_EQ(e->Value(), jd);
  e->SetDateFormat(static_cast<TDateFormat>(7));
  EXPECT_EQ(e->DateFormat(), dfAmer);
}

TEST_F(DateEdit, CalendarAndEpochKeepTheMoment) {
  const auto e = Make(dfEuro);
  e->SetValue(2451545.0);
  e->SetCalendar(caJulian);
  EXPECT_EQ(e->displayText(), "19/12/1999   12:00:00");
  EXPECT_DOUBLE_EQ(e->Value(), 2451545.0);
  e->SetStartJD(2415018.5);
  EXPECT_EQ(e->displayText(), "19/12/1999   12:00:00");
  EXPECT_DOUBLE_EQ(e->Value(), 36526.5);
}

// Enter belongs to the control: it reports OnExit and a form's default button stays still.
TEST_F(DateEdit, EnterIsTakenByTheControl) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new TvoDateEdit(test::DayFirstLocale());
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  layout->addWidget(edit);
  layout->addWidget(ok);
  QSignalSpy clicks(ok, &QPushButton::clicked);
  test::ShowActive(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  edit->setFocus();
  edit->SetValue(2451545.0);
  const QString before = edit->displayText();

  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->displayText(), before);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_TRUE(dialog.isVisible());

  QSignalSpy exits(edit, &TvoDateEdit::OnExit);
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(exits.count(), 1);
  EXPECT_EQ(clicks.count(), 0);
}

// A date typed over the whole text, as a user enters one, is the date taken: with the
// separators or without, in either order, whatever month it is today (December here, whose
// month a field half typed must not take).
TEST_F(DateEdit, ADateTypedOverTheWholeTextIsTheDateTyped) {
  const TFixedClock december(std::chrono::sys_days{std::chrono::year{2026} / 12 / 14} +
                             std::chrono::hours{23});
  struct TCase {
    const char* Name;
    TDateFormat Format;
    const char* Typed;
    QString Shown;
    double JD;
  } const cases[] = {
      {"American, with separators", dfAmer, "06/15/2024 12:00:00 PM", "06/15/2024   12:00:00 PM",
       2460477.0},
      {"American, digits only", dfAmer, "06152024120000PM", "06/15/2024   12:00:00 PM", 2460477.0},
      {"American, leading zeros everywhere", dfAmer, "03/05/2024 09:05:07 AM",
       "03/05/2024   09:05:07 AM", 2460374.5 + (9 * 3600 + 5 * 60 + 7) / 86400.0},
      {"American, the evening", dfAmer, "07041976073000PM", "07/04/1976   07:30:00 PM",
       2442963.5 + 19.5 / 24},
      {"European, with separators", dfEuro, "15/06/2024 18:30:00", "15/06/2024   18:30:00",
       2460477.0 + 6.5 / 24},
      {"European, digits only", dfEuro, "05032024090507", "05/03/2024   09:05:07",
       2460374.5 + (9 * 3600 + 5 * 60 + 7) / 86400.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto e = Make(c.Format);
    e->SetValue(2461388.5);  // 14 December 2026
    e->selectAll();
    QTest::keyClicks(e.get(), c.Typed);
    EXPECT_EQ(e->displayText().toStdString(), c.Shown.toStdString());
    EXPECT_NEAR(e->Value(), c.JD, 1e-9);
    // The same typed from the first position without selecting.
    e->SetValue(2461388.5);
    e->setCursorPosition(0);
    QTest::keyClicks(e.get(), c.Typed);
    EXPECT_EQ(e->displayText().toStdString(), c.Shown.toStdString());
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

}  // namespace
}  // namespace kes
