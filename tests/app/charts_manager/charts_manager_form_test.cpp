// The Charts Manager form, offscreen, as a user works it: records added, edited, searched,
// located and deleted in a real chart database; a city typed and taken with its zone; work
// lists of every chart type, bi-wheels and tri-wheels built and taken apart; bad input.
// Every test ends with the work list and the database consistent.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/charts_manager/db_form.h"
#include "app/charts_manager/work_entries.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/clock.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/chart_database.h"
#include "core/store/program_folders.h"
#include "core/store/work_list_files.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "present/controls/vo_date_edit.h"
#include "tests/support/entry_patterns.h"
#include "tests/support/file_bytes.h"
#include "tests/support/interface_texts.h"
#include "tests/support/sample_pictures.h"
#include "tests/support/test_paths.h"
#include "tests/support/write_protection.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

// 11 March 2024 15:30:07 UTC.
constexpr auto kNow = std::chrono::sys_days{std::chrono::year{2024} / 3 / 11} +
                      std::chrono::hours{15} + std::chrono::minutes{30} + std::chrono::seconds{7};
constexpr double kNatal = 2447892.75;  // 1990-01-01 06:00 UT
constexpr double kTarget = 2460676.5;  // 2025-01-01

// Answers the boxes (Yes or No, in turn, for boxes that ask; OK otherwise) and the file
// dialogs, and keeps what the boxes said.
class TUser {
 public:
  TUser()
      : boxes_([this](TMessageForm& form) {
          messages.push_back(form.Message()->text());
          for (int b = 0; b < kMsgDlgBtnCount; ++b) {
            const QPushButton* button = form.Button(static_cast<TMsgDlgBtn>(b));
            if (button && button->isDefault()) defaults.push_back(button->objectName());
          }
          TMsgDlgBtn button = mbOK;
          if (form.Button(mbYes)) {
            button = answers.empty() ? mbNo : answers.front();
            if (!answers.empty()) answers.pop_front();
          }
          form.Button(button)->click();
          return form.result();
        }),
        dialogs_([this](const TFileDialogRequest&) {
          const QString file = files.empty() ? QString() : files.front();
          if (!files.empty()) files.pop_front();
          return file;
        }) {}

  bool Said(const QString& part) const {
    for (const QString& m : messages) {
      if (m.contains(part)) return true;
    }
    return false;
  }

  std::deque<TMsgDlgBtn> answers;
  std::deque<QString> files;
  QStringList messages;
  QStringList defaults;  // the button Enter would have pressed, box by box

 private:
  TScopedMessageFormRunner boxes_;
  TScopedFileDialogRunner dialogs_;
};

// Keeps the links the form asks the desktop to open.
class TOpenedLinks : public QObject {
  Q_OBJECT

 public:
  TOpenedLinks() {
    for (const char* scheme : {"mailto", "http", "https", "file"}) {
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
  }
  ~TOpenedLinks() override {
    for (const char* scheme : {"mailto", "http", "https", "file"}) {
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
  }
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened << url; }
};

TChartRecord Record(const std::string& name, double jd = kNatal) {
  TChartRecord r;
  r.Name = name;
  r.JD = jd;
  r.TZ = 3;
  r.Place = "Moscow, Russian Federation";
  r.Lat = 55.75222;
  r.Lon = 37.61556;
  return r;
}

class ChartsManagerForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    qputenv("TZ", "UTC");
    tzset();
    Lng = lngEnglish;
    Preferences = TPreferences{};
    Preferences.ChartManager.SGMColW = {100, 100};
    Preferences.Place = {"New York, New York", 0, 40.71417, -74, 0, 0, 0, 68, 0};
    Preferences.KOrb = 1;
    AspOn.assign(22, true);
    WorkList.clear();
    WorkAspects.clear();
    WorkListLoaded = true;
    DefPgsDate = kTarget;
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

  int64_t Add(const TChartRecord& r) {
    int64_t mid = 0;
    EXPECT_EQ(table_.Append(r, mid), "");
    return mid;
  }

  TChartRecord Stored(int64_t mid) {
    TChartRecord r;
    EXPECT_EQ(table_.Read(mid, r), "");
    return r;
  }

  std::vector<TChartRecord> AllStored() {
    std::vector<TChartListRow> rows;
    EXPECT_EQ(table_.List("", rows), "");
    std::vector<TChartRecord> out;
    for (const TChartListRow& row : rows) out.push_back(Stored(row.MID));
    return out;
  }

  void Open(TManagerOpenMode mode = moBrowse, int64_t locate = 0) {
    form_ = std::make_unique<TDBForm>(TChartsManagerOpening{mode, locate}, dateLocale_);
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

  void Choose(const char* combo, int index) {
    auto* c = Child<QComboBox>(combo);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }

  void Click(const char* button) {
    auto* b = Child<QPushButton>(button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
  }

  void TypeAndEnter(const char* edit, const QString& text) {
    auto* e = Child<QLineEdit>(edit);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }

  // The local moment of the date edit, then Enter, as the user types it.
  void EnterDate(const char* edit, double jd) {
    auto* e = Child<TvoDateEdit>(edit);
    e->SetValue(jd - e->StartJD());
    QTest::keyClick(e, Qt::Key_Return);
  }

  void Navigate(const char* action) {
    QAction* a = Child<QToolBar>("NavM")->findChild<QAction*>(QLatin1String(action));
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }

  // The work list agrees with itself, with its aspect blocks and with the list the form
  // shows.
  void ExpectConsistent() {
    TAstroChartStaticA copy = WorkList;
    EXPECT_EQ(ValidateWorkList(copy), "");
    EXPECT_EQ(WorkAspects.size(), WorkList.size());
    auto* list = Child<QListWidget>("WorkList");
    ASSERT_EQ(static_cast<size_t>(list->count()), WorkList.size());
    for (size_t i = 0; i < WorkList.size(); ++i) {
      EXPECT_EQ(list->item(static_cast<int>(i))->text().toStdString(),
                StaticText(WorkList[i].ChartName));
      if (WorkList[i].GroupFlag == 0) {
        EXPECT_EQ(WorkList[i].Calculated, 1) << i;
      }
    }
    EXPECT_TRUE(WorkList.empty() ||
                static_cast<size_t>(Preferences.WorkChartListIndex) < WorkList.size());
  }

  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const TAstroChartStatic& e : WorkList) out.push_back(StaticText(e.ChartName));
    return out;
  }

  TFixedClock clock_{kNow};
  TDateLocale dateLocale_{};  // of the form's date entries
  QTemporaryDir tmp_;
  TChartTable table_;
  std::unique_ptr<TDBForm> form_;
};

TEST_F(ChartsManagerForm, AnEmptyDatabaseOpensOnANewRecordAtNoonToday) {
  TUser user;
  Open();
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  const std::vector<TChartRecord> all = AllStored();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Name, "new chart 20240311153007");
  EXPECT_DOUBLE_EQ(all[0].JD, JulDayGregorian(11, 3, 2024, 12));
  EXPECT_EQ(all[0].Place, "Some city");
  EXPECT_EQ(all[0].TZ, 0);
  EXPECT_EQ(all[0].TZAbb, "LOC");
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("new chart 20240311153007"));
  EXPECT_EQ(Child<QLabel>("StBarPanel1")->text(), QStringLiteral("Record 1 of 1"));
  ExpectConsistent();
}

// The quick positions' words ("Sun, Moon and Asc position" of no chart, "H2") are in the form's
// text font, which the Russian reads too, and only the glyphs in the symbol font: the symbol
// font has no Cyrillic and drew the Russian words as missing-glyph boxes.
TEST_F(ChartsManagerForm, TheQuickPositionsWriteTheirWordsInTheTextFont) {
  const int id = QFontDatabase::addApplicationFont(
      QString::fromStdString((test::BaseDir() / "SYS" / "kesper.fon").string()));
  ASSERT_GE(id, 0);
  Preferences.Fonts.AstroFontNameBMP =
      QFontDatabase::applicationFontFamilies(id).value(0).toStdString();
  Add(Record("Ann"));
  TUser user;
  Open();
  auto* positions = Child<QLabel>("lbPreCalcPos");
  EXPECT_EQ(test::ReadText(positions->text()), QStringLiteral("Sun, Moon and Asc position"));
  EXPECT_TRUE(QFontMetrics(positions->font()).inFontUcs4(U'\u0414'))
      << QFontInfo(positions->font()).family().toStdString() << " has no Cyrillic";
  Click("btAddToWorkList");
  ASSERT_EQ(WorkList.size(), 1u) << user.messages.join("|").toStdString();
  const QString shown = test::ReadText(positions->text());
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8(SymbolGlyphText(ObjectGlyphs[obSun])) + "="))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("H2="))) << shown.toStdString();
  // The glyphs go in the symbol font, the rest in the label's.
  EXPECT_TRUE(positions->text().contains(
      QStringLiteral("font-family:'%1'")
          .arg(QString::fromStdString(Preferences.Fonts.AstroFontNameBMP))))
      << positions->text().toStdString();
  EXPECT_TRUE(QFontMetrics(positions->font()).inFontUcs4(U'\u0414'));
  QFontDatabase::removeApplicationFont(id);
}

TEST_F(ChartsManagerForm, RecordsAreEditedSearchedLocatedAndDeletedAndBrowsingWritesNothing) {
  const int64_t charlie = Add(Record("Charlie"));
  Add(Record("alpha"));
  const int64_t bravo = Add(Record("Bravo"));
  TUser user;
  Open(moEditChart, bravo);
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Bravo"));
  EXPECT_EQ(form_->CurrentMID(), bravo);

  const std::vector<TChartRecord> before = AllStored();
  for (const char* move : {"navFirst", "navNext", "navNext", "navPrior", "navLast"}) {
    Navigate(move);
  }
  EXPECT_EQ(AllStored(), before);
  EXPECT_EQ(form_->CurrentMID(), bravo);

  const QString odd = QStringLiteral("Bravo O'Neil \"x'); DROP TABLE main;--\" {\\rtf1\\par}");
  TypeAndEnter("dbeName", odd);
  EXPECT_EQ(Stored(bravo).Name, odd.toStdString());
  EXPECT_EQ(table_.Count(), 3);  // Enter confirmed the name and pressed no button

  // Zone -3.5, summer time, 12:00 on the local clock: 14:30 UT of the same day.
  TypeAndEnter("dbeTimeZone", QStringLiteral("-3.5"));
  Choose("cmbDST", 1);
  EnterDate("DateEdit", JulDayGregorian(1, 1, 2000, 12));
  EXPECT_NEAR(Stored(bravo).JD, JulDayGregorian(1, 1, 2000, 14.5), 1e-9);
  EXPECT_EQ(Stored(bravo).TZ, -3.5);
  EXPECT_EQ(Stored(bravo).DSTCode, 1);
  // Another record and back: the same local time as entered.
  Navigate("navFirst");
  Navigate("navLast");
  EXPECT_EQ(Child<TvoDateEdit>("DateEdit")->Value(), JulDayGregorian(1, 1, 2000, 12));
  EXPECT_EQ(Child<QLineEdit>("dbeTimeZone")->text(), QStringLiteral("-03.50"));

  // The zone list sets the zone and works the moment out again.
  Choose("cmbTimeZoneList", 0);
  EXPECT_NE(Stored(bravo).TZ, -3.5);

  TypeAndEnter("edSearch", QStringLiteral("ALP"));
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("alpha"));
  EXPECT_EQ(Preferences.ChartManager.NameSearch, "ALP");
  // A name no record's begins with: said, and the record shown stays.
  TypeAndEnter("edSearch", QStringLiteral("zzz"));
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("alpha"));
  EXPECT_EQ(Child<QStatusBar>("StBar")->currentMessage(),
            QStringLiteral("No chart name begins with «zzz»"));

  Child<QCheckBox>("cbSorted")->setChecked(true);
  auto* grid = Child<QTableView>("SGM");
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("alpha"));
  EXPECT_EQ(grid->model()->index(2, 0).data().toString(), QStringLiteral("Charlie"));
  EXPECT_EQ(Preferences.ChartManager.Sort, "name");
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("alpha"));

  Click("sbCopyName");
  ASSERT_EQ(table_.Count(), 4);
  const int64_t copy = *form_->CurrentMID();
  EXPECT_EQ(Stored(copy).Name, "alpha");
  EXPECT_EQ(Stored(copy).Lat, Record("x").Lat);

  user.answers = {mbYes};
  Navigate("navDelete");
  EXPECT_EQ(table_.Count(), 3);
  EXPECT_EQ(SelMID, copy);
  TChartRecord gone;
  EXPECT_NE(table_.Read(copy, gone), "");
  EXPECT_EQ(Stored(charlie).Name, "Charlie");

  // Zap empties the table; the keys go on counting.
  user.answers = {mbYes};
  form_->findChild<QAction*>(QStringLiteral("miZap"))->trigger();
  EXPECT_TRUE(user.Said(QStringLiteral("ALL the charts from database")));
  EXPECT_EQ(table_.Count(), 0);
  EXPECT_FALSE(form_->CurrentMID());
  Click("bbNewChart");
  ASSERT_TRUE(form_->CurrentMID());
  EXPECT_GT(*form_->CurrentMID(), copy);
  ExpectConsistent();
}

