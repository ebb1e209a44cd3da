// The wheel view's chart date controls in the program: the time step by the selector's step
// forwards and back, a date typed in the natal date edit, and the house-system selector.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <cstring>
#include <tuple>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "app/main_window.h"
#include "app/view_modes.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/progressed_moment.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/chart_date.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/store/chart_table.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/report_view.h"
#include "tests/app/program_fixture.h"

namespace kes {
namespace {

// Ann's Sun return of 2001 (UT) and the target date of her hourly progression.
constexpr double kReturnJD = 2451545.0 + 366.25 + 0.3;
constexpr double kHourlyTargetJD = 2451545.0 + 10;

class ChartDateControlsTest : public test::TProgramFixture {
 protected:
  // The program on the session files (Ben, a natal chart, is the current entry), active.
  void StartActive() {
    SaveSessionFiles();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Window().Started());
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }
  // The moment of entry i as the saved work list holds it.
  double SavedJD(size_t i) {
    const std::string bytes = test::ReadAll(base_ + "DAT/charts.dat");
    double jd = 0;
    const size_t at = i * sizeof(TAstroChartStatic) + offsetof(TAstroChartStatic, JD);
    if (bytes.size() >= at + sizeof jd) std::memcpy(&jd, bytes.data() + at, sizeof jd);
    return jd;
  }
  std::string ChartsFile() { return test::ReadAll(base_ + "DAT/charts.dat"); }
  // The work list in memory, as the charts file stores it.
  static std::string ListBytes() {
    return {reinterpret_cast<const char*>(WorkList.data()),
            WorkList.size() * sizeof(TAstroChartStatic)};
  }
  // A list with rings: 0 Ann, natal in Koch houses, tropical; 1 Ben, natal in Placidus,
  // Lahiri's zodiac; 2 a transit alone; 3 the bi-wheel Ann + Ben, whose own entry says
  // Campanus; 4 the tri-wheel Ann, Ben, transit. With moments, 5 Ann's Sun return and 6 her
  // hourly progression, each in a zone of +2 hours. Entry current is shown.
  void SaveRingFiles(int current, bool moments = false) {
    SaveOrbSet();
    std::vector<TAstroChartStatic> list;
    for (const auto& [name, kind, houses, zodiac] :
         {std::tuple{"Ann", ckNatal, hsKoch, 0}, std::tuple{"Ben", ckNatal, hsPlacidus, 3},
          std::tuple{"Tr", ckTransit, hsPlacidus, 0}}) {
      TAstroChartStatic e = test::StoredEntry(name, 2451545.0 + 1000 * list.size());
      e.ChartKind = kind;
      e.HouseSystem = static_cast<uint8_t>(houses);
      e.Ayanamsa.Mode = zodiac;
      for (int i = obSun; i <= obPluto; ++i) e.ObjOn[i] = e.ObjShown[i] = 1;
      e.Calculated = 0;
      e.MemberOfGroup = static_cast<uint8_t>(list.size() < 2 ? 3 : 4);
      list.push_back(e);
    }
    for (const int rings : {2, 3}) {
      TAstroChartStatic g =
          test::StoredEntry(rings == 2 ? "Ann + Ben" : "Ann + Ben + Tr", 2451545.0);
      g.GroupFlag = 1;
      g.RingCount = static_cast<uint8_t>(rings);
      g.HouseSystem = hsCampanus;
      for (int r = 0; r < rings; ++r) g.RingMembers[r] = static_cast<uint8_t>(r);
      list.push_back(g);
    }
    if (moments) {
      TAstroChartStatic sunReturn = test::StoredEntry("Ann: Sun return 2001", kReturnJD);
      sunReturn.ChartKind = ckReturn;
      sunReturn.NatalJD = 2451545.0;
      sunReturn.TargetJD = kReturnJD;
      TAstroChartStatic hourly = test::StoredEntry("Ann: P.day/hour", 2451545.0);
      hourly.ChartKind = ckProgDayHour;
      hourly.TargetJD = kHourlyTargetJD;
      hourly.JD = ProgressedJD(ckProgDayHour, kHourlyTargetJD, 2451545.0);
      for (TAstroChartStatic* e : {&sunReturn, &hourly}) {
        e->ZoneHours = 2;
        e->LocalJD = e->JD + 2.0 / 24;
        for (int i = obSun; i <= obPluto; ++i) e->ObjOn[i] = e->ObjShown[i] = 1;
        e->Calculated = 0;
        list.push_back(*e);
      }
    }
    std::string charts;
    std::string aspects;
    TAspectBlock block{};
    ClearAllGrids(block);
    for (const TAstroChartStatic& e : list) {
      charts.append(reinterpret_cast<const char*>(&e), sizeof e);
      aspects.append(StoredBytes(block));
    }
    test::WriteAll(base_ + "DAT/charts.dat", charts);
    test::WriteAll(base_ + "DAT/aspects.dat", aspects);
    test::WriteAll(base_ + "kesper.ini",
                   "[System]\nActRep=1\nWorkChartListIndex=" + std::to_string(current) + "\n");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Window().Started());
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }
  QComboBox& Combo(const char* name) {
    return *static_cast<QComboBox*>(Window().Control(QString::fromLatin1(name)));
  }
  TvoDateEdit& NatDateEdit() {
    return *static_cast<TvoDateEdit*>(Window().Control(QStringLiteral("NatDateEdit")));
  }
};

