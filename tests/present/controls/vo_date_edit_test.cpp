#include "present/controls/vo_date_edit.h"

#include <QDateTime>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <cstring>
#include <vector>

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

// A date typed over the one shown, key by key from its first character as a user types it,
// passes through dates that do not exist ("00/04", "31/04"); every key shows what was typed
// and nothing else, and the date taken at the end is the date typed.
TEST_F(DateEdit, EachKeyShowsWhatWasTypedAndTheDateTypedIsTaken) {
  struct TCase {
    const char* Name;
    TDateFormat Format;
    double Shown;  // Julian day of the text typed over
    const char* Keys;
    std::vector<QString> Steps;  // the first ten positions after each key
    double Taken;
  } const cases[] = {
      {"the 1st of February over the 10th of April",
       dfEuro,
       CalendarDateToJD(2024, 4, 10, caGregorian, 0),
       "01022024",
       {"00/04/2024", "01/04/2024", "01/04/2024", "01/02/2024", "01/02/2024", "01/02/2024",
        "01/02/2024", "01/02/2024"},
       CalendarDateToJD(2024, 2, 1, caGregorian, 0)},
      {"the 5th of February over the 20th of March",
       dfEuro,
       CalendarDateToJD(2024, 3, 20, caGregorian, 0),
       "0502",
       {"00/03/2024", "05/03/2024", "05/03/2024", "05/02/2024"},
       CalendarDateToJD(2024, 2, 5, caGregorian, 0)},
      {"with the separators typed",
       dfEuro,
       CalendarDateToJD(2024, 4, 10, caGregorian, 0),
       "30/01",
       {"30/04/2024", "30/04/2024", "30/04/2024", "30/04/2024", "30/01/2024"},
       CalendarDateToJD(2024, 1, 30, caGregorian, 0)},
      {"American: the 31st of January over the 30th of April",
       dfAmer,
       CalendarDateToJD(2024, 4, 30, caGregorian, 0),
       "0131",
       {"04/30/2024", "01/30/2024", "01/30/2024", "01/31/2024"},
       CalendarDateToJD(2024, 1, 31, caGregorian, 0)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto e = Make(c.Format);
    e->SetValue(c.Shown);
    e->setCursorPosition(0);
    ASSERT_EQ(std::strlen(c.Keys), c.Steps.size());
    for (size_t k = 0; k < c.Steps.size(); ++k) {
      QTest::keyClick(e.get(), c.Keys[k]);
      EXPECT_EQ(e->displayText().left(10).toStdString(), c.Steps[k].toStdString())
          << "after key " << k + 1;
    }
    QSignalSpy exits(e.get(), &TvoDateEdit::OnExit);
    QTest::keyClick(e.get(), Qt::Key_Return);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_DOUBLE_EQ(e->Value(), c.Taken);
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

// A complete entry that is no date, or lies beyond the bounds, is refused as a whole with a
// message naming it: the date shown before comes back, nothing is reported to the owner, and
// no field is turned into another (31 February never becomes the 28th or the 29th).
TEST_F(DateEdit, AnImpossibleEntryIsRefusedWithAMessageAndTheShownDateComesBack) {
  struct TCase {
    const char* Name;
    TDateFormat Format;
    TCalendar Calendar;
    int Position;
    const char* Keys;
    QString Said;
  } const cases[] = {
      {"31 February", dfEuro, caGregorian, 0, "3102", "31/02/2001 10:00:00 is not a date"},
      {"29 February of a common year", dfEuro, caGregorian, 0, "29021990",
       "29/02/1990 10:00:00 is not a date"},
      {"29 February 1900, Gregorian", dfEuro, caGregorian, 0, "29021900",
       "29/02/1900 10:00:00 is not a date"},
      {"month 13", dfEuro, caGregorian, 3, "13", "11/13/2001 10:00:00 is not a date"},
      {"day 00", dfEuro, caGregorian, 0, "00", "00/02/2001 10:00:00 is not a date"},
      {"hour 24", dfEuro, caGregorian, 13, "24", "11/02/2001 24:00:00 is not a date"},
      {"minute 60", dfEuro, caGregorian, 16, "60", "11/02/2001 10:60:00 is not a date"},
      {"American hour 13", dfAmer, caGregorian, 13, "13", "02/11/2001 13:00:00 AM is not a date"},
      {"American: no AM or PM", dfAmer, caGregorian, 22, "X",
       "02/11/2001 10:00:00 XM is not a date"},
      {"American 31 April", dfAmer, caGregorian, 0, "0431", "04/31/2001 10:00:00 AM is not a date"},
      {"beyond the bounds", dfEuro, caGregorian, 6, "3001",
       "11/02/3001 10:00:00 lies beyond the dates the field takes, December 08, -3000 to "
       "January 21, 3000."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    messages_.Messages.clear();
    const auto e = Make(c.Format);
    e->SetCalendar(c.Calendar);
    e->SetValue(CalendarDateToJD(2001, 2, 11, c.Calendar, 10));
    const QString shown = e->displayText();
    e->setCursorPosition(c.Position);
    QTest::keyClicks(e.get(), c.Keys);
    EXPECT_NE(e->displayText(), shown) << "the keys show as typed until the entry is complete";
    QSignalSpy exits(e.get(), &TvoDateEdit::OnExit);
    QTest::keyClick(e.get(), Qt::Key_Return);
    EXPECT_EQ(exits.count(), 0);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_TRUE(messages_.Messages[0].Text.startsWith(c.Said))
        << messages_.Messages[0].Text.toStdString();
    EXPECT_TRUE(messages_.Messages[0].Text.endsWith("The date shown before is kept."));
    EXPECT_EQ(e->displayText(), shown);
    EXPECT_FALSE(e->isModified());
    EXPECT_DOUBLE_EQ(e->Value(), CalendarDateToJD(2001, 2, 11, c.Calendar, 10));
  }
}

// Dates that exist are told apart from those that do not, in either calendar's leap rule.
TEST_F(DateEdit, PossibleMomentsFollowTheCalendarsLeapRule) {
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
    e->SetCalendar(c.Calendar);
    e->SetValue(CalendarDateToJD(2001, 2, 11, c.Calendar, 10));
    e->setCursorPosition(0);
    QTest::keyClicks(e.get(), c.Typed);
    QTest::keyClick(e.get(), Qt::Key_Right);
    EXPECT_EQ(e->displayText().left(10),
              c.Typed.left(2) + "/" + c.Typed.mid(2, 2) + "/" + c.Typed.mid(4, 4));
    EXPECT_EQ(e->HoldsPossibleMoment(), c.Possible);
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

// Leaving the control ends the entry as Enter does; a menu or another window taking the focus
// for a while does not.
TEST_F(DateEdit, LeavingEndsTheEntryAndAnotherWindowDoesNot) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* edit = new TvoDateEdit(test::DayFirstLocale());
  edit->SetMessageSink(messages_.Sink());
  auto* other = new QPushButton("Other");
  layout->addWidget(edit);
  layout->addWidget(other);
  test::ShowActive(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  edit->SetValue(CalendarDateToJD(2001, 2, 11, caGregorian, 10));
  const QString shown = edit->displayText();
  edit->setFocus();
  edit->setCursorPosition(0);
  QTest::keyClicks(edit, "3102");
  QSignalSpy exits(edit, &TvoDateEdit::OnExit);
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(edit, &away);
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(edit->displayText().left(5), "31/02") << "still being typed";
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &tab);
  EXPECT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(edit->displayText(), shown);
  EXPECT_EQ(exits.count(), 0);
  edit->setCursorPosition(0);
  QTest::keyClicks(edit, "2802");
  QApplication::sendEvent(edit, &tab);
  EXPECT_EQ(exits.count(), 1);
  EXPECT_DOUBLE_EQ(edit->Value(), CalendarDateToJD(2001, 2, 28, caGregorian, 10));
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
  EXPECT_TRUE(euro->HoldsPossibleMoment());

  // An American hour 13 stays as typed, and is no moment.
  const auto amer = Make(dfAmer);
  amer->SetValue(2451545.0);
  amer->setCursorPosition(13);
  QTest::keyClicks(amer.get(), "13");
  QTest::keyClick(amer.get(), Qt::Key_Right);
  EXPECT_EQ(amer->displayText(), "01/01/2000   13:00:00 PM");
  EXPECT_FALSE(amer->HoldsPossibleMoment());
}

TEST_F(DateEdit, BoundsSurviveKeys) {
  const auto e = Make(dfEuro);
  e->SetCalendar(caGregorian);
  e->SetValue(625673.5);
  QTest::keyClick(e.get(), Qt::Key_Right);
  EXPECT_EQ(e->displayText(), "08/12/-3000  00:00:00");
  e->SetValue(2816807.5);
  QTest::keyClick(e.get(), Qt::Key_Left);
  EXPECT_EQ(e->displayText(), "21/01/3000   00:00:00");

  // A year beyond them stays as typed until the entry is complete.
  e->setCursorPosition(6);
  QTest::keyClicks(e.get(), "3001");
  QTest::keyClick(e.get(), Qt::Key_Left);
  EXPECT_EQ(e->displayText().mid(6, 4), "3001");

  // Value itself clamps to them, with a message.
  e->SetValue(2816807.5);
  e->setCursorPosition(0);
  QTest::keyClicks(e.get(), "22");
  EXPECT_DOUBLE_EQ(e->Value(), 2816807.5);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Caption, "Out of bounds");
  EXPECT_TRUE(messages_.Messages[0].Text.startsWith(
      "Value (January 22, 3000) is greater then maximum allowed (January 21, 3000)"));
}

TEST_F(DateEdit, MidnightReadsBackAsHourZeroAndPmIsTyped) {
  const auto e = Make(dfAmer);
  e->SetValue(2451544.5);
  EXPECT_EQ(e->displayText(), "01/01/2000   12:00:00 AM");
  EXPECT_DOUBLE_EQ(e->Value(), 2451544.5);

  e->setCursorPosition(22);
  QTest::keyClick(e.get(), Qt::Key_P);
  EXPECT_EQ(e->displayText(), "01/01/2000   12:00:00 PM");
  EXPECT_DOUBLE_EQ(e->Value(), 2451545.0);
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

// An entry not yet ended is read by a command as the date shown: a date that exists as typed,
// the date shown before for one that does not ("31/04/2024" is never 1 May). Escape ends the
// entry by putting back the date shown before, with no message and nothing reported.
TEST_F(DateEdit, EscapeAndACommandReadingAnUnfinishedEntryKeepTheDateShown) {
  const double shownJD = CalendarDateToJD(2024, 3, 15, caGregorian, 10);
  struct TCase {
    const char* Name;
    const char* Typed;  // over the day and the month
    double Read;        // Value while the entry goes on
  } const cases[] = {
      {"a date that exists", "2004", CalendarDateToJD(2024, 4, 20, caGregorian, 10)},
      {"31 April", "3104", shownJD},
      {"day 00", "0004", shownJD},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto e = Make(dfEuro);
    e->SetValue(shownJD);
    const QString shown = e->displayText();
    e->setCursorPosition(0);
    QTest::keyClicks(e.get(), c.Typed);
    EXPECT_DOUBLE_EQ(e->Value(), c.Read);
    EXPECT_NE(e->displayText(), shown);
    QSignalSpy exits(e.get(), &TvoDateEdit::OnExit);
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_EQ(e->displayText(), shown);
    EXPECT_FALSE(e->isModified());
    EXPECT_DOUBLE_EQ(e->Value(), shownJD);
    EXPECT_EQ(exits.count(), 0);
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

}  // namespace
}  // namespace kes