TEST_F(ChartsManagerForm, ATypedPlaceFindsCitiesAndGetTakesOneWithItsZone) {
  const int64_t mid = Add(Record("Someone"));
  TUser user;
  Open();
  // Saratov has kept +4 since December 2016, where Volgograd went back to +3.
  Choose("cmbDST", 0);
  EnterDate("DateEdit", JulDayGregorian(15, 1, 2017, 12));
  auto* place = Child<QLineEdit>("dbeNatPlace");
  place->setFocus();
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("saratov"));
  auto* cities = Child<QTableWidget>("SGP");
  ASSERT_EQ(cities->columnCount(), 6);
  EXPECT_EQ(cities->item(0, 0)->text(), QStringLiteral("Saratov, Russian Federation"));
  EXPECT_TRUE(Child<QGroupBox>("gbCities")->title().contains(QStringLiteral("cities found")));
  EXPECT_TRUE(cities->isColumnHidden(5));
  cities->setCurrentCell(0, 0);
  user.answers = {mbYes};
  Click("btGetCity");
  EXPECT_TRUE(user.Said(QStringLiteral("Time zone and DST information are available for")));
  const TChartRecord r = Stored(mid);
  EXPECT_EQ(r.Place, "Saratov, Russian Federation");
  EXPECT_NEAR(r.Lat, 51.54056, 1e-9);
  EXPECT_NEAR(r.Lon, 46.00861, 1e-9);
  ASSERT_LT(r.DSTCode, kDSTTypeCount);
  EXPECT_EQ(r.TZ + DSTHours[r.DSTCode], 4);
  EXPECT_NEAR(r.JD, JulDayGregorian(15, 1, 2017, 8), 1e-9);
  EXPECT_FALSE(Child<QCheckBox>("cbCityNotListed")->isChecked());
  EXPECT_EQ(Child<QSpinBox>("neLatDeg")->value(), 51);

  // Declining the zone takes the city with zone 0: the local time becomes UT.
  cities->setCurrentCell(0, 0);
  user.answers = {mbNo};
  Click("btGetCity");
  EXPECT_EQ(Stored(mid).TZ, 0);
  EXPECT_NEAR(Stored(mid).JD, JulDayGregorian(15, 1, 2017, 12), 1e-9);

  // A picture of the form with its cities, for people to look at.
  EXPECT_TRUE(form_->grab().save(test::SampleFile("charts_manager.png")));

  EXPECT_EQ(Child<QGroupBox>("gbCities")->title(), QStringLiteral(" 2 cities found "));
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("saratov, r"));
  EXPECT_EQ(Child<QGroupBox>("gbCities")->title(), QStringLiteral(" 1 city found "));
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("zzqx"));
  EXPECT_EQ(cities->columnCount(), 1);
  EXPECT_EQ(cities->item(0, 0)->text(), QStringLiteral("City not found"));
  EXPECT_EQ(Child<QGroupBox>("gbCities")->title(), QStringLiteral("Cities"))
      << "no count of before";
  EXPECT_FALSE(Child<QPushButton>("btGetCity")->isEnabled());

  Child<QCheckBox>("cbFreezeLocation")->setChecked(true);
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("saratov"));
  EXPECT_EQ(cities->columnCount(), 1);  // frozen: no search
  ExpectConsistent();
}

// A Russian user types the city's Russian name: the city is found and taken under that name,
// with its own coordinates and zone.
TEST_F(ChartsManagerForm, ARussianUserFindsACityByItsRussianName) {
  const int64_t mid = Add(Record("Someone"));
  Lng = lngRussian;
  TUser user;
  Open();
  Choose("cmbDST", 0);
  EnterDate("DateEdit", JulDayGregorian(15, 1, 2017, 12));
  auto* place = Child<QLineEdit>("dbeNatPlace");
  auto* cities = Child<QTableWidget>("SGP");
  for (const char* typed : {"Москва", "москва"}) {
    SCOPED_TRACE(typed);
    place->setFocus();
    place->selectAll();
    // Typed letter by letter (QTest types ASCII only).
    for (const QChar letter : QString::fromUtf8(typed)) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
      QApplication::sendEvent(place, &key);
    }
    ASSERT_EQ(cities->columnCount(), 6);
    EXPECT_EQ(cities->item(0, 0)->text(), QStringLiteral("Москва, Россия"));
  }
  cities->setCurrentCell(0, 0);
  user.answers = {mbYes};
  Click("btGetCity");
  const TChartRecord r = Stored(mid);
  EXPECT_EQ(r.Place, "Москва, Россия");
  EXPECT_NEAR(r.Lat, 55.75222, 1e-5);
  EXPECT_NEAR(r.Lon, 37.61556, 1e-5);
  EXPECT_EQ(r.TZ, 3);
}

TEST_F(ChartsManagerForm, AMissingPlacesDatabaseIsSaidAndTheSearchNamesIt) {
  Preferences.ChartManager.PlacesFile = tmp_.path().toStdString() + "/SYS/cities_bas.mdb";
  Add(Record("Someone"));
  TUser user;
  Open();
  EXPECT_TRUE(user.Said(QStringLiteral("File not found")));
  EXPECT_TRUE(Child<QGroupBox>("gbCities")->title().endsWith(QStringLiteral(" not found")));
  auto* place = Child<QLineEdit>("dbeNatPlace");
  QTest::keyClicks(place, QStringLiteral("a"));
  EXPECT_TRUE(
      Child<QTableWidget>("SGP")->item(0, 0)->text().endsWith(QStringLiteral(" not found")));
}

TEST_F(ChartsManagerForm, AWorkListOfEveryChartType) {
  const int64_t mid = Add(Record("Ann"));
  TUser user;
  Open();
  Child<TvoDateEdit>("deDefPgsDate")->SetValue(kTarget);
  Choose("cmbHouseSys", hsKoch);
  std::vector<std::string> expected;
  for (int kind = 0; kind < kChartKindCount; ++kind) {
    SCOPED_TRACE(kind);
    Child<QComboBox>("cmbChartType")->setCurrentIndex(kind);
    Click("btAddToWorkList");
    ASSERT_EQ(WorkList.size(), static_cast<size_t>(kind + 1))
        << user.messages.join("|").toStdString();
    const TAstroChartStatic& e = WorkList.back();
    EXPECT_EQ(e.ChartKind, kind);
    EXPECT_EQ(e.ChartKey, mid);
    EXPECT_EQ(e.HouseSystem, hsKoch);
    EXPECT_EQ(e.RingCount, 1);
    EXPECT_EQ(Preferences.WorkChartListIndex, kind);
  }
  EXPECT_EQ(Labels()[0], "Ann: Natal");
  EXPECT_EQ(Labels()[1], "Ann: P.day/year-Time");
  EXPECT_EQ(Labels()[7], "Ann: Sun Return 2025");
  EXPECT_EQ(Labels()[8], "Ann: P.day/hour-Time");
  const double natal = WorkList[0].JD;
  EXPECT_EQ(natal, kNatal);
  const double progressed = WorkList[1].JD;
  EXPECT_NEAR(progressed, kNatal + (kTarget - kNatal) / 365.242199074074, 1e-9);
  const double transit = WorkList[ckTransit].JD;  // the sky at the transit's date
  EXPECT_EQ(transit, kTarget);

  // The quick positions of the record show once the work list holds a chart.
  EXPECT_TRUE(Child<QLabel>("lbPreCalcPos")->text().contains(QStringLiteral("H2")));

  // Selecting an entry shows its type and date; a date left in the edit is kept for it.
  auto* list = Child<QListWidget>("WorkList");
  list->setCurrentRow(1);
  emit list->itemClicked(list->item(1));
  EXPECT_EQ(Child<QComboBox>("cmbChartType")->currentIndex(), ckProgDayYear);
  EXPECT_EQ(Child<TvoDateEdit>("deDefPgsDate")->Value(), kTarget);
  EXPECT_EQ(Preferences.WorkChartListIndex, 1);
  EnterDate("deDefPgsDate", kTarget + 100);
  const double kept = WorkList[1].TargetJD;
  EXPECT_EQ(kept, kTarget + 100);
  EXPECT_EQ(Child<TvoDateEdit>("PDTP")->Value(), kTarget + 100);

  // A method that moves the MC with a house system it cannot move is refused.
  Choose("cmbHouseSys", hsAlcabitius);
  Child<QComboBox>("cmbChartType")->setCurrentIndex(ckProgDayYear);
  Child<QComboBox>("cmbCusPgs")->setCurrentIndex(mmSolarArc);
  Click("btAddToWorkList");
  EXPECT_TRUE(user.Said(QStringLiteral("you may select only the following house systems")));
  EXPECT_EQ(WorkList.size(), 9u);
  ExpectConsistent();
}