// Steps in quick succession are cast and shown one by one; the work list is written once
// they pause, and then holds what the last step left.
TEST_F(ChartDateControlsTest, StepsMoveTheChartByTheChosenStepAndAreSavedOnceTheyPause) {
  test::TUser user;
  StartActive();
  auto* steps = static_cast<QComboBox*>(Window().Control(QStringLiteral("cmb_1")));
  ASSERT_EQ(steps->count(), 13);
  const std::string before = ChartsFile();
  const double start = WorkList[1].JD;
  struct Case {
    int step;
    const char* button;
    double moved;  // the moment's change since the start
  };
  const Case cases[] = {
      {7, "tbForw", 1.0},
      {9, "tbBack", 1.0 - 30.436915833333334},
      {0, "tbBack", 1.0 - 30.436915833333334 - 1.0 / 86400},
      {12, "tbForw", 1.0 - 30.436915833333334 - 1.0 / 86400 + 3652.4299},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    steps->setCurrentIndex(c.step);
    EXPECT_EQ(Preferences.TimeStepInd, c.step);
    Window().Action(QString::fromLatin1(c.button))->trigger();
    EXPECT_NEAR(+WorkList[1].JD, start + c.moved, 1e-9);
    EXPECT_NEAR(+WorkList[1].LocalJD, start + c.moved, 1e-9);
    EXPECT_EQ(WorkList[1].Calculated, 1) << "cast at once";
    EXPECT_EQ(ChartsFile(), before) << "not written while the steps go on";
    EXPECT_NEAR(NatDateEdit().Value(), start + c.moved, 1.0 / 1440) << "the edit shows it";
    EXPECT_EQ(steps->currentIndex(), c.step) << "the rebuilt view keeps the step";
  }
  EXPECT_EQ(+WorkList[0].JD, 2451545.0) << "the other chart stays";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ChartsFile() != before; }, 5000)) << "saved";
  EXPECT_EQ(ChartsFile(), ListBytes()) << "the file holds the list as the last step left it";
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

