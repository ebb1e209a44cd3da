// A birth moment entered in the Charts Manager in every order a person fills the form (the
// city first or the date first, the month, the year or the day corrected after, a copy given
// a new date), offscreen on a real chart database, against the IANA data as Qt reads it: the
// moment stored in UT, the zone and summer time stored and shown, follow the field typed
// last. And what the zone fields do besides: "Set time to LMT", "Now", the zone list, a zone
// or summer time set by hand, the hour the clocks skip or read twice, a record opened later.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "app/charts_manager/db_form.h"
#include "app/charts_manager/record_rules.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/clock.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/store/chart_database.h"
#include "core/store/program_folders.h"
#include "core/store/sqlite_db.h"
#include "present/controls/vo_date_edit.h"
#include "tests/support/answering_user.h"
#include "tests/support/test_paths.h"

namespace kes {
// Named: the form tests are built in the same unit.
namespace birth_test {
namespace fs = std::filesystem;

// 11 March 2024 15:30:07 UTC.
constexpr auto kNow = std::chrono::sys_days{std::chrono::year{2024} / 3 / 11} +
                      std::chrono::hours{15} + std::chrono::minutes{30} + std::chrono::seconds{7};

// Julian day of a UTC date-time of Qt.
double JDOf(const QDateTime& utc) {
  return 2440587.5 + static_cast<double>(utc.toSecsSinceEpoch()) / 86400;
}

class BirthMoment : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    qputenv("TZ", "America/New_York");  // the computer's clock is not the place's
    tzset();
    Lng = lngEnglish;
    Preferences = TPreferences{};
    Preferences.ChartManager.SGMColW = {100, 100};
    WorkList.clear();
    WorkAspects.clear();
    WorkListLoaded = true;
    TimeZonePassPhrase = std::string(kTimeZonePassPhraseDefault);
    SysDir = (test::BaseDir() / "SYS").string() + "/";
    Preferences.ChartManager.PlacesFile = SysDir + std::string(kPlacesDbName);
    DatDir = tmp_.path().toStdString() + "/DAT/";
    fs::create_directories(DatDir);
    ChartDbFile = DatDir + "events.mdb";
    EventFileName = ChartDbFile;
    ASSERT_EQ(CreateChartDatabase(ChartDbFile), "");
    ASSERT_EQ(table_.Open(ChartDbFile), "");
  }

  void TearDown() override {
    form_.reset();
    WorkList.clear();
    WorkAspects.clear();
    qunsetenv("TZ");
    tzset();
  }

  void Open(TManagerOpenMode mode = moNewChart, int64_t locate = 0) {
    form_.reset();
    form_ = std::make_unique<TDBForm>(TChartsManagerOpening{mode, locate}, TDateLocale{});
    form_->show();
    form_->activateWindow();
    QApplication::processEvents();
  }