TEST_F(ChartsManagerForm, BiWheelsAndTriWheelsAreBuiltAndTakenApartKeepingTheirLinks) {
  Add(Record("Ann"));
  Add(Record("Bob", kNatal + 1000));
  TUser user;
  Open();                    // on the first record
  Click("btAddToWorkList");  // 0 Ann natal
  Child<QComboBox>("cmbChartType")->setCurrentIndex(ckTransit);
  Click("btAddToWorkList");  // 1 Ann transit
  Navigate("navLast");
  Child<QComboBox>("cmbChartType")->setCurrentIndex(ckNatal);
  Click("btAddToWorkList");  // 2 Bob natal
  auto* list = Child<QListWidget>("WorkList");

  user.answers = {mbYes};
  list->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(WorkList.size(), 3u);  // one ticked asks nothing
  list->item(1)->setCheckState(Qt::Checked);
  ASSERT_EQ(WorkList.size(), 4u);
  EXPECT_TRUE(user.Said(QStringLiteral("Do you want to add a bi-wheel chart for:")));
  EXPECT_EQ(Labels()[3], "Ann: Natal + Ann: Transit");
  EXPECT_EQ(WorkList[3].RingMembers[0], 0);
  EXPECT_EQ(WorkList[3].RingMembers[1], 1);
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Preferences.WorkChartListIndex, 3);

  // A chart is a ring of one wheel only.
  user.messages.clear();
  list->item(0)->setCheckState(Qt::Checked);
  list->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(WorkList.size(), 4u);
  EXPECT_TRUE(user.Said(QStringLiteral("A bi-wheel cannot be made of")));
  EXPECT_TRUE(user.Said(QStringLiteral("Ann: Natal")));
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);

  // The tri-wheel of Bob: transit, progression and natal, then the wheel.
  Child<TvoDateEdit>("PDTP")->SetValue(kTarget);
  Choose("cmbPgsType", 0);  // P.day/year
  Click("btTriWheelTPN");
  ASSERT_EQ(WorkList.size(), 8u);
  EXPECT_EQ(Labels()[7], "Bob:T+P+N");
  EXPECT_EQ(Labels()[4], "Bob:Transit");
  const double transit = WorkList[4].JD;
  EXPECT_EQ(transit, kTarget);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(WorkList[7].RingMembers[r], 4 + r);
  EXPECT_EQ(Preferences.WorkChartListIndex, 7);
  // The return type has no tri-wheel.
  Choose("cmbPgsType", ckReturn - 1);
  EXPECT_FALSE(Child<QPushButton>("btTriWheelTPN")->isEnabled());

  // A ring cannot go while its wheel is there.
  user.messages.clear();
  list->setCurrentRow(5);
  Click("btDeleteChart");
  EXPECT_EQ(WorkList.size(), 8u);
  EXPECT_TRUE(user.Said(QStringLiteral("This chart cannot be removed")));
  EXPECT_TRUE(user.Said(QStringLiteral("Bob:T+P+N")));

  // The bi-wheel goes with its rings; the tri-wheel keeps naming its own three charts.
  list->setCurrentRow(3);
  Click("btDeleteChart");
  ASSERT_EQ(WorkList.size(), 5u);
  const std::vector<std::string> left{"Bob: Natal", "Bob:Transit", "Bob:P.day/year", "Bob:Natal",
                                      "Bob:T+P+N"};
  EXPECT_EQ(Labels(), left);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(WorkList[4].RingMembers[r], 1 + r);
    EXPECT_EQ(WorkList[1 + r].MemberOfGroup, 4);
  }
  EXPECT_EQ(list->currentRow(), 0);  // the entry before the removed one's final place
  ExpectConsistent();

  // The last of the entries gone: an empty list, entry 0 and no work-list files.
  ASSERT_EQ(SaveChartsFile(), "");
  ASSERT_TRUE(fs::exists(ChartsFilePath()));
  list->setCurrentRow(4);
  Click("btDeleteChart");
  list->setCurrentRow(0);
  Click("btDeleteChart");
  ASSERT_TRUE(WorkList.empty()) << Labels().size();
  EXPECT_EQ(Preferences.WorkChartListIndex, 0);
  EXPECT_FALSE(fs::exists(ChartsFilePath()));
  EXPECT_FALSE(fs::exists(AspectsFilePath()));
  ExpectConsistent();
}

TEST_F(ChartsManagerForm, ClosingWithAnEmptyListAsksWhetherToQuit) {
  Add(Record("Ann"));
  TUser user;
  Open();
  user.answers = {mbNo};
  Click("btExit");
  EXPECT_TRUE(user.Said(QStringLiteral("You did not select any charts.")));
  EXPECT_TRUE(form_->isVisible());
  user.answers = {mbYes};
  Click("btExit");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Rejected);
}

TEST_F(ChartsManagerForm, ClosingWithAWorkListSavesTheRecordAndAccepts) {
  const int64_t mid = Add(Record("Ann"));
  TUser user;
  Open();
  Click("btAddToWorkList");
  const QString notes = QString(10'000, u'n') + QStringLiteral("\nend {\\rtf}");
  Child<QPlainTextEdit>("dbmNotes")->setPlainText(notes);
  Child<TvoDateEdit>("deDefPgsDate")->SetValue(kTarget + 10);
  form_->findChild<QAction*>(QStringLiteral("miExit"))->trigger();  // Alt+X
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  EXPECT_EQ(Stored(mid).Notes, notes.toStdString());
  EXPECT_EQ(DefPgsDate, kTarget + 10);
  EXPECT_EQ(Preferences.ChartManager.RecNo, 1);
}

TEST_F(ChartsManagerForm, BadCoordinatesAreRefusedAndHighLatitudesChangeTheHouses) {
  TChartRecord r = Record("Polar");
  r.HSys = hsKoch;
  const int64_t mid = Add(r);
  TUser user;
  Open();
  // Nothing is written part-way through typing; a refused value puts the stored one back.
  auto* latDecimal = Child<QLineEdit>("edLatDecimal");
  latDecimal->setFocus();
  latDecimal->selectAll();
  QTest::keyClicks(latDecimal, QStringLiteral("95"));
  EXPECT_EQ(Stored(mid).Lat, r.Lat) << "\"9\" is no complete entry";
  QTest::keyClick(latDecimal, Qt::Key_Return);
  EXPECT_TRUE(user.Said(QStringLiteral("A latitude lies within 90 degrees")));
  EXPECT_EQ(Stored(mid).Lat, r.Lat);
  EXPECT_EQ(latDecimal->text(), QStringLiteral("55.7522"));
  EXPECT_EQ(Stored(mid).HSys, hsKoch);
  TypeAndEnter("edLatDecimal", QStringLiteral("north"));
  EXPECT_TRUE(user.Said(QStringLiteral("\"north\" is not a number of degrees")))
      << user.messages.join(" | ").toStdString();
  EXPECT_EQ(Stored(mid).Lat, r.Lat);
  EXPECT_EQ(latDecimal->text(), QStringLiteral("55.7522"));

  // The decimal edit writes what it shows, not the whole seconds of the other edits; the
  // high latitude is said once, when the entry is complete, and changes the houses with it.
  TypeAndEnter("edLatDecimal", QStringLiteral("66.5541"));
  EXPECT_EQ(Stored(mid).Lat, 66.5541);
  EXPECT_EQ(Stored(mid).HSys, hsKoch);
  EXPECT_FALSE(user.Said(QStringLiteral("does not work at high latitudes")));
  TypeAndEnter("edLatDecimal", QStringLiteral("66.5547"));
  EXPECT_EQ(Stored(mid).Lat, 66.5547);
  EXPECT_EQ(Stored(mid).HSys, hsEqualAsc);
  EXPECT_EQ(user.messages.filter(QStringLiteral("does not work at high latitudes")).size(), 1);
  TypeAndEnter("edLatDecimal", QStringLiteral("9"));
  ASSERT_EQ(table_.Update(mid, std::vector<TFieldValue>{{rfHSys, int64_t{hsKoch}}}), "");
  Navigate("navPost");  // the record again as stored: 9 degrees north, Koch

  user.messages.clear();
  Child<QSpinBox>("neLatDeg")->setValue(90);
  EXPECT_TRUE(user.Said(QStringLiteral("«Koch» does not work at high latitudes")));
  EXPECT_EQ(Stored(mid).Lat, 90);
  EXPECT_EQ(Stored(mid).HSys, hsEqualAsc);

  user.messages.clear();
  Child<QSpinBox>("neLatMin")->setValue(30);  // 90°30'
  EXPECT_TRUE(user.Said(QStringLiteral("A latitude lies within 90 degrees")));
  EXPECT_EQ(Stored(mid).Lat, 90);
  EXPECT_EQ(Child<QSpinBox>("neLatMin")->value(), 0);

  // The degree edit, typed: written at Enter only.
  auto* lonDeg = Child<QSpinBox>("neLonDeg");
  lonDeg->setFocus();
  lonDeg->selectAll();
  QTest::keyClicks(lonDeg, QStringLiteral("12"));
  EXPECT_EQ(Stored(mid).Lon, r.Lon) << "\"1\" is no complete entry";
  QTest::keyClick(lonDeg, Qt::Key_Return);
  EXPECT_NEAR(Stored(mid).Lon, 12 + 36.0 / 60 + 56.0 / 3600, 1e-9);

  TypeAndEnter("edLonDecimal", QStringLiteral("-181"));
  EXPECT_TRUE(user.Said(QStringLiteral("A longitude lies within 180 degrees")));
  EXPECT_NEAR(Stored(mid).Lon, 12 + 36.0 / 60 + 56.0 / 3600, 1e-9);
  EXPECT_EQ(Child<QLineEdit>("edLonDecimal")->text(), QStringLiteral("12.6156"));
  TypeAndEnter("edLonDecimal", QStringLiteral("-73.5"));
  EXPECT_EQ(Stored(mid).Lon, -73.5);
  EXPECT_EQ(Child<QComboBox>("cmbEastWest")->currentIndex(), 1);

  TypeAndEnter("dbeTimeZone", QStringLiteral("five"));
  EXPECT_TRUE(user.Said(QStringLiteral("is not a number of hours")));
  EXPECT_EQ(Stored(mid).TZ, r.TZ);
  // Refusals name the field as the form labels it, never its column.
  TypeAndEnter("dbeTimeZone", QStringLiteral("15"));
  EXPECT_TRUE(user.Said(QStringLiteral("Time zone: 15 lies outside -14 .. 14")))
      << user.messages.join(" | ").toStdString();
  EXPECT_FALSE(user.Said(QStringLiteral("(tz)")));
  EXPECT_EQ(Stored(mid).TZ, r.TZ);
  EXPECT_EQ(Child<QLineEdit>("dbeTimeZone")->text(), QStringLiteral("03.00"));
  // A cleared zone is no zone 0: refused, and the zone shown before comes back.
  user.messages.clear();
  const TChartRecord before = Stored(mid);
  auto* zone = Child<QLineEdit>("dbeTimeZone");
  zone->setFocus();
  zone->selectAll();
  QTest::keyClick(zone, Qt::Key_Delete);
  QTest::keyClick(zone, Qt::Key_Return);
  EXPECT_TRUE(user.Said(QStringLiteral("Time zone: \"\" is not a number of hours")))
      << user.messages.join(" | ").toStdString();
  EXPECT_EQ(Stored(mid), before);
  EXPECT_EQ(zone->text(), QStringLiteral("03.00"));
}

// What the user typed is stored as typed or refused with a word, never changed silently.
TEST_F(ChartsManagerForm, TypedValuesAreStoredAsTypedOrRefusedWithAWord) {
  const int64_t mid = Add(Record("Ann"));
  TUser user;
  Open();
  // A name longer than the field: the field takes what the record holds and says so.
  auto* name = Child<QLineEdit>("dbeName");
  name->setFocus();
  name->selectAll();
  const QString longName = QString(60, QLatin1Char('n'));
  QTest::keyClicks(name, longName);
  EXPECT_EQ(Child<QStatusBar>("StBar")->currentMessage(),
            QStringLiteral("This field holds at most 50 characters: the rest was not taken"));
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(Stored(mid).Name, longName.left(50).toStdString());
  EXPECT_EQ(name->text(), longName.left(50));

  // No name at all: refused, the stored one back.
  TypeAndEnter("dbeName", QStringLiteral("   "));
  EXPECT_TRUE(user.Said(QStringLiteral("A chart needs a name")));
  EXPECT_EQ(Stored(mid).Name, longName.left(50).toStdString());
  EXPECT_EQ(name->text(), longName.left(50));

  // 31 February: refused whole, never made 28 February; the stored moment stays and shows.
  auto* date = Child<TvoDateEdit>("DateEdit");
  const QString shown = date->displayText();
  date->setFocus();
  date->setCursorPosition(0);
  QTest::keyClicks(date, QStringLiteral("31021990"));
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_TRUE(user.Said(QStringLiteral("31/02/1990 09:00:00 is not a date and time that exists")))
      << user.messages.join(" | ").toStdString();
  EXPECT_EQ(Stored(mid).JD, kNatal);
  EXPECT_EQ(date->displayText(), shown);
  // A date that exists is taken, and the label shows it in UT as every other step does.
  date->setCursorPosition(0);
  QTest::keyClicks(date, QStringLiteral("28021990"));
  QTest::keyClick(date, Qt::Key_Return);
  EXPECT_NEAR(Stored(mid).JD, JulDayGregorian(28, 2, 1990, 6), 1e-9);  // 09:00 at zone +3
  EXPECT_EQ(Child<QLabel>("lbDateTime")->text(), QStringLiteral("28 February 1990, 06:00:00 UT"));
  Navigate("navPost");  // the record read again
  EXPECT_EQ(Child<QLabel>("lbDateTime")->text(), QStringLiteral("28 February 1990, 06:00:00 UT"));
  ExpectConsistent();
}

// The form opens within the screen's available area, whatever the length of the name it
// shows: a long name shortens the add button's caption, the whole stays in its tool tip.
TEST_F(ChartsManagerForm, TheFormFitsTheScreenWhateverTheName) {
  const std::string name(50, 'W');
  Add(Record(name));
  TUser user;
  Open();
  const QRect area = form_->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(form_->frameGeometry()))
      << form_->frameGeometry().width() << "x" << form_->frameGeometry().height() << " on "
      << area.width() << "x" << area.height();
  auto* add = Child<QPushButton>("btAddToWorkList");
  EXPECT_EQ(add->toolTip(), QString::fromStdString("Add NATAL for " + name.substr(0, 40)));
  EXPECT_LE(add->fontMetrics().horizontalAdvance(add->text()), add->width());
  EXPECT_TRUE(add->text().endsWith(QChar(0x2026))) << "shortened: " << add->text().toStdString();
  Click("btAddToWorkList");
  EXPECT_EQ(Labels(), std::vector<std::string>{name + ": Natal"});
}