// A step followed at once by the end of the program is saved at exit.
TEST_F(ChartDateControlsTest, AStepJustBeforeExitIsSaved) {
  test::TUser user;
  StartActive();
  Preferences.TimeStepInd = 8;  // ten days
  const double start = WorkList[1].JD;
  Window().Action(QStringLiteral("tbForw"))->trigger();
  const std::string list = ListBytes();
  Exit();
  EXPECT_NEAR(SavedJD(1), start + 10, 1e-9);
  EXPECT_EQ(ChartsFile(), list);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(ChartDateControlsTest, ATypedDateIsTheLocalMomentAndLeavingUntouchedChangesNothing) {
  test::TUser user;
  StartActive();
  WorkList[1].ZoneHours = 3;
  WorkList[1].DSTHours = 0;
  const double before = WorkList[1].JD;
  Window().NatDateEditExit();  // left without an edit
  EXPECT_EQ(+WorkList[1].JD, before);

  // 1999-01-01 12:00 local, three hours east of Greenwich: 09:00 UT.
  NatDateEdit().SetValue(JulDay(1, 1, 1999, 12));
  NatDateEdit().setModified(true);
  Window().NatDateEditExit();
  EXPECT_NEAR(+WorkList[1].LocalJD, JulDay(1, 1, 1999, 12), 1e-9);
  EXPECT_NEAR(+WorkList[1].JD, JulDay(1, 1, 1999, 9), 1e-9);
  EXPECT_EQ(WorkList[1].Calculated, 1);
  EXPECT_NEAR(SavedJD(1), JulDay(1, 1, 1999, 9), 1e-9);
  EXPECT_TRUE(Window().ChartDateChanged());

  // A chart whose record follows its place's zone history (Paris) takes the zone and summer
  // time of the date typed; a time the clocks skipped is said and taken later by the gap.
  TChartTable records;
  ASSERT_EQ(records.Open(ChartDbFile), "");
  std::string copy;
  ASSERT_EQ(records.AddMissingColumns(copy), "");  // a ready base folder of an older layout
  TChartRecord paris;
  paris.Name = "Paris";
  paris.JD = JulDay(15, 6, 1990, 6);
  paris.TZ = 1;
  paris.DSTCode = 1;
  paris.Place = "Paris, France";
  paris.Lat = 48.85341;
  paris.Lon = 2.3488;
  paris.ZoneNo = 371;
  int64_t mid = 0;
  ASSERT_EQ(records.Append(paris, mid), "");
  records.Close();
  WorkList[1].ChartKey = static_cast<uint16_t>(mid);
  WorkList[1].GeoLat = paris.Lat;
  WorkList[1].GeoLon = paris.Lon;
  SetStaticText(WorkList[1].PlaceName, paris.Place);
  const struct {
    double typed;
    double zone, dst, ut, shown;
  } paris1990[] = {
      {JulDay(15, 12, 1990, 8), 1, 0, JulDay(15, 12, 1990, 7), JulDay(15, 12, 1990, 8)},
      {JulDay(15, 6, 1990, 8), 1, 1, JulDay(15, 6, 1990, 6), JulDay(15, 6, 1990, 8)},
      {JulDay(25, 3, 1990, 2.5), 1, 1, JulDay(25, 3, 1990, 1.5), JulDay(25, 3, 1990, 3.5)},
  };
  for (const auto& c : paris1990) {
    NatDateEdit().SetValue(c.typed);
    NatDateEdit().setModified(true);
    Window().NatDateEditExit();
    EXPECT_EQ(+WorkList[1].ZoneHours, c.zone);
    EXPECT_EQ(+WorkList[1].DSTHours, c.dst);
    EXPECT_NEAR(+WorkList[1].JD, c.ut, 1e-9);
    EXPECT_NEAR(+WorkList[1].LocalJD, c.shown, 1e-9);
  }
  EXPECT_TRUE(Window().StatusPanel(4)->text().contains(
      QStringLiteral("25 March 1990, 02:30 did not exist there")));
  EXPECT_NEAR(NatDateEdit().Value(), JulDay(25, 3, 1990, 3.5), 1e-6) << "the edit shows it";

  // A zone the user set for the record (local mean time) stays with a new date, though the
  // place is a city of the places database.
  const double lmt = paris.Lon / 15;
  ASSERT_EQ(records.Open(ChartDbFile), "");
  ASSERT_EQ(records.Update(mid,
                           std::vector<TFieldValue>{
                               {rfTZ, lmt}, {rfDSTCode, int64_t{0}}, {rfZoneByHand, int64_t{1}}}),
            "");
  records.Close();
  WorkList[1].ZoneHours = lmt;
  WorkList[1].DSTHours = 0;
  NatDateEdit().SetValue(JulDay(15, 6, 1990, 8));
  NatDateEdit().setModified(true);
  Window().NatDateEditExit();
  EXPECT_EQ(+WorkList[1].ZoneHours, lmt);
  EXPECT_EQ(+WorkList[1].DSTHours, 0);
  EXPECT_NEAR(+WorkList[1].JD, JulDay(15, 6, 1990, 8 - lmt), 1e-9);

  // A step goes where a typed date goes: the user's zone stays, though Paris has its summer
  // time; a zone chosen from the zone list (Athens for the Paris record) follows its own
  // summer time, not that of the city the place's name finds.
  auto* steps = static_cast<QComboBox*>(Window().Control(QStringLiteral("cmb_1")));
  steps->setCurrentIndex(10);  // six months
  Window().Action(QStringLiteral("tbForw"))->trigger();
  EXPECT_EQ(+WorkList[1].ZoneHours, lmt);
  EXPECT_EQ(+WorkList[1].DSTHours, 0);
  EXPECT_NEAR(+WorkList[1].LocalJD, +WorkList[1].JD + lmt / 24, 1e-9);
  constexpr int64_t kAthens = 343;
  ASSERT_EQ(records.Open(ChartDbFile), "");
  ASSERT_EQ(records.Update(mid, std::vector<TFieldValue>{{rfTZ, 2.0},
                                                         {rfDSTCode, int64_t{0}},
                                                         {rfZoneNo, kAthens},
                                                         {rfZoneByHand, int64_t{0}}}),
            "");
  records.Close();
  NatDateEdit().SetValue(JulDay(15, 12, 1990, 8));
  NatDateEdit().setModified(true);
  Window().NatDateEditExit();
  EXPECT_EQ(+WorkList[1].ZoneHours, 2);
  EXPECT_EQ(+WorkList[1].DSTHours, 0);
  EXPECT_NEAR(+WorkList[1].JD, JulDay(15, 12, 1990, 6), 1e-9);
  Window().Action(QStringLiteral("tbBack"))->trigger();  // into June: Athens at +3
  EXPECT_EQ(+WorkList[1].ZoneHours, 2);
  EXPECT_EQ(+WorkList[1].DSTHours, 1);
  EXPECT_NEAR(+WorkList[1].LocalJD, +WorkList[1].JD + 3.0 / 24, 1e-9);
  Exit();
}

TEST_F(ChartDateControlsTest, TheHouseSystemSelectorTakesOnlyTheListsSystems) {
  test::TUser user;
  StartActive();
  auto* houses = static_cast<QComboBox*>(Window().Control(QStringLiteral("cmbHouseSys")));
  ASSERT_TRUE(houses->isEnabled());
  houses->setCurrentIndex(hsCampanus);
  EXPECT_EQ(WorkList[1].HouseSystem, hsCampanus);
  EXPECT_EQ(WorkList[1].Calculated, 1) << "cast for the new houses";
  // What clearing the list reports, and an index past the list, change nothing.
  for (const int index : {-1, kHouseSystemCount}) {
    Window().cmbHouseSysChange(index);
    EXPECT_EQ(WorkList[1].HouseSystem, hsCampanus) << index;
  }
  EXPECT_EQ(houses->currentIndex(), hsCampanus);
  EXPECT_TRUE(user.messages.isEmpty()) << "no error box: " << user.messages.join('|').toStdString();
  Exit();
}

// A month typed in the transit date edit of the month tables is taken, and the table made
// again for it.
TEST_F(ChartDateControlsTest, TheMonthTablesAreMadeAgainForATypedMonth) {
  test::TUser user;
  StartActive();
  struct Case {
    TViewMode mode;
    TTablePeriod& period;
  };
  const Case cases[] = {{vmVoidMoon, Preferences.Tables.VOC},
                        {vmMoonHouses, Preferences.Tables.MTH}};
  auto& edit = *static_cast<TvoDateEdit*>(Window().Control(QStringLiteral("TrsDateEdit")));
  auto& report = *static_cast<TReportView*>(Window().Control(QStringLiteral("WP")));
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Window().SetViewMode(c.mode, nullptr);
    ASSERT_EQ(ActRep, c.mode);
    ASSERT_FALSE(edit.isReadOnly());
    const QString before = report.toPlainText();
    edit.SetValue(JulDay(1, 3, 2001, 0));
    edit.setModified(true);
    Window().TrsDateEditExit();
    EXPECT_EQ(c.period.Yea, 2001);
    EXPECT_EQ(c.period.Mon, 3);
    EXPECT_NEAR(edit.Value(), JulDay(1, 3, 2001, 0), 1e-6) << "the edit shows the month taken";
    EXPECT_NE(report.toPlainText(), before) << "the table shows the new month";
  }
  Window().SetViewMode(vmWheel, nullptr);
  EXPECT_TRUE(edit.isReadOnly()) << "outside the month tables the edit takes nothing yet";
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

// A step that moves nothing says why in the status line and casts, saves and redraws
// nothing: a transit alone, a wheel of three rings, a date beyond the program's range.
TEST_F(ChartDateControlsTest, AStepThatMovesNothingSaysWhyInTheStatusLine) {
  test::TUser user;
  SaveRingFiles(2);
  QLabel* status = Window().StatusPanel(4);
  ASSERT_NE(status, nullptr);
  const struct {
    int entry;
    double jd;  // of entry 0, the natal chart alone
    const char* why;
  } cases[] = {
      {2, 2451545.0, "The time step does not move a transit chart"},
      {4, 2451545.0, "The time step does not move a wheel of three rings"},
      {0, kLastChartDateJD - 0.5, "The time step would take the chart beyond"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    WorkList[0].JD = c.jd;
    Preferences.WorkChartListIndex = c.entry;
    Window().RefreshMode(TViewTarget::Screen, nullptr, true);
    Preferences.TimeStepInd = 7;  // a day
    const std::string list = ListBytes();
    Window().Action(QStringLiteral("tbForw"))->trigger();
    EXPECT_TRUE(status->text().startsWith(QString::fromLatin1(c.why)))
        << status->text().toStdString();
    EXPECT_TRUE(ListBytes() == list) << "nothing moved, nothing marked for casting";
  }
  // A step that moves clears the line.
  WorkList[0].JD = 2451545.0;
  Preferences.WorkChartListIndex = 0;
  Window().RefreshMode(TViewTarget::Screen, nullptr, true);
  Window().Action(QStringLiteral("tbForw"))->trigger();
  EXPECT_NEAR(+WorkList[0].JD, 2451546.0, 1e-9);
  EXPECT_EQ(status->text(), "");
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

// The house-system and ayanamsa selectors of a bi-wheel show its rings' own values and
// choose for the rings drawn: both cast again, the wheel redrawn with them.
TEST_F(ChartDateControlsTest, TheSelectorsOfABiWheelShowAndSetItsRings) {
  test::TUser user;
  SaveRingFiles(3);
  QComboBox& houses = Combo("cmbHouseSys");
  QComboBox& zodiac = Combo("cmbAyanamsa");
  // Koch and Placidus, tropical and Lahiri: no one value, each ring's named.
  EXPECT_EQ(houses.currentIndex(), -1);
  EXPECT_EQ(houses.placeholderText(), "Koch / Placidus");
  EXPECT_EQ(zodiac.currentIndex(), -1);
  EXPECT_EQ(zodiac.placeholderText(), "None (tropical zodiac) / Lahiri");

  houses.setCurrentIndex(hsEqualAsc);
  for (const int ring : {0, 1}) {
    EXPECT_EQ(WorkList[ring].HouseSystem, hsEqualAsc) << ring;
    EXPECT_EQ(WorkList[ring].Calculated, 1) << "cast for the new houses";
  }
  EXPECT_EQ(WorkList[2].HouseSystem, hsPlacidus) << "not a ring of the bi-wheel";
  EXPECT_EQ(houses.currentIndex(), hsEqualAsc);
  EXPECT_EQ(ViewCharts.size(), 2u);
  for (const TAstroChart& c : ViewCharts) EXPECT_EQ(c.HouseSystem, hsEqualAsc);

  zodiac.setCurrentIndex(3);  // Lahiri, as the user picks it
  emit zodiac.activated(3);
  for (const int ring : {0, 1}) EXPECT_EQ(+WorkList[ring].Ayanamsa.Mode, 3) << ring;
  EXPECT_EQ(zodiac.currentIndex(), 3);
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  EXPECT_NEAR(+WorkList[0].AyanOffset, -swe_get_ayanamsa(+WorkList[0].JD), 1e-9)
      << "the outer ring cast in Lahiri's zodiac";

  // The user-defined mode is refused for every ring.
  zodiac.setCurrentIndex(1);
  emit zodiac.activated(1);
  ASSERT_FALSE(user.messages.isEmpty());
  EXPECT_TRUE(user.messages.back().contains("This ayanamsa is not available"));
  for (const int ring : {0, 1}) EXPECT_EQ(+WorkList[ring].Ayanamsa.Mode, 3) << ring;
  EXPECT_EQ(zodiac.currentIndex(), 3);
  Exit();
}

// A date that does not exist, typed in the tool bar's date edits, is refused with a word when
// the entry is complete, never made another date: the natal date keeps the chart's moment,
// the month tables keep their month.
TEST_F(ChartDateControlsTest, ADateThatDoesNotExistIsRefusedNotMadeAnother) {
  test::TUser user;
  StartActive();
  const double before = WorkList[1].JD;
  TvoDateEdit& natal = NatDateEdit();
  const QString shown = natal.displayText();
  natal.setFocus();
  natal.setCursorPosition(0);
  QTest::keyClicks(&natal, QStringLiteral("3102"));  // 31 February
  QTest::keyClick(&natal, Qt::Key_Return);
  EXPECT_FALSE(user.messages.filter(QStringLiteral("is not a date and time that exists")).isEmpty())
      << user.messages.join('|').toStdString();
  EXPECT_EQ(+WorkList[1].JD, before);
  EXPECT_EQ(natal.displayText(), shown);

  user.messages.clear();
  Window().SetViewMode(vmVoidMoon, nullptr);
  auto& edit = *static_cast<TvoDateEdit*>(Window().Control(QStringLiteral("TrsDateEdit")));
  const TTablePeriod period = Preferences.Tables.VOC;
  const QString month = edit.displayText();
  edit.setFocus();
  edit.setCursorPosition(3);
  QTest::keyClicks(&edit, QStringLiteral("00"));  // month 00
  QTest::keyClick(&edit, Qt::Key_Tab);
  EXPECT_FALSE(user.messages.filter(QStringLiteral("is not a date and time that exists")).isEmpty())
      << user.messages.join('|').toStdString();
  EXPECT_EQ(Preferences.Tables.VOC.Yea, period.Yea);
  EXPECT_EQ(Preferences.Tables.VOC.Mon, period.Mon);
  EXPECT_EQ(edit.displayText(), month);
  Window().SetViewMode(vmWheel, nullptr);
  Exit();
}

// The date edit shows the moment of the chart shown, whatever was shown before (a start on
// a return included): a natal chart's local moment, a return's local moment, an hourly
// progression's date, a tri-wheel's ring; read-only where a typed date moves nothing, with
// the reason in its tool tip and, for a key typed there, in the status line.
TEST_F(ChartDateControlsTest, TheDateEditShowsTheMomentOfTheChartShown) {
  test::TUser user;
  SaveRingFiles(5, true);
  TvoDateEdit& edit = NatDateEdit();
  QLabel* status = Window().StatusPanel(4);
  const auto expectShown = [&](double jd, bool readOnly, const char* tip) {
    EXPECT_NEAR(edit.Value(), jd, 1.0 / 86400) << edit.displayText().toStdString();
    EXPECT_EQ(edit.isReadOnly(), readOnly);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_TRUE(edit.toolTip().contains(QString::fromLatin1(tip))) << edit.toolTip().toStdString();
  };
  expectShown(kReturnJD + 2.0 / 24, true, "return");  // the program started on the return

  const struct {
    int entry;
    double shown;
    bool readOnly;
    const char* tip;
  } cases[] = {
      {0, 2451545.0, false, "Natal/Transit date"},
      {5, kReturnJD + 2.0 / 24, true, "return"},
      {6, kHourlyTargetJD, true, "hourly progression"},
      {4, 2451545.0, true, "three rings"},  // the outer ring, Ann
      {3, 2451545.0, false, "Natal/Transit date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Another chart first: nothing of it may stay in the edit.
    Preferences.WorkChartListIndex = 1;
    Window().RefreshMode(TViewTarget::Screen, nullptr, true);
    Preferences.WorkChartListIndex = c.entry;
    Window().RefreshMode(TViewTarget::Screen, nullptr, true);
    expectShown(c.shown, c.readOnly, c.tip);
    if (!c.readOnly) continue;
    const QString shown = edit.displayText();
    const std::string list = ListBytes();
    status->clear();
    edit.setFocus();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("01"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.displayText(), shown);
    EXPECT_TRUE(ListBytes() == list) << "nothing moved";
    EXPECT_TRUE(status->text().contains(QString::fromLatin1(c.tip)))
        << status->text().toStdString();
  }
  // In Russian the reason is said in Russian (the window among the samples).
  Window().SwitchLanguage(lngRussian);
  Preferences.WorkChartListIndex = 5;
  Window().RefreshMode(TViewTarget::Screen, nullptr, true);
  status->clear();
  edit.setFocus();
  QTest::keyClicks(&edit, QStringLiteral("1"));
  EXPECT_TRUE(status->text().startsWith(QStringLiteral("Момент возвращения")))
      << status->text().toStdString();
  EXPECT_EQ(edit.toolTip(), status->text());
  Window().grab().save(
      QString::fromStdString((test::SamplesDir() / "moments_russian_return.png").string()));
  Window().SwitchLanguage(lngEnglish);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

// Anonymous mode hides the charts' names in the work-chart selector and a natal chart's date in
// the date edit; both come back when it is switched off.
TEST_F(ChartDateControlsTest, AnonymousModeHidesTheNamesAndTheBirthDateInTheToolBar) {
  test::TUser user;
  SaveRingFiles(0);
  QComboBox& charts = Combo("cmbWorkChartList");
  TvoDateEdit& edit = NatDateEdit();
  const auto names = [&] {
    QStringList items;
    for (int i = 0; i < charts.count(); ++i) items << charts.itemText(i);
    return items.join('|');
  };
  ASSERT_TRUE(names().contains("Ann"));
  const QString birth = edit.displayText();
  HideChartLegend = true;
  Window().RefreshMode(TViewTarget::Screen, nullptr, true);
  EXPECT_EQ(charts.count(), 5);
  for (const char* name : {"Ann", "Ben"}) {
    EXPECT_FALSE(names().contains(QString::fromLatin1(name))) << names().toStdString();
    EXPECT_FALSE(charts.currentText().contains(QString::fromLatin1(name)));
  }
  EXPECT_EQ(charts.currentIndex(), 0);
  EXPECT_FALSE(edit.displayText().contains(QRegularExpression("\\d"))) << "no birth date";
  EXPECT_FALSE(edit.isEnabled());
  HideChartLegend = false;
  Window().RefreshMode(TViewTarget::Screen, nullptr, true);
  EXPECT_TRUE(names().contains("Ann")) << names().toStdString();
  EXPECT_EQ(edit.displayText(), birth);
  EXPECT_TRUE(edit.isEnabled());
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

// The ring button toggles the ring the view shows, also the first time after the Preferences
// chose the other ring than the bi-wheel last toggled to.
TEST_F(ChartDateControlsTest, TheRingButtonActsAtItsFirstClickAfterThePreferences) {
  test::TUser user;
  SaveRingFiles(3);
  TvoDateEdit& edit = NatDateEdit();
  ASSERT_EQ(WorkList[3].RotateRing, 0);
  Preferences.WhichRotate = 1;  // as the Preferences' "Which chart to rotate?" leaves it
  Window().RefreshMode(TViewTarget::Screen, nullptr, true);
  EXPECT_NEAR(edit.Value(), 2451545.0 + 1000, 1.0 / 86400) << "Ben's date, the inner ring";
  Window().Action(QStringLiteral("tbWhichRotate"))->trigger();
  EXPECT_EQ(Preferences.WhichRotate, 0);
  EXPECT_EQ(WorkList[3].RotateRing, 0);
  EXPECT_NEAR(edit.Value(), 2451545.0, 1.0 / 86400) << "Ann's date, the outer ring";
  Window().Action(QStringLiteral("tbWhichRotate"))->trigger();
  EXPECT_EQ(Preferences.WhichRotate, 1);
  EXPECT_EQ(WorkList[3].RotateRing, 1);
  EXPECT_NEAR(edit.Value(), 2451545.0 + 1000, 1.0 / 86400);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

// A date typed and not ended leaves the chart's date to a step, which goes on from the chart's
// own date; Escape puts the chart's date back, and leaving the edit afterwards moves nothing.
TEST_F(ChartDateControlsTest, EscapeAndAStepLeaveTheChartAtItsOwnDate) {
  test::TUser user;
  StartActive();
  Preferences.TimeStepInd = 7;  // a day
  TvoDateEdit& edit = NatDateEdit();
  const double start = WorkList[1].JD;
  const QString shown = edit.displayText();
  edit.setFocus();
  edit.setCursorPosition(0);
  QTest::keyClicks(&edit, QStringLiteral("31042024"));  // 31 April, not ended
  QTest::keyClick(&edit, Qt::Key_Escape);
  EXPECT_EQ(edit.displayText(), shown);
  Window().Control(QStringLiteral("cmb_1"))->setFocus();  // the edit is left
  EXPECT_EQ(+WorkList[1].JD, start);

  edit.setFocus();
  edit.setCursorPosition(0);
  QTest::keyClicks(&edit, QStringLiteral("20042024"));  // a date that exists, not ended
  QTest::keyClick(&edit, Qt::Key_Escape);
  Window().Control(QStringLiteral("cmb_1"))->setFocus();
  EXPECT_EQ(+WorkList[1].JD, start) << "Escape took the typed date back";
  Window().Action(QStringLiteral("tbForw"))->trigger();
  EXPECT_NEAR(+WorkList[1].JD, start + 1, 1e-9) << "a step from the chart's own date";

  edit.setFocus();
  edit.setCursorPosition(0);
  QTest::keyClicks(&edit, QStringLiteral("31042024"));  // not ended: the step reads none of it
  Window().Action(QStringLiteral("tbForw"))->trigger();
  EXPECT_NEAR(+WorkList[1].JD, start + 2, 1e-9);
  EXPECT_NEAR(edit.Value(), start + 2, 1.0 / 86400) << "the edit shows the chart stepped";
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

}  // namespace
}  // namespace kes
