// The charts the Charts Manager builds for the work list from a record: labels, moments by
// chart type, switches, the refusals, and returns checked against libswe directly.
#include "app/charts_manager/work_entries.h"

#include <swephexp.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/stored/astro_chart_static.h"

namespace kes {
namespace {

constexpr double kEntryNatal = 2447892.75;  // 1990-01-01 06:00 UT
constexpr double kEntryTarget = 2460676.5;  // 2025-01-01 00:00 UT
constexpr double kYear = 365.242199074074;
constexpr double kMonth = 27.321582;

TChartRecord Record() {
  TChartRecord r;
  r.MID = 17;
  r.Name = "  Ann Example  ";
  r.JD = kEntryNatal;
  r.TZ = 3;
  r.DSTCode = 1;
  r.Place = " Moscow, Russian Federation ";
  r.Lat = 55.75222;
  r.Lon = 37.61556;
  r.HSys = 5;  // not used: the form's choice is
  return r;
}

TWorkChartRequest Request(uint8_t kind) {
  TWorkChartRequest q;
  q.Kind = kind;
  q.HouseSystem = hsKoch;
  q.TargetJD = kEntryTarget;
  q.DSTType = 3;  // double summer time: two hours
  return q;
}

TEST(WorkEntries, EveryChartTypeTakesItsMomentAndLabel) {
  const struct {
    uint8_t kind;
    double jd;
    double target;
    const char* label;
  } cases[] = {
      {ckNatal, kEntryNatal, 0, "Ann Example: Natal"},
      {ckProgDayYear, kEntryNatal + (kEntryTarget - kEntryNatal) / kYear, kEntryTarget,
       "Ann Example: P.day/year-Time"},
      {ckProgDayMonth, kEntryNatal + (kEntryTarget - kEntryNatal) / kMonth, kEntryTarget,
       "Ann Example: P.day/month-Time"},
      {ckProgMonthYear, kEntryNatal + kMonth * (kEntryTarget - kEntryNatal) / kYear, kEntryTarget,
       "Ann Example: P.month/year-Time"},
      {ckDirDegYear, kEntryNatal, kEntryTarget, "Ann Example: D.deg/year"},
      {ckDirSolarArc, kEntryNatal, kEntryTarget, "Ann Example: D.Sol.arc"},
      {ckTransit, kEntryTarget, kEntryTarget, "Ann Example: Transit"},  // the sky at its date
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TAstroChart chart;
    ASSERT_EQ(BuildWorkChart(Record(), Request(c.kind), chart), "");
    EXPECT_EQ(chart.ChartName, c.label);
    EXPECT_EQ(chart.ChartKind, c.kind);
    EXPECT_NEAR(chart.JD, c.jd, 1e-9);
    EXPECT_EQ(chart.TargetJD, c.target);
    EXPECT_EQ(chart.NatalJD, kEntryNatal);
    EXPECT_EQ(chart.HouseSystem, hsKoch);
    EXPECT_EQ(chart.ChartStyle, 1);
    EXPECT_EQ(chart.Palette, 1);
    EXPECT_EQ(chart.OrbScale, 1.0);
    EXPECT_EQ(chart.ZoneHours, 3);
    EXPECT_EQ(chart.DSTHours, 2);  // the form's choice, not the record's type
    EXPECT_EQ(chart.PlaceName, "Moscow, Russian Federation");
    EXPECT_EQ(chart.Ayanamsa.Mode, 0);
    for (int i = 0; i < kObjectCount; ++i) {
      EXPECT_EQ(chart.ObjOn[i], i >= obSun && i <= obSouthNode ? 1 : 0) << i;
      const bool shown = (i >= obSun && i <= obPluto) || i == obNorthNode || i == obSouthNode;
      EXPECT_EQ(chart.ObjShown[i], shown ? 1 : 0) << i;
    }
  }
}

TEST(WorkEntries, AProgressionNamesItsMCMethod) {
  TWorkChartRequest q = Request(ckProgDayYear);
  q.MCMethod = mmMeanSun;
  TAstroChart chart;
  ASSERT_EQ(BuildWorkChart(Record(), q, chart), "");
  EXPECT_EQ(chart.ChartName, "Ann Example: P.day/year-Mean Sun");
  EXPECT_EQ(chart.MCMethod, mmMeanSun);
  q.Kind = ckTransit;  // the method counts for progressions only
  ASSERT_EQ(BuildWorkChart(Record(), q, chart), "");
  EXPECT_EQ(chart.MCMethod, mmTime);
}

TEST(WorkEntries, ARecordWithoutANameIsNotAdded) {
  for (const char* name : {"", "   ", "\t"}) {
    SCOPED_TRACE(name);
    TChartRecord r = Record();
    r.Name = name;
    EXPECT_EQ(CheckWorkChartRequest(r, Request(ckNatal)), kNoNameWarning);
  }
  EXPECT_EQ(CheckWorkChartRequest(Record(), Request(ckNatal)), "");
}

TEST(WorkEntries, AnMCMethodAllowsOnlyTheHouseSystemsItCanMove) {
  TWorkChartRequest q = Request(ckProgDayYear);
  q.MCMethod = mmSolarArc;
  q.HouseSystem = hsAlcabitius;
  EXPECT_EQ(CheckWorkChartRequest(Record(), q),
            "For this combination of chart type (P.day/year)\r\n"
            "and cusps progressing method (Solar Arc)\r\n"
            "you may select only the following house systems:\r\n\r\n"
            "Placidus, Koch, Porphyrius, Regiomontanus\r\nCampanus and Equal (Asc)");
  q.HouseSystem = hsKoch;
  EXPECT_EQ(CheckWorkChartRequest(Record(), q), "");
  q.HouseSystem = hsAlcabitius;
  q.MCMethod = mmTime;
  EXPECT_EQ(CheckWorkChartRequest(Record(), q), "");
}

TEST(WorkEntries, ADayForAnHourBeyondTheEphemerisIsRefused) {
  TWorkChartRequest q = Request(ckProgDayHour);
  // 35 years later, a day for an hour lands some 840 years on.
  EXPECT_EQ(CheckWorkChartRequest(Record(), q), "");
  q.TargetJD = kEntryNatal + 200 * kYear;  // 4800 years on: past the year 5400
  const std::string refused = CheckWorkChartRequest(Record(), q);
  EXPECT_EQ(refused.rfind("This progression type requires ephemeris for year 6789\r\n", 0), 0u)
      << refused;
  EXPECT_NE(refused.find("-4700 - 5400 limit"), std::string::npos) << refused;
}

// Returns of the Sun, the Moon, a planet and Pluto (the last of the return planets): at the
// moment found, the body stands where it stood at birth (libswe, geocentric, apparent).
TEST(WorkEntries, ReturnsAreFoundFromTheStartDate) {
  const auto lon = [](double jd, int body) {
    double x[6];
    char err[AS_MAXCH];
    swe_calc_ut(jd, body, SEFLG_SWIEPH, x, err);
    return x[0];
  };
  const struct {
    int planet;
    int body;
    const char* label;
  } cases[] = {
      {obSun, SE_SUN, "Ann Example: Sun Return 2025"},
      {obMoon, SE_MOON, "Ann Example: Moon Return 2025-01"},
      {obMars, SE_MARS, "Ann Example: Mars Return 2025"},
      {obPluto, SE_PLUTO, "Ann Example: Pluto Return 2236"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TWorkChartRequest q = Request(ckReturn);
    q.ReturnPlanet = c.planet;
    TAstroChart chart;
    ASSERT_EQ(BuildWorkChart(Record(), q, chart), "");
    EXPECT_EQ(chart.ChartName, c.label);
    EXPECT_GE(chart.JD, kEntryTarget);
    EXPECT_EQ(chart.TargetJD, chart.JD);
    EXPECT_NEAR(std::remainder(lon(chart.JD, c.body) - lon(kEntryNatal, c.body), 360), 0, 1e-5);
  }
  TWorkChartRequest bad = Request(ckReturn);
  bad.ReturnPlanet = 11;
  TAstroChart chart;
  EXPECT_EQ(
      BuildWorkChart(Record(), bad, chart).rfind("Cannot add a planetary return chart.\r\n", 0),
      0u);
}

// "Number of return periods": that many returns, each the first after the one before, so
// that none is left out (a planet's retrograde passage over its natal place is a return of
// its own). The Sun's and the Moon's against libswe's own crossing searches; every one
// where the body stood at birth, with no crossing between two of them.
TEST(WorkEntries, SuccessiveReturnsFollowOneAnotherAndNoneIsLeftOut) {
  const auto lon = [](double jd, int body) {
    double x[6];
    char err[AS_MAXCH];
    swe_calc_ut(jd, body, SEFLG_SWIEPH, x, err);
    return x[0];
  };
  const struct {
    int planet;
    int body;
    int count;
  } cases[] = {{obSun, SE_SUN, 3}, {obMoon, SE_MOON, 3}, {obMars, SE_MARS, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planet);
    TWorkChartRequest q = Request(ckReturn);
    q.ReturnPlanet = c.planet;
    q.ReturnPeriods = c.count;
    std::vector<TAstroChart> charts;
    ASSERT_EQ(BuildReturnCharts(Record(), q, charts), "");
    ASSERT_EQ(charts.size(), static_cast<size_t>(c.count));
    const double natal = lon(kEntryNatal, c.body);
    double after = kEntryTarget;
    for (size_t k = 0; k < charts.size(); ++k) {
      SCOPED_TRACE(k);
      const TAstroChart& chart = charts[k];
      EXPECT_EQ(chart.ChartKind, ckReturn);
      EXPECT_EQ(chart.TargetJD, chart.JD);
      EXPECT_GT(chart.JD, after);
      EXPECT_NEAR(std::remainder(lon(chart.JD, c.body) - natal, 360), 0, 1e-5);
      // The luminaries' next crossing after a day on (the next return is weeks away).
      const double searchFrom = k == 0 ? after : after + 1;
      double t = after;
      double ut = 0;
      char err[AS_MAXCH];
      if (c.planet == obSun) ut = swe_solcross_ut(natal, searchFrom, SEFLG_SWIEPH, err);
      if (c.planet == obMoon) ut = swe_mooncross_ut(natal, searchFrom, SEFLG_SWIEPH, err);
      if (ut != 0) {
        EXPECT_NEAR(chart.JD, ut, 1e-6);
      }
      // No return between the one before and this one (half a day apart, sides compared
      // near the natal place only).
      double side = std::remainder(lon(t + 0.01, c.body) - natal, 360);
      for (t += 0.5; t < chart.JD - 0.01; t += 0.5) {
        const double d = std::remainder(lon(t, c.body) - natal, 360);
        if (std::abs(d) < 90 && std::abs(side) < 90) {
          EXPECT_EQ(d < 0, side < 0) << "a return passed near JD " << t;
        }
        side = d;
      }
      after = chart.JD;
    }
  }
  for (const int count : {0, 256}) {
    TWorkChartRequest q = Request(ckReturn);
    q.ReturnPeriods = count;
    std::vector<TAstroChart> charts;
    EXPECT_NE(BuildReturnCharts(Record(), q, charts), "") << count;
    EXPECT_TRUE(charts.empty());
  }
}

// A work-list entry without a record (the default chart of a first start) becomes one: its
// name and place trimmed, moment, zone, coordinates, house system and ayanamsa as they are,
// its summer time as the DST type of as many hours.
TEST(WorkEntries, AnEntryWithoutARecordGivesTheRecordThatStandsForIt) {
  const struct {
    double dstHours;
    int64_t dstCode;
  } cases[] = {{0, 0}, {1, 1}, {2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dstHours);
    TAstroChartStatic e = NewStaticChart();
    SetStaticText(e.ChartName, " Chart ");
    SetStaticText(e.PlaceName, "Place ");
    e.JD = kEntryNatal;
    e.ZoneHours = -5;
    e.DSTHours = c.dstHours;
    e.GeoLat = 40.5;
    e.GeoLon = -74.25;
    e.HouseSystem = hsKoch;
    e.Ayanamsa.Mode = 3;
    const TChartRecord r = RecordOfWorkEntry(e);
    EXPECT_EQ(r.Name, "Chart");
    EXPECT_EQ(r.Place, "Place");
    EXPECT_EQ(r.JD, kEntryNatal);
    EXPECT_EQ(r.TZ, -5);
    EXPECT_EQ(r.DSTCode, c.dstCode);
    EXPECT_EQ(r.Lat, 40.5);
    EXPECT_EQ(r.Lon, -74.25);
    EXPECT_EQ(r.HSys, hsKoch);
    EXPECT_EQ(r.Ayan, 3);
    EXPECT_EQ(r.TZAbb, "LOC");
  }
}

TEST(WorkEntries, ATriWheelIsTransitProgressionAndNatalOuterToInner) {
  const TTriWheelCharts t = BuildTriWheel(Record(), ckProgDayMonth, mmNaibodRA, kEntryTarget, 1, 0);
  EXPECT_EQ(t.GroupName, "  Ann Example  :T+P+N");
  const struct {
    uint8_t kind;
    double jd;
    const char* name;
  } rings[] = {
      {ckTransit, kEntryTarget, "Ann Example:Transit"},
      {ckProgDayMonth, kEntryNatal + (kEntryTarget - kEntryNatal) / kMonth,
       "Ann Example:P.day/month"},
      {ckNatal, kEntryNatal, "Ann Example:Natal"},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rings[i].name);
    EXPECT_EQ(t.Rings[i].ChartKind, rings[i].kind);
    EXPECT_NEAR(t.Rings[i].JD, rings[i].jd, 1e-9);
    EXPECT_EQ(t.Rings[i].ChartName, rings[i].name);
    EXPECT_EQ(t.Rings[i].HouseSystem, 0);
    EXPECT_EQ(t.Rings[i].ChartStyle, 0);
    EXPECT_EQ(t.Rings[i].DSTHours, 1);
  }
  EXPECT_EQ(t.Rings[1].MCMethod, mmNaibodRA);
  EXPECT_EQ(t.Rings[1].TargetJD, kEntryTarget);
}

}  // namespace
}  // namespace kes
