// The calculator form, offscreen, as a user works it: dates, Julian days and UNIX times
// against libswe's own calendar routines across the calendar reform, year 0 and negative
// years; the start dates; the angle and time boxes; formulas; and what the form keeps in the
// settings.
#include <swephexp.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "app/calculator/calc_form.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/clock.h"
#include "core/model/names/sign_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/ui/data_module.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "present/controls/vo_edit.h"
#include "tests/support/entry_patterns.h"
#include "tests/support/sample_pictures.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace kes {
namespace {

constexpr double kUnixEpochJD = 2440587.5;  // 1 January 1970 00:00 UT
constexpr double kJDTolerance = 1e-8;       // days; a millisecond is 1.2e-8

// A day-first locale with "/" and ":", as the tests of the controls use.
TDateLocale DayFirst() {
  return DateLocaleFromFormats(QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"), u'.');
}

struct TMoment {
  int Day = 0;
  int Month = 0;
  int Year = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  bool operator==(const TMoment&) const = default;
};

void PrintTo(const TMoment& m, std::ostream* os) {
  *os << m.Year << "-" << m.Month << "-" << m.Day << " " << m.Hour << ":" << m.Minute << ":"
      << m.Second;
}

// The date libswe gives for jd, rounded to whole seconds.
TMoment SweDate(double jd, int calendar) {
  int year = 0;
  int month = 0;
  int day = 0;
  double hours = 0;
  swe_revjul(jd, calendar, &year, &month, &day, &hours);
  const long long seconds = std::llround(hours * 3600);
  return {day,
          month,
          year,
          static_cast<int>(seconds / 3600),
          static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60)};
}

// The fields of a date box's text: "dd/mm/yyyy    hh:mm:ss  zzz", the year field five wide.
TMoment Shown(const QString& t) {
  return {t.mid(0, 2).toInt(),  t.mid(3, 2).toInt(),  t.mid(6, 5).trimmed().toInt(),
          t.mid(14, 2).toInt(), t.mid(17, 2).toInt(), t.mid(20, 2).toInt()};
}

// The text a user types into a date box for the moment (the zone part as the box shows it).
QString DateText(const TMoment& m) {
  const QString year = QString::number(m.Year).leftJustified(5, u' ');
  return QStringLiteral("%1/%2/%3   %4:%5:%6  ___")
      .arg(m.Day, 2, 10, QChar(u'0'))
      .arg(m.Month, 2, 10, QChar(u'0'))
      .arg(year)
      .arg(m.Hour, 2, 10, QChar(u'0'))
      .arg(m.Minute, 2, 10, QChar(u'0'))
      .arg(m.Second, 2, 10, QChar(u'0'));
}

class CalculatorFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Preferences.Calculator;
    savedLng_ = Lng;
    Lng = lngEnglish;
    Preferences.Calculator = TCalculator{};
    Preferences.Calculator.StartJDInd = 1;  // "1 January 4713 BC 12:00 (JD)"
  }
  void TearDown() override {
    form_.reset();
    Preferences.Calculator = saved_;
    Lng = savedLng_;
  }

  // Opens the form as the active window and waits for its set-up.
  void Open() {
    form_ = std::make_unique<TCalcForm>(DayFirst());
    for (TVOEdit* e : form_->findChildren<TVOEdit*>()) {
      e->SetMessageSink(
          [this](QWidget*, const TControlMessage& m) { messages_.push_back(m.Text); });
    }
    form_->show();
    QApplication::setActiveWindow(form_.get());
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    auto* timer = form_->findChild<QTimer*>(QStringLiteral("Timer"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 5000));
  }

  template <class T>
  T* Get(const char* name) const {
    T* w = form_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  TVOEdit* Edit(const char* name) const { return Get<TVOEdit>(name); }
  QSpinBox* Spin(const char* name) const { return Get<QSpinBox>(name); }

  // The start date as the user picks it from the list.
  void ChooseStart(int index) {
    auto* combo = Get<QComboBox>("cmbStartJD");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  // Types text over the whole content of a box.
  static void TypeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  std::unique_ptr<TCalcForm> form_;
  std::vector<QString> messages_;
  TCalculator saved_;
  uint8_t savedLng_ = 0;
};

// Moments across the calendar reform, year 0 and negative years, in both calendars.
struct TCalendarCase {
  const char* Name;
  bool Julian;
  TMoment Moment;
};
const TCalendarCase kCalendarCases[] = {
    {"J2000", false, {1, 1, 2000, 12, 0, 0}},
    {"first Gregorian day", false, {15, 10, 1582, 0, 0, 0}},
    {"Gregorian day before the reform", false, {14, 10, 1582, 12, 0, 0}},
    {"last Julian day", true, {4, 10, 1582, 18, 30, 15}},
    {"Julian year 0", true, {1, 1, 0, 0, 0, 0}},
    {"Gregorian leap day of year 0", false, {29, 2, 0, 6, 0, 0}},
    {"Julian day 0", true, {1, 1, -4712, 12, 0, 0}},
    {"Julian day 0, Gregorian", false, {24, 11, -4713, 12, 0, 0}},
    {"Julian -1000", true, {1, 3, -1000, 6, 0, 0}},
    {"end of 2100", false, {31, 12, 2100, 23, 59, 59}},
};

TEST_F(CalculatorFormTest, JulianDaysAndDatesConvertAsLibsweDoes) {
  Open();
  TVOEdit* speJD = Edit("speJD");
  TVOEdit* speDate = Edit("speDate");
  auto* julian = Get<QCheckBox>("cbJulianCalendar");
  for (const int start : {1, 2}) {  // counted from JD 0 and from the MJD epoch
    ChooseStart(start);
    const double startJD = start == 1 ? 0.0 : 2400000.5;
    for (const TCalendarCase& c : kCalendarCases) {
      SCOPED_TRACE(std::string(c.Name) + (start == 2 ? " (MJD)" : ""));
      if (julian->isChecked() != c.Julian) julian->click();
      EXPECT_EQ(Preferences.Calculator.JulianCalendar, c.Julian);
      const int calendar = c.Julian ? SE_JUL_CAL : SE_GREG_CAL;
      const TMoment& m = c.Moment;
      const double jd = swe_julday(m.Year, m.Month, m.Day,
                                   m.Hour + m.Minute / 60.0 + m.Second / 3600.0, calendar);

      // The Julian day typed: the date shown is libswe's date of it.
      TypeOver(speJD, QString::number(jd - startJD, 'f', 8));
      EXPECT_EQ(Shown(speDate->displayText()), SweDate(jd, calendar));

      // The date typed: the Julian Day box holds libswe's day of it.
      speJD->SetValue(jd - startJD + 1234.25);
      speDate->setFocus();
      SetMaskedText(*speDate, DateText(m));
      EXPECT_NEAR(speJD->Value(), jd - startJD, kJDTolerance)
          << speDate->displayText().toStdString();
    }
  }
  EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
}

TEST_F(CalculatorFormTest, TheMjdStartShowsTheDateAndUnixTime) {
  Open();
  ChooseStart(2);  // "17 November 1858 00:00 (MJD)"
  EXPECT_EQ(Preferences.Calculator.StartJD, 2400000.5);
  EXPECT_EQ(Preferences.Calculator.StartJDInd, 2);
  TypeOver(Edit("speJD"), QStringLiteral("51544.5"));
  EXPECT_EQ(Edit("speDate")->displayText().left(22), "01/01/2000    12:00:00");
  EXPECT_EQ(Get<QLabel>("lbDate")->text(), "01 January 2000, 12:00:00");
  EXPECT_EQ(Get<QLineEdit>("edUNIX")->text(), "946728000");
  EXPECT_EQ(Edit("speStartJD")->displayText(), "17/11/1858    00:00:00  GMT");
  EXPECT_FALSE(Edit("speStartJD")->isEnabled());

  // A picture of the form, for people to look at.
  Get<QLineEdit>("edFormula")->setText(QStringLiteral("Sqrt(2) * FormatFloat('0.00'; pi)"));
  Get<QToolButton>("sbRecalc")->click();
  Edit("speTimeDecimal")->SetValue(13.75);
  EXPECT_TRUE(form_->grab().save(test::SampleFile("calculator_form.png")));

  // Another start keeps the number, so the date moves with the start.
  ChooseStart(3);  // "30 December 1899 00:00 (MS Windows)"
  EXPECT_EQ(Preferences.Calculator.StartJD, 2415018.5);
  EXPECT_EQ(Preferences.Calculator.StartJDInd, 3);
  EXPECT_EQ(Edit("speJD")->text(), "51544.5");
  EXPECT_EQ(Shown(Edit("speDate")->displayText()), SweDate(2415018.5 + 51544.5, SE_GREG_CAL));
  EXPECT_EQ(Edit("speStartJD")->displayText(), "30/12/1899    00:00:00  GMT");

  // A start date of the user's own, confirmed with Enter.
  ChooseStart(0);
  TVOEdit* start = Edit("speStartJD");
  EXPECT_TRUE(start->isEnabled());
  start->setFocus();
  SetMaskedText(*start, QStringLiteral("01/01/2000    12:00:00  GMT"));
  QTest::keyClick(start, Qt::Key_Return);
  EXPECT_EQ(Preferences.Calculator.StartJDInd, 0);
  EXPECT_EQ(Preferences.Calculator.StartJD, 2451545.0);
  EXPECT_EQ(Edit("speJD")->text(), "51544.5");
  EXPECT_EQ(Shown(Edit("speDate")->displayText()), SweDate(2451545.0 + 51544.5, SE_GREG_CAL));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(CalculatorFormTest, UnixTimeHas64BitsAndOnlyTheYears1900To2100) {
  Open();
  auto* unix = Get<QLineEdit>("edUNIX");
  const struct {
    TMoment Moment;
    const char* Unix;  // empty: the box is disabled and keeps its text
  } cases[] = {
      {{1, 1, 2040, 0, 0, 0}, "2208988800"},
      {{19, 1, 2038, 3, 14, 8}, "2147483648"},
      {{1, 1, 1900, 0, 0, 0}, "-2208988800"},
      {{31, 12, 2100, 23, 59, 59}, "4133980799"},
      {{1, 1, 2101, 0, 0, 0}, ""},
      {{31, 12, 1899, 23, 59, 59}, ""},
      {{1, 1, 2000, 12, 0, 0}, "946728000"},
  };
  QString last;
  for (const auto& c : cases) {
    const TMoment& m = c.Moment;
    const double jd = swe_julday(m.Year, m.Month, m.Day,
                                 m.Hour + m.Minute / 60.0 + m.Second / 3600.0, SE_GREG_CAL);
    SCOPED_TRACE(jd);
    Edit("speJD")->SetValue(jd);
    if (*c.Unix) {
      EXPECT_TRUE(unix->isEnabled());
      EXPECT_EQ(unix->text(), c.Unix);
      EXPECT_EQ(unix->text().toLongLong(), std::llround((jd - kUnixEpochJD) * 86400));
      last = unix->text();
    } else {
      EXPECT_FALSE(unix->isEnabled());
      EXPECT_EQ(unix->text(), last) << "kept";
    }
  }
}

TEST_F(CalculatorFormTest, NowIsTheLocalClockCountedFromTheStart) {
  const TFixedClock clock(std::chrono::sys_days{std::chrono::year{2024} / 3 / 11} +
                          std::chrono::hours{15} + std::chrono::minutes{30});
  Open();
  ChooseStart(2);
  Get<QToolButton>("sbNow")->click();
  EXPECT_NEAR(Edit("speJD")->Value(), NowDateTimeLocal() + kDateTimeZeroJD - 2400000.5,
              kJDTolerance);
  EXPECT_EQ(Shown(Edit("speDate")->displayText()),
            SweDate(NowDateTimeLocal() + kDateTimeZeroJD, SE_GREG_CAL));
}

TEST_F(CalculatorFormTest, TheSettingsComeBackAndExitKeepsTheDayAndFormula) {
  TCalculator& c = Preferences.Calculator;
  c = {51544.5, 2400000.5, true, 2, "2*3"};
  Open();
  EXPECT_TRUE(Get<QCheckBox>("cbJulianCalendar")->isChecked());
  auto* combo = Get<QComboBox>("cmbStartJD");
  EXPECT_EQ(combo->currentIndex(), 2);
  ASSERT_EQ(combo->count(), 6);
  EXPECT_EQ(combo->itemText(4), "31 December 1899 12:00 (Velmorin)");
  EXPECT_EQ(Edit("speJD")->text(), "51544.5");
  // The Julian calendar: 1 January 2000 Gregorian is 19 December 1999 Julian.
  EXPECT_EQ(Edit("speDate")->displayText().left(22), "19/12/1999    12:00:00");
  EXPECT_EQ(Edit("speStartJD")->displayText(), "05/11/1858    00:00:00  GMT");
  EXPECT_EQ(Get<QLineEdit>("edFormula")->text(), "2*3");
  EXPECT_EQ(Get<QPlainTextEdit>("MemoResult")->toPlainText(), "");

  // Closed by the window's own button: the day and the formula stay as they were, the
  // calendar (written at each change) does not.
  TypeOver(Edit("speJD"), QStringLiteral("1"));
  TypeOver(Get<QLineEdit>("edFormula"), QStringLiteral("4"));
  Get<QCheckBox>("cbJulianCalendar")->click();
  form_->reject();
  EXPECT_EQ(c.JulianDay, 51544.5);
  EXPECT_EQ(c.Formula, "2*3");
  EXPECT_FALSE(c.JulianCalendar);

  Open();
  TypeOver(Edit("speJD"), QStringLiteral("60000.25"));
  Get<QLineEdit>("edFormula")->setText(QStringLiteral("Sqrt(\u0436)"));
  Get<QPushButton>("bbExit")->click();
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  EXPECT_EQ(c.JulianDay, 60000.25);
  EXPECT_EQ(c.Formula, "Sqrt(\u0436)");
}

TEST_F(CalculatorFormTest, TheFormInRussian) {
  TDM translations;
  translations.SetLanguage(lngRussian);
  Lng = lngRussian;
  Open();
  EXPECT_EQ(form_->windowTitle(), "Астрологический калькулятор");
  EXPECT_EQ(Get<QCheckBox>("cbAutoCalc")->text(), "Вычислять \"на лету\"");
  EXPECT_EQ(Get<QPushButton>("bbExit")->text(), "Выход");
  auto* combo = Get<QComboBox>("cmbStartJD");
  ASSERT_EQ(combo->count(), 6);
  EXPECT_EQ(combo->itemText(4), "31 декабря 1899 12:00 (Вельморин)");
  EXPECT_EQ(combo->itemText(2), "17 ноября 1858 00:00 (MJD)");
  TypeOver(Edit("speJD"), QStringLiteral("2451545"));
  EXPECT_EQ(Get<QLabel>("lbDate")->text(), "01 января 2000, 12:00:00");
  translations.SetLanguage(lngEnglish);
}

TEST_F(CalculatorFormTest, HoursMinutesSecondsDegreesAndTheZodiac) {
  Open();
  auto* deg = Spin("neDeg");
  auto* min = Spin("neMin");
  auto* sec = Spin("neSec");
  auto* hours = Spin("speHours");
  auto* minutes = Spin("speMinutes");
  auto* seconds = Spin("speSeconds");
  TVOEdit* decHours = Edit("speTimeDecimal");
  TVOEdit* decDegrees = Edit("speDegDecimal");
  const auto dms = [&] { return std::tuple{deg->value(), min->value(), sec->value()}; };
  const auto hms = [&] { return std::tuple{hours->value(), minutes->value(), seconds->value()}; };

  // 1 h 30 m 0 s: 1.5 hours and 22°30'00"; the decimal degrees stay while no degree edit has
  // the focus.
  TypeOver(decDegrees, QStringLiteral("7"));
  hours->setValue(1);
  minutes->setValue(30);
  seconds->setValue(0);
  EXPECT_EQ(decHours->text(), "1.5");
  EXPECT_EQ(dms(), std::tuple(22, 30, 0));
  EXPECT_EQ(decDegrees->text(), "7");

  // With the focus in a degree edit the decimal degrees follow it.
  deg->setFocus();
  deg->selectAll();
  QTest::keyClicks(deg, "123");
  EXPECT_EQ(decDegrees->text(), "123.5");

  // Decimal degrees split into the degree edits; the zodiac label: 15°45'45" Taurus.
  TypeOver(decDegrees, QStringLiteral("45.7625"));
  EXPECT_EQ(dms(), std::tuple(45, 45, 45));
  const QString zodiac = Get<QLabel>("lbZodiac")->text();
  EXPECT_EQ(zodiac, QStringLiteral("15\u00B0") +
                        QString::fromStdString(SymbolGlyphText(SignGlyphs[2])) +
                        QStringLiteral(" 46"));

  // Decimal hours: seconds that round to 60 carry into the minutes and hours.
  TypeOver(decHours, QStringLiteral("1.99999"));
  EXPECT_EQ(hms(), std::tuple(2, 0, 0));
  EXPECT_EQ(dms(), std::tuple(30, 0, 0));
  EXPECT_EQ(decHours->text(), "1.99999") << "the box typed in is not rewritten";
  TypeOver(decHours, QStringLiteral("25.5"));
  EXPECT_EQ(hms(), std::tuple(25, 30, 0));
  EXPECT_EQ(dms(), std::tuple(382, 30, 0));
  QTest::keyClick(decHours, Qt::Key_Tab);  // the entry ends, taken

  // 256 hours and more: nothing follows while it is typed; when the entry ends it is refused
  // with one message, and every box shows the hours before again.
  TypeOver(decHours, QStringLiteral("300"));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(hms(), std::tuple(30, 0, 0)) << "from \"30\", the last value typed below 256";
  QTest::keyClick(decHours, Qt::Key_Tab);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains("Dec.hours")) << messages_[0].toStdString();
  EXPECT_TRUE(messages_[0].contains("0..255.9997")) << messages_[0].toStdString();
  EXPECT_EQ(decHours->text(), "25.5");
  EXPECT_EQ(hms(), std::tuple(25, 30, 0));
}

TEST_F(CalculatorFormTest, FormulasAreEvaluatedAndTheirErrorsShown) {
  Open();
  auto* formula = Get<QLineEdit>("edFormula");
  auto* result = Get<QPlainTextEdit>("MemoResult");
  const auto shown = [&] { return result->toPlainText().toStdString(); };

  // On the fly: each keystroke.
  Get<QCheckBox>("cbAutoCalc")->setChecked(true);
  formula->setFocus();
  QTest::keyClicks(formula, "1+");
  EXPECT_EQ(shown(), "Syntax error: Value or UnaryOperand expected, but None found !");
  QTest::keyClicks(formula, "2");
  EXPECT_EQ(shown(), "3");
  Get<QCheckBox>("cbAutoCalc")->setChecked(false);

  const struct {
    const char* Formula;
    const char* Result;
  } cases[] = {
      {"0.1+0.2", "0.3"},
      {"pi", "3.14159265358979"},
      {"1 < 2", "True"},
      {"'It''s' + #32 + '\u0436'", "It's \u0436"},
      {"Trunc(3e9)", "-1294967296"},
      {"null", "Could not convert variant of type (Null) into type (String)"},
      {"Sqrt(-1)", "Function \"Sqrt\": invalid parameters !"},
      {"Iif(1 > 0, 'a', 'b')", "'0,' is not a valid floating point value"},
  };
  result->clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Formula);
    formula->setText(QString::fromUtf8(c.Formula));
    EXPECT_EQ(shown(), "") << "only on the fly";
    Get<QToolButton>("sbRecalc")->click();
    EXPECT_EQ(shown(), c.Result);
    result->clear();
  }

  // A pasted bracket ten thousand deep is an error, never a crash.
  formula->setText(QString(10000, u'(') + "1" + QString(10000, u')'));
  QTest::keyClick(formula, Qt::Key_Return);
  EXPECT_EQ(shown(), "Syntax error: Expression too deep !");
  EXPECT_TRUE(form_->isVisible()) << "Enter presses no button";

  // Enter in the UNIX box evaluates the formula as well.
  formula->setText(QStringLiteral("6*7"));
  Edit("speJD")->SetValue(2451545);  // a year the UNIX box is open for
  auto* unix = Get<QLineEdit>("edUNIX");
  ASSERT_TRUE(unix->isEnabled());
  unix->setFocus();
  QTest::keyClick(unix, Qt::Key_Return);
  EXPECT_EQ(shown(), "42");
  EXPECT_TRUE(form_->isVisible());
}