TEST_F(ChartsManagerForm, MailAndWebLinksOpenOnlyWhatTheyShould) {
  TChartRecord r = Record("Ann&attach=/etc/passwd");
  r.EMail = "ann@example.org";
  r.WWW = "file:///etc/passwd";
  Add(r);
  TUser user;
  TOpenedLinks links;
  Open();
  Click("btSendMail");
  ASSERT_EQ(links.opened.size(), 1);
  EXPECT_EQ(links.opened[0].scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(QUrlQuery(links.opened[0]).queryItems().size(), 2);
  Click("btWWW");
  EXPECT_EQ(links.opened.size(), 1);
  EXPECT_TRUE(user.Said(QStringLiteral("Only web addresses")));
  TypeAndEnter("dbeWWW", QStringLiteral("www.example.org"));
  Click("btWWW");
  ASSERT_EQ(links.opened.size(), 2);
  EXPECT_EQ(links.opened[1], QUrl(QStringLiteral("http://www.example.org")));
}

TEST_F(ChartsManagerForm, ADamagedDatabaseLeavesTheFormWithoutATable) {
  table_.Close();
  test::WriteAll(ChartDbFile, "not a database at all, but plenty of bytes to look like one\n");
  const std::string bytes = test::ReadAll(ChartDbFile);
  TUser user;
  Open();
  EXPECT_TRUE(user.Said(QStringLiteral("Cannot connect to the Master Table")));
  EXPECT_FALSE(form_->CurrentMID());
  // Without a table nothing can be added or copied: the commands are off.
  EXPECT_FALSE(Child<QPushButton>("bbNewChart")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("sbCopyName")->isEnabled());
  EXPECT_FALSE(
      Child<QToolBar>("NavM")->findChild<QAction*>(QStringLiteral("navInsert"))->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("btAddToWorkList")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("btTriWheelTPN")->isEnabled());
  EXPECT_TRUE(WorkList.empty());
  EXPECT_EQ(test::ReadAll(ChartDbFile), bytes);
}

// What the questions of Zap and of a typed place say, and that Enter answers No to them; a
// city taken with "Get" after typing is asked nothing more.
TEST_F(ChartsManagerForm, ZapAndATypedPlaceAskWithNoAsTheAnswerToEnter) {
  const int64_t mid = Add(Record("Someone"));
  Add(Record("Another"));
  TUser user;
  Open();
  auto* place = Child<QLineEdit>("dbeNatPlace");
  place->setFocus();
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("Zzqxv"));
  user.answers = {mbNo};
  Navigate("navNext");
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_EQ(user.messages.back(),
            QStringLiteral("«Zzqxv» is not in the places database.\nThe latitude, longitude and "
                           "time zone stay those of «Moscow, Russian Federation».\n\nKeep the "
                           "name «Zzqxv» with them?\nNo puts «Moscow, Russian Federation» back."));
  EXPECT_EQ(user.defaults.back(), QStringLiteral("No"));
  EXPECT_EQ(Stored(mid).Place, "Moscow, Russian Federation");

  // Typed, then confirmed with Enter and Yes: the user keeps the name with these coordinates.
  Navigate("navFirst");
  place->setFocus();
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("Moscow suburb"));
  user.answers = {mbYes};
  QTest::keyClick(place, Qt::Key_Return);
  EXPECT_EQ(Stored(mid).Place, "Moscow suburb");
  EXPECT_EQ(Stored(mid).Lat, Record("x").Lat);

  // Typed and taken from the list: nothing to ask about the name.
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("saratov"));
  Child<QTableWidget>("SGP")->setCurrentCell(0, 0);
  user.answers = {mbNo};  // the zone of the city is not taken
  const int asked = user.messages.size();
  Click("btGetCity");
  EXPECT_EQ(user.messages.size(), asked + 1) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(Stored(mid).Place, "Saratov, Russian Federation");
  Navigate("navNext");
  EXPECT_EQ(user.messages.size(), asked + 1);

  user.answers = {mbNo};
  form_->findChild<QAction*>(QStringLiteral("miZap"))->trigger();
  EXPECT_EQ(user.messages.back(), QStringLiteral("Do you really want to remove\nALL the charts "
                                                 "from database!?\n\n") +
                                      QString::fromStdString(ChartDbFile));
  EXPECT_EQ(user.defaults.back(), QStringLiteral("No"));
  EXPECT_EQ(table_.Count(), 2);
  user.answers = {mbYes};
  form_->findChild<QAction*>(QStringLiteral("miZap"))->trigger();
  EXPECT_EQ(table_.Count(), 0);
  // Nothing named after the records gone, and nothing to add.
  EXPECT_FALSE(Child<QPushButton>("btAddToWorkList")->isEnabled());
  EXPECT_FALSE(
      Child<QPushButton>("btAddToWorkList")->toolTip().contains(QStringLiteral("Someone")));
  EXPECT_FALSE(Child<QPushButton>("btTriWheelTPN")->isEnabled());
  EXPECT_EQ(Child<QLabel>("lbCurrentEntry")->text(), QString());
  ExpectConsistent();
}

// Cancel puts back the record as it was shown, whatever was written of it since: every
// field; Post makes the record as it stands the one Cancel comes back to.
TEST_F(ChartsManagerForm, CancelPutsBackTheRecordAsItWasShown) {
  const int64_t mid = Add(Record("Someone"));
  TUser user;
  Open();
  const TChartRecord shown = Stored(mid);
  TypeAndEnter("dbeName", QStringLiteral("Someone else"));
  TypeAndEnter("dbeTimeZone", QStringLiteral("5.5"));
  Choose("cmbDST", 2);
  EnterDate("DateEdit", JulDayGregorian(2, 2, 2002, 12));
  TypeAndEnter("edLatDecimal", QStringLiteral("-33.8"));
  auto* notes = Child<QPlainTextEdit>("dbmNotes");
  notes->setPlainText(QStringLiteral("a note"));
  ASSERT_NE(Stored(mid), shown);
  Navigate("navCancel");
  EXPECT_EQ(Stored(mid), shown);
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Someone"));
  EXPECT_EQ(Child<QLineEdit>("dbeTimeZone")->text(), QStringLiteral("03.00"));
  EXPECT_EQ(Child<QComboBox>("cmbDST")->currentIndex(), 0);
  EXPECT_EQ(notes->toPlainText(), QString());

  TypeAndEnter("dbeName", QStringLiteral("Posted"));
  Navigate("navPost");
  TypeAndEnter("dbeName", QStringLiteral("After the post"));
  Navigate("navCancel");
  EXPECT_EQ(Stored(mid).Name, "Posted");
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The saved sort order holds from the opening on, and for another database.
TEST_F(ChartsManagerForm, TheSavedSortOrderHoldsAtOpeningAndInAnotherDatabase) {
  Add(Record("Charlie"));
  Add(Record("alpha"));
  const std::string other = tmp_.path().toStdString() + "/other.mdb";
  ASSERT_EQ(CreateChartDatabase(other), "");
  {
    TChartTable t;
    ASSERT_EQ(t.Open(other), "");
    int64_t mid = 0;
    ASSERT_EQ(t.Append(Record("Zoe"), mid), "");
    ASSERT_EQ(t.Append(Record("bob"), mid), "");
  }
  Preferences.ChartManager.Sort = "name";
  TUser user;
  Open();
  EXPECT_TRUE(Child<QCheckBox>("cbSorted")->isChecked());
  auto* grid = Child<QTableView>("SGM");
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("alpha"));
  user.files = {QString::fromStdString(other)};
  Click("btPickDatabase");
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("bob"));
  EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("Zoe"));
}

