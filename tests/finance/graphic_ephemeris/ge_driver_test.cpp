// The graphic-ephemeris driver: curves against the Swiss Ephemeris, aspect events timed to
// the minute against an independent search, the axes of the data types and harmonics, the
// overlays and other graphs, and bad input (an empty or unreachable time range, settings out
// of range, nothing to plot), which draws an empty frame and says why.
#include <swephexp.h>

#include <QPolygon>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/progressed_moment.h"
#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/clock.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/bradley_profile.h"
#include "finance/graphic_ephemeris/ge_aspects.h"
#include "finance/graphic_ephemeris/ge_chart_setup.h"
#include "finance/graphic_ephemeris/ge_driver.h"
#include "finance/graphic_ephemeris/ge_services.h"
#include "numeron.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/tcolor.h"
#include "tests/finance/graphic_ephemeris/ge_fixture.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

constexpr int kPageWidth = 1000, kPageHeight = 640;
// The caption takes two text lines above the plot.
constexpr int kPlotLeft = 56, kPlotTop = 26, kPlotBottom = kPageHeight - 48;
// Under a plot wide enough for a band of days the date axis takes more than four text
// heights: a text height, three bands of 16 pixels sharing their lines, a pen and 2 pixels.
constexpr int kPlotBottomWithDays = kPageHeight - 61;
constexpr double kMinute = 1.0 / 1440;

class GEDriver : public GETest {
 protected:
  TGEResult Plot(TGraphicEphemeris& ge, TRect area = {0, 0, kPageWidth, kPageHeight}) {
    return PlotGE(ge, canvas_, area, bars_);
  }
  std::vector<const CanvasCall*> CurvesOf(TColor color) const {
    std::vector<const CanvasCall*> found;
    for (const CanvasCall* c : canvas_.ofKind(ccPolyline)) {
      if (c->pen.color == ColorFromTColor(color)) found.push_back(c);
    }
    return found;
  }
  // The first step's moment and the step, from the rows the drawing left.
  std::pair<double, double> Steps() const {
    const TAstroChartA& row = GEChartRows.at(0);
    return {row.front().JD, row[1].JD - row[0].JD};
  }

  RecordingCanvas canvas_{ckScreen, 96, {kPageWidth, kPageHeight}};
  TPriceBarA bars_;
};

TEST_F(GEDriver, CurvesShowTheLibrarysPositionsForEachDataType) {
  struct TCase {
    const char* Name;
    uint8_t DataType;
    double V0, VMax;
    int Flags;
    int Field;  // 0 longitude, 1 latitude, 2 longitude speed, 3 latitude speed
  };
  const TCase cases[] = {
      {"longitude", 1, 0, 360, SEFLG_SWIEPH | SEFLG_SPEED, 0},
      {"latitude", 0, -30, 30, SEFLG_SWIEPH | SEFLG_SPEED, 1},
      {"longitude speed", 3, -3, 3, SEFLG_SWIEPH | SEFLG_SPEED, 2},
      {"latitude speed", 2, -3, 3, SEFLG_SWIEPH | SEFLG_SPEED, 3},
      {"right ascension", 4, 0, 360, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, 0},
      {"declination", 5, -30, 30, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, 1},
      {"right ascension speed", 6, -3, 3, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, 2},
      {"declination speed", 7, -3, 3, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas_.clear();
    TGraphicEphemeris ge = DefaultGE(JD(2024, 2, 1), 90);
    ge.DataType = c.DataType;
    ShowObjects(ckTransit, {obMars});
    const TGEResult r = Plot(ge, {0, 0, kPageWidth / 2, kPageHeight});
    ASSERT_EQ(r.Stop, "");
    ASSERT_EQ(r.Errors, "");
    const auto [start, step] = Steps();
    const double scale = (c.VMax - c.V0) / (kPlotBottom - kPlotTop);
    const auto curves = CurvesOf(ColorSets[1].ObjColor[obMars]);
    ASSERT_FALSE(curves.empty());
    int checked = 0;
    for (const CanvasCall* curve : curves) {
      for (const QPoint& p : curve->points) {
        const double jd = start + (p.x() - kPlotLeft) * step;
        const TSwePosition s = SwePosition(jd, SE_MARS, c.Flags);
        const double value = c.Field == 0   ? s.Lon
                             : c.Field == 1 ? s.Lat
                             : c.Field == 2 ? s.LonSpeed
                                            : s.LatSpeed;
        EXPECT_NEAR(p.y(), kPlotBottom - (value - c.V0) / scale, 0.51) << jd;
        ++checked;
      }
    }
    // Every point, but a segment of a single point beside a wrap, which is no line.
    EXPECT_GE(checked, static_cast<int>(GEChartRows[0].size()) - 1);
    // The cast charts keep the positions to the arc second.
    for (size_t n = 0; n < GEChartRows[0].size(); n += 97) {
      const TAstroChart& chart = GEChartRows[0][n];
      const TSwePosition s = SwePosition(chart.JD, SE_MARS, c.Flags);
      EXPECT_NEAR(chart.ObjLon[obMars], s.Lon, 1.0 / 3600);
      EXPECT_NEAR(chart.ObjLat[obMars], s.Lat, 1.0 / 3600);
    }
  }
}

// The lunar nodes in every data type that shows a latitude or a longitude: the mean and the
// true node (1 January 2024: declination +8.15 and +8.22 degrees), and the south node opposite
// them, against the Swiss Ephemeris' own node.
TEST_F(GEDriver, NodesShowTheLibrarysDeclinationAndRightAscension) {
  struct TCase {
    const char* Name;
    uint8_t DataType;
    int Flags;
    int Field;  // 0 longitude, 1 latitude
  };
  const TCase cases[] = {
      {"declination", 5, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, 1},
      {"right ascension", 4, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, 0},
      {"latitude", 0, SEFLG_SWIEPH | SEFLG_SPEED, 1},
      {"longitude", 1, SEFLG_SWIEPH | SEFLG_SPEED, 0},
  };
  for (const bool trueNode : {false, true}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Name << (trueNode ? ", true node" : ", mean node"));
      canvas_.clear();
      Preferences.TrueNode = trueNode;
      TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 31);
      ge.DataType = c.DataType;
      ShowObjects(ckTransit, {obNorthNode, obSouthNode});
      const TGEResult r = Plot(ge, {0, 0, kPageWidth / 2, kPageHeight});
      ASSERT_EQ(r.Stop, "");
      ASSERT_EQ(r.Errors, "");
      const int body = trueNode ? SE_TRUE_NODE : SE_MEAN_NODE;
      const TAstroChartA& row = GEChartRows.at(0);
      ASSERT_FALSE(row.empty());
      if (c.DataType == 5) {
        const double published = trueNode ? 8.22 : 8.15;
        EXPECT_NEAR(row.front().ObjLat[obNorthNode], published, 0.005);
      }
      for (size_t n = 0; n < row.size(); n += 37) {
        const TAstroChart& chart = row[n];
        const TSwePosition s = SwePosition(chart.JD, body, c.Flags);
        const double value = c.Field == 0 ? s.Lon : s.Lat;
        const double south = c.Field == 0 ? std::fmod(s.Lon + 180, 360) : -s.Lat;
        EXPECT_NEAR(
            chart.ObjLat[obNorthNode] * (c.Field == 1) + chart.ObjLon[obNorthNode] * (c.Field == 0),
            value, 1.0 / 3600)
            << chart.JD;
        EXPECT_NEAR(
            chart.ObjLat[obSouthNode] * (c.Field == 1) + chart.ObjLon[obSouthNode] * (c.Field == 0),
            south, 1.0 / 3600)
            << chart.JD;
      }
      // The drawn curve of the north node stands at the library's value.
      const auto curves = CurvesOf(ColorSets[1].ObjColor[obNorthNode]);
      ASSERT_FALSE(curves.empty());
      const auto [start, step] = Steps();
      const double v0 = c.DataType == 1 || c.DataType == 4 ? 0 : -30;
      const double vMax = c.DataType == 1 || c.DataType == 4 ? 360 : 30;
      const double scale = (vMax - v0) / (kPlotBottomWithDays - kPlotTop);
      const QPoint p = curves.front()->points.front();
      const double jd = start + (p.x() - kPlotLeft) * step;
      const TSwePosition s = SwePosition(jd, body, c.Flags);
      EXPECT_NEAR(p.y(), kPlotBottomWithDays - ((c.Field == 0 ? s.Lon : s.Lat) - v0) / scale, 0.51);
    }
  }
}

