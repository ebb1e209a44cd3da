// The wheel view's chart date controls in the program: the time step by the selector's step
// forwards and back, a date typed in the natal date edit, and the house-system selector.
#include <QAction>
#include <QComboBox>
#include <QTest>
#include <cstring>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/view_modes.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/chart_date.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/preferences.h"
#include "core/model/stored/astro_chart_static.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/report_view.h"
#include "tests/app/program_fixture.h"

namespace kes {
namespace {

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

}  // namespace
}  // namespace kes