using namespace test;  // the entry patterns

// Every box's message, the program's boxes and the controls' own, in one list.
class TBoxes {
 public:
  explicit TBoxes(std::vector<QString>& messages)
      : runner_([&messages](TMessageForm& box) {
          messages.push_back(box.Message()->text());
          box.Button(mbOK)->click();
          return box.result();
        }) {}

 private:
  TScopedMessageFormRunner runner_;
};

// Dates, UNIX times and Julian days as people type them: fourteen digits typed from Home
// give the date meant, a year of five places only with its sign; a UNIX time converts as the
// other boxes do; a comma is a decimal separator. A date that does not exist and a text that
// is no time or number are refused whole with one message naming the box, and every box
// shows the moment before again. Known answers from libswe's calendar.
TEST_F(CalculatorFormTest, DatesAndTimesAreTakenAsMeantOrRefusedWhole) {
  Open();
  const TBoxes boxes(messages_);
  const double before = swe_julday(1998, 7, 5, 0, SE_GREG_CAL);
  const double refused = NAN;
  const struct {
    const char* Name;
    const char* Box;
    const char* Typed;  // date boxes: typed key by key from Home
    TEntryEnd End;
    double JD;  // what the Julian Day box holds afterwards; NaN: refused
  } cases[] = {
      {"fourteen digits from Home", "speDate", "01012000120000", eeTab, 2451545.0},
      {"fourteen digits ended by Enter", "speDate", "15061990083000", eeEnter,
       swe_julday(1990, 6, 15, 8.5, SE_GREG_CAL)},
      {"a year of five places with its sign", "speDate", "0101-1000120000", eeClick,
       swe_julday(-1000, 1, 1, 12, SE_GREG_CAL)},
      {"29 February of a common year", "speDate", "29022001120000", eeTab, refused},
      {"hour 24", "speDate", "01012000240000", eeEnter, refused},
      {"minute 60", "speDate", "01012000126000", eeClick, refused},
      {"a UNIX time", "edUNIX", "1000000000", eeTab, kUnixEpochJD + 1e9 / 86400},
      {"a UNIX time ended by Enter", "edUNIX", "-86400", eeEnter, kUnixEpochJD - 1},
      {"a UNIX time that is no number", "edUNIX", "12,5", eeTab, refused},
      {"a UNIX time after 2100", "edUNIX", "5000000000", eeClick, refused},
      {"a Julian Day with a decimal comma", "speJD", "2451545,5", eeTab, 2451545.5},
      {"a Julian Day with two separators", "speJD", "2451545.5.5", eeEnter, refused},
      {"a Julian Day of a letter among digits", "speJD", "24515a45", eeClick, refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit("speJD")->SetValue(before);
    const QString shownDate = Edit("speDate")->displayText();
    const QString shownUnix = Get<QLineEdit>("edUNIX")->text();
    messages_.clear();
    auto* box = Get<QLineEdit>(c.Box);
    box->setFocus(Qt::MouseFocusReason);
    if (std::string_view(c.Box) == "speDate") {
      QTest::keyClick(box, Qt::Key_Home);
      QTest::keyClicks(box, QString::fromLatin1(c.Typed));
    } else {
      box->selectAll();
      QTest::keyClicks(box, QString::fromLatin1(c.Typed));
    }
    switch (c.End) {
      case eeEnter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
      case eeTab:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
      default:
        Get<QLineEdit>("edFormula")->setFocus(Qt::MouseFocusReason);
        break;
    }
    const double jd = std::isnan(c.JD) ? before : c.JD;
    EXPECT_NEAR(Edit("speJD")->Value(), jd, kJDTolerance);
    EXPECT_EQ(Shown(Edit("speDate")->displayText()), SweDate(jd, SE_GREG_CAL));
    if (std::isnan(c.JD)) {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_TRUE(messages_[0].contains("is not taken")) << messages_[0].toStdString();
      EXPECT_EQ(Edit("speDate")->displayText(), shownDate);
      EXPECT_EQ(Get<QLineEdit>("edUNIX")->text(), shownUnix);
    } else {
      EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
      // The UNIX box shows the years 1900 to 2100.
      if (Get<QLineEdit>("edUNIX")->isEnabled()) {
        EXPECT_EQ(Get<QLineEdit>("edUNIX")->text().toLongLong(),
                  std::llround((jd - kUnixEpochJD) * 86400));
      }
    }
  }
  // The box named in each message, as its label names it.
  messages_.clear();
  for (const auto& [box, typed] :
       {std::pair{"speDate", "99"}, {"edUNIX", "9,9"}, {"speJD", "9..9"}}) {
    auto* e = Get<QLineEdit>(box);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, typed);
    QTest::keyClick(e, Qt::Key_Tab);
  }
  ASSERT_EQ(messages_.size(), 3u) << messages_.front().toStdString();
  EXPECT_TRUE(messages_[0].startsWith("Date (Date <-> Julian Day)")) << messages_[0].toStdString();
  EXPECT_TRUE(messages_[1].startsWith("UNIX date and time (Date <-> Julian Day)"))
      << messages_[1].toStdString();
  EXPECT_TRUE(messages_[2].startsWith("Julian Day (Date <-> Julian Day)"))
      << messages_[2].toStdString();
}

