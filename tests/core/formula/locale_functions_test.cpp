// The functions that follow the locale, under fixed locales: dates and times written and
// read back, the picture's names, comparison and case; and the language's own names, which
// fold ASCII only, under a Turkish locale.
#include <QLocale>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/formula/formula_errors.h"
#include "core/formula/reckoner.h"

namespace kes {
namespace {

// Sets the program's locale for one test.
class TScopedLocale {
 public:
  explicit TScopedLocale(const char* name) {
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
  }
  ~TScopedLocale() { QLocale::setDefault(previous_); }
  TScopedLocale(const TScopedLocale&) = delete;
  TScopedLocale& operator=(const TScopedLocale&) = delete;

 private:
  QLocale previous_;
};

std::string Text(TReckoner& r, const std::string& formula) {
  return ToUtf8(r.CalcExpression(formula));
}

// 11 March 2024, a Monday, as a day count.
constexpr double kMonday = 45362;

TEST(LocaleFunctionsTest, DatesAndTimesAreWrittenInTheLocalesFormsAndReadBack) {
  const struct {
    const char* Locale;
    const char* Date;
    const char* Time;  // of 13:05:07
    const char* Picture;
  } cases[] = {
      // The short date's two-digit year is widened, so that the text reads back.
      {"en_US", "3/11/2024", "1:05:07\u202FPM", "Monday, 11 March 2024"},
      {"de_DE", "11.03.2024", "13:05:07", "Montag, 11 M\u00E4rz 2024"},
      {"ru_RU", "11.03.2024", "13:05:07", ""},
  };
  TReckoner r;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    const TScopedLocale locale(c.Locale);
    const std::string monday = std::to_string(kMonday);
    const std::string afternoon = std::to_string(kMonday) + " + 13/24 + 5/1440 + 7/86400";
    EXPECT_EQ(Text(r, "DateToStr(" + monday + ")"), c.Date);
    const std::string time = Text(r, "TimeToStr(" + afternoon + ")");
    // Qt's data decides the blank before AM and PM: either is the locale's own.
    EXPECT_TRUE(time == c.Time ||
                QString::fromStdString(time).replace(u' ', u'\u202F') == QString::fromUtf8(c.Time))
        << time;
    EXPECT_EQ(Text(r, "DateTimeToStr(" + monday + ")"), c.Date) << "no time at midnight";
    EXPECT_EQ(Text(r, "DateTimeToStr(" + afternoon + ")"), std::string(c.Date) + " " + time);
    if (*c.Picture) {
      EXPECT_EQ(Text(r, "FormatDateTime('dddd, d mmmm yyyy'; " + monday + ")"), c.Picture);
    }

    // What was written reads back.
    EXPECT_EQ(r.CalcExpression("StrToDate(DateToStr(" + monday + "))"), TValue::DateTime(kMonday));
    EXPECT_EQ(r.CalcExpression("Round(StrToTime(TimeToStr(" + afternoon + ")) * 86400)"),
              TValue::Integer(13 * 3600 + 5 * 60 + 7));
    EXPECT_EQ(r.CalcExpression("Round((StrToDateTime(DateTimeToStr(" + afternoon + ")) - " +
                               monday + ") * 86400)"),
              TValue::Integer(13 * 3600 + 5 * 60 + 7));
    EXPECT_EQ(r.CalcExpression("StrToDateTime(DateToStr(" + monday + "))"),
              TValue::DateTime(kMonday));
    for (const char* bad : {"StrToDate('yesterday')", "StrToTime('25:61')", "StrToDateTime('')",
                            "StrToDate('31/31/2024')"}) {
      SCOPED_TRACE(bad);
      EXPECT_THROW(r.CalcExpression(bad), ERCKFunctionError);
    }
  }
}

TEST(LocaleFunctionsTest, DatesAcrossTheCenturiesReadBack) {
  const TScopedLocale locale("en_GB");
  TReckoner r;
  for (const auto& [year, month, day] : {std::tuple{1582, 10, 4},
                                         {1582, 10, 15},
                                         {1600, 2, 29},
                                         {1899, 12, 30},
                                         {1900, 3, 1},
                                         {2038, 1, 19},
                                         {2100, 12, 31},
                                         {9999, 12, 31}}) {
    const double dt = JDToDateTime(JulDayGregorian(day, month, year, 0));
    SCOPED_TRACE(dt);
    const std::string formula = "StrToDate(DateToStr(" + std::to_string(dt) + "))";
    EXPECT_EQ(r.CalcExpression(formula), TValue::DateTime(dt));
  }
}

TEST(LocaleFunctionsTest, ComparisonAndCaseFollowTheLocaleWhileNamesFoldAscii) {
  TReckoner r;
  {
    const TScopedLocale locale("en_US");
    EXPECT_EQ(r.CalcExpression("AnsiCompareStr('a'; 'B')"), TValue::Integer(-1));
    EXPECT_EQ(r.CalcExpression("CompareStr('a'; 'B')"), TValue::Integer(31)) << "code points";
    EXPECT_EQ(r.CalcExpression("AnsiCompareText('abc'; 'ABC')"), TValue::Integer(0));
    EXPECT_EQ(r.CalcExpression("AnsiCompareStr('abc'; 'abc')"), TValue::Integer(0));
    EXPECT_EQ(r.CalcExpression("AnsiSameText('Stra\u00DFe'; 'STRA\u00DFE')"),
              TValue::Boolean(true));
    EXPECT_EQ(r.CalcExpression("AnsiSameStr('abc'; 'ABC')"), TValue::Boolean(false));
    EXPECT_EQ(r.CalcExpression("AnsiUpperCase('i\u00E9\u0436')"),
              TValue::WideString(U"I\u00C9\u0416"));
    EXPECT_EQ(r.CalcExpression("AnsiLowerCase('\u00C9T\u00C9')"), TValue::String("\xE9t\xE9"));
    EXPECT_THROW(r.CalcExpression("AnsiUpperCase()"), ERCKFunctionError);
  }
  {
    const TScopedLocale locale("de_DE");
    EXPECT_EQ(r.CalcExpression("AnsiCompareStr('\u00E4'; 'b')"), TValue::Integer(-1));
    EXPECT_EQ(r.CalcExpression("CompareStr('\u00E4'; 'b')"), TValue::Integer(0xE4 - 'b'));
  }
  {
    const TScopedLocale locale("tr_TR");
    EXPECT_EQ(r.CalcExpression("AnsiUpperCase('i')"), TValue::WideString(U"\u0130"));
    EXPECT_EQ(r.CalcExpression("AnsiLowerCase('I')"), TValue::WideString(U"\u0131"));
    EXPECT_EQ(r.CalcExpression("UpperCase('i')"), TValue::String("I"));
    // The names of the language stay what they are.
    EXPECT_EQ(r.CalcExpression("PI = pi"), TValue::Boolean(true));
    EXPECT_EQ(r.CalcExpression("7 DIV 2 + 7 div 2"), TValue::Integer(6));
    EXPECT_EQ(r.CalcExpression("STRTOINT('5') + strtoint('6')"), TValue::Integer(11));
    EXPECT_EQ(r.CalcExpression("Iif(TRUE; 1; 0) + iif(true; 1; 0)"), TValue::Integer(2));
  }
}

}  // namespace
}  // namespace kes
