/*
 * Tests for TVOEdit, a masked line edit that holds one number and shows it as a decimal, a base-60
 * angle with degree, minute and second fields, or a date and time in a chosen calendar. Each test
 * drives the control the way a user does, with QTest keystrokes, Return, Tab or a change of focus,
 * and then reads back displayText, Value or TypedValue. Every message the control raises goes to a
 * TMessageRecorder attached through SetMessageSink, so the tests can count the messages and
 * compare their text. Most date tests share the VOEditDate fixture.
 */
#include "present/controls/vo_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

#include <gtest/gtest.h>

#include "tests/present/controls/control_test_support.h"

namespace kes {
namespace {

using test::TMessageRecorder;

// Julian day of 1 January 2000 at noon. The first test shows it as "01/01/2000    12:00:00  GMT".
constexpr double kJ2000 = 2451545.0;

// A date field as the forms have it: date mode, a day-first locale, messages recorded.
class VOEditDate : public ::testing::Test {
 protected:
  // The sink is attached before the switch to date mode, so every later message reaches the
  // recorder.
  void SetUp() override {
    edit_.SetMessageSink(messages_.Sink());
    edit_.SetInputMode(imDate);
  }
  // Offsets in "01/01/2000    12:00:00  GMT" are: day 0, month 3, year 6, hour 14, minute 17,
  // second 20, zone 24. The typed keys overwrite the mask from that offset.
  void TypeAt(int position, const char* keys) {
    edit_.setCursorPosition(position);
    QTest::keyClicks(&edit_, keys);
  }