// Moments where the signed separation of two bodies crosses target, found from the Swiss
// Ephemeris alone: brackets of a quarter day, then bisection.
std::vector<double> Crossings(int bodyA, int bodyB, double target, double from, double to) {
  const auto g = [&](double jd) {
    const double d = SwePosition(jd, bodyA).Lon - SwePosition(jd, bodyB).Lon - target;
    return d - 360 * std::nearbyint(d / 360);
  };
  std::vector<double> found;
  double t0 = from, g0 = g(from);
  while (t0 < to) {
    const double t1 = std::min(t0 + 0.25, to);
    const double g1 = g(t1);
    if ((g0 < 0) != (g1 < 0) && std::fabs(g0 - g1) < 180) {
      double a = t0, b = t1, ga = g0;
      while (b - a > 1e-7) {
        const double m = (a + b) / 2, gm = g(m);
        if ((gm < 0) == (ga < 0)) {
          a = m, ga = gm;
        } else {
          b = m;
        }
      }
      found.push_back((a + b) / 2);
    }
    t0 = t1, g0 = g1;
  }
  return found;
}

// Every conjunction and opposition of the bodies within the rows the drawing left is an event
// timed within a minute of the moment the Swiss Ephemeris alone gives, and there are no others;
// each event sits on its first body's position then. How many events there were.
int ExpectEventsAtTheLibrarysCrossings(const TGraphicEphemeris& ge,
                                       const std::vector<int>& bodies) {
  const TGraphAspectA events = FindGraphAspects(GEChartRows, ge);
  const double from = GEChartRows[0].front().JD, to = GEChartRows[0].back().JD;
  std::map<std::tuple<int, int, int>, std::vector<double>> found;
  for (const TGraphAspect& e : events) found[{e.P0, e.P1, e.Typ}].push_back(e.JD - ge.LocalOffset);
  int expectedCount = 0;
  for (size_t a = 0; a < bodies.size(); ++a) {
    for (size_t b = a + 1; b < bodies.size(); ++b) {
      for (const int kind : {0, 1}) {
        const int i = bodies[a], j = bodies[b];
        const std::vector<double> exact =
            Crossings(SE_SUN + i - 1, SE_SUN + j - 1, kind == 0 ? 0 : 180, from, to);
        const std::vector<double>& ours = found[{i, j, kind}];
        EXPECT_EQ(ours.size(), exact.size()) << i << "-" << j << " kind " << kind;
        for (size_t n = 0; n < std::min(ours.size(), exact.size()); ++n) {
          EXPECT_NEAR(ours[n], exact[n], kMinute) << i << "-" << j << " kind " << kind;
        }
        expectedCount += static_cast<int>(exact.size());
      }
    }
  }
  EXPECT_EQ(static_cast<int>(events.size()), expectedCount);
  for (const TGraphAspect& e : events) {
    EXPECT_NEAR(e.Lon, SwePosition(e.JD - ge.LocalOffset, SE_SUN + e.P0 - 1).Lon, 1e-3);
  }
  return expectedCount;
}

