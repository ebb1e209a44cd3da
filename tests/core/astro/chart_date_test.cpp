// The dates the time-step buttons and the natal date edit write into the work list: which
// chart moves, which of its dates, and what is refused unchanged.
#include "core/astro/work_list/chart_date.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/store/place_zone.h"
#include "tests/core/astro/swe_reference.h"
#include "tests/core/astro/work_list_fixture.h"
#include "tests/support/test_paths.h"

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

// A bi-wheel steps the ring WhichRotate names: a return by its moment, a progression by its
// target date as it moves alone.
TEST_F(ChartDateTest, ABiWheelStepsTheRingWhichRotateNames) {
  AddChart(ckNatal);
  const size_t ret = AddChart(ckReturn);
  ASSERT_TRUE(AddBiWheel(0, ret).Changed);
  const size_t group = WorkList.size() - 1;
  WorkList[group].RotateRing = 0;  // the entry's own selector is not what decides
  Preferences.WhichRotate = 1;
  const TAstroChartStatic ring = WorkList[ret];
  const TAstroChartStatic other = WorkList[0];
  EXPECT_EQ(StepWorkChartDate(group, -0.25), ret);
  EXPECT_EQ(+WorkList[ret].JD, ring.JD - 0.25);
  EXPECT_EQ(+WorkList[ret].LocalJD, ring.LocalJD - 0.25);
  EXPECT_EQ(+WorkList[ret].TargetJD, +ring.TargetJD);
  EXPECT_EQ(+WorkList[0].JD, +other.JD);
  const size_t prog = AddChart(ckProgDayYear);
  const size_t natal = AddChart(ckNatal);
  ASSERT_TRUE(AddBiWheel(natal, prog).Changed);
  const size_t pair = WorkList.size() - 1;
  const double target = WorkList[prog].TargetJD;
  EXPECT_EQ(StepWorkChartDate(pair, 365.24299), prog);
  EXPECT_EQ(+WorkList[prog].TargetJD, target + 365.24299);
  EXPECT_NEAR(+WorkList[prog].JD,
              WorkList[prog].NatalJD + (target + 365.24299 - WorkList[prog].NatalJD) / kYear, 1e-9);

  // A wheel of three rings does not move.
  WorkList[group].RingCount = 3;
  EXPECT_EQ(StepWorkChartDate(group, 1), std::nullopt);
  EXPECT_EQ(+WorkList[ret].JD, ring.JD - 0.25);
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

// A date typed in the tool bar and the same date reached by a step of a year give one chart,
// for a chart alone and for the ring of a bi-wheel that the date control moves: its Sun and
// Moon where libswe puts them for the chart's kind. A transit alone is moved by a typed date
// only; a return or an hourly progression alone by neither.
TEST_F(ChartDateTest, ATypedDateAndAStepReachTheSameChartOfEveryKind) {
  const double natal = JulDay(1, 1, 1990, 12);
  const double typed = JulDay(15, 6, 2031, 12);  // local, three hours east of Greenwich
  const double ut = typed - 3.0 / 24;
  const double year = TimeStepDays(11);
  const double k = (typed - natal) / kYear;  // a day, or a degree, for each year
  const auto moment = [](double jd) { return [jd](int obj) { return test::SweLon(jd, obj); }; };
  const auto atMoment = moment(ut);
  const std::function<double(int)> noChart;
  struct Case {
    uint8_t kind;
    std::function<double(int)> single;  // the chart typed and stepped alone; none: unmoved
    bool stepsAlone;
    std::function<double(int)> ring;  // as the ring of a bi-wheel
  };
  const std::function<double(int)> progressions[] = {
      moment(natal + (typed - natal) / kYear),
      moment(natal + (typed - natal) / kMonth),
      moment(natal + (typed - natal) / kYear * kMonth),
      [&](int obj) { return test::SweLon(natal, obj) + k; },
      [&](int obj) {
        return test::SweLon(natal, obj) + test::SweLon(natal + k, obSun) -
               test::SweLon(natal, obSun);
      },
  };
  const Case cases[] = {
      {ckNatal, atMoment, true, atMoment},
      {ckProgDayYear, progressions[0], true, progressions[0]},
      {ckProgDayMonth, progressions[1], true, progressions[1]},
      {ckProgMonthYear, progressions[2], true, progressions[2]},
      {ckDirDegYear, progressions[3], true, progressions[3]},
      {ckDirSolarArc, progressions[4], true, progressions[4]},
      {ckTransit, atMoment, false, atMoment},
      {ckReturn, noChart, false, atMoment},
      {ckProgDayHour, noChart, false, atMoment},
  };
  // The entry's Sun and Moon once cast, against the kind's.
  const auto expectChart = [](size_t i, const std::function<double(int)>& expected) {
    WorkList.at(i).Calculated = 0;
    ASSERT_EQ(CalcChartList(), "");
    for (const int obj : {obSun, obMoon}) {
      EXPECT_LE(test::Distance(+WorkList[i].ObjLon[obj], expected(obj)), 1.0 / 3600) << obj;
    }
  };
  // The entry whose date is one step of a year before the date typed.
  const auto yearBefore = [&](size_t i) {
    TAstroChartStatic& e = WorkList[i];
    if (e.ChartKind >= ckProgDayYear && e.ChartKind <= ckDirSolarArc) {
      e.TargetJD = typed - year;
    } else {
      e.LocalJD = typed - year;
      e.JD = e.LocalJD - 3.0 / 24;
    }
  };
  for (const Case& c : cases) {
    for (const bool ring : {false, true}) {
      SCOPED_TRACE(std::to_string(c.kind) + (ring ? " as a ring" : " alone"));
      WorkList.clear();
      WorkAspects.clear();
      Preferences.WhichRotate = 1;
      const size_t typedEntry = AddChart(c.kind);
      const size_t steppedEntry = AddChart(c.kind);
      yearBefore(steppedEntry);
      size_t typedAt = typedEntry, steppedAt = steppedEntry;
      if (ring) {
        for (const size_t i : {typedEntry, steppedEntry}) {
          const size_t partner = AddChart(ckNatal);
          ASSERT_TRUE(AddBiWheel(partner, i).Changed);
          (i == typedEntry ? typedAt : steppedAt) = WorkList.size() - 1;
        }
      }
      const std::function<double(int)>& expected = ring ? c.ring : c.single;
      const std::optional<size_t> entered = EnterWorkChartDate(typedAt, typed);
      const std::optional<size_t> stepped = StepWorkChartDate(steppedAt, year);
      if (!expected) {
        EXPECT_EQ(entered, std::nullopt);
        EXPECT_EQ(stepped, std::nullopt);
        continue;
      }
      ASSERT_EQ(entered, typedEntry);
      expectChart(typedEntry, expected);
      if (!ring && !c.stepsAlone) {
        EXPECT_EQ(stepped, std::nullopt);
        continue;
      }
      ASSERT_EQ(stepped, steppedEntry);
      expectChart(steppedEntry, expected);
      EXPECT_NEAR(+WorkList[steppedEntry].JD, +WorkList[typedEntry].JD, 1e-9);
      EXPECT_NEAR(+WorkList[steppedEntry].TargetJD, +WorkList[typedEntry].TargetJD, 1e-9);
    }
  }
}

// A moment moved in the work list is on the clock of its own date at the chart's place: a
// natal chart in Paris stepped from June into December, a December date typed for it, and a
// transit and a return that came with the natal chart's summer time. A place whose zone is
// not known keeps the zone and summer time it has.
TEST_F(ChartDateTest, AMovedMomentIsOnTheClockOfItsOwnDate) {
  // The places and zones of the base folder, the lookup plugged in as the program's start
  // does; the fixture puts the preferences back, this the rest.
  struct TPlugged {
    std::string sysDir = SysDir;
    TPlugged() {
      SysDir = (test::BaseDir() / "SYS").string() + "/";
      Preferences.ChartManager.PlacesFile = SysDir + "cities_bas.mdb";
      PlugEntryZoneLookup();
    }
    ~TPlugged() {
      EntryZoneLookup = nullptr;
      SysDir = sysDir;
    }
  } plugged;
  const auto paris = [](uint8_t kind, const char* place) {
    const size_t i = AddChart(kind);
    TAstroChartStatic& e = WorkList[i];
    SetStaticText(e.PlaceName, place);
    e.GeoLat = 48.85341;
    e.GeoLon = 2.3488;
    e.JD = e.NatalJD = JulDayGregorian(15, 6, 1990, 6);  // 08:00 summer time
    e.ZoneHours = 1;
    e.DSTHours = 1;
    e.LocalJD = e.JD + 2.0 / 24;
    return i;
  };
  const size_t natal = paris(ckNatal, "Paris, France");
  const double june = WorkList[natal].JD;
  ASSERT_EQ(StepWorkChartDate(natal, TimeStepDays(10)), natal);  // six months
  EXPECT_NEAR(+WorkList[natal].JD, june + TimeStepDays(10), 1e-9);
  EXPECT_EQ(+WorkList[natal].DSTHours, 0);
  EXPECT_NEAR(+WorkList[natal].LocalJD, WorkList[natal].JD + 1.0 / 24, 1e-9);

  const double december = JulDayGregorian(15, 12, 2026, 13);  // on the clock in Paris
  ASSERT_EQ(EnterWorkChartDate(natal, december), natal);
  EXPECT_NEAR(+WorkList[natal].JD, JulDayGregorian(15, 12, 2026, 12), 1e-9);
  EXPECT_NEAR(+WorkList[natal].LocalJD, december, 1e-9);
  EXPECT_EQ(+WorkList[natal].DSTHours, 0);

  for (const uint8_t kind : {ckTransit, ckReturn}) {
    SCOPED_TRACE(int(kind));
    const size_t i = paris(kind, "Paris, France");
    WorkList[i].JD = JulDayGregorian(15, 12, 2026, 12);
    WorkList[i].LocalJD = WorkList[i].JD + 2.0 / 24;  // the natal chart's summer time
    WorkList[i].Calculated = 1;
    EXPECT_TRUE(SettleZoneOfMoment(i));
    EXPECT_NEAR(+WorkList[i].LocalJD, december, 1e-9) << "13:00, as the clocks read";
    EXPECT_EQ(+WorkList[i].DSTHours, 0);
    EXPECT_EQ(WorkList[i].Calculated, 0) << "cast again for its local clock";
    EXPECT_FALSE(SettleZoneOfMoment(i)) << "settled";
  }

  // A natal chart keeps the zone its birth was entered with.
  const size_t birth = paris(ckNatal, "Paris, France");
  WorkList[birth].DSTHours = 0;
  EXPECT_FALSE(SettleZoneOfMoment(birth));
  EXPECT_EQ(+WorkList[birth].DSTHours, 0);

  // A place typed by hand: the step moves both moments alike, the zone stays.
  const size_t village = paris(ckNatal, "My village");
  ASSERT_EQ(StepWorkChartDate(village, TimeStepDays(10)), village);
  EXPECT_EQ(+WorkList[village].DSTHours, 1);
  EXPECT_NEAR(+WorkList[village].LocalJD, WorkList[village].JD + 2.0 / 24, 1e-9);
}

// A direction stored with a moment other than its natal one (a date typed for it was once
// taken as a progression's) is cast at its natal moment again when it is shown.
TEST_F(ChartDateTest, ADirectionStoredAtAnotherMomentIsCastAtItsNatalMomentAgain) {
  for (const uint8_t kind : {ckDirDegYear, ckDirSolarArc}) {
    SCOPED_TRACE(int(kind));
    const size_t i = AddChart(kind);
    const double natal = WorkList[i].NatalJD;
    WorkList[i].JD = natal + 41.5;
    WorkList[i].LocalJD = WorkList[i].JD + 3.0 / 24;
    WorkList[i].Calculated = 1;
    EXPECT_TRUE(SettleDirectionMoment(i));
    EXPECT_EQ(+WorkList[i].JD, natal);
    EXPECT_EQ(+WorkList[i].LocalJD, natal + 3.0 / 24);
    EXPECT_EQ(WorkList[i].Calculated, 0);
    EXPECT_FALSE(SettleDirectionMoment(i));
  }
  // A progression's moment is its progressed one: left alone.
  const size_t progression = AddChart(ckProgDayYear);
  WorkList[progression].JD = WorkList[progression].NatalJD + 41.5;
  EXPECT_FALSE(SettleDirectionMoment(progression));
}

}  // namespace
}  // namespace kes
