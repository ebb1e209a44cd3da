// The switches of the current chart in the wheel view (ring toggle, ayanamsa, aspect filter,
// prenatal eclipse, orbs) and of the graph in the graphic ephemeris (period, date shift,
// harmonic, time step and typed start), in the program.
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "app/main_window.h"
#include "app/view_modes.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "present/controls/vo_date_edit.h"
#include "tests/app/program_fixture.h"

namespace kes {
namespace {

class ViewOptionControlsTest : public test::TProgramFixture {
 protected:
  // The program on the session files (Ben, a natal chart, is the current entry), active.
  void StartActive() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Window().Started());
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }
  QAction& Act(const char* name) { return *Window().Action(QString::fromLatin1(name)); }
  template <typename T>
  T& Control(const char* name) {
    return *static_cast<T*>(Window().Control(QString::fromLatin1(name)));
  }
};

TEST_F(ViewOptionControlsTest, TheAyanamsaFilterEclipseAndOrbSwitchesChangeTheCurrentChart) {
  test::TUser user;
  SaveSessionFiles();
  StartActive();
  TfrmMain& w = Window();
  auto& ayanamsa = Control<QComboBox>("cmbAyanamsa");
  ASSERT_TRUE(ayanamsa.isEnabled());

  // The user-defined ayanamsa is refused with a warning; the selector shows the chart's own.
  const uint8_t before = WorkList[1].Ayanamsa.Mode;
  w.cmbAyanamsaClick(1);
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].contains("not available")) << user.messages[0].toStdString();
  EXPECT_EQ(+WorkList[1].Ayanamsa.Mode, before);
  EXPECT_EQ(ayanamsa.currentIndex(), before);
  user.messages.clear();

  // Another is cast at once: item 3, Lahiri, gives the library's Lahiri ayanamsa.
  w.cmbAyanamsaClick(3);
  EXPECT_EQ(+WorkList[1].Ayanamsa.Mode, 3);
  EXPECT_EQ(WorkList[1].Calculated, 1);
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  EXPECT_NEAR(+WorkList[1].AyanOffset, -swe_get_ayanamsa(+WorkList[1].JD), 1e-9);
  EXPECT_EQ(ayanamsa.currentIndex(), 3);

  // The aspect filter goes round all, applying, separating; the button says which.
  for (const auto& [filter, caption] :
       {std::pair{afApplying, "App"}, std::pair{afSeparating, "Sep"}, std::pair{afAll, "All"}}) {
    Act("tbAppSep").trigger();
    EXPECT_EQ(WorkList[1].AspectFilter, filter);
    EXPECT_EQ(Act("tbAppSep").text(), caption);
  }

  // The prenatal eclipse switch.
  const bool eclipse = ShowPrenatEcl;
  Act("tbEclipse").trigger();
  EXPECT_EQ(ShowPrenatEcl, !eclipse);
  EXPECT_EQ(Act("tbEclipse").isChecked(), !eclipse);

  // Orbs: at five times the default opposition orb widening does nothing; narrowing still
  // works, and the chart is cast with the new factor.
  ASSERT_LT(Preferences.OrbSetUsed, AspOrbs.size());
  TFloatA& orbs = AspOrbs[Preferences.OrbSetUsed];
  orbs[1] = 5 * DefaultOrbs[0][1];
  Preferences.KOrb = 1;
  Control<QWidget>("spbChangeOrbsTop").setFocus();
  w.spbChangeOrbsTopClick();
  EXPECT_EQ(Preferences.KOrb, 1);
  EXPECT_EQ(orbs[1], 5 * DefaultOrbs[0][1]);
  w.spbChangeOrbsBottomClick();
  EXPECT_DOUBLE_EQ(Preferences.KOrb, 0.8);
  EXPECT_DOUBLE_EQ(orbs[1], 4 * DefaultOrbs[0][1]);
  EXPECT_DOUBLE_EQ(+WorkList[1].OrbScale, 0.8);
  EXPECT_EQ(WorkList[1].Calculated, 1);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