TEST_F(GEDriver, AspectEventsAreTimedToTheMinute) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 3, 1), 60);
  ge.ShowAspAs = 1;
  ge.HarmInd = 1;  // conjunctions and oppositions
  ge.NatPlace.ZoneHours = 2;
  ShowObjects(ckTransit, {obSun, obMoon, obMercury, obVenus, obMars, obJupiter});
  ASSERT_EQ(Plot(ge).Stop, "");
  EXPECT_DOUBLE_EQ(ge.LocalOffset, 2.0 / 24);
  // The Moon alone makes several in two months.
  EXPECT_GT(ExpectEventsAtTheLibrarysCrossings(
                ge, {obSun, obMoon, obMercury, obVenus, obMars, obJupiter}),
            10);
}

// Columns wider than a day (four years over the plot's width): the Moon moves some twenty
// degrees between two columns, Mercury turns retrograde within one, and every event is still
// the library's, to the minute.
TEST_F(GEDriver, AspectEventsOverColumnsWiderThanADayAreTheLibrarys) {
  TGraphicEphemeris ge = DefaultGE(JD(2021, 1, 1), 4 * 365 + 1);
  ge.ShowAspAs = 1;
  ge.HarmInd = 1;  // conjunctions and oppositions
  ShowObjects(ckTransit, {obSun, obMoon, obMercury, obMars});
  ASSERT_EQ(Plot(ge).Stop, "");
  const double step = Steps().second;
  ASSERT_GT(step, 1.2) << "days per column";
  EXPECT_GT(ExpectEventsAtTheLibrarysCrossings(ge, {obSun, obMoon, obMercury, obMars}), 300);
}

// The south node stands opposite the library's node: the Sun's and the Moon's aspects to it
// are timed where they stand 180 degrees from the node (conjunction) or on it (opposition).
TEST_F(GEDriver, SouthNodeAspectsAreTimedOppositeTheNode) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 3, 1), 240);  // the Sun on both nodes
  ge.ShowAspAs = 1;
  ge.HarmInd = 1;  // conjunctions and oppositions
  ShowObjects(ckTransit, {obSun, obMoon, obSouthNode});
  ASSERT_EQ(Plot(ge).Stop, "");
  const TGraphAspectA events = FindGraphAspects(GEChartRows, ge);
  const double from = GEChartRows[0].front().JD, to = GEChartRows[0].back().JD;
  const int node = SweBodyOf(obNorthNode, GEChartRows[0].front().TrueNode != 0);

  std::map<std::tuple<int, int, int>, std::vector<double>> found;
  for (const TGraphAspect& e : events) found[{e.P0, e.P1, e.Typ}].push_back(e.JD - ge.LocalOffset);
  for (const int body : {obSun, obMoon}) {
    for (const int kind : {0, 1}) {
      SCOPED_TRACE(std::to_string(body) + " kind " + std::to_string(kind));
      const std::vector<double> exact =
          Crossings(SE_SUN + body - 1, node, kind == 0 ? 180 : 0, from, to);
      const std::vector<double>& ours = found[{body, obSouthNode, kind}];
      ASSERT_EQ(ours.size(), exact.size());
      ASSERT_FALSE(exact.empty());
      for (size_t n = 0; n < exact.size(); ++n) EXPECT_NEAR(ours[n], exact[n], kMinute) << n;
    }
  }
}

// The progression row stands at the progressed moment of each step's date, a day after birth
// for each year of life, and its aspects to the transits are timed at that moment.
TEST_F(GEDriver, TheProgressionStandsAtTheProgressedMomentOfEachDate) {
  CurrentChart = NatalChart(JD(1990, 6, 15, 12.5));
  const double natal = CurrentChart.JD;
  TGraphicEphemeris ge = DefaultGE(JD(2024, 7, 1), 40);
  ge.ShowAspAs = 1;
  ge.HarmInd = 1;  // conjunctions and oppositions
  ge.ChartTypeOn[ckProgDayYear] = true;
  ShowObjects(ckTransit, {obSun});
  ShowObjects(ckProgDayYear, {obSun});
  ASSERT_EQ(Plot(ge).Stop, "");
  ASSERT_EQ(GEChartRows.size(), 2u);  // transits, progression
  for (const TAstroChart& c : GEChartRows[1]) {
    EXPECT_EQ(c.NatalJD, natal);
    EXPECT_EQ(c.JD, ProgressedJD(ckProgDayYear, c.TargetJD, natal));
  }

  // The transit Sun meets the progressed Sun (near 117 degrees) once in the span: the moment
  // found from the library alone, by bisection.
  const auto g = [&](double t) {
    const double d = SwePosition(t, SE_SUN).Lon -
                     SwePosition(natal + (t - natal) / 365.242199074074, SE_SUN).Lon;
    return d - 360 * std::nearbyint(d / 360);
  };
  double a = GEChartRows[0].front().JD, b = GEChartRows[0].back().JD;
  ASSERT_LT(g(a), 0);
  ASSERT_GT(g(b), 0);
  while (b - a > 1e-7) ((g((a + b) / 2) < 0) ? a : b) = (a + b) / 2;
  const TGraphAspectA events = FindGraphAspects(GEChartRows, ge);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].P0, obSun);
  EXPECT_EQ(events[0].P1, obSun);
  EXPECT_EQ(events[0].Typ, 0);
  EXPECT_NEAR(events[0].JD - ge.LocalOffset, a, kMinute);
}

// The caption names the natal chart with its local birth moment; anonymous mode hides both.
TEST_F(GEDriver, TheNatalCaptionHidesTheChartInAnonymousMode) {
  CurrentChart = NatalChart(JD(1990, 6, 15, 12.5));
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ge.ChartTypeOn[ckNatal] = true;
  ShowObjects(ckTransit, {obSun});
  ShowObjects(ckNatal, {obSun});
  const auto caption = [&] {
    for (const CanvasCall* t : canvas_.texts())
      if (t->text.startsWith(" Natal: ")) return t->text;
    return QString();
  };
  for (const bool anonymous : {false, true}) {
    SCOPED_TRACE(anonymous);
    const bool saved = std::exchange(HideChartLegend, anonymous);
    canvas_.clear();
    ASSERT_EQ(Plot(ge).Stop, "");
    HideChartLegend = saved;
    const QString shown = caption();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.contains("Anna"), !anonymous) << shown.toStdString();
    EXPECT_EQ(shown.contains("1990-06-15 13:30 LT"), !anonymous) << shown.toStdString();
    if (anonymous) {
      EXPECT_TRUE(shown.startsWith(" Natal: [hidden data]")) << shown.toStdString();
    }
  }
}

