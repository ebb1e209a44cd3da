/*
 * Tests the text conversions of the edit control. They read degree-minute-second and decimal texts
 * back into numbers, each with a list of errors, and write numbers in both forms. They also write
 * Julian days as date texts in a layout, turn impossible date fields into the nearest possible
 * ones, split date texts into fields and pick out locked parts. The table-driven tests run each
 * case under SCOPED_TRACE, so a failure names its case.
 */
#include "present/controls/vo_edit_text.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

// The degree sign, passed as the degree separator to both the base-60 reader and the base-60
// writer.
const QChar kDegree(0xB0);

TEST(VOEditText, Base60TextsReadBack) {
  struct TCase {
    const char* Name;
    QString Text;
    double Value;
    QStringList Errors;
  } const cases[] = {
      {"negative", QString::fromUtf8("-12°30'00"), -12.5, {}},
      {"as the mask shows it", QString::fromUtf8("-12 °30'00"), -12.5, {}},
      {"seconds", QString::fromUtf8("1°00'36"), 1.01, {}},
      {"empty minutes", QString::fromUtf8("12°'30"), 12 + 30 / 3600.0, {"Invalid minutes"}},
      {"no separators: all of it counts as seconds",
       "12",
       12 / 3600.0,
       {"Invalid degrees", "Invalid minutes"}},
      {"a minus after the degree sign is no sign", QString::fromUtf8("12°-30'00"), 12 - 0.5, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The minute separator is an apostrophe. A bad field adds an error but does not stop the read.
    // So "12°'30" still yields 12 + 30/3600, with only "Invalid minutes" in its errors.
    const TNumberRead r = ReadBase60Text(c.Text, kDegree, u'\'');
    // A tolerance is needed because values such as 1 + 36/3600 = 1.01 have no exact binary form.
    EXPECT_NEAR(r.Value, c.Value, 1e-12);
    EXPECT_EQ(r.Errors, c.Errors);
  }
}

TEST(VOEditText, DecimalTextsReadBack) {
  struct TCase {
    const char* Name;
    QString Text;
    QChar Separator;
    double Value;
    bool Valid;
  } const cases[] = {
      {"comma as separator", "1,5", u',', 1.5, true},
      {"as the mask shows it", "-12 .5   ", u'.', -12.5, true},
      {"a point is a separator too when the comma is", "1.5", u',', 1.5, true},
      {"a comma is a separator too when the point is", "2451545,5", u'.', 2451545.5, true},
      {"a comma and a point", "1,2.5", u'.', 0, false},
      {"a letter among the digits is never dropped", "12a5", u'.', 0, false},
      {"an exponent", "1e3", u'.', 0, false},
      {"only the separator", "    .    ", u'.', 0, false},
      {"two separators", "1.2.3", u'.', 0, false},
      {"letters only", "abc", u'.', 0, false},
      {"a sign alone", "-", u'.', 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The value is compared even for invalid texts, so every failing case must read as 0.
    const TNumberRead r = ReadDecimalText(c.Text, c.Separator);
    EXPECT_DOUBLE_EQ(r.Value, c.Value);
    EXPECT_EQ(r.Errors.isEmpty(), c.Valid);
  }
}

TEST(VOEditText, NumbersShowInEachMode) {
  EXPECT_EQ(Base60Text(12.5, kDegree, u'\''), QString::fromUtf8("12°30'00"));
  // The sign is kept even though the degree part is 0: -0.25 becomes 0°15'00 with a leading minus.
  EXPECT_EQ(Base60Text(-0.25, kDegree, u'\''), QString::fromUtf8("-0°15'00"));
  // Seconds that round to 60 carry into the minutes and the degrees.
  EXPECT_EQ(Base60Text(10.99999, kDegree, u'\''), QString::fromUtf8("11°00'00"));
  EXPECT_EQ(DecimalText(1.5, u','), "1,5");
  EXPECT_EQ(DecimalText(-0.1, u'.'), "-0.1");
}

// Only the calendar is set. The expected texts show the default layout puts the day first, uses
// "/" between date fields and names the zone GMT.
TVOEditDateLayout DayFirst(TCalendar calendar = caGregorian) {
  TVOEditDateLayout l;
  l.Calendar = calendar;
  return l;
}

TEST(VOEditText, DateTextsOfJulianDays) {
  EXPECT_EQ(VOEditDateText(2451545.0, DayFirst()), "01/01/2000    12:00:00  GMT");
  // The same Julian day reads as 19 December 1999 in the Julian calendar. Year 0 is written 0000,
  // and a negative year keeps its minus within the year field.
  EXPECT_EQ(VOEditDateText(2451545.0, DayFirst(caJulian)), "19/12/1999    12:00:00  GMT");
  EXPECT_EQ(VOEditDateText(1721057.5, DayFirst(caJulian)), "01/01/0000    00:00:00  GMT");
  EXPECT_EQ(VOEditDateText(1538432.5, DayFirst(caJulian)), "01/01/-0500   00:00:00  GMT");
  TVOEditDateLayout american = DayFirst();
  // The month comes first here. Day and month are both 01, so only the separator and the zone
  // change the text.
  american.DayFirst = false;
  american.DateSeparator = u'-';
  american.ZoneAbb = "EST";
  EXPECT_EQ(VOEditDateText(2451545.0, american), "01-01-2000    12:00:00  EST");
}

TEST(VOEditText, ImpossibleDateFieldsBecomeTheNearestPossible) {
  struct TCase {
    const char* Name;
    QString Text;
    TCalendar Calendar;
    QString Expected;  // empty: nothing corrected
  } const cases[] = {
      {"31 February", "31/02/2001    10:00:00  GMT", caGregorian, "28/02/2001    10:00:00  GMT"},
      {"31 February of a leap year", "31/02/2004    10:00:00  GMT", caGregorian,
       "29/02/2004    10:00:00  GMT"},
      {"29 February 1900, Gregorian", "29/02/1900    10:00:00  GMT", caGregorian,
       "28/02/1900    10:00:00  GMT"},
      {"29 February 1900, Julian", "29/02/1900    10:00:00  GMT", caJulian, ""},
      {"year 0", "01/01/0       00:00:00  GMT", caJulian, ""},
      {"day and month 0", "00/00/2000    10:00:00  GMT", caGregorian,
       "01/01/2000    10:00:00  GMT"},
      {"month 13", "15/13/2000    10:00:00  GMT", caGregorian, "15/12/2000    10:00:00  GMT"},
      {"hours, minutes and seconds beyond the day", "01/01/2000    24:60:99  GMT", caGregorian,
       "01/01/2000    23:59:59  GMT"},
      {"empty fields are no corrections", "  /  /          :  :    GMT", caGregorian, ""},
      {"an empty year is written 2000 when something else is corrected",
       "32/01/        10:00:00  GMT", caGregorian, "31/01/2000    10:00:00  GMT"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDateTextCheck r = CheckDateText(c.Text, DayFirst(c.Calendar));
    // An empty expectation means nothing was corrected: the text must come back unchanged and
    // Corrected must be false.
    EXPECT_EQ(r.Corrected, !c.Expected.isEmpty());
    EXPECT_EQ(r.Text, c.Expected.isEmpty() ? c.Text : c.Expected);
  }
}

TEST(VOEditText, DateFieldsAsValueReadsThem) {
  // The empty day and month read as 1 and the empty seconds as 0. The blank-padded hour and minute
  // still read as 7 and 5.
  const TDateFields f = SplitDateText("  /  /-0500    7: 5:    GMT", DayFirst());
  EXPECT_EQ(f.Day, 1);
  EXPECT_EQ(f.Month, 1);
  EXPECT_EQ(f.Year, -500);
  EXPECT_EQ(f.Hour, 7);
  EXPECT_EQ(f.Minute, 5);
  EXPECT_EQ(f.Second, 0);
  const TDateFields empty = SplitDateText("01/02/        12:00:00  GMT", DayFirst());
  // An empty year reads as 1 here. CheckDateText writes 2000 instead when it corrects another
  // field.
  EXPECT_EQ(empty.Year, 1);
  TVOEditDateLayout monthFirst = DayFirst();
  monthFirst.DayFirst = false;
  // When the month comes first, the first field is the month and the second the day.
  const TDateFields m = SplitDateText("02/03/2004    00:00:00  GMT", monthFirst);
  EXPECT_EQ(m.Month, 2);
  EXPECT_EQ(m.Day, 3);
}

TEST(VOEditText, LockedParts) {
  const QString text = "05/11/1999    13:45:07  CET";
  struct TCase {
    TLockedData Part;
    bool DayFirst;
    QString Expected, Name;
  } const cases[] = {
      {ldDay, true, "05", "Day"},
      {ldDay, false, "11", "Day"},
      {ldMonth, true, "11", "Month"},
      {ldYear, true, "1999", "Year"},
      {ldTime, true, "13:45:07", "Time"},
      {ldTimeZone, true, "CET", "Time Zone"},
      {ldNone, true, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    // The day part follows DayFirst: "05" when the day comes first, "11" when it does not. ldNone
    // gives an empty part and an empty name.
    EXPECT_EQ(LockedPart(text, c.Part, c.DayFirst), c.Expected);
    EXPECT_EQ(LockedPartName(c.Part), c.Name);
  }
}

}  // namespace
}  // namespace kes