  TMessageRecorder messages_;
  // Members are built in declaration order and destroyed in reverse. The recorder therefore exists
  // before the edit is given its sink, and it outlives the edit.
  TVOEdit edit_{test::DayFirstLocale()};
};

// The Julian calendar runs 13 days behind the Gregorian here. The same Julian day therefore reads
// 19/12/1999, and only the text changes, not Value.
TEST_F(VOEditDate, ShowsTheMomentAndKeepsItAcrossTheCalendars) {
  edit_.SetValue(kJ2000);
  EXPECT_EQ(edit_.displayText(), "01/01/2000    12:00:00  GMT");
  edit_.SetCalendar(caJulian);
  EXPECT_EQ(edit_.displayText(), "19/12/1999    12:00:00  GMT");
  EXPECT_DOUBLE_EQ(edit_.Value(), kJ2000);
  EXPECT_TRUE(messages_.Messages.empty());
}

// Value is counted from the start JD. 2451545 − 2415018.5 = 36526.5, while the absolute moment,
// and so the text, stay the same.
TEST_F(VOEditDate, ANewEpochKeepsTheDateShown) {
  edit_.SetValue(kJ2000);
  const QString before = edit_.displayText();
  edit_.SetStartJD(2415018.5);
  EXPECT_EQ(edit_.displayText(), before);
  EXPECT_DOUBLE_EQ(edit_.Value(), 36526.5);
}

// 0.3 s before midnight is 23:59:59.7. Rounded to whole seconds it becomes 00:00:00, so the day
// must carry over to 2 January as well.
TEST_F(VOEditDate, TimeRoundingToMidnightShowsTheNextDay) {
  edit_.SetValue(kJ2000 + 0.5 - 0.3 / 86400);
  EXPECT_EQ(edit_.displayText(), "02/01/2000    00:00:00  GMT");
}

// A date that does not exist is refused whole, as the other date edits refuse it: one
// message, and the date shown before comes back; never the nearest date in its place.
TEST_F(VOEditDate, TypedImpossibleMomentIsRefusedOnEnterWithOneMessage) {
  // At is the caret offset where Typed is entered. Exists says whether the result is a real moment
  // and so must be kept without a message.
  struct TCase {
    const char* Name;
    int Year;
    TCalendar Calendar;
    int At;
    const char* Typed;
    bool Exists;
  } const cases[] = {
      {"31 February of a common year", 2001, caGregorian, 0, "31", false},
      {"29 February of a common year", 2001, caGregorian, 0, "29", false},
      {"29 February of a leap year", 2004, caGregorian, 0, "29", true},
      {"29 February 1900, Julian", 1900, caJulian, 0, "29", true},
      {"29 February 1900, Gregorian", 1900, caGregorian, 0, "29", false},
      {"hour 24", 2001, caGregorian, 14, "24", false},
      {"minute 60", 2001, caGregorian, 17, "60", false},
      {"second 60", 2001, caGregorian, 20, "60", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    messages_.Messages.clear();
    edit_.SetCalendar(c.Calendar);
    // The base date is 10 February at 10:00. Typing at offset 0 turns it into the 29th or 31st,
    // and typing at 14, 17 or 20 replaces the hour, minute or second.
    edit_.SetValue(CalendarDateToJD(c.Year, 2, 10, c.Calendar, 10));
    const QString before = edit_.displayText();
    TypeAt(c.At, c.Typed);
    const QString typed = edit_.displayText();
    // Return is what makes the control check the entry. Before it, the impossible text stays on
    // screen.
    QTest::keyClick(&edit_, Qt::Key_Return);
    if (c.Exists) {
      EXPECT_EQ(edit_.displayText(), typed);
      EXPECT_TRUE(messages_.Messages.empty());
      continue;
    }
    EXPECT_EQ(edit_.displayText(), before);
    EXPECT_DOUBLE_EQ(edit_.Value(), CalendarDateToJD(c.Year, 2, 10, c.Calendar, 10));
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Caption, "Input validation error");
    // simplified() collapses the runs of spaces in the mask, so the quoted texts in the message
    // are single-spaced.
    EXPECT_EQ(messages_.Messages[0].Text,
              "«" + typed.simplified() +
                  "» is not taken.\r\nIt is not a date and time that exists.\r\nThe value "
                  "shown before (" +
                  before.simplified() + ") is kept.");
    EXPECT_EQ(messages_.Messages[0].Kind, mkWarning);
  }
}

// Reading the value of a stored date must not move it.
TEST_F(VOEditDate, JulianLeapDayAndYearZeroReadBackUnchanged) {
  edit_.SetCalendar(caJulian);
  // Year 0 is the astronomical year before year 1 and is a Julian leap year. The round trip must
  // bring each value back exactly.
  for (const double jd : {2415091.5 /* 29 Feb 1900 */, 1721057.5 /* 1 Jan 0 */,
                          1721116.5 /* 29 Feb 0 */, 1538432.5 /* 1 Jan -500 */}) {
    SCOPED_TRACE(jd);
    edit_.SetValue(jd);
    EXPECT_DOUBLE_EQ(edit_.Value(), jd);
  }
  EXPECT_TRUE(messages_.Messages.empty());
  edit_.SetValue(1721057.5);
  EXPECT_EQ(edit_.displayText(), "01/01/0000    00:00:00  GMT");
}

TEST_F(VOEditDate, TypedYearZeroIsAccepted) {
  edit_.SetCalendar(caJulian);
  // 1721423.5 − 1721057.5 = 366 days, the length of leap year 0. Overwriting the year at offset 6
  // moves the value back by that much. The value is read without pressing Return.
  edit_.SetValue(1721423.5);  // 1 January 1
  TypeAt(6, "0000");
  EXPECT_DOUBLE_EQ(edit_.Value(), 1721057.5);
  EXPECT_TRUE(messages_.Messages.empty());
}

// Blank day or month digits read as 1. Deleting the day of 15/07/2010 gives 1 July, and then
// deleting the month gives 1 January.
TEST_F(VOEditDate, EmptyDayOrMonthReadsAsTheFirst) {
  edit_.SetValue(CalendarDateToJD(2010, 7, 15, caGregorian, 0));
  edit_.setSelection(0, 2);
  QTest::keyClick(&edit_, Qt::Key_Delete);
  EXPECT_EQ(edit_.displayText(), "  /07/2010    00:00:00  GMT");
  EXPECT_DOUBLE_EQ(edit_.Value(), CalendarDateToJD(2010, 7, 1, caGregorian, 0));
  edit_.setSelection(3, 2);
  QTest::keyClick(&edit_, Qt::Key_Delete);
  EXPECT_EQ(edit_.displayText(), "  /  /2010    00:00:00  GMT");
  EXPECT_DOUBLE_EQ(edit_.Value(), CalendarDateToJD(2010, 1, 1, caGregorian, 0));
}

// A date typed beyond the bounds is refused whole with the bounds as dates; the date shown
// before stays.
TEST_F(VOEditDate, ValuesBeyondTheBoundsAreRefusedWithTheBoundsAsDates) {
  // The bounds are midnight on 1 January 2000 and kJ2000 + 365, which is noon on 31 December 2000
  // because 2000 has 366 days. Typing 1999 falls below the lower bound, and merely reading Value
  // raises the refusal.
  edit_.SetMinValue(kJ2000 - 0.5);
  edit_.SetMaxValue(kJ2000 + 365);
  edit_.SetValue(kJ2000);
  TypeAt(6, "1999");
  EXPECT_DOUBLE_EQ(edit_.Value(), kJ2000);
  EXPECT_EQ(edit_.displayText(), "01/01/2000    12:00:00  GMT");
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_TRUE(messages_.Messages[0].Text.contains(
      "The date must lie between January 01, 2000 and December 31, 2000."))
      << messages_.Messages[0].Text.toStdString();
}

TEST_F(VOEditDate, LockedPartIsRestoredAfterEveryKindOfEdit) {
  // With the year locked, every way of changing a year digit is undone. Offset 8 and offset 7 lie
  // inside the year (6–9), and Backspace at 10 removes the year's last digit. Each edit adds one
  // message, four in all.
  edit_.SetLockedData(ldYear);
  edit_.SetValue(kJ2000);
  const QString reference = edit_.displayText();

  TypeAt(8, "5");  // a digit of the main keyboard
  EXPECT_EQ(edit_.displayText(), reference);
  EXPECT_EQ(messages_.Count("The Year is locked and has been restored."), 1);

  TypeAt(8, "");
  // A keypad digit arrives with KeypadModifier and must be caught as well as a digit from the main
  // keyboard.
  QTest::keyClick(&edit_, Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(edit_.displayText(), reference);

  edit_.setCursorPosition(10);
  QTest::keyClick(&edit_, Qt::Key_Backspace);
  EXPECT_EQ(edit_.displayText(), reference);

  QGuiApplication::clipboard()->setText("3");
  edit_.setCursorPosition(7);
  // A paste through Ctrl+V is a separate path from keystrokes and is also restored.
  QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_.displayText(), reference);
  EXPECT_EQ(messages_.Count("The Year is locked"), 4);

  // The rest of the date stays free.
  TypeAt(0, "05");
  // Changing the day from 01 to 05 is four days later, and it raises no lock message.
  EXPECT_DOUBLE_EQ(edit_.Value(), kJ2000 + 4);
  EXPECT_EQ(messages_.Count("locked"), 4);
}

TEST_F(VOEditDate, LockedTimeAndZone) {
  edit_.SetLockedData(ldTime);
  edit_.SetValue(kJ2000);
  // Each of the two typed digits is restored separately, which gives two messages.
  TypeAt(14, "09");
  EXPECT_EQ(edit_.displayText(), "01/01/2000    12:00:00  GMT");
  EXPECT_EQ(messages_.Count("The Time is locked and has been restored."), 2);
  edit_.SetLockedData(ldTimeZone);
  // Offset 24 is the first letter of the zone abbreviation.
  TypeAt(24, "U");
  EXPECT_EQ(edit_.displayText(), "01/01/2000    12:00:00  GMT");
  EXPECT_EQ(messages_.Count("The Time Zone is locked and has been restored."), 1);
}

TEST_F(VOEditDate, ZoneAbbreviation) {
  edit_.SetValue(kJ2000);
  // The abbreviation is only reported in date mode. A SetTimeZoneAbb call made in decimal mode
  // does not replace the one kept for date mode, which is why EST comes back.
  edit_.SetTimeZoneAbb("EST");
  EXPECT_EQ(edit_.displayText(), "01/01/2000    12:00:00  EST");
  EXPECT_EQ(edit_.TimeZoneAbb(), "EST");
  edit_.SetInputMode(imDecimal);
  EXPECT_EQ(edit_.TimeZoneAbb(), "");
  edit_.SetTimeZoneAbb("CET");
  edit_.SetInputMode(imDate);
  EXPECT_EQ(edit_.displayText().right(3), "EST");
}

// In a month-first locale the month sits at offset 0 and the day at offset 3. CalendarDateToJD
// takes the hour as a fraction, so 6.5 shows as 06:30:00.
TEST_F(VOEditDate, MonthFirstLocale) {
  TVOEdit edit(test::MonthFirstLocale());
  edit.SetMessageSink(messages_.Sink());
  edit.SetInputMode(imDate);
  edit.SetValue(CalendarDateToJD(2004, 3, 21, caGregorian, 6.5));
  EXPECT_EQ(edit.displayText(), "03/21/2004    06:30:00  GMT");
  edit.setCursorPosition(3);
  QTest::keyClicks(&edit, "31");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.displayText(), "03/31/2004    06:30:00  GMT");
  EXPECT_TRUE(messages_.Messages.empty());
}

// Tab checks the value on the way to the next control; leaving puts the caret first.
TEST(VOEdit, TabChecksAndLeavingReportsExit) {
  TMessageRecorder messages;
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  // The two edits are owned by the form through its layout and are deleted with it.
  auto* date = new TVOEdit(test::DayFirstLocale());
  auto* other = new TVOEdit(test::DayFirstLocale());
  layout->addWidget(date);
  layout->addWidget(other);
  date->SetMessageSink(messages.Sink());
  date->SetInputMode(imDate);
  date->SetValue(CalendarDateToJD(2001, 4, 10, caGregorian, 0));
  // Focus and Tab only behave as in use when the window is shown and active.
  test::ShowActive(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  date->setFocus();
  QSignalSpy exits(date, &TVOEdit::OnExit);

  date->setCursorPosition(0);
  QTest::keyClicks(date, "31");
  // 31 April does not exist. Tab refuses it with one message, restores the 10th, moves the focus
  // on, emits OnExit once and puts the caret back at 0.
  QTest::keyClick(date, Qt::Key_Tab);
  EXPECT_EQ(date->displayText(), "10/04/2001    00:00:00  GMT");
  EXPECT_EQ(messages.Messages.size(), 1u);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(exits.count(), 1);
  EXPECT_EQ(date->cursorPosition(), 0);

  // Leaving by a click ends the entry as Tab does; another window taking the focus does not.
  messages.Messages.clear();
  date->setFocus();
  date->setCursorPosition(0);
  QTest::keyClicks(date, "31");
  // A focus change caused by another window leaves the half-typed entry alone. A mouse click ends
  // it and checks it, as Tab does.
  other->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_EQ(date->displayText().left(2), "31") << "the entry goes on";
  date->setFocus();
  other->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(date->displayText(), "10/04/2001    00:00:00  GMT");
}

TEST(VOEdit, DecimalValuesAndBounds) {
  TMessageRecorder messages;
  TVOEdit edit(test::DayFirstLocale());
  edit.SetMessageSink(messages.Sink());
  edit.SetMinValue(0.1);
  edit.SetMaxValue(100);
  // No value was ever set or shown, so an empty text reads as 0 without a refusal.
  EXPECT_DOUBLE_EQ(edit.Value(), 0) << "an empty text that never showed a value, no message";
  edit.SetValue(12.5);
  // Beyond the bounds, no number, emptied: refused whole, the value shown before kept.
  for (const char* typed : {"200", "1.2.3", "0.05", ""}) {
    SCOPED_TRACE(typed);
    messages.Messages.clear();
    // Select-all followed by Backspace clears the field. The "" case therefore leaves it empty,
    // and reading Value triggers the check.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, typed);
    EXPECT_DOUBLE_EQ(edit.Value(), 12.5);
    EXPECT_EQ(edit.displayText(), "12.5");
    ASSERT_EQ(messages.Messages.size(), 1u);
  }
  EXPECT_EQ(messages.Messages.back().Text,
            "The field was left empty.\r\nThe value shown before (12.5) is kept.");
  // A number taken is the one shown before the next entry.
  edit.selectAll();
  // A comma is accepted as the separator. The kept value is later quoted as it was typed, "99,5".
  QTest::keyClicks(&edit, "99,5");
  EXPECT_DOUBLE_EQ(edit.Value(), 99.5);
  messages.Messages.clear();
  edit.selectAll();
  QTest::keyClicks(&edit, "200");
  EXPECT_DOUBLE_EQ(edit.Value(), 99.5);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "«200» is not taken.\r\nThe value must be a number in 0.1..100.\r\nThe value shown "
            "before (99,5) is kept.");
}

// Letters are no number: the box says so once and shows the value shown before again.
TEST(VOEdit, ATextWithoutANumberIsSaidAndTheValueShownBeforeComesBack) {
  TMessageRecorder messages;
  TVOEdit edit(test::DayFirstLocale());
  edit.SetMessageSink(messages.Sink());
  edit.SetValue(7);
  edit.selectAll();
  QTest::keyClicks(&edit, "abc");
  // TypedValue only reports that there is no number. The message and the restore come with Return.
  EXPECT_FALSE(edit.TypedValue().has_value());
  QTest::keyClick(&edit, Qt::Key_Return);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_TRUE(messages.Messages[0].Text.contains("Invalid decimal value"));
  EXPECT_EQ(edit.displayText(), "7");
  EXPECT_DOUBLE_EQ(edit.Value(), 7);
  // Reading Value after the restore must not raise a second message.
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(VOEdit, DecimalSeparatorOfTheLocale) {
  TDateLocale comma = test::DayFirstLocale();
  comma.DecimalSeparator = u',';
  TVOEdit edit(comma);
  // The value is typed with no SetValue call first, and it is read with the locale's comma.
  QTest::keyClicks(&edit, "1,5");
  EXPECT_DOUBLE_EQ(edit.Value(), 1.5);
}

TEST(VOEdit, DecimalSeparatorChanges) {
  TMessageRecorder messages;
  TDateLocale comma = test::DayFirstLocale();
  comma.DecimalSeparator = u',';
  TVOEdit edit(comma);
  edit.SetMessageSink(messages.Sink());
  edit.SetEditMask(DecimalMask(u','));
  edit.SetValue(1.5);

  // Both rejected characters leave the separator unchanged without any message. Only the null
  // character below produces one.
  edit.SetDecimalSepar(u'x');  // not a separator choice
  edit.SetDecimalSepar(u';');  // no Qt mask can hold it
  EXPECT_EQ(edit.DecimalSepar(), u',');

  edit.SetDecimalSepar(QChar());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Kind, mkInformation);
  EXPECT_EQ(messages.Messages[0].Text,
            "TVOEdit.SetDecimalSeparator error.\nDecimalSeparator= #0. Default \".\" used.");
  EXPECT_EQ(edit.DecimalSepar(), u'.');
  // The masked text is rewritten with the new separator, and the value is unchanged.
  EXPECT_TRUE(edit.displayText().contains(u'.'));
  EXPECT_DOUBLE_EQ(edit.Value(), 1.5);

  // An unmasked edit has no separator in its mask to replace.
  TVOEdit plain(comma);
  plain.SetValue(2.5);
  plain.SetDecimalSepar(u'.');
  EXPECT_EQ(plain.DecimalSepar(), u',');
}

TEST(VOEdit, Base60TypingAndExtractionErrors) {
  TMessageRecorder messages;
  TVOEdit edit(test::DayFirstLocale());
  edit.SetMessageSink(messages.Sink());
  edit.SetInputMode(imBase60);
  // In base-60 mode the degree sign takes the decimal separator's place and the apostrophe
  // separates minutes from seconds.
  EXPECT_EQ(edit.DecimalSepar(), QChar(0xB0));
  EXPECT_EQ(edit.TimeSeparator(), u'\'');
  edit.setCursorPosition(0);
  // The keys fill sign, three degree digits, two minute digits and two second digits. −(12 +
  // 30/60) = −12.5.
  QTest::keyClicks(&edit, "-0123000");
  EXPECT_EQ(edit.displayText(), QString::fromUtf8("-012°30'00"));
  EXPECT_DOUBLE_EQ(edit.Value(), -12.5);
  EXPECT_TRUE(messages.Messages.empty());

  edit.setSelection(5, 2);
  // Offsets 5 and 6 are the minute digits. With them blank, Value drops the minutes, gives −12 and
  // raises one "Invalid minutes" message.
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.displayText(), QString::fromUtf8("-012°  '00"));
  EXPECT_DOUBLE_EQ(edit.Value(), -12);
  EXPECT_EQ(messages.Count("Invalid minutes"), 1);
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(VOEdit, ModeChangesKeepTheNumber) {
  TVOEdit edit(test::DayFirstLocale());
  QTest::keyClicks(&edit, "12.5");
  edit.SetInputMode(imBase60);
  // The spaces that pad the base-60 mask are removed before comparing.
  EXPECT_EQ(edit.displayText().remove(u' '), QString::fromUtf8("12°30'00"));
  EXPECT_DOUBLE_EQ(edit.Value(), 12.5);
  edit.SetInputMode(imDecimal);
  EXPECT_EQ(edit.DecimalSepar(), u'.');
  EXPECT_DOUBLE_EQ(edit.Value(), 12.5);
  edit.SetInputMode(imDate);
  // In date mode the number is read as a Julian day. Day 12.5 falls at midnight on 7 December
  // −4713 in the proleptic Gregorian calendar.
  EXPECT_EQ(edit.displayText(), "07/12/-4713   00:00:00  GMT");  // Julian day 12.5, Gregorian
  EXPECT_DOUBLE_EQ(edit.Value(), 12.5);
}

TEST(VOEdit, NotANumberChangesNothing) {
  TVOEdit edit(test::DayFirstLocale());
  edit.SetInputMode(imDate);
  edit.SetValue(kJ2000);
  const QString before = edit.displayText();
  // A NaN is ignored, so the text stays as it was.
  edit.SetValue(std::nan(""));
  EXPECT_EQ(edit.displayText(), before);
}

// What a form reads at each keystroke: the number as typed, or nothing while Value would
// have to correct it; never a message, never a change of the text.
TEST(VOEdit, TypedValueReadsWithoutCorrecting) {
  TMessageRecorder messages;
  TVOEdit number(test::DayFirstLocale());
  number.SetMessageSink(messages.Sink());
  number.SetMaxValue(100);
  const struct {
    const char* Text;
    std::optional<double> Value;
  } decimals[] = {{"", std::nullopt},        {"12.5", 12.5},          {"12,5", 12.5},
                  {"-", std::nullopt},       {"1.2.3", std::nullopt}, {"150", std::nullopt},
                  {"-99999999", -99999999.0}};
  for (const auto& c : decimals) {
    SCOPED_TRACE(c.Text);
    // setText bypasses the keystroke path. Without a minimum bound, −99999999 is accepted, while
    // 150 exceeds the maximum and gives nothing.
    number.setText(QString::fromLatin1(c.Text));
    EXPECT_EQ(number.TypedValue(), c.Value);
    EXPECT_EQ(number.text(), QString::fromLatin1(c.Text));
  }

  TVOEdit date(test::DayFirstLocale());
  date.SetMessageSink(messages.Sink());
  date.SetInputMode(imDate);
  // 2400000.5 is the Modified Julian Date epoch, so the stored value is 2451545 − 2400000.5 =
  // 51544.5.
  date.SetStartJD(2400000.5);
  date.SetValue(kJ2000 - 2400000.5);
  EXPECT_EQ(date.TypedValue(), kJ2000 - 2400000.5);
  date.setCursorPosition(0);
  QTest::keyClicks(&date, "31");  // 31 January: a date
  // Overwriting the day with 31 moves the moment 30 days forward.
  EXPECT_EQ(date.TypedValue(), kJ2000 + 30 - 2400000.5);
  date.setCursorPosition(3);
  QTest::keyClicks(&date, "02");  // 31 February: not yet
  EXPECT_EQ(date.TypedValue(), std::nullopt);
  // The impossible date stays on screen unrefused, because only TypedValue was asked.
  EXPECT_EQ(date.displayText(), "31/02/2000    12:00:00  GMT");
  EXPECT_TRUE(messages.Messages.empty());
}

}  // namespace
}  // namespace kes