// The graph is drawn in its own zodiac (the selector's, G.Eph 1's "Ayanamsa"), whatever the
// program's default for new charts: transit and natal curves against libswe's positions in
// that zodiac, and the caption names it.
TEST_F(GEDriver, TheGraphIsDrawnInItsOwnZodiac) {
  const struct {
    const char* name;
    int32_t graph;      // AyanTyp
    uint16_t programs;  // DefaultAyan
    int32_t sweMode;    // -1 tropical
    const char* label;
  } cases[] = {
      {"Lahiri, default tropical", 3, 0, SE_SIDM_LAHIRI, " Ayan. Lahiri, "},
      {"tropical, default Lahiri", 0, 3, -1, nullptr},
      {"Fagan/Bradley, default Lahiri", 2, 3, SE_SIDM_FAGAN_BRADLEY, " Ayan. Fagan/Bradley, "},
  };
  const uint16_t savedDefault = Preferences.DefaultAyan;
  CurrentChart = NatalChart(JD(1990, 6, 15, 12.5));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences.DefaultAyan = c.programs;
    TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
    ge.AyanTyp = c.graph;
    ge.ChartTypeOn[ckNatal] = true;
    ShowObjects(ckTransit, {obMars});
    ShowObjects(ckNatal, {obSun});
    canvas_.clear();
    ASSERT_EQ(Plot(ge, {0, 0, kPageWidth / 2, kPageHeight}).Stop, "");
    // As the program's charts take a sidereal zodiac: libswe's tropical position of date
    // less its ayanamsa of that moment.
    const auto lon = [&](double jd, int body) {
      const double tropical = SwePosition(jd, body).Lon;
      if (c.sweMode < 0) return tropical;
      swe_set_sid_mode(c.sweMode, 0, 0);
      return Norm360(tropical - swe_get_ayanamsa_ut(jd));
    };
    ASSERT_EQ(GEChartRows.size(), 2u);
    for (size_t n = 0; n < GEChartRows[0].size(); n += 97) {
      const TAstroChart& chart = GEChartRows[0][n];
      EXPECT_NEAR(chart.ObjLon[obMars], lon(chart.JD, SE_MARS), 1.0 / 3600);
    }
    EXPECT_NEAR(GEChartRows[1].front().ObjLon[obSun], lon(CurrentChart.JD, SE_SUN), 1.0 / 3600);
    bool named = false;
    for (const CanvasCall* t : canvas_.texts()) named = named || t->text.contains(" Ayan. ");
    EXPECT_EQ(named, c.label != nullptr);
    for (const CanvasCall* t : canvas_.texts()) {
      if (c.label && t->text.contains(" Ayan. ")) {
        EXPECT_TRUE(t->text.contains(c.label)) << t->text.toStdString();
      }
    }
  }
  Preferences.DefaultAyan = savedDefault;
  swe_set_sid_mode(SE_SIDM_FAGAN_BRADLEY, 0, 0);
}

TEST_F(GEDriver, PicturesBelowTwoHundredPixelsAreRefused) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  const TGEResult small = Plot(ge, {0, 0, 100, 99});
  EXPECT_EQ(small.Stop, "PlotGE() error. Can't plot. Image too small");
  EXPECT_EQ(small.StopKind, gsMessage);
  EXPECT_TRUE(canvas_.calls().empty());
  const TGEResult enough = Plot(ge, {0, 0, 100, 100});
  EXPECT_EQ(enough.Stop, "");
  EXPECT_FALSE(canvas_.ofKind(ccPolyline).empty());
}

TEST_F(GEDriver, HarmonicShowsEveryChartTypeModuloItsBand) {
  CurrentChart = NatalChart(JD(1990, 6, 15, 12.5));
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ge.HarmInd = 2;  // modulo 120
  ge.ChartTypeOn[ckNatal] = ge.ChartTypeOn[ckProgDayYear] = true;
  ShowObjects(ckTransit, {obSun});
  ShowObjects(ckNatal, {obSun});
  ShowObjects(ckProgDayYear, {obSun});
  constexpr int kArea = kPageWidth / 2;
  ASSERT_EQ(Plot(ge, {0, 0, kArea, kPageHeight}).Stop, "");
  EXPECT_FALSE(canvas_.textsEqual("120°").empty());
  ASSERT_EQ(GEChartRows.size(), 3u);     // transits, natal, progression
  const int plotRight = kArea - 2 * 14;  // two glyph columns of "W " each
  const double scale = 120.0 / (kPlotBottom - kPlotTop);
  const auto yOf = [&](double lon) {
    return kPlotBottom - static_cast<int>(std::nearbyint(FMod(lon, 120) / scale));
  };
  // The natal Sun's glyph heads column 0, the progressed Sun's column 1, at their curves.
  const QString sun = QString::fromStdString(SymbolGlyphText(ObjectGlyphs[obSun]));
  int natalY = -1, progressedY = -1, transitY = -1;
  for (const CanvasCall* t : canvas_.textsEqual(sun)) {
    if (t->rect.left() == plotRight + 2) natalY = t->rect.top() + 6;
    if (t->rect.left() == plotRight + 7 + 2) progressedY = t->rect.top() + 6;
  }
  for (const CanvasCall* t : canvas_.textsEqual(sun + " ")) transitY = t->rect.top() + 6;
  EXPECT_EQ(natalY, yOf(CurrentChart.ObjLon[obSun]));
  EXPECT_EQ(progressedY, yOf(GEChartRows[2].back().ObjLon[obSun]));
  EXPECT_EQ(transitY, yOf(SwePosition(JD(2024, 1, 1), SE_SUN).Lon));
  EXPECT_GT(SwePosition(JD(2024, 1, 1), SE_SUN).Lon, 240);  // the band really wrapped it
  EXPECT_NE(ge.TransitRange.Max, 0);
}

