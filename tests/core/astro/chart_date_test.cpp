// The dates the time-step buttons and the natal date edit write into the work list: which
// chart moves, which of its dates, and what is refused unchanged.
#include "core/astro/work_list/chart_date.h"

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/preferences.h"
#include "tests/core/astro/work_list_fixture.h"

namespace kes {
namespace {

using ChartDateTest = test::WorkListTest;

constexpr double kYear = 365.242199074074;  // a day for a year
constexpr double kMonth = 27.321582;        // a sidereal month

// A single chart of kind `kind`, born 1990-01-01 12:00 UT in a zone of +3 hours, with a
// target date 30 years later.
size_t AddChart(uint8_t kind) {
  const double natal = JulDay(1, 1, 1990, 12);
  const auto chart = test::WorkListTest::Natal("A", natal);
  const size_t i = WorkList.size();
  EXPECT_TRUE(AddWorkChart(*chart, 100).Changed);
  TAstroChartStatic& e = WorkList.at(i);
  e.ChartKind = kind;
  e.NatalJD = natal;
  e.TargetJD = natal + 30 * 365.25;
  e.ZoneHours = 3;
  e.DSTHours = 0;
  e.LocalJD = e.JD + 3.0 / 24;
  return i;
}

TEST(TimeStepTable, LengthsInDays) {
  EXPECT_EQ(TimeStepDays(0), 1.0 / 86400);
  EXPECT_EQ(TimeStepDays(4), 15.0 / 1440);
  EXPECT_EQ(TimeStepDays(6), 0.25);
  EXPECT_EQ(TimeStepDays(9), 30.436915833333334);
  EXPECT_EQ(TimeStepDays(9), 365.24299 / 12);
  EXPECT_EQ(TimeStepDays(10), 182.621495);
  EXPECT_EQ(TimeStepDays(12), 3652.4299);
  EXPECT_EQ(TimeStepDays(-1), 0.0);
  EXPECT_EQ(TimeStepDays(13), 0.0);
}

// One step of ten days forward on a single chart of every kind: what moves, and the moment a
// progression casts for afterwards.
TEST_F(ChartDateTest, AStepMovesTheDateEachKindIsCastFor) {
  struct Case {
    uint8_t kind;
    bool moves;
    bool momentMoves;   // moment and local moment by the step
    bool targetMoves;   // target date by the step
    double progressed;  // divisor of the progressed moment; 0 when the moment stays
  };
  const Case cases[] = {
      {ckNatal, true, true, false, 0},
      {ckProgDayYear, true, false, true, kYear},
      {ckProgDayMonth, true, false, true, kMonth},
      {ckProgMonthYear, true, false, true, kYear / kMonth},
      {ckDirDegYear, true, false, true, 0},
      {ckDirSolarArc, true, false, true, 0},
      {ckTransit, false, false, false, 0},
      {ckReturn, false, false, false, 0},
      {ckProgDayHour, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    WorkList.clear();
    WorkAspects.clear();
    const size_t i = AddChart(c.kind);
    const TAstroChartStatic before = WorkList[i];
    const std::optional<size_t> moved = StepWorkChartDate(i, 10);
    EXPECT_EQ(moved.has_value(), c.moves);
    const TAstroChartStatic& e = WorkList[i];
    EXPECT_EQ(+e.TargetJD, before.TargetJD + (c.targetMoves ? 10 : 0));
    if (c.progressed != 0) {
      const double jd = before.NatalJD + (e.TargetJD - before.NatalJD) / c.progressed;
      EXPECT_NEAR(+e.JD, jd, 1e-9);
      EXPECT_NEAR(+e.LocalJD, jd + 3.0 / 24, 1e-9);
    } else {
      EXPECT_EQ(+e.JD, before.JD + (c.momentMoves ? 10 : 0));
      EXPECT_EQ(+e.LocalJD, before.LocalJD + (c.momentMoves ? 10 : 0));
    }
  }
}

TEST_F(ChartDateTest, ABiWheelStepsTheRingWhichRotateNamesWhateverItsKind) {
  AddChart(ckNatal);
  const size_t prog = AddChart(ckProgDayYear);
  ASSERT_TRUE(AddBiWheel(0, prog).Changed);
  const size_t group = WorkList.size() - 1;
  WorkList[group].RotateRing = 0;  // the entry's own selector is not what decides
  Preferences.WhichRotate = 1;
  const TAstroChartStatic ring = WorkList[prog];
  const TAstroChartStatic other = WorkList[0];
  EXPECT_EQ(StepWorkChartDate(group, -0.25), prog);
  EXPECT_EQ(+WorkList[prog].JD, ring.JD - 0.25);
  EXPECT_EQ(+WorkList[prog].LocalJD, ring.LocalJD - 0.25);
  EXPECT_EQ(+WorkList[prog].TargetJD, +ring.TargetJD);
  EXPECT_EQ(+WorkList[0].JD, +other.JD);

  // A wheel of three rings does not move.
  WorkList[group].RingCount = 3;
  EXPECT_EQ(StepWorkChartDate(group, 1), std::nullopt);
  EXPECT_EQ(+WorkList[prog].JD, ring.JD - 0.25);
}

TEST_F(ChartDateTest, AStepOutOfTheDateRangeChangesNothing) {
  const size_t natal = AddChart(ckNatal);
  WorkList[natal].JD = kFirstChartDateJD + 1;
  EXPECT_EQ(StepWorkChartDate(natal, -3652.4299), std::nullopt);
  EXPECT_EQ(+WorkList[natal].JD, kFirstChartDateJD + 1);
  const size_t prog = AddChart(ckProgDayYear);
  WorkList[prog].TargetJD = kLastChartDateJD - 1;
  const double jd = WorkList[prog].JD;
  EXPECT_EQ(StepWorkChartDate(prog, 365.24299), std::nullopt);
  EXPECT_EQ(+WorkList[prog].TargetJD, kLastChartDateJD - 1);
  EXPECT_EQ(+WorkList[prog].JD, jd);
}

TEST_F(ChartDateTest, AnEnteredDateIsTheLocalMomentOrTheTargetDate) {
  // 1999-01-01 12:00 local in a zone of +3 hours without DST: 09:00 UT.
  const double local = JulDay(1, 1, 1999, 12);
  const size_t natal = AddChart(ckNatal);
  EXPECT_EQ(EnterWorkChartDate(natal, local), natal);
  EXPECT_EQ(+WorkList[natal].LocalJD, local);
  EXPECT_EQ(+WorkList[natal].JD, JulDay(1, 1, 1999, 9));

  const size_t prog = AddChart(ckProgDayMonth);
  EXPECT_EQ(EnterWorkChartDate(prog, local), prog);
  const double natalJD = WorkList[prog].NatalJD;
  EXPECT_EQ(+WorkList[prog].TargetJD, local);
  EXPECT_NEAR(+WorkList[prog].JD, natalJD + (local - natalJD) / kMonth, 1e-9);

  // Returns and hourly progressions, and dates outside the edits' range, are left alone.
  for (const uint8_t kind : {ckReturn, ckProgDayHour}) {
    const size_t i = AddChart(kind);
    const TAstroChartStatic before = WorkList[i];
    EXPECT_EQ(EnterWorkChartDate(i, local), std::nullopt);
    EXPECT_EQ(+WorkList[i].TargetJD, +before.TargetJD);
    EXPECT_EQ(+WorkList[i].JD, +before.JD);
  }
  EXPECT_EQ(EnterWorkChartDate(natal, kLastChartDateJD + 1), std::nullopt);
  EXPECT_EQ(+WorkList[natal].LocalJD, local);
}

}  // namespace
}  // namespace kes