TEST_F(ChartsManagerForm, AnotherDatabaseIsTakenOnlyWhenItOpens) {
  Add(Record("Ann"));
  const std::string other = tmp_.path().toStdString() + "/other.mdb";
  ASSERT_EQ(CreateChartDatabase(other), "");
  {
    TChartTable t;
    ASSERT_EQ(t.Open(other), "");
    int64_t mid = 0;
    ASSERT_EQ(t.Append(Record("Zoe"), mid), "");
  }
  const std::string foreign = tmp_.path().toStdString() + "/foreign.mdb";
  test::WriteAll(foreign, "Standard Jet DB");
  TUser user;
  Open();
  Click("btAddToWorkList");
  user.files = {QString::fromStdString(foreign)};
  Click("btPickDatabase");
  EXPECT_TRUE(user.Said(QStringLiteral("Incorrect DB path or name")));
  EXPECT_EQ(EventFileName, ChartDbFile);
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Ann"));
  EXPECT_EQ(WorkList.size(), 1u);

  user.files = {QString::fromStdString(other)};
  user.answers = {mbYes};  // the work list goes with the database it named
  Click("btPickDatabase");
  EXPECT_EQ(EventFileName, other);
  EXPECT_EQ(ChartDbFile, other);
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Zoe"));
  EXPECT_TRUE(WorkList.empty());
  ExpectConsistent();
}

TEST_F(ChartsManagerForm, ALunationBecomesARecordAtTheDefaultPlace) {
  Add(Record("Ann"));
  TUser user;
  Open();
  auto* lunations = Child<QComboBox>("cmbLunations");
  const int heading = lunations->findText(QStringLiteral("[2024]"));
  const int newMoon = lunations->findText(QStringLiteral("2024-01-11 11:57 UT New Moon"));
  ASSERT_GE(heading, 0);
  ASSERT_GE(newMoon, 0);
  Choose("cmbLunations", heading);
  EXPECT_TRUE(user.messages.isEmpty());
  EXPECT_EQ(table_.Count(), 1);

  user.answers = {mbYes};
  Choose("cmbLunations", newMoon);
  EXPECT_TRUE(user.Said(QStringLiteral("as a new entry?")));
  ASSERT_EQ(table_.Count(), 2);
  const TChartRecord r = Stored(*form_->CurrentMID());
  EXPECT_EQ(r.Name, "2024-01-11 11:57 UT New Moon");
  EXPECT_DOUBLE_EQ(r.JD, 2460320.998202);
  EXPECT_EQ(r.TZ, -5);  // New York in January
  EXPECT_EQ(r.DSTCode, 0);
  EXPECT_EQ(r.Place, "New York, New York");
  EXPECT_EQ(r.Lat, 40.71417);

  // A default place the places database does not know: zone 0, no daylight saving.
  Preferences.Place.Name = "Atlantis";
  user.answers = {mbYes};
  Choose("cmbLunations", newMoon + 1);
  ASSERT_EQ(table_.Count(), 3);
  const TChartRecord elsewhere = Stored(*form_->CurrentMID());
  EXPECT_EQ(elsewhere.TZ, 0);
  EXPECT_EQ(elsewhere.DSTCode, 0);
  EXPECT_EQ(elsewhere.Place, "Atlantis");
}

// A zone typed keeps the local time the form shows and works the moment out again, as a zone
// chosen from the list does: the date label, the stored moment and the record shown again
// agree. A zone edit left as it shows the stored zone writes nothing.
TEST_F(ChartsManagerForm, ATypedZoneKeepsTheLocalTimeShownAndMovesTheMoment) {
  // Paris, 1 June 1990 at 08:00 on the local clock in summer time (zone 1, DST 1): 06:00 UT.
  TChartRecord paris = Record("Paris", JulDayGregorian(1, 6, 1990, 6));
  paris.Place = "Paris, France";
  paris.Lat = 48.85341;
  paris.Lon = 2.3488;
  paris.TZ = 1;
  paris.DSTCode = 1;
  const int64_t mid = Add(paris);
  Add(Record("Another"));
  TUser user;
  Open(moEditChart, mid);
  const double local = JulDayGregorian(1, 6, 1990, 8);
  ASSERT_EQ(Child<TvoDateEdit>("DateEdit")->Value(), local);
  Choose("cmbDST", 0);  // DST: No, the local time kept
  EXPECT_NEAR(Stored(mid).JD, JulDayGregorian(1, 6, 1990, 7), 1e-9);

  auto* zone = Child<QLineEdit>("dbeTimeZone");
  zone->setFocus();
  zone->selectAll();
  QTest::keyClicks(zone, QStringLiteral("03.00"));
  QTest::keyClick(zone, Qt::Key_Tab);
  EXPECT_EQ(Stored(mid).TZ, 3);
  EXPECT_NEAR(Stored(mid).JD, JulDayGregorian(1, 6, 1990, 5), 1e-9) << "08:00 at zone +3";
  EXPECT_EQ(Child<QLabel>("lbDateTime")->text(), QStringLiteral("01 June 1990, 05:00:00 UT"));
  Navigate("navNext");
  Navigate("navPrior");
  ASSERT_EQ(form_->CurrentMID(), mid);
  EXPECT_EQ(Child<TvoDateEdit>("DateEdit")->Value(), local) << "the same local time as typed";
  EXPECT_EQ(zone->text(), QStringLiteral("03.00"));
  EXPECT_EQ(Child<QLabel>("lbDateTime")->text(), QStringLiteral("01 June 1990, 05:00:00 UT"));

  // Local mean time at 2°21' E is 0.15659 hours, shown "00.16": passing through the edit
  // leaves the exact zone and the moment as they are.
  Child<QPushButton>("sbLMT")->click();
  const TChartRecord lmt = Stored(mid);
  EXPECT_NEAR(lmt.TZ, paris.Lon / 15, 1e-12);
  EXPECT_EQ(zone->text(), QStringLiteral("00.16"));
  zone->setFocus();
  QTest::keyClick(zone, Qt::Key_Tab);
  EXPECT_EQ(Stored(mid), lmt);
  EXPECT_EQ(Child<TvoDateEdit>("DateEdit")->Value(), local);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  ExpectConsistent();
}

// "Another chart database..." clears the work list, whose entries name records of the
// database in use: asked first, No by default, and No keeps the list, its files and the
// database.
TEST_F(ChartsManagerForm, AnotherDatabaseAsksBeforeItClearsTheWorkList) {
  Add(Record("Ann"));
  const std::string other = tmp_.path().toStdString() + "/other.mdb";
  ASSERT_EQ(CreateChartDatabase(other), "");
  TUser user;
  Open();
  Click("btAddToWorkList");
  ASSERT_EQ(SaveChartsFile(), "");
  user.files = {QString::fromStdString(other)};
  Click("btPickDatabase");
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].contains(QStringLiteral("work list")))
      << user.messages[0].toStdString();
  EXPECT_TRUE(user.messages[0].contains(QString::fromStdString(other)));
  EXPECT_TRUE(user.messages[0].contains(QStringLiteral("its 1 chart and the files")))
      << user.messages[0].toStdString();
  EXPECT_EQ(user.defaults.back(), QStringLiteral("No"));
  EXPECT_EQ(WorkList.size(), 1u);
  EXPECT_TRUE(fs::exists(ChartsFilePath()));
  EXPECT_EQ(EventFileName, ChartDbFile);
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Ann"));
  ExpectConsistent();

  user.files = {QString::fromStdString(other)};
  user.answers = {mbYes};
  Click("btPickDatabase");
  EXPECT_TRUE(WorkList.empty());
  EXPECT_FALSE(fs::exists(ChartsFilePath()));
  EXPECT_EQ(EventFileName, other);
  ExpectConsistent();
}

// Enter in the place edit over the cities found asks nothing: the keyboard goes on to the
// list, where Enter takes the city as "Get" does; a double click takes one too. A typed name
// that matches no place is asked about when it is confirmed.
TEST_F(ChartsManagerForm, EnterOverFoundCitiesGoesToTheListAndEnterThereTakesTheCity) {
  const int64_t mid = Add(Record("Someone"));
  TUser user;
  Open();
  auto* place = Child<QLineEdit>("dbeNatPlace");
  auto* cities = Child<QTableWidget>("SGP");
  place->setFocus();
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("Paris"));
  QTest::keyClick(place, Qt::Key_Return);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(QApplication::focusWidget(), cities);
  EXPECT_EQ(Stored(mid).Place, "Moscow, Russian Federation");

  // The largest Paris first; down to "Paris, Texas", Enter: its zone is asked for, as by
  // "Get".
  EXPECT_EQ(cities->item(0, 0)->text(), QStringLiteral("Paris, France"));
  const QList<QTableWidgetItem*> texas =
      cities->findItems(QStringLiteral("Paris, Texas"), Qt::MatchExactly);
  ASSERT_EQ(texas.size(), 1);
  ASSERT_GT(texas[0]->row(), 0);
  for (int row = 0; row < texas[0]->row(); ++row) QTest::keyClick(cities, Qt::Key_Down);
  user.answers = {mbYes};
  QTest::keyClick(cities, Qt::Key_Return);
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.Said(QStringLiteral("Time zone and DST information are available for")));
  EXPECT_EQ(Stored(mid).Place, "Paris, Texas");
  EXPECT_NEAR(Stored(mid).Lat, 33.66094, 1e-9);
  EXPECT_EQ(Stored(mid).TZ, -6);

  // A double click on a found city.
  place->setFocus();
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("saratov"));
  user.answers = {mbNo};
  const QRect first = cities->visualItemRect(cities->item(0, 0));
  // The press of the click before makes the double click the list's own.
  QTest::mouseClick(cities->viewport(), Qt::LeftButton, {}, first.center());
  QTest::mouseDClick(cities->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(user.messages.size(), 2);
  EXPECT_EQ(Stored(mid).Place, "Saratov, Russian Federation");

  // A name that matches no place, confirmed with Enter: asked, No by default.
  place->setFocus();
  place->selectAll();
  QTest::keyClicks(place, QStringLiteral("Zzqxv"));
  QTest::keyClick(place, Qt::Key_Return);
  ASSERT_EQ(user.messages.size(), 3);
  EXPECT_TRUE(user.messages.back().startsWith(QStringLiteral("«Zzqxv» is not in the places")));
  EXPECT_EQ(Stored(mid).Place, "Saratov, Russian Federation");
  ExpectConsistent();
}

// The navigator's "-" names the record it would delete, and Enter answers No.
TEST_F(ChartsManagerForm, DeletingARecordNamesItAndEnterAnswersNo) {
  Add(Record("Charlie"));
  const int64_t bravo = Add(Record("Bravo"));
  TUser user;
  Open(moEditChart, bravo);
  Navigate("navDelete");
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].contains(QStringLiteral("«Bravo»")))
      << user.messages[0].toStdString();
  EXPECT_EQ(user.defaults.back(), QStringLiteral("No"));
  EXPECT_EQ(table_.Count(), 2);
  user.answers = {mbYes};
  Navigate("navDelete");
  EXPECT_EQ(table_.Count(), 1);
}

// The progression and tri-wheel dates are universal time, and say so beside them.
TEST_F(ChartsManagerForm, TheProgressionDatesSayTheyAreUniversalTime) {
  Add(Record("Ann"));
  TUser user;
  Open();
  for (const char* name : {"deDefPgsDate", "PDTP"}) {
    SCOPED_TRACE(name);
    auto* date = Child<TvoDateEdit>(name);
    const QRect edit(date->mapTo(form_.get(), QPoint(0, 0)), date->size());
    bool said = false;
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
      if (label->text() != QStringLiteral("UT") || !label->isVisible()) continue;
      const QRect at(label->mapTo(form_.get(), QPoint(0, 0)), label->size());
      // Right beside the edit, on its line.
      said = said || (at.left() >= edit.right() && at.left() - edit.right() <= 12 &&
                      std::abs(at.center().y() - edit.center().y()) <= edit.height() / 2);
    }
    EXPECT_TRUE(said);
  }
}