TEST_F(GEDriver, PriceOverlayWithoutBarsInTheSpanIsOffForThisDrawingOnly) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ge.OtherGraphs[ogPrice] = true;
  ge.Instrument = {"Euro", "EURUSD", 1440};
  TPriceBar bar;
  bar.Time = JDToDateTime(JD(2023, 1, 1));
  bar.Close = 1.07;
  bars_ = {bar};
  const TGEResult r = Plot(ge);
  EXPECT_EQ(r.Stop, "");
  EXPECT_NE(r.Errors.find("No bar of \"EURUSD\" lies in the time range"), std::string::npos);
  EXPECT_TRUE(ge.OtherGraphs[ogPrice]);
  EXPECT_FALSE(canvas_.textsEqual("GMT+00:00 (Greenwich) Euro M1440 Geo-Longitude ").empty());
}

TEST_F(GEDriver, BradleyNeedsTwoPlanetsAndLeavesTheProfileAlone) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 60);
  ge.OtherGraphs[ogBradley] = true;
  Preferences.Bradley.AspOn.assign(kAspectCount, true);
  Preferences.Bradley.PlanWeight = {0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 0};
  TGEResult r = Plot(ge);
  EXPECT_EQ(r.Stop, "");
  EXPECT_EQ(r.Errors,
            "GEMain GE_OTHER_BRADLEY calculation error.\r\nSelected less then 2 planets\r\n");

  Preferences.Bradley.PlanWeight[2] = 10;
  r = Plot(ge);
  EXPECT_EQ(r.Errors, "");
  // The calculation zeroes the minor planets' weights in its own copy only.
  EXPECT_EQ(Preferences.Bradley.PlanWeight[12], 7);
  const auto bradley = CurvesOf(ge.OtherGraphStyles[ogBradley].LineColorFor(1));
  ASSERT_FALSE(bradley.empty());

  Preferences.Bradley.AspOn.assign(kAspectCount, false);
  EXPECT_EQ(Plot(ge).Errors,
            "GEMain GE_OTHER_BRADLEY calculation error.\r\nSelected at least 1 aspect\r\n");
}

// The profile the program ships draws the siderograph: the five aspects of its valences
// (conjunction, opposition, square, trine, sextile) between Sun .. Pluto and the node, a
// curve over the whole plot that is the Bradley calculation of those settings.
TEST_F(GEDriver, TheShippedBradleyProfileDrawsTheSiderograph) {
  const std::string file = (BaseDir() / "TPL/default.brd").string();
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(LoadBradleyProfile(file, Preferences.Bradley), "");
  const TBradleyPrefs& b = Preferences.Bradley;
  for (int k = 0; k < kAspectCount; ++k) EXPECT_EQ(b.AspOn.at(k), k <= 4) << k;
  const std::vector<int32_t> weights = {0,  10, 10, 10, 10, 10, 10, 10, 10,
                                        10, 10, 0,  0,  0,  0,  0,  10};
  EXPECT_EQ(b.PlanWeight, weights);
  EXPECT_TRUE(b.TransitTransit);

  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 0);
  ge.TimeRange.Years = 1;
  ge.OtherGraphs[ogBradley] = true;
  const TGEResult r = Plot(ge);
  EXPECT_EQ(r.Stop, "");
  EXPECT_EQ(r.Errors, "");
  const auto bradley = CurvesOf(ge.OtherGraphStyles[ogBradley].LineColorFor(1));
  ASSERT_FALSE(bradley.empty());
  int points = 0;
  int top = kPlotBottom, bottom = kPlotTop;
  for (const CanvasCall* c : bradley) {
    points += c->points.size();
    top = std::min(top, c->points.boundingRect().top());
    bottom = std::max(bottom, c->points.boundingRect().bottom());
  }
  EXPECT_GE(points, static_cast<int>(GEChartRows.at(0).size()) - 2) << "the whole span";
  EXPECT_LE(top, kPlotTop + 1) << "scaled over the whole range";
  EXPECT_GE(bottom, kPlotBottom - 1);
}

TEST_F(GEDriver, BayerMarksAreTwoDaysApartAtLeast) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 365);
  ge.DataType = 3;
  ge.BayerRules[0] = true;
  ASSERT_EQ(Plot(ge).Stop, "");
  ASSERT_FALSE(ge.GraphMarks.empty());
  for (size_t i = 0; i < ge.GraphMarks.size(); ++i) {
    const TGraphMark& m = ge.GraphMarks[i];
    EXPECT_EQ(m.Text, "Merc/Mars speed= 59'");
    const double gap =
        std::fabs(SwePosition(m.JD, SE_MERCURY).LonSpeed - SwePosition(m.JD, SE_MARS).LonSpeed);
    EXPECT_NEAR(gap, 1, 0.0171) << m.JD;
    if (i > 0) {
      EXPECT_GT(m.JD - ge.GraphMarks[i - 1].JD, 2);
    }
  }
}