// The ring toggle of a bi-wheel chooses the ring the date controls move.
TEST_F(ViewOptionControlsTest, TheRingToggleOfABiWheelChoosesTheRingTheStepMoves) {
  test::TUser user;
  SaveSessionFiles();
  StartActive();
  TfrmMain& w = Window();
  EXPECT_FALSE(Act("tbWhichRotate").isVisible()) << "a single chart has no rings to choose";
  EXPECT_EQ(Act("tbForw").toolTip(), "Time Forward");
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);
  Preferences.WhichRotate = 0;
  w.RefreshMode(TViewTarget::Screen, nullptr, true);
  ASSERT_EQ(ViewCharts.size(), 2u);
  EXPECT_TRUE(Act("tbWhichRotate").isVisible());
  EXPECT_EQ(Act("tbForw").toolTip(), "Rotate Forward 1st (outer) chart");

  Act("tbWhichRotate").trigger();
  EXPECT_EQ(Preferences.WhichRotate, 1);
  EXPECT_EQ(WorkList.back().RotateRing, 1);
  EXPECT_EQ(Act("tbWhichRotate").text(), "2nd");
  auto& edit = Control<TvoDateEdit>("NatDateEdit");
  EXPECT_NEAR(edit.Value(), +WorkList[1].LocalJD, 1.0 / 86400) << "the inner ring's moment";
  EXPECT_EQ(Act("tbBack").toolTip(), "Rotate Backward 2nd (inner) chart");

  // A step now moves the inner ring only.
  const double outer = WorkList[0].JD;
  const double inner = WorkList[1].JD;
  Preferences.TimeStepInd = 7;
  Act("tbForw").trigger();
  EXPECT_EQ(+WorkList[0].JD, outer);
  EXPECT_NEAR(+WorkList[1].JD, inner + 1, 1e-9);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

class GraphOptionControlsTest : public ViewOptionControlsTest {
 protected:
  // The graphic ephemeris of two months of transits from 2024-01-01 0:00 UT.
  void StartGraph() {
    SaveSessionFiles();
    std::string transits(kObjectCount, '0');
    for (int p = obSun; p <= obMars; ++p) transits[p] = '1';
    test::WriteAll(base_ + "kesper.ini",
                   "[System]\nActRep=2\nWorkChartListIndex=0\nFixedGraphSize=1\n"
                   "FixedGraphWidth=600\nFixedGraphHeight=400\n[GE]\nTimeRange=0;0;2;0;" +
                       std::to_string(kStart) +
                       ";0\nPeriods=2\nPeriodIndex=1\nChartTypeOn=0000001000\n"
                       "TransitPlanetVis_1=" +
                       transits + "\nDataType=1\n");
    StartActive();
    ASSERT_EQ(ActRep, vmGraphicEphemeris);
  }
  static constexpr double kStart = 2460310.5;  // 2024-01-01 0:00 UT
  TGraphicEphemeris& GE() { return Preferences.GraphicEphemeris; }
};