// The Charts Manager's Help is the help page of the Charts Manager.
TEST_F(ChartsManagerForm, HelpOpensTheChartsManagersPage) {
  Add(Record("Ann"));
  TUser user;
  Open();
  QStringList asked;
  const THelpHandler old = SetHelpHandler([&asked](const QString& page, int) { asked << page; });
  form_->findChild<QAction*>(QStringLiteral("miHelp"))->trigger();
  SetHelpHandler(old);
  EXPECT_EQ(asked, QStringList{QStringLiteral("charts-manager.html")});
  EXPECT_TRUE(fs::exists(test::BaseDir() / "help" / "charts-manager.html"));
}

// The whole form fits a 1280 x 800 screen (its inside within a window manager's frame)
// without scrolling, and the columns stand still while "Add new data entry" blinks bold.
TEST_F(ChartsManagerForm, TheFormFitsA1280By800ScreenAndStandsStillWhileItBlinks) {
  Add(Record("Ann"));
  TUser user;
  Open();
  form_->resize(1270, 760);
  auto* scroll = Child<QScrollArea>("DBFormScroll");
  // Whatever the chart type shows of its own (a date, the return's planet and periods, the
  // MC method of a progression).
  for (const int kind : {ckNatal, ckProgDayYear, ckReturn}) {
    SCOPED_TRACE(kind);
    Child<QComboBox>("cmbChartType")->setCurrentIndex(kind);
    QApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
        << "the controls need " << scroll->widget()->minimumSizeHint().width() << " pixels";
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
        << "the controls need " << scroll->widget()->minimumSizeHint().height() << " pixels";
  }
  // Every button whole: its caption within it (a caption the button shortens ends in "…").
  for (const QPushButton* b : form_->findChildren<QPushButton*>()) {
    if (!b->isVisible() || b->text().endsWith(QChar(0x2026))) continue;
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
        << b->objectName().toStdString();
  }
  // The navigator shows all its buttons: nothing is left to its "»" menu.
  auto* nav = Child<QToolBar>("NavM");
  for (QAction* a : nav->actions()) {
    EXPECT_TRUE(nav->widgetForAction(a) && nav->widgetForAction(a)->isVisible())
        << a->objectName().toStdString();
  }

  const auto where = [this] {
    std::vector<QRect> out;
    for (const char* name : {"gbWorkList", "gbTriWheel", "gbCities", "SGM"}) {
      const QWidget* w = Child<QWidget>(name);
      out.emplace_back(w->mapTo(form_.get(), QPoint(0, 0)), w->size());
    }
    return out;
  };
  const std::vector<QRect> plain = where();
  auto* add = Child<QPushButton>("bbNewChart");
  QFont bold = add->font();
  bold.setBold(!bold.bold());
  add->setFont(bold);
  QApplication::processEvents();
  EXPECT_EQ(where(), plain);
}

// Zap leaves no record: the record's fields, the coordinates' spin boxes among them, show
// nothing and take nothing until a new chart fills them again.
TEST_F(ChartsManagerForm, AfterZapTheRecordsFieldsShowNothing) {
  Add(Record("Someone"));
  TUser user;
  Open();
  ASSERT_EQ(Child<QSpinBox>("neLatDeg")->value(), 55);
  user.answers = {mbYes};
  form_->findChild<QAction*>(QStringLiteral("miZap"))->trigger();
  ASSERT_EQ(table_.Count(), 0);
  for (const char* name :
       {"neLatDeg", "neLatMin", "neLatSec", "neLonDeg", "neLonMin", "neLonSec"}) {
    EXPECT_EQ(Child<QSpinBox>(name)->text(), QString()) << name;
    EXPECT_FALSE(Child<QSpinBox>(name)->isEnabled()) << name;
  }
  for (const char* name : {"dbeName", "dbeNatPlace", "dbeTimeZone", "edLatDecimal", "DateEdit"}) {
    // A date entry keeps the separators of its mask: no digit, no letter is left.
    const QString text = Child<QLineEdit>(name)->text();
    EXPECT_TRUE(
        std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        << name << ": " << text.toStdString();
    EXPECT_FALSE(Child<QLineEdit>(name)->isEnabled()) << name;
  }
  for (const char* name : {"cmbNorthSouth", "cmbEastWest", "cmbDST"}) {
    EXPECT_EQ(Child<QComboBox>(name)->currentText(), QString()) << name;
  }
  Click("bbNewChart");
  ASSERT_TRUE(form_->CurrentMID());
  EXPECT_TRUE(Child<QSpinBox>("neLatDeg")->isEnabled());
  EXPECT_FALSE(Child<QSpinBox>("neLatDeg")->text().isEmpty()) << "a new chart shows its place";
  EXPECT_FALSE(Child<QLineEdit>("dbeName")->text().isEmpty());
}

// However the form is closed (Alt+X, Escape, the title bar's close), what the field being
// typed in shows is kept, as when the field is left: nothing typed is lost.
TEST_F(ChartsManagerForm, EveryWayOfClosingKeepsTheFieldBeingTyped) {
  struct TClosing {
    const char* how;
    std::function<void(TDBForm&, QWidget&)> close;
  };
  const TClosing closings[] = {
      {"Alt+X", [](TDBForm& form,
                   QWidget&) { form.findChild<QAction*>(QStringLiteral("miExit"))->trigger(); }},
      {"Escape", [](TDBForm&, QWidget& field) { QTest::keyClick(&field, Qt::Key_Escape); }},
      {"the title bar's close", [](TDBForm& form, QWidget&) { form.close(); }},
  };
  const double local = kNatal + 3.0 / 24;  // 09:00 at zone +3
  for (const TClosing& c : closings) {
    SCOPED_TRACE(c.how);
    const int64_t mid = Add(Record(std::string("Ann, ") + c.how));
    TUser user;
    Open(moEditChart, mid);
    Click("btAddToWorkList");  // a work list: the form closes with OK
    auto* name = Child<QLineEdit>("dbeName");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Renamed"));
    c.close(*form_, *name);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(form_->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(mid).Name, "Renamed");

    // A zone typed, the local time shown kept: the moment follows it.
    Open(moEditChart, mid);
    auto* zone = Child<QLineEdit>("dbeTimeZone");
    zone->setFocus();
    zone->selectAll();
    QTest::keyClicks(zone, QStringLiteral("05.00"));
    c.close(*form_, *zone);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(Stored(mid).TZ, 5);
    EXPECT_NEAR(Stored(mid).JD, local - 5.0 / 24, 1e-9);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  }
}

// A coordinate typed over from its first digit takes the new digits, whatever the old ones
// after them make meanwhile; a value outside the field's range, left so, is refused with a
// word, and the stored coordinate stays.
TEST_F(ChartsManagerForm, CoordinatesTypedOverFromTheirStartAreTheCoordinatesStored) {
  const int64_t mid = Add(Record("Moscow"));  // 55°45' N, 37°36' E
  TUser user;
  Open();
  auto* degrees = Child<QSpinBox>("neLatDeg");
  const int minutes = Child<QSpinBox>("neLatMin")->value();
  const int seconds = Child<QSpinBox>("neLatSec")->value();
  ASSERT_EQ(degrees->value(), 55);
  degrees->setFocus();
  QTest::keyClick(degrees, Qt::Key_Home);
  QTest::keyClicks(degrees, QStringLiteral("40"));
  EXPECT_EQ(degrees->text(), QStringLiteral("4055")) << "no key typed is dropped";
  QTest::keyClick(degrees, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(degrees, Qt::Key_Delete);
  QTest::keyClick(degrees, Qt::Key_Tab);
  EXPECT_NEAR(Stored(mid).Lat, 40 + minutes / 60.0 + seconds / 3600.0, 1e-9);
  EXPECT_EQ(degrees->value(), 40);

  // 95 degrees: no latitude; said, and 40 stays.
  degrees->setFocus();
  degrees->selectAll();
  QTest::keyClicks(degrees, QStringLiteral("95"));
  EXPECT_EQ(degrees->text(), QStringLiteral("95"));
  QTest::keyClick(degrees, Qt::Key_Tab);
  EXPECT_EQ(degrees->value(), 40);
  EXPECT_NEAR(Stored(mid).Lat, 40 + minutes / 60.0 + seconds / 3600.0, 1e-9);
  EXPECT_TRUE(user.Said(QStringLiteral("«95» is not taken")))
      << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.Said(QStringLiteral("Latitude: degrees"))) << "the field is named";

  // The longitude's minutes, typed over and confirmed with Enter.
  auto* lonMinutes = Child<QSpinBox>("neLonMin");
  ASSERT_EQ(lonMinutes->value(), 36);
  lonMinutes->setFocus();
  QTest::keyClick(lonMinutes, Qt::Key_Home);
  QTest::keyClicks(lonMinutes, QStringLiteral("12"));
  QTest::keyClick(lonMinutes, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(lonMinutes, Qt::Key_Delete);
  QTest::keyClick(lonMinutes, Qt::Key_Return);
  EXPECT_EQ(lonMinutes->value(), 12);
  EXPECT_NEAR(Stored(mid).Lon, 37 + 12 / 60.0 + Child<QSpinBox>("neLonSec")->value() / 3600.0,
              1e-9);
  ExpectConsistent();
}

// The form's number fields, every entry pattern and way of ending it: a coordinate typed is
// stored with the record as typed, the list limit and the count of returns are the form's; a
// number refused leaves what was shown, with one message naming the field. Escape closes the
// form and takes the field being typed first, as leaving it does.
TEST_F(ChartsManagerForm, EveryNumberFieldTakesWhatIsTypedOrRefusesItWhole) {
  using namespace test;
  const TNumberField fields[] = {
      {"neLatDeg", 0, 90, "Latitude: degrees (Chart)"},
      {"neLatMin", 0, 59, "Latitude: minutes (Chart)"},
      {"neLatSec", 0, 59, "Latitude: seconds (Chart)"},
      {"neLonDeg", 0, 180, "Longitude: degrees (Chart)"},
      {"neLonMin", 0, 59, "Longitude: minutes (Chart)"},
      {"neLonSec", 0, 59, "Longitude: seconds (Chart)"},
      {"spiCityListLimit", kCityListMin, kCityListMax, "Cities list limit (Cities)"},
      {"spiReturnPeriods", kMinReturnPeriods, kMaxReturnPeriods,
       "Number of return periods (Charts you are working with (single- and bi-wheels))"},
  };
  const int64_t mid = Add(Record("Moscow"));
  TUser user;
  const auto spin = [this](const char* name) { return Child<QSpinBox>(name); };
  const auto storedMatchesFields = [&] {
    const TChartRecord r = Stored(mid);
    EXPECT_NEAR(r.Lat,
                spin("neLatDeg")->value() + spin("neLatMin")->value() / 60.0 +
                    spin("neLatSec")->value() / 3600.0,
                1e-9);
    EXPECT_NEAR(r.Lon,
                spin("neLonDeg")->value() + spin("neLonMin")->value() / 60.0 +
                    spin("neLonSec")->value() / 3600.0,
                1e-9);
  };
  size_t patternIndex = 0;
  for (const TEntryPattern& pattern : kEntryPatterns) {
    SCOPED_TRACE(pattern.Name);
    Open(moEditChart, mid);
    if (WorkList.empty()) Click("btAddToWorkList");  // a work list: the form closes with OK
    Choose("cmbChartType", ckReturn);                // shows the count of returns
    QWidget* elsewhere = Child<QLineEdit>("dbeName");
    for (size_t i = 0; i < std::size(fields); ++i) {
      const TNumberField& f = fields[i];
      const TEntryEnd end = std::array{eeEnter, eeTab, eeClick}[(i + patternIndex) % 3];
      SCOPED_TRACE(std::string(f.Name) + ", " + EndName(end));
      QSpinBox* w = spin(f.Name);
      const TEntryCase c = MakeEntryCase(f, pattern.Kind, w->value());
      user.messages.clear();
      TypeEntry(w, pattern.Kind, c, end, elsewhere);
      EXPECT_EQ(w->value(), c.Expected) << "typed \"" << c.Typed.toStdString() << "\"";
      if (c.Refused) {
        ASSERT_EQ(user.messages.size(), 1);
        EXPECT_TRUE(user.messages[0].startsWith(QString::fromUtf8(f.Title)))
            << user.messages[0].toStdString();
      } else {
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
      }
    }
    storedMatchesFields();
    // Escape in a coordinate: the form closes and the field is taken as leaving it takes it.
    const TNumberField& f = fields[patternIndex % 6];
    SCOPED_TRACE(std::string(f.Name) + ", Escape");
    const TEntryCase c = MakeEntryCase(f, pattern.Kind, spin(f.Name)->value());
    user.messages.clear();
    TypeEntry(spin(f.Name), pattern.Kind, c, eeEscape, nullptr);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(spin(f.Name)->value(), c.Expected);
    EXPECT_EQ(user.messages.size(), c.Refused ? 1 : 0) << user.messages.join(" | ").toStdString();
    storedMatchesFields();
    ++patternIndex;
  }
}

// A command with nothing to act on is off: the navigator's moves at the ends of the table,
// every record command without a record, the work list's delete and clear without entries.
TEST_F(ChartsManagerForm, CommandsWithNothingToActOnAreOff) {
  Add(Record("Ann"));
  Add(Record("Bob"));
  TUser user;
  Open();
  const auto on = [&](const char* action) {
    QAction* a = Child<QToolBar>("NavM")->findChild<QAction*>(QLatin1String(action));
    return a && a->isEnabled();
  };
  const auto navigator = [&] {
    std::string out;
    for (const char* a : {"navFirst", "navPrior", "navNext", "navLast", "navInsert", "navDelete",
                          "navPost", "navCancel"}) {
      out += on(a) ? '1' : '0';
    }
    return out + (Child<QPushButton>("sbCopyName")->isEnabled() ? "1" : "0");
  };
  ASSERT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Ann"));
  EXPECT_EQ(navigator(), "001111111") << "the first record";
  Navigate("navNext");
  EXPECT_EQ(navigator(), "110011111") << "the last record";

  EXPECT_FALSE(Child<QPushButton>("btDeleteChart")->isEnabled()) << "no entry";
  EXPECT_FALSE(Child<QPushButton>("btClearList")->isEnabled()) << "no entry";
  Click("btAddToWorkList");
  EXPECT_TRUE(Child<QPushButton>("btDeleteChart")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("btClearList")->isEnabled());
  user.answers = {mbYes};
  Click("btClearList");
  EXPECT_FALSE(Child<QPushButton>("btDeleteChart")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("btClearList")->isEnabled());

  user.answers = {mbYes};
  form_->findChild<QAction*>(QStringLiteral("miZap"))->trigger();
  ASSERT_EQ(table_.Count(), 0);
  EXPECT_EQ(navigator(), "000010000") << "no record: only a new one";
  Click("bbNewChart");
  EXPECT_EQ(navigator(), "000011111") << "one record";
}

// The work list's dates, like the birth date, keep their fields as typed: a day "00" is
// refused when the entry is complete, never made the month's last day, and the date shown
// before stays; a date that exists is the date added.
TEST_F(ChartsManagerForm, AWorkListDateThatDoesNotExistIsRefusedNotRepaired) {
  Add(Record("Ann"));
  TUser user;
  Open();
  Child<QComboBox>("cmbChartType")->setCurrentIndex(ckProgDayYear);
  for (const char* name : {"deDefPgsDate", "PDTP"}) {
    SCOPED_TRACE(name);
    user.messages.clear();
    auto* date = Child<TvoDateEdit>(name);
    const QString shown = date->displayText();
    const double value = date->Value();
    date->setFocus();
    date->setCursorPosition(0);
    QTest::keyClicks(date, QStringLiteral("00"));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_TRUE(user.Said(QStringLiteral("is not a date and time that exists")))
        << user.messages.join(" | ").toStdString();
    EXPECT_EQ(date->displayText(), shown);
    EXPECT_EQ(date->Value(), value);

    // A year beyond the dates the field takes: one box, naming the field, and nothing
    // substituted.
    user.messages.clear();
    date->setFocus();
    date->setCursorPosition(6);
    QTest::keyClicks(date, QStringLiteral("3500"));
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("lies beyond the dates the field takes")));
    EXPECT_FALSE(user.messages[0].contains(QStringLiteral("Substituted")));
    EXPECT_EQ(date->displayText(), shown);
  }
  EXPECT_TRUE(user.messages[0].startsWith(
      QStringLiteral("Progression/Direction date (Add tri-wheel with one-click):")))
      << user.messages[0].toStdString();
  auto* target = Child<TvoDateEdit>("deDefPgsDate");
  target->setFocus();
  target->setCursorPosition(0);
  QTest::keyClicks(target, QStringLiteral("15062024"));
  QTest::keyClick(target, Qt::Key_Tab);
  Click("btAddToWorkList");
  ASSERT_EQ(WorkList.size(), 1u);
  EXPECT_EQ(double{WorkList[0].TargetJD}, JulDayGregorian(15, 6, 2024, 0));
  ExpectConsistent();
}