TEST_F(GEDriver, PrinterDrawsInTheWhitePaletteAndPutsItBack) {
  RecordingCanvas printer(ckPrinter, 300, {1200, 800});
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ShowObjects(ckTransit, {obSun});
  ASSERT_EQ(ge.ColorPaletteIndex, 1);
  const TGEResult r = PlotGE(ge, printer, {0, 0, 1200, 800}, {});
  EXPECT_EQ(r.Stop, "");
  EXPECT_EQ(ge.ColorPaletteIndex, 1);
  EXPECT_TRUE(printer.ofKind(ccFillRect).empty());
  const auto curves = printer.ofKind(ccPolyline);
  ASSERT_FALSE(curves.empty());
  EXPECT_EQ(curves[0]->pen.color, ColorFromTColor(ColorSets[2].ObjColor[obSun]));
  EXPECT_EQ(curves[0]->pen.width, 5 * ChartTypeAttributes[1][ckTransit].LineWidth);
}

TEST_F(GEDriver, BadInputDrawsAnEmptyFrameAndSaysWhy) {
  struct TCase {
    const char* Name;
    void (*Change)(TGraphicEphemeris&);
    const char* Says;
    TGEStopKind Kind;
  };
  const TCase cases[] = {
      {"a range of 0 days", [](TGraphicEphemeris& g) { g.TimeRange.Days = 0; },
       "The time range is empty", gsError},
      {"a range before the program's dates",
       [](TGraphicEphemeris& g) { g.TimeRange.StartJD = 1000; }, "outside the program's dates",
       gsError},
      {"a harmonic without Y lines", [](TGraphicEphemeris& g) { g.HarmInd = 50; },
       "HarmInd 50 has no entry in YLinesNum", gsError},
      {"no Y lines", [](TGraphicEphemeris& g) { g.YLinesNum[0] = 0; },
       "YLinesNum of HarmInd 0 is 0", gsError},
      {"a palette out of range", [](TGraphicEphemeris& g) { g.ColorPaletteIndex = 9; },
       "ColorPaletteIndex 9 is outside 0..3", gsError},
      {"a short switch list", [](TGraphicEphemeris& g) { g.OtherGraphs.resize(3); },
       "OtherGraphs has 3 entries, fewer than 9", gsError},
      {"a data type out of range", [](TGraphicEphemeris& g) { g.DataType = 12; },
       "DataType 12 is outside 0..9", gsError},
      // The user's own zodiac has no epoch and offset in the settings: it would be drawn
      // some 90 degrees off.
      {"the user's own zodiac", [](TGraphicEphemeris& g) { g.AyanTyp = 1; },
       "AyanTyp 1, the user's own, is not available", gsError},
      {"no planets selected", [](TGraphicEphemeris&) { ShowObjects(ckTransit, {}); },
       "Graphic Ephemeris.\r\nNo planets selected", gsWarning},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas_.clear();
    TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
    c.Change(ge);
    const TGEResult r = Plot(ge);
    EXPECT_NE(r.Stop.find(c.Says), std::string::npos) << r.Stop;
    EXPECT_EQ(r.StopKind, c.Kind);
    EXPECT_TRUE(canvas_.ofKind(ccPolyline).empty());
    EXPECT_FALSE(canvas_.ofKind(ccRectangle).empty());  // the frame
  }
}

// In Russian the picture's texts (caption, month and weekday labels) and the stops are
// Russian: no word of Latin letters but the codes and the credit's program name.
TEST_F(GEDriver, InRussianTheGraphAndItsStopsAreRussian) {
  const uint8_t saved = Lng;
  Lng = lngRussian;
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ShowObjects(ckTransit, {obSun});
  EXPECT_EQ(Plot(ge).Stop, "");
  QStringList texts;
  for (const CanvasCall* c : canvas_.ofKind(ccText)) texts << c->text;
  const QString all = texts.join(QLatin1Char('|'));
  EXPECT_TRUE(all.contains(QString::fromUtf8(" Гео-Долгота"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QString::fromUtf8("ЯНВ"))) << all.toStdString();
  // Words of small letters: the place's name and the program's stand as they are, codes
  // (GMT) are capitals.
  const QRegularExpression latin(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"));
  for (const QString& t : texts) {
    QRegularExpressionMatchIterator words = latin.globalMatch(t);
    while (words.hasNext()) {
      const QString word = words.next().captured();
      EXPECT_TRUE(word == QLatin1String("Kestrion") ||
                  word == QString::fromStdString(ge.NatPlace.Name))
          << t.toStdString();
    }
  }
  canvas_.clear();
  ShowObjects(ckTransit, {});
  EXPECT_EQ(Plot(ge).Stop, "Графическая эфемерида.\r\nНе выбрано ни одной планеты");
  ge.TimeRange.Days = 0;
  EXPECT_EQ(Plot(ge).Stop, "График не построить:\r\nДиапазон дат пуст\r\n");
  Lng = saved;
}

TEST_F(GEDriver, RangeBeyondTheEphemerisFilesIsRefused) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "kes_ge_short_ephemeris";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* f : {"sepl_18.se1", "semo_18.se1", "seas_18.se1"}) {
    fs::create_symlink(EphemerisDir() / f, folder / f);
  }
  TShortString err;
  SetEphePath(&err, (folder.string() + "/").c_str());
  TGraphicEphemeris inside = DefaultGE(JD(2024, 1, 1), 30);
  const TGEResult ok = Plot(inside);
  TGraphicEphemeris beyond = DefaultGE(JD(2399, 12, 1), 60);
  const TGEResult r = Plot(beyond);
  SetEphePath(&err, EphemerisDir().c_str());
  fs::remove_all(folder);
  EXPECT_EQ(ok.Stop, "");
  EXPECT_EQ(r.Stop,
            "PlotGE() error. Can't plot:\r\nThe time range lies beyond the ephemeris files: "
            "missing sepl_24.se1 semo_24.se1\r\n");
  EXPECT_FALSE(canvas_.ofKind(ccRectangle).empty());
}