TEST_F(GraphOptionControlsTest, PeriodShiftAndHarmonicChangeTheGraph) {
  test::TUser user;
  StartGraph();
  TfrmMain& w = Window();
  auto& count = Control<QDoubleSpinBox>("spiPeriod");
  ASSERT_TRUE(count.isEnabled());
  EXPECT_EQ(count.value(), 2);

  // Fifty months are lowered to thirty-six.
  count.setValue(50);
  w.rgPeriodClick(1);
  EXPECT_EQ(count.value(), 36);
  EXPECT_EQ(GE().Periods, 36) << "the count shown is the count kept";
  EXPECT_EQ(GE().PeriodIndex, 1);
  EXPECT_EQ(GE().TimeRange.Months, 36);
  EXPECT_EQ(GE().TimeRange.Days, 0);
  // A count of days and a half: ten days and twelve hours.
  w.rgPeriodClick(0);
  count.setValue(10.5);
  w.spiPeriod1Exit();
  EXPECT_EQ(GE().Periods, 10.5);
  EXPECT_EQ(GE().TimeRange.Days, 10);
  EXPECT_EQ(GE().TimeRange.Hours, 12);
  EXPECT_EQ(GE().TimeRange.Months, 0);

  // The date shift; a double click resets it, and does nothing at 0.
  auto& shift = Control<QSlider>("sldDelay");
  EXPECT_EQ(shift.minimum(), -200);
  EXPECT_EQ(shift.maximum(), 200);
  shift.setValue(30);
  EXPECT_EQ(GE().Delay, 30);
  w.sldDelayDblClick();
  EXPECT_EQ(GE().Delay, 0);
  EXPECT_EQ(shift.value(), 0);
  w.sldDelayDblClick();
  EXPECT_EQ(GE().Delay, 0);

  // The harmonic of the graph.
  auto& harmonic = Control<QComboBox>("cmbHarmDegree");
  ASSERT_TRUE(harmonic.isEnabled());
  w.cmbHarmDegreeClick(3);
  EXPECT_EQ(GE().HarmInd, 3);
  EXPECT_EQ(harmonic.currentIndex(), 3) << "the rebuilt view shows it";

  // The graph's ayanamsa; the user-defined one is refused.
  w.cmbAyanamsaClick(4);
  EXPECT_EQ(GE().AyanTyp, 4);
  w.cmbAyanamsaClick(1);
  EXPECT_EQ(GE().AyanTyp, 4);
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].contains("not available")) << user.messages[0].toStdString();
  Exit();
}

// The step moves the graph by its span; a typed start is taken as local time of the default
// place.
TEST_F(GraphOptionControlsTest, TheStepMovesTheGraphByItsSpanAndATypedStartIsTaken) {
  test::TUser user;
  StartGraph();
  TfrmMain& w = Window();
  ASSERT_TRUE(Act("tbForw").isEnabled());
  Act("tbForw").trigger();
  EXPECT_NEAR(GE().TimeRange.StartJD, JulDay(1, 3, 2024, 0), 1.0 / 86400) << "two months on";
  Act("tbBack").trigger();
  Act("tbBack").trigger();
  EXPECT_NEAR(GE().TimeRange.StartJD, JulDay(1, 11, 2023, 0), 1.0 / 86400);

  // The default place, New York, is at UT-5 in winter and UT-4 in summer: a date typed is
  // read on the clock of its own day, whatever the graph shown when it was typed.
  auto& edit = Control<TvoDateEdit>("TrsDateEdit");
  ASSERT_FALSE(edit.isReadOnly());
  const struct {
    const char* Shown;  // as the edit shows it
    double Local, UT;
  } typed[] = {
      {"15/06/2024   12:00:00", JulDay(15, 6, 2024, 12), JulDay(15, 6, 2024, 16)},
      {"01/03/2024   00:00:00", JulDay(1, 3, 2024, 0), JulDay(1, 3, 2024, 5)},
      {"15/07/2024   00:00:00", JulDay(15, 7, 2024, 0), JulDay(15, 7, 2024, 4)},
  };
  for (const auto& t : typed) {
    SCOPED_TRACE(t.Shown);
    edit.SetValue(t.Local);
    edit.setModified(true);
    w.TrsDateEditExit();
    EXPECT_NEAR(GE().TimeRange.StartJD, t.UT, 1.0 / 86400);
    EXPECT_NEAR(edit.Value(), t.Local, 1.0 / 86400) << "the edit shows the date typed";
  }
  EXPECT_EQ(GE().TimeRange.Months, 2) << "the span stays";
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
  Exit();
}

}  // namespace
}  // namespace kes