  template <class T>
  T* Child(const char* name) {
    T* w = form_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  TChartRecord Stored() {
    TChartRecord r;
    EXPECT_TRUE(form_->CurrentMID());
    if (form_->CurrentMID()) {
      EXPECT_EQ(table_.Read(*form_->CurrentMID(), r), "");
    }
    return r;
  }

  // Types over the date edit from field `at` (0 the day, 3 the month, 6 the year), then Enter.
  void TypeDate(int at, const QString& digits) {
    auto* date = Child<TvoDateEdit>("DateEdit");
    date->setFocus();
    date->setCursorPosition(at);
    QTest::keyClicks(date, digits);
    QTest::keyClick(date, Qt::Key_Return);
  }
  // The whole moment, day first: "15121990080000".
  void TypeMoment(const QDateTime& local) {
    TypeDate(0, local.toString(QStringLiteral("ddMMyyyyHHmmss")));
  }

  // The local moment the date edit shows.
  double Shown() { return Child<TvoDateEdit>("DateEdit")->Value(); }
  QString Source() {
    auto* label = Child<QLabel>("lbZoneSource");
    return label ? label->text() : QString();
  }
  void TypeAndEnter(const char* edit, const QString& text) {
    auto* e = Child<QLineEdit>(edit);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }

  // Types the city's name and takes the first city found with its zone.
  void TakeCity(const QString& city) {
    auto* place = Child<QLineEdit>("dbeNatPlace");
    place->setFocus();
    place->selectAll();
    // Key by key, letters beyond ASCII as the text of their key.
    for (const QChar c : city) {
      if (c.unicode() < 128) {
        QTest::keyClick(place, c.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, place, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, place, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
    auto* cities = Child<QTableWidget>("SGP");
    ASSERT_GT(cities->rowCount(), 0);
    ASSERT_EQ(cities->item(0, 0)->text(), city);
    cities->setCurrentCell(0, 0);
    user_.Answer({mbYes});
    Child<QPushButton>("btGetCity")->click();
  }

  // The record stores the moment of the local time in the IANA zone, with its zone and
  // summer time, and the form shows the local time, the summer time, the zone and the UT.
  void ExpectStoredAsIana(const QDateTime& local, const char* iana) {
    const QTimeZone zone{QByteArray(iana)};
    ASSERT_TRUE(zone.isValid()) << iana;
    const QDateTime utc = QDateTime(local.date(), local.time(), zone).toUTC();
    const TChartRecord r = Stored();
    EXPECT_NEAR(r.JD, JDOf(utc), 0.5 / 86400) << "the moment in UT";
    ASSERT_GE(r.DSTCode, 0);
    ASSERT_LT(r.DSTCode, kDSTTypeCount);
    const double offset = r.TZ + DSTHours[static_cast<int>(r.DSTCode)];
    EXPECT_EQ(std::llround(offset * 3600), zone.offsetFromUtc(utc)) << "zone and summer time";
    EXPECT_EQ(r.DSTCode != 0, zone.isDaylightTime(utc)) << "summer time or not";
    EXPECT_EQ(r.ZoneByHand, 0);
    EXPECT_NEAR(Child<TvoDateEdit>("DateEdit")->Value(),
                JulDayGregorian(local.date().day(), local.date().month(), local.date().year(),
                                local.time().hour() + local.time().minute() / 60.0),
                0.5 / 86400)
        << "the local time shown";
    EXPECT_EQ(Child<QComboBox>("cmbDST")->currentIndex(), r.DSTCode);
    EXPECT_EQ(Child<QLineEdit>("dbeTimeZone")->text().toDouble(), std::round(r.TZ * 100) / 100);
    EXPECT_EQ(Child<QLabel>("lbDateTime")->text(),
              utc.toString(QStringLiteral("dd MMMM yyyy, HH:mm:ss 'UT'")));
    auto* label = Child<QLabel>("lbZoneSource");
    const QString source = label ? label->text() : QString();
    EXPECT_TRUE(source == QStringLiteral("· zone looked up") ||
                (local.date().year() > kZoneTableLastYear &&
                 source.startsWith(QStringLiteral("· zone: the rules of "))))
        << source.toStdString();
  }

  TFixedClock clock_{kNow};
  QTemporaryDir tmp_;
  TChartTable table_;
  std::unique_ptr<TDBForm> form_;
  test::TUser user_;
};

// Each birth with a month and a year that change the zone or the summer time: the moment is
// entered right in every order, or wrong first and corrected in one field.
struct TBirth {
  const char* city;  // as the places database names it
  const char* iana;
  QDateTime local;  // the birth on the place's clock
  int otherMonth;   // a month of another offset, typed first and corrected
  int otherYear;    // a year of another offset, typed first and corrected
};

TEST_F(BirthMoment, FollowsTheFieldTypedLastInEveryOrder) {
  const auto at = [](int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
  };
  const TBirth births[] = {
      // Summer time ended; Paris kept its own mean time in 1820.
      {"Paris, France", "Europe/Paris", at(1990, 12, 15, 8, 0), 6, 1820},
      // Double summer time in 1941; summer time all winter.
      {"London, United Kingdom", "Europe/London", at(1941, 6, 15, 12, 0), 12, 1950},
      // +05:30 until 1986, +05:45 since.
      {"Kathmandu, Nepal", "Asia/Kathmandu", at(1985, 6, 1, 12, 0), 1, 1990},
      // West of the date line until 2011, east of it since: a day apart.
      {"Apia, Samoa", "Pacific/Apia", at(2010, 6, 15, 12, 0), 12, 2012},
      // The southern summer; no summer time before 1971.
      {"Sydney, Australia", "Australia/Sydney", at(2000, 1, 15, 12, 0), 7, 1970},
      // Chile kept summer time all year in 2015.
      {"Santiago, Chile", "America/Santiago", at(2016, 7, 15, 12, 0), 1, 2015},
      // Brazil gave summer time up in 2019.
      {"São Paulo, Brazil", "America/Sao_Paulo", at(2020, 1, 15, 12, 0), 6, 2018},
      // +3 with summer time until 2011, +4 as standard time 2011-2014, +3 since.
      {"Moscow, Russian Federation", "Europe/Moscow", at(2010, 7, 15, 12, 0), 1, 2012},
      // Half an hour from the hour, double summer time in 1988; after the table's years its
      // rules carry on.
      {"St. John's, Canada", "America/St_Johns", at(2150, 7, 15, 12, 0), 1, 1988},
  };
  Open();
  for (const TBirth& b : births) {
    const QDate d = b.local.date();
    const QDateTime wrongMonth(QDate(d.year(), b.otherMonth, d.day()), b.local.time());
    const QDateTime wrongYear(QDate(b.otherYear, d.month(), d.day()), b.local.time());
    const QString city = QString::fromUtf8(b.city);
    struct TOrder {
      const char* name;
      std::function<void()> enter;
    } const orders[] = {
        {"the date first, the city after",
         [&] {
           TypeMoment(b.local);
           TakeCity(city);
         }},
        {"the city first, the date after",
         [&] {
           TakeCity(city);
           TypeMoment(b.local);
         }},
        {"the month corrected after the city",
         [&] {
           TakeCity(city);
           TypeMoment(wrongMonth);
           TypeDate(3, b.local.toString(QStringLiteral("MM")));
         }},
        {"the year corrected after the city",
         [&] {
           TypeMoment(wrongYear);
           TakeCity(city);
           TypeDate(6, b.local.toString(QStringLiteral("yyyy")));
         }},
        {"the day clicked in the calendar",
         [&] {
           TakeCity(city);
           TypeMoment(wrongMonth);
           auto* calendar = Child<QCalendarWidget>("Calendar");
           calendar->setCurrentPage(d.year(), d.month());
           emit calendar->clicked(d);
         }},
        {"a copy given the new date",
         [&] {
           TakeCity(city);
           TypeMoment(wrongYear);
           Child<QPushButton>("sbCopyName")->click();
           TypeMoment(b.local);
         }},
    };
    for (const TOrder& order : orders) {
      // The calendar holds the years 1800 to 2100.
      if (d.year() > 2100 && std::string(order.name).find("calendar") != std::string::npos) {
        continue;
      }
      SCOPED_TRACE(std::string(b.city) + ", " + order.name);
      Child<QPushButton>("bbNewChart")->click();  // a new record, "Some city" without a zone
      order.enter();
      ExpectStoredAsIana(b.local, b.iana);
      if (HasFailure()) return;
    }
  }
  EXPECT_EQ(user_.messages.filter(QStringLiteral("Time zone and DST information")).size(),
            user_.messages.size())
      << user_.messages.join(" | ").toStdString();
}

// A zone or summer time the user sets stays until a place is taken, and the form says whose
// it is; "Set time to LMT" takes no summer time; "Now" is the current moment on the place's
// clock, not the computer's; a zone of the list follows its own summer time; the hour the
// clocks skipped is said and taken later, the hour they read twice asks which is meant; a
// record opened again later follows its place's zone too.
TEST_F(BirthMoment, TheZoneFollowsThePlaceUntilTheUserSetsItAndTheFormSaysWhose) {
  const double lmt = 2.3488 / 15;  // Paris, 2°20'56" E
  Open();
  TakeCity(QStringLiteral("Paris, France"));
  TypeMoment(QDateTime(QDate(1990, 6, 15), QTime(8, 0)));
  ASSERT_EQ(Stored().DSTCode, 1);
  EXPECT_EQ(Source(), QStringLiteral("· zone looked up"));

  // Local mean time has no summer time: 08:00 at 0.15659 h east is 07:50:36 UT.
  Child<QPushButton>("sbLMT")->click();
  TChartRecord r = Stored();
  EXPECT_NEAR(r.TZ, lmt, 1e-12);
  EXPECT_EQ(r.DSTCode, 0);
  EXPECT_NEAR(r.JD, JulDayGregorian(15, 6, 1990, 8 - lmt), 1e-9);
  EXPECT_EQ(Child<QComboBox>("cmbDST")->currentIndex(), 0);
  EXPECT_NEAR(Shown(), JulDayGregorian(15, 6, 1990, 8), 1e-9) << "the local time stays";
  EXPECT_EQ(Source(), QStringLiteral("· zone set by hand"));
  EXPECT_TRUE(Child<QLabel>("lbZoneSource")->toolTip().contains(QStringLiteral("UT+02:00")))
      << "what the place's zone would give, beside the user's";
  // The user's zone stays with a new date; the calendar shows the date's month.
  TypeMoment(QDateTime(QDate(1990, 12, 15), QTime(8, 0)));
  EXPECT_NEAR(Stored().JD, JulDayGregorian(15, 12, 1990, 8 - lmt), 1e-9);
  EXPECT_EQ(Stored().DSTCode, 0);
  auto* calendar = Child<QCalendarWidget>("Calendar");
  EXPECT_EQ(calendar->monthShown(), 12);
  EXPECT_EQ(calendar->yearShown(), 1990);
  EXPECT_EQ(calendar->selectedDate(), QDate(1990, 12, 15));

  // The place taken again: looked up again.
  TakeCity(QStringLiteral("Paris, France"));
  EXPECT_NEAR(Stored().JD, JulDayGregorian(15, 12, 1990, 7), 1e-9);
  EXPECT_EQ(Stored().ZoneByHand, 0);

  // DST chosen by hand stays with the next date and is said to be the user's.
  Child<QComboBox>("cmbDST")->setCurrentIndex(1);
  emit Child<QComboBox>("cmbDST")->activated(1);
  EXPECT_NEAR(Stored().JD, JulDayGregorian(15, 12, 1990, 6), 1e-9);
  TypeMoment(QDateTime(QDate(1990, 11, 15), QTime(8, 0)));
  EXPECT_NEAR(Stored().JD, JulDayGregorian(15, 11, 1990, 6), 1e-9);
  EXPECT_EQ(Stored().ZoneByHand, 1);
  EXPECT_EQ(Source(), QStringLiteral("· zone set by hand"));

  // A zone of the list follows its summer time: "(GMT+01:00) ... Paris" in summer is +2.
  TakeCity(QStringLiteral("Moscow, Russian Federation"));
  TypeMoment(QDateTime(QDate(2015, 6, 15), QTime(12, 0)));
  ASSERT_NEAR(Stored().JD, JulDayGregorian(15, 6, 2015, 9), 1e-9);
  const int paris = 4;
  ASSERT_TRUE(
      Child<QComboBox>("cmbTimeZoneList")->itemText(paris).contains(QStringLiteral("Paris")));
  Child<QComboBox>("cmbTimeZoneList")->setCurrentIndex(paris);
  emit Child<QComboBox>("cmbTimeZoneList")->activated(paris);
  r = Stored();
  EXPECT_EQ(r.TZ, 1);
  EXPECT_EQ(r.DSTCode, 1);
  EXPECT_NEAR(r.JD, JulDayGregorian(15, 6, 2015, 10), 1e-9);
  TypeMoment(QDateTime(QDate(2015, 12, 15), QTime(12, 0)));
  EXPECT_NEAR(Stored().JD, JulDayGregorian(15, 12, 2015, 11), 1e-9) << "and its winter";

  // "Now" on the place's clock: 15:30:07 UT is 16:30:07 in Paris; this computer's clock (New
  // York, 11:30:07) has nothing to do with it.
  Child<QPushButton>("sbNow")->click();
  EXPECT_NEAR(Stored().JD, JulDayGregorian(11, 3, 2024, 15 + 30 / 60.0 + 7 / 3600.0), 1e-9);
  EXPECT_NEAR(Shown(), JulDayGregorian(11, 3, 2024, 16 + 30 / 60.0 + 7 / 3600.0), 1e-9);
  EXPECT_EQ(Stored().DSTCode, 0);

  // 02:30 on 25 March 1990 never came in Paris: said, and taken as 03:30 summer time.
  TakeCity(QStringLiteral("Paris, France"));
  user_.messages.clear();
  TypeMoment(QDateTime(QDate(1990, 3, 25), QTime(2, 30)));
  EXPECT_TRUE(user_.Said(QStringLiteral("25 March 1990, 02:30 did not exist in Paris, France")))
      << user_.messages.join(" | ").toStdString();
  EXPECT_NEAR(Stored().JD, JulDayGregorian(25, 3, 1990, 1.5), 1e-9);
  EXPECT_NEAR(Shown(), JulDayGregorian(25, 3, 1990, 3.5), 1e-9);
  EXPECT_EQ(Stored().DSTCode, 1);

  // 02:30 on 30 September 1990 came twice: asked; No (Enter) takes the second, Yes the first.
  user_.messages.clear();
  user_.Answer({mbNo});
  TypeMoment(QDateTime(QDate(1990, 9, 30), QTime(2, 30)));
  EXPECT_TRUE(user_.Said(QStringLiteral("30 September 1990, 02:30 came twice in Paris, France")))
      << user_.messages.join(" | ").toStdString();
  EXPECT_NEAR(Stored().JD, JulDayGregorian(30, 9, 1990, 1.5), 1e-9);
  EXPECT_EQ(Source(), QStringLiteral("· zone: the second of two readings"));
  user_.Answer({mbYes});
  TypeMoment(QDateTime(QDate(1990, 9, 30), QTime(2, 30)));
  EXPECT_NEAR(Stored().JD, JulDayGregorian(30, 9, 1990, 0.5), 1e-9);
  EXPECT_EQ(Stored().DSTCode, 1);
  EXPECT_EQ(Source(), QStringLiteral("· zone: the first of two readings"));
  // The DST choice of the other reading takes it, and the zone stays looked up.
  Child<QComboBox>("cmbDST")->setCurrentIndex(0);
  emit Child<QComboBox>("cmbDST")->activated(0);
  EXPECT_NEAR(Stored().JD, JulDayGregorian(30, 9, 1990, 1.5), 1e-9);
  EXPECT_EQ(Stored().ZoneByHand, 0);
  EXPECT_NEAR(Shown(), JulDayGregorian(30, 9, 1990, 2.5), 1e-9);

  // Opened again later, the record's date still brings its zone with it.
  const int64_t mid = *form_->CurrentMID();
  Open(moEditChart, mid);
  ASSERT_EQ(form_->CurrentMID(), mid);
  TypeDate(3, QStringLiteral("07"));  // 30 July 1990, 02:30
  EXPECT_NEAR(Stored().JD, JulDayGregorian(30, 7, 1990, 0.5), 1e-9);
  EXPECT_EQ(Stored().DSTCode, 1);
  EXPECT_EQ(Source(), QStringLiteral("· zone looked up"));
}

// A name is stored without the blanks pasted around it, and found by the search.
TEST_F(BirthMoment, ANameIsStoredTrimmed) {
  Open();
  TypeAndEnter("dbeName", QStringLiteral("  Anna Test  "));
  EXPECT_EQ(Stored().Name, "Anna Test");
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Anna Test"));
}

// After "Delete chart" the fields show the entry now highlighted: its own date, or the
// default date for one without a date; leaving the date field never writes the deleted
// entry's date into it.
TEST_F(BirthMoment, AfterDeleteChartTheFieldsShowTheEntryHighlighted) {
  DefPgsDate = JulDayGregorian(1, 1, 2025, 0);
  Open();
  auto* type = Child<QComboBox>("cmbChartType");
  auto* target = Child<TvoDateEdit>("deDefPgsDate");
  auto* list = Child<QListWidget>("WorkList");
  const auto add = [&](int kind, double date) {
    type->setCurrentIndex(kind);
    target->SetValue(date - target->StartJD());
    Child<QPushButton>("btAddToWorkList")->click();
  };
  const auto select = [&](int row) {
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
  };
  const auto leaveDate = [&] {
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Tab);
  };
  const double y2026 = JulDayGregorian(1, 1, 2026, 0);
  const double y2030 = JulDayGregorian(1, 1, 2030, 0);
  add(ckNatal, y2026);
  add(ckProgDayYear, y2026);
  add(ckProgDayYear, y2030);
  ASSERT_EQ(WorkList.size(), 3u);
  select(2);
  ASSERT_EQ(target->Value() + target->StartJD(), y2030);
  Child<QPushButton>("btDeleteChart")->click();
  ASSERT_EQ(WorkList.size(), 2u);
  ASSERT_EQ(list->currentRow(), 1);
  EXPECT_EQ(target->Value() + target->StartJD(), y2026) << "the highlighted entry's date";
  leaveDate();
  EXPECT_EQ(double{WorkList[1].TargetJD}, y2026) << "its date stays its own";

  // The natal entry left highlighted has no date: the default shows.
  Child<QPushButton>("btDeleteChart")->click();
  ASSERT_EQ(WorkList.size(), 1u);
  EXPECT_EQ(type->currentIndex(), ckNatal);
  EXPECT_EQ(target->Value() + target->StartJD(), DefPgsDate);
}

// A chart database of an older layout opens with its records: the fields it lacks are added
// after a copy of the file is kept, and the user is told what was done.
TEST_F(BirthMoment, AnOlderDatabaseGetsItsFieldsAfterACopyIsKept) {
  const std::string old = DatDir + "old.mdb";
  {
    TSqliteDb db;
    std::ofstream(old, std::ios::binary).close();
    ASSERT_EQ(db.Open(old, "", "Test"), "");
    ASSERT_EQ(db.Exec("CREATE TABLE main (MID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                      "jd REAL, tz REAL, dstcode INTEGER, place TEXT, lat REAL, lon REAL, "
                      "ayan INTEGER, hsys INTEGER, gender INTEGER, notes TEXT);"
                      "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon) VALUES "
                      "('Bob', 2447892.75, 3, 0, 'Moscow', 55.75, 37.6), "
                      "('Ann', 2451545.0, 1, 1, 'Paris', 48.85, 2.35);",
                      "Test"),
              "");
  }
  std::string bytes;
  {
    std::ifstream in(old, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ChartDbFile = old;
  Open(moBrowse);
  const std::string copy = DatDir + "old-old-layout.mdb";
  EXPECT_TRUE(user_.Said(
      QStringLiteral("The chart database %1 was of an older layout: the fields email, mark, www, "
                     "tz_abb, zone_no, zone_hand were added.\nA copy of the file as it was is "
                     "kept as %2.")
          .arg(QString::fromStdString(old), QString::fromStdString(copy))))
      << user_.messages.join(" | ").toStdString();
  std::ifstream kept(copy, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes) << "the file as it was";
  EXPECT_EQ(Child<QLabel>("StBarPanel1")->text(), QStringLiteral("Record 1 of 2"));
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Bob"));
  TypeAndEnter("dbeName", QStringLiteral("Bobby"));
  TChartTable upgraded;
  ASSERT_EQ(upgraded.Open(old), "");
  EXPECT_TRUE(upgraded.MissingColumns().empty());
  TChartRecord bob;
  ASSERT_EQ(upgraded.Read(1, bob), "");
  EXPECT_EQ(bob.Name, "Bobby");
  EXPECT_EQ(bob.ZoneNo, 0) << "as entered until its place is taken again";
}

}  // namespace birth_test
}  // namespace kes