// A latitude speed the library cannot give is told, once per body, not drawn as 0 unsaid.
TEST_F(GEDriver, ALatitudeSpeedTheLibraryRefusesIsReportedOncePerBody) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "kes_ge_no_asteroids";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* f : {"sepl_18.se1", "semo_18.se1"}) {
    fs::create_symlink(EphemerisDir() / f, folder / f);
  }
  TShortString err;
  SetEphePath(&err, (folder.string() + "/").c_str());
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ge.DataType = 2;
  ShowObjects(ckTransit, {obSun, obCeres});
  const TGEResult r = Plot(ge);
  SetEphePath(&err, EphemerisDir().c_str());
  fs::remove_all(folder);
  EXPECT_EQ(r.Stop, "");
  ASSERT_EQ(r.Errors.rfind("PlotGE error. Ceres: ", 0), 0u) << r.Errors;
  EXPECT_NE(r.Errors.find("seas_18.se1"), std::string::npos) << r.Errors;
  EXPECT_EQ(r.Errors.find("\r\n"), r.Errors.size() - 2) << "one line: " << r.Errors;
}

TEST_F(GEDriver, MissingMinorPlanetFilesGiveOneLineEachAndTheRestIsDrawn) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ge.ShowExotic = true;
  ge.ExotChecked.assign(7, true);
  const TGEResult r = Plot(ge);
  EXPECT_EQ(r.Stop, "");
  std::vector<std::string> lines;
  for (size_t from = 0, to; (to = r.Errors.find("\r\n", from)) != std::string::npos;
       from = to + 2) {
    lines.push_back(r.Errors.substr(from, to - from));
  }
  ASSERT_EQ(lines.size(), 7u) << r.Errors;
  EXPECT_EQ(lines[0].rfind("PlotGE error. Varuna: SwissEph file 'se20000s.se1' not found", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[6].find("UB313"), std::string::npos);
  EXPECT_NE(lines[6].find("s999001s.se1"), std::string::npos);
  EXPECT_FALSE(canvas_.ofKind(ccPolyline).empty());
  // None of the seven files is installed here.
  EXPECT_EQ(MissingExotics(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ExoticFileName(20000), "se20000s.se1");
  EXPECT_EQ(ExoticFileName(999001), "s999001s.se1");
}

TEST_F(GEDriver, RescaledGraphsFillTheYRangeOfTheAxis) {
  // Latitudes on -30..30: the Sun's declination and the Moon's distance are rescaled into the
  // whole axis, whatever its origin.
  TGraphicEphemeris ge = DefaultGE(JD(2024, 4, 1), 80);
  ge.DataType = 0;
  ShowObjects(ckTransit, {obSun});
  ge.OtherGraphs[ogDeclination] = true;
  ge.OtherGraphs[ogMoonDistance] = true;
  ASSERT_EQ(Plot(ge).Stop, "");
  const auto extremes = [](const CanvasCall* c) {
    int lo = INT32_MAX, hi = INT32_MIN;
    for (const QPoint& p : c->points) lo = std::min(lo, p.y()), hi = std::max(hi, p.y());
    return std::pair{lo, hi};
  };
  bool declination = false;
  for (const CanvasCall* c : CurvesOf(ColorSets[1].ObjColor[obSun])) {
    declination |= extremes(c) == std::pair{kPlotTop, kPlotBottom};
  }
  EXPECT_TRUE(declination);
  const auto moon = CurvesOf(ge.OtherGraphStyles[ogMoonDistance].LineColorFor(1));
  ASSERT_EQ(moon.size(), 1u);
  EXPECT_EQ(extremes(moon[0]), (std::pair{kPlotTop, kPlotBottom}));
}

TEST_F(GEDriver, DrawingLeavesRowsAxesAndRangesForTheView) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 30);
  ge.OtherGraphs[ogEconograph] = true;
  ASSERT_EQ(Plot(ge).Stop, "");
  ASSERT_EQ(GEChartRows.size(), 1u);
  const int steps = kPageWidth - kPlotLeft;
  EXPECT_EQ(GEChartRows[0].size(), static_cast<size_t>(steps));
  EXPECT_EQ(ge.Axes.PlotLeft, kPlotLeft);
  EXPECT_EQ(ge.Axes.PlotRight, kPageWidth);
  EXPECT_EQ(ge.Axes.PlotTop, kPlotTop);
  EXPECT_EQ(ge.Axes.PlotBottom, kPlotBottomWithDays);
  EXPECT_DOUBLE_EQ(ge.Axes.XV0, JD(2024, 1, 1));
  EXPECT_DOUBLE_EQ(ge.Axes.XVMax, JD(2024, 1, 31));
  EXPECT_DOUBLE_EQ(ge.StepDays, 30.0 / steps);
  EXPECT_DOUBLE_EQ(ge.YScale, 360.0 / (kPlotBottomWithDays - kPlotTop));
  EXPECT_EQ(GELastArea, (TRect{0, 0, kPageWidth, kPageHeight}));
  EXPECT_GT(GEMaxAbsValue, 300);
  ASSERT_FALSE(ge.Econographs.empty());
  for (const TEconograph& e : ge.Econographs) {
    EXPECT_GE(e.Weight, ge.OtherGraphRanges[ogEconograph].Min);
    EXPECT_LE(e.Weight, ge.OtherGraphRanges[ogEconograph].Max);
  }
}