// "Clear chart list" deletes the work list and its two files: it asks first, naming how many
// charts go, and Enter answers No.
TEST_F(ChartsManagerForm, ClearingTheWorkListAsksFirstNamingWhatGoes) {
  Add(Record("Ann"));
  TUser user;
  Open();
  Click("btAddToWorkList");
  Click("btAddToWorkList");
  ASSERT_EQ(SaveChartsFile(), "");
  Click("btClearList");
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  for (const char* named : {"2 charts", "charts.dat", "aspects.dat"}) {
    EXPECT_TRUE(user.messages[0].contains(QLatin1String(named)))
        << named << " in " << user.messages[0].toStdString();
  }
  EXPECT_EQ(user.defaults.back(), QStringLiteral("No"));
  EXPECT_EQ(WorkList.size(), 2u);
  EXPECT_TRUE(fs::exists(ChartsFilePath()));
  EXPECT_TRUE(fs::exists(AspectsFilePath()));
  ExpectConsistent();

  user.answers = {mbYes};
  Click("btClearList");
  EXPECT_TRUE(WorkList.empty());
  EXPECT_FALSE(fs::exists(ChartsFilePath()));
  EXPECT_FALSE(fs::exists(AspectsFilePath()));
  EXPECT_FALSE(Child<QPushButton>("btClearList")->isEnabled());
  ExpectConsistent();
}

// "Number of return periods" adds that many returns, one after another, each its own entry
// named by its year.
TEST_F(ChartsManagerForm, TheNumberOfReturnPeriodsAddsThatManySuccessiveReturns) {
  Add(Record("Ann", JulDayGregorian(1, 7, 1990, 12)));  // returns at the start of July
  TUser user;
  Open();
  Child<TvoDateEdit>("deDefPgsDate")->SetValue(kTarget);
  Child<QComboBox>("cmbChartType")->setCurrentIndex(ckReturn);
  Child<QSpinBox>("spiReturnPeriods")->setValue(3);
  Click("btAddToWorkList");
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Ann: Sun Return 2025", "Ann: Sun Return 2026",
                                                "Ann: Sun Return 2027"}));
  ASSERT_EQ(WorkList.size(), 3u);
  for (size_t i = 1; i < WorkList.size(); ++i) {
    EXPECT_NEAR(WorkList[i].JD - WorkList[i - 1].JD, 365.25, 0.1) << i;
  }
  EXPECT_EQ(Preferences.WorkChartListIndex, 2);
  EXPECT_EQ(Child<QListWidget>("WorkList")->currentRow(), 2);
  ExpectConsistent();
}

// The whole form on a 1024 x 768 screen (an American locale's dates, the widest): its columns
// close up, so that nothing scrolls, every button shows its caption whole and the navigator
// all its buttons, whatever the chart type shows; made wide again, it is laid out as before.
TEST_F(ChartsManagerForm, TheFormFitsA1024By768ScreenWhole) {
  Add(Record("Ann"));
  dateLocale_ = TDateLocale{false, u'/', u':', u'.'};
  TUser user;
  Open();
  auto* scroll = Child<QScrollArea>("DBFormScroll");
  const auto where = [this](const char* name) {
    const QWidget* w = Child<QWidget>(name);
    return QRect(w->mapTo(form_.get(), QPoint(0, 0)), w->size());
  };
  form_->resize(1270, 760);
  QApplication::processEvents();
  const QRect wideCalendar = where("Calendar");

  // The inside of a window on that screen: its frame and title bar take the rest.
  form_->resize(1014, 740);
  QApplication::processEvents();  // the columns close up, then the scroll area follows
  for (const int kind : {ckNatal, ckProgDayYear, ckReturn}) {
    SCOPED_TRACE(kind);
    Child<QComboBox>("cmbChartType")->setCurrentIndex(kind);
    QApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
        << "the controls need " << scroll->widget()->minimumSizeHint().width() << " pixels";
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
        << "the controls need " << scroll->widget()->minimumSizeHint().height() << " pixels";
    for (const QPushButton* b : form_->findChildren<QPushButton*>()) {
      if (!b->isVisible() || b->text().endsWith(QChar(0x2026))) continue;
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
          << b->objectName().toStdString();
    }
    // Each of the navigator's commands has a button shown, none left to a "»" menu.
    for (QAction* a : Child<QToolBar>("NavM")->findChildren<QAction*>()) {
      if (!a->objectName().startsWith(QLatin1String("nav"))) continue;
      bool shown = false;
      for (QObject* o : a->associatedObjects()) {
        auto* button = qobject_cast<QToolButton*>(o);
        shown = shown || (button && button->isVisible());
      }
      EXPECT_TRUE(shown) << a->objectName().toStdString();
    }
  }
  EXPECT_TRUE(form_->grab().save(test::SampleFile("charts_manager_1024x768.png")));
  // The navigator's commands still act.
  Navigate("navPost");
  Child<QComboBox>("cmbChartType")->setCurrentIndex(ckNatal);
  Click("btAddToWorkList");
  EXPECT_EQ(Labels(), std::vector<std::string>{"Ann: Natal"});

  form_->resize(1270, 760);
  QApplication::processEvents();
  EXPECT_EQ(where("Calendar"), wideCalendar);
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  ExpectConsistent();
}