// Every number box of the calculator, every way of typing a number and of ending the entry:
// the box holds the number typed or, refused, the one shown before with one message naming
// it; Exit stores the Julian Day shown, Escape closes the form storing nothing.
TEST_F(CalculatorFormTest, EveryNumberBoxTakesWhatIsTypedOrRefusesItWhole) {
  const TNumberField fields[] = {
      {"neDeg", 0, 99999999, "Angle: degrees (Degrees <-> hours, minutes, seconds)"},
      {"neMin", 0, 99, "Angle: minutes (Degrees <-> hours, minutes, seconds)"},
      {"neSec", 0, 99, "Angle: seconds (Degrees <-> hours, minutes, seconds)"},
      {"speHours", 0, 255, "Time: hours (Degrees <-> hours, minutes, seconds)"},
      {"speMinutes", 0, 59, "Time: minutes (Degrees <-> hours, minutes, seconds)"},
      {"speSeconds", 0, 59, "Time: seconds (Degrees <-> hours, minutes, seconds)"},
      {"speTimeDecimal", 0, 255.9997, "Dec.hours (Degrees <-> hours, minutes, seconds)", true},
      {"speDegDecimal", 0, 99999999, "Dec.degrees (Degrees <-> hours, minutes, seconds)", true},
      {"speJD", -99999999, 99999999, "Julian Day (Date <-> Julian Day)", true},
  };
  const auto shown = [this](QWidget* w) {
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return static_cast<double>(spin->value());
    return static_cast<TVOEdit*>(w)->TypedValue().value_or(NAN);
  };
  const TBoxes boxes(messages_);
  Preferences.Calculator.JulianDay = 2451545;
  size_t patternIndex = 0;
  for (const TEntryPattern& pattern : kEntryPatterns) {
    SCOPED_TRACE(pattern.Name);
    // Escape in one box: the form closes, the Julian Day stored stays.
    {
      const TNumberField& f = fields[(patternIndex * 4) % std::size(fields)];
      SCOPED_TRACE(std::string(f.Name) + ", Escape");
      Open();
      messages_.clear();
      QWidget* w = Get<QWidget>(f.Name);
      TypeEntry(w, pattern.Kind, MakeEntryCase(f, pattern.Kind, shown(w)), eeEscape, nullptr);
      EXPECT_FALSE(form_->isVisible());
      EXPECT_EQ(Preferences.Calculator.JulianDay, 2451545);
      EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
    }
    Open();
    for (size_t i = 0; i < std::size(fields); ++i) {
      const TNumberField& f = fields[i];
      const TEntryEnd end = std::array{eeEnter, eeTab, eeClick}[(i + patternIndex) % 3];
      SCOPED_TRACE(std::string(f.Name) + ", " + EndName(end));
      QWidget* w = Get<QWidget>(f.Name);
      const TEntryCase c = MakeEntryCase(f, pattern.Kind, shown(w));
      messages_.clear();
      TypeEntry(w, pattern.Kind, c, end, Get<QLineEdit>("edFormula"));
      EXPECT_DOUBLE_EQ(shown(w), c.Expected) << "typed \"" << c.Typed.toStdString() << "\"";
      if (c.Refused) {
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_TRUE(messages_[0].startsWith(QString::fromUtf8(f.Title)))
            << messages_[0].toStdString();
      } else {
        EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
      }
    }
    const double jd = Edit("speJD")->Value();
    Get<QPushButton>("bbExit")->click();
    EXPECT_EQ(Preferences.Calculator.JulianDay, jd);
    Preferences.Calculator.JulianDay = 2451545;
    ++patternIndex;
  }
}

}  // namespace
}  // namespace kes