TEST_F(GEDriver, PlugsGiveTheZoneTheStarsAndTheRisings) {
  // Stand-ins for the core's zone tables, star positions and rising times.
  GEServices.PlaceZone = [](TPlace& place) {
    place.ZoneHours = 3;
    return std::string();
  };
  GEServices.StarPosition = [](TStar& star, double) { star.EclLon = 69.8; };
  const double start = JD(2024, 1, 1);
  GEServices.RiseSet = [start](TAstroChart& chart, uint16_t events, const std::bitset<256>&) {
    EXPECT_EQ(events, 1);
    chart.RiseJD[obSun] = start + 0.3;
    return std::string();
  };
  TStar aldebaran;
  aldebaran.CommName = "Aldebaran";
  aldebaran.SysName = "alTau";
  aldebaran.Shown = 1;
  Stars.push_back(aldebaran);
  TGraphicEphemeris ge = DefaultGE(start, 1);
  ge.ShowStars = true;
  ge.ShowRiseSet = 1;
  ShowObjects(ckTransit, {obMoon});
  ASSERT_EQ(Plot(ge).Stop, "");
  EXPECT_DOUBLE_EQ(ge.LocalOffset, 3.0 / 24);
  EXPECT_FALSE(canvas_.textsEqual("3:00").empty());  // hour ticks on the local clock
  EXPECT_FALSE(canvas_.textsEqual("Aldeba").empty());
  const QString sun = QString::fromStdString(SymbolGlyphText(ObjectGlyphs[obSun]));
  ASSERT_EQ(canvas_.textsEqual(sun).size(), 1u);
  const int plotRight = kPageWidth - 42;  // room for the star names
  const int x = kPlotLeft + static_cast<int>(std::nearbyint(0.3 * (plotRight - kPlotLeft)));
  EXPECT_EQ(canvas_.textsEqual(sun)[0]->rect.center().x(), x);
}

// The local clock of the drawing is that of its own dates, whatever the season of the day it
// is drawn on: New York's summer time of 2006 (2 April to 29 October) with the clock in the
// other season.
TEST_F(GEDriver, TheLocalClockIsThatOfTheGraphsDatesNotOfToday) {
  const double summerFrom = JD(2006, 4, 2, 7), summerTo = JD(2006, 10, 29, 6);
  GEServices.PlaceZone = [=](TPlace& place) {
    place.ZoneHours = -5;
    place.DSTHours = place.JD >= summerFrom && place.JD < summerTo ? 1 : 0;
    return std::string();
  };
  struct TCase {
    const char* Name;
    double Today, Start;
    const char* Zone;
    const char* FirstTick;
  };
  const TCase cases[] = {
      {"a summer graph drawn in December", JD(2006, 12, 14, 12), JD(2006, 8, 21, 15), "GMT-04:00",
       "11:00"},
      {"a winter graph drawn in August", JD(2006, 8, 14, 12), JD(2006, 12, 21, 15), "GMT-05:00",
       "10:00"},
      {"a summer graph drawn in summer", JD(2006, 7, 1), JD(2006, 8, 21, 15), "GMT-04:00", "11:00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TFixedClock clock(std::chrono::system_clock::time_point(
        std::chrono::milliseconds(std::llround((c.Today - 2440587.5) * 86400000.0))));
    canvas_.clear();
    TGraphicEphemeris ge = DefaultGE(c.Start, 0);
    ge.TimeRange.Hours = 6;
    ge.NatPlace.Name = "New York";
    ShowObjects(ckTransit, {obMoon});
    ASSERT_EQ(Plot(ge).Stop, "");
    EXPECT_DOUBLE_EQ(ge.LocalOffset * 24, std::string(c.Zone) == "GMT-04:00" ? -4 : -5);
    bool caption = false;
    const CanvasCall* first = nullptr;
    for (const CanvasCall* t : canvas_.ofKind(ccText)) {
      caption |= t->text.startsWith(QString::fromLatin1(c.Zone) + " (New York)");
      if (t->text.contains(':') && t->rect.top() > kPlotBottom &&
          (!first || t->rect.left() < first->rect.left())) {
        first = t;
      }
    }
    EXPECT_TRUE(caption);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text.toStdString(), c.FirstTick);
  }
}

TEST(StepAspects, AnAspectCountsInBothWindowsAroundIt) {
  // The Sun meets Mars between steps 1 and 2; the driver compares steps r - 2 and r.
  TAstroChartA steps(4);
  const double sun[] = {100, 101, 102, 103};
  const double mars[] = {100.9, 101.4, 101.9, 102.4};
  for (int r = 0; r < 4; ++r) {
    // Everything else stands still 107..110 degrees away, where no aspect lies.
    steps[r].ObjLon.fill(210);
    steps[r].ObjLon[obSun] = sun[r];
    steps[r].ObjLon[obMars] = mars[r];
  }
  TGraphicEphemeris ge;
  ge.LocalOffset = 0.5;
  ge.OtherGraphRanges[ogEconograph] = {999999, -999999};
  FindStepAspects(steps[0], steps[2], ge, 11);
  FindStepAspects(steps[1], steps[3], ge, 12);
  ASSERT_EQ(ge.Econographs.size(), 2u);
  EXPECT_DOUBLE_EQ(ge.Econographs[0].JD, 11.5);
  EXPECT_DOUBLE_EQ(ge.Econographs[0].Weight, 10);  // the conjunction's weight
  EXPECT_DOUBLE_EQ(ge.Econographs[1].Weight, 10);
  EXPECT_DOUBLE_EQ(ge.OtherGraphRanges[ogEconograph].Max, 10);
  FindStepAspects(steps[2], steps[3], ge, 13);  // nothing perfects there
  EXPECT_EQ(ge.Econographs.size(), 2u);
}

TEST(GraphAspectKinds, AspectsThatDivideTheHarmonicsBand) {
  struct TCase {
    uint8_t HarmInd;
    std::vector<int> Kinds;
  };
  const TCase cases[] = {{0, {0}}, {1, {0, 1}}, {3, {0, 1, 2}}, {5, {0, 1, 3, 4}}};
  for (const TCase& c : cases) {
    TGraphicEphemeris ge;
    ge.AON.assign(kAspectCount, true);
    ge.HarmInd = c.HarmInd;
    EXPECT_EQ(GraphAspectKinds(ge), c.Kinds) << int(c.HarmInd);
  }
  TGraphicEphemeris ge;
  ge.AON.assign(kAspectCount, true);
  ge.AON[1] = false;
  ge.HarmInd = 1;
  EXPECT_EQ(GraphAspectKinds(ge), std::vector<int>{0});
}

}  // namespace
}  // namespace kes::test