// A chart database deep in long folder names: the status line shortens its path in the
// middle (the whole path in its hint) and the form stays within the screen.
TEST_F(ChartsManagerForm, ALongDatabasePathIsShortenedInTheStatusLine) {
  const fs::path folder = fs::path(tmp_.path().toStdString()) / std::string(120, 'a') /
                          std::string(120, 'b') / std::string(120, 'c');
  fs::create_directories(folder);
  ChartDbFile = (folder / "events.mdb").string();
  ASSERT_EQ(CreateChartDatabase(ChartDbFile), "");
  TUser user;
  Open();
  QApplication::processEvents();
  const QRect area = form_->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(form_->frameGeometry()))
      << form_->frameGeometry().width() << "x" << form_->frameGeometry().height() << " on "
      << area.width() << "x" << area.height();
  auto* path = Child<QLabel>("StBarPanel0");
  EXPECT_EQ(path->toolTip().toStdString(), ChartDbFile);
  EXPECT_TRUE(path->text().contains(QChar(0x2026))) << path->text().toStdString();
  EXPECT_TRUE(path->text().endsWith(QStringLiteral("events.mdb"))) << path->text().toStdString();
  EXPECT_LE(path->fontMetrics().horizontalAdvance(path->text()), path->width());
}

// A chart database in a folder that may not be written (file and folder write-protected):
// the form says so once when it opens, and every command and field that would change a
// record is off, so that nothing is tried that cannot be saved; the records are read and
// charts are added to the work list as before.
TEST_F(ChartsManagerForm, AWriteProtectedDatabaseIsReadAndNothingThatWouldChangeItIsOn) {
  if (!test::BoundByPermissions()) return;
  const auto protect = [this](bool on) {
    fs::permissions(DatDir,
                    on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    fs::permissions(ChartDbFile,
                    on ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write);
  };
  table_.Close();
  protect(true);
  {
    // Empty, it shows no record: none is added that could not be stored.
    TUser user;
    Open();
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("write-protected")));
    EXPECT_EQ(Child<QLabel>("StBarPanel1")->text(), QStringLiteral("Record 0 of 0"));
    EXPECT_FALSE(Child<QPushButton>("btAddToWorkList")->isEnabled());
    form_.reset();
  }
  protect(false);
  ASSERT_EQ(table_.Open(ChartDbFile), "");
  Add(Record("Ann"));
  table_.Close();
  protect(true);
  {
    TUser user;
    Open();
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("write-protected")))
        << user.messages[0].toStdString();
    EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), QStringLiteral("Ann"));
    for (const char* button : {"bbNewChart", "sbCopyName", "sbNow", "sbLMT", "btGetCity"}) {
      EXPECT_FALSE(Child<QPushButton>(button)->isEnabled()) << button;
    }
    for (const char* action : {"navInsert", "navDelete", "navPost", "navCancel", "miZap"}) {
      EXPECT_FALSE(form_->findChild<QAction*>(QLatin1String(action))->isEnabled()) << action;
    }
    for (const char* edit :
         {"dbeName", "dbeNatPlace", "dbeTimeZone", "edLatDecimal", "edLonDecimal", "dbeEMail"}) {
      auto* e = Child<QLineEdit>(edit);
      EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << edit;
    }
    EXPECT_TRUE(Child<QPlainTextEdit>("dbmNotes")->isReadOnly());
    for (const char* control :
         {"DateEdit", "cmbDST", "cmbTimeZoneList", "neLatDeg", "Calendar", "cmbLunations"}) {
      EXPECT_FALSE(Child<QWidget>(control)->isEnabled()) << control;
    }
    // The work list is the session's: its charts are added as ever.
    Click("btAddToWorkList");
    EXPECT_EQ(Labels(), std::vector<std::string>{"Ann: Natal"});
    EXPECT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    form_.reset();
  }
  protect(false);
  ASSERT_EQ(table_.Open(ChartDbFile), "");
  EXPECT_EQ(AllStored().size(), 1u);
}

// A table longer than the rows the grid reads at a time: the grid shows every record's name
// where it stands; "Sorted" shows them in the chart table's own order by name, the record
// shown kept current, follows a rename, and unticked puts them back in the order they were
// added; the search finds a name wherever its row is.
TEST_F(ChartsManagerForm, TheListShowsEveryNameInTheTablesOrderSortedOrNot) {
  {
    TSqliteTransaction transaction(table_.Db(), "test");
    const char* const first[] = {"zoë", "Anna", "boris", "Élodie", "anna", "Zed"};
    for (int i = 0; i < 300; ++i) {
      Add(Record(std::string(first[i % 6]) + " " + std::to_string(i * 7919 % 1009)));
    }
    ASSERT_EQ(transaction.Commit(), "");
  }
  const auto listed = [this](const char* sort) {
    std::vector<TChartListRow> rows;
    EXPECT_EQ(table_.List(sort, rows), "");
    std::vector<std::string> names;
    for (const TChartListRow& r : rows) names.push_back(r.Name);
    return names;
  };
  TUser user;
  Open();
  auto* grid = Child<QTableView>("SGM");
  const auto shown = [grid] {
    std::vector<std::string> names;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      names.push_back(grid->model()->index(row, 0).data().toString().toStdString());
    }
    return names;
  };
  const auto current = [grid] {
    return grid->model()->index(grid->currentIndex().row(), 0).data().toString();
  };
  EXPECT_EQ(shown(), listed(""));
  TypeAndEnter("edSearch", QStringLiteral("ÉLODIE 6"));
  const QString found = Child<QLineEdit>("dbeName")->text();
  EXPECT_TRUE(found.startsWith(QStringLiteral("Élodie 6"))) << found.toStdString();
  EXPECT_EQ(current(), found);

  Child<QCheckBox>("cbSorted")->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(shown(), listed("name"));
  EXPECT_EQ(current(), found) << "the record shown stays current";
  EXPECT_EQ(Child<QLineEdit>("dbeName")->text(), found);
  TypeAndEnter("dbeName", QStringLiteral("Aaron"));
  EXPECT_EQ(shown(), listed("name"));
  EXPECT_EQ(current(), QStringLiteral("Aaron"));
  EXPECT_EQ(grid->currentIndex().row(), 0);

  Child<QCheckBox>("cbSorted")->setChecked(false);
  QApplication::processEvents();
  EXPECT_EQ(shown(), listed(""));
  EXPECT_EQ(current(), QStringLiteral("Aaron"));
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// A table longer than the rows the grid reads at a time, opened with "Sorted" saved: the form
// comes up before the order by name is there (its rows are put in order on the listing's
// thread), showing no row in another order and no record meanwhile; once the loop takes the
// listing, the rows stand by name and the record of the opening is current and shown. What
// needs the order at once (the search, "Sorted" unticked, the form closed) waits for it and
// finds it placed.
TEST_F(ChartsManagerForm, ALongTableOpenedSortedTakesItsOrderOffTheGuiThreadAndThenItsPlace) {
  std::vector<int64_t> mids;
  {
    TSqliteTransaction transaction(table_.Db(), "test");
    const char* const first[] = {"zoë", "Anna", "boris", "Élodie", "anna", "Zed"};
    for (int i = 0; i < 300; ++i) {
      mids.push_back(
          Add(Record(std::string(first[i % 6]) + " " + std::to_string(i * 7919 % 1009))));
    }
    ASSERT_EQ(transaction.Commit(), "");
  }
  std::vector<TChartListRow> byName;
  ASSERT_EQ(table_.List("name", byName), "");
  std::vector<std::string> names;
  for (const TChartListRow& r : byName) names.push_back(r.Name);
  const auto rowOf = [&byName](int64_t mid) {
    for (size_t i = 0; i < byName.size(); ++i) {
      if (byName[i].MID == mid) return static_cast<int>(i);
    }
    return -1;
  };
  enum TThen { thWait, thSearch, thUntick, thClose };
  struct TCase {
    const char* what;
    int recNo;
    int64_t locate;
    TThen then;
    int row;  // the row current at the end, in the order shown then
  };
  const TCase cases[] = {
      {"the saved record number, by name", 7, 0, thWait, 6},
      {"a record number beyond the table: the first row", 301, 0, thWait, 0},
      {"the record asked for", 7, mids[41], thWait, rowOf(mids[41])},
      {"the search at once", 7, 0, thSearch, -1},
      {"\"Sorted\" unticked at once", 7, 0, thUntick, -1},
      {"closed at once: the record number kept", 7, 0, thClose, 6},
  };
  TUser user;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    Preferences.ChartManager.Sort = "name";
    Preferences.ChartManager.RecNo = static_cast<int16_t>(c.recNo);
    Preferences.ChartManager.NameSearch.clear();
    form_ = std::make_unique<TDBForm>(TChartsManagerOpening{moBrowse, c.locate}, dateLocale_);
    auto* grid = Child<QTableView>("SGM");
    const auto shownName = [grid](int row) {
      return grid->model()->index(row, 0).data().toString().toStdString();
    };
    EXPECT_TRUE(Child<QCheckBox>("cbSorted")->isChecked());
    EXPECT_EQ(grid->model()->rowCount(), 0) << "no row in another order before the order";
    EXPECT_TRUE(Child<QLineEdit>("dbeName")->text().isEmpty()) << "no record meanwhile";
    form_->show();
    switch (c.then) {
      case thWait:
        EXPECT_TRUE(QTest::qWaitFor([grid] { return grid->model()->rowCount() > 0; }, 10000));
        break;
      case thSearch:
        TypeAndEnter("edSearch", QStringLiteral("ÉLODIE 6"));
        break;
      case thUntick:
        Child<QCheckBox>("cbSorted")->setChecked(false);
        break;
      case thClose:
        user.answers = {mbNo};  // no chart chosen: the program stays
        form_->findChild<QAction*>(QStringLiteral("miExit"))->trigger();
        EXPECT_EQ(Preferences.ChartManager.RecNo, c.row + 1);
        break;
    }
    QApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), 300);
    const int current = grid->currentIndex().row();
    const std::string name = shownName(current);
    EXPECT_EQ(Child<QLineEdit>("dbeName")->text().toStdString(), name)
        << "the current record shown";
    switch (c.then) {
      case thSearch:
        EXPECT_TRUE(name.starts_with("Élodie 6")) << name;
        EXPECT_EQ(names.at(static_cast<size_t>(current)), name) << "found in the order by name";
        break;
      case thUntick:
        EXPECT_EQ(byName.at(6).Name, name) << "the record placed by name stays current";
        EXPECT_EQ(shownName(0), Stored(mids[0]).Name) << "the rows in record order";
        break;
      default:
        EXPECT_EQ(current, c.row);
        for (const size_t row : {size_t{0}, size_t{1}, size_t{150}, size_t{299}}) {
          EXPECT_EQ(shownName(static_cast<int>(row)), names[row]) << row;
        }
        break;
    }
    form_.reset();
  }
  // The one box: the close's question about the empty work list.
  EXPECT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
}

}  // namespace
}  // namespace kes

#include "charts_manager_form_test.moc"
