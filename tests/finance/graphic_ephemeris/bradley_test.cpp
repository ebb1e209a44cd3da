// The Bradley siderograph and the planetary index against an independent computation from the
// Swiss Ephemeris' positions: the aspect terms summed by hand for two dates, then a table of
// dates and a scaled curve; the declination term, the flat curve, inverting, the aspect that
// wins when several fit, the transit-natal aspects.
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/chart_calc.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/preferences.h"
#include "finance/graphic_ephemeris/bradley.h"
#include "tests/finance/graphic_ephemeris/ge_fixture.h"

namespace kes::test {
namespace {

constexpr double kScale = 360;
constexpr std::array<int, 11> kPlanets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16};

// The conjunction valences as published with the siderograph: Sun .. Pluto, upper triangle.
int Valence(int i, int j) {
  static const int upper[9][9] = {{1, 1, 1, -1, 1, -1, 1, -1, -1},
                                  {1, 1, -1, 1, -1, -1, 1, -1},
                                  {1, -1, 1, -1, 1, 1, -1},
                                  {-1, 1, -1, 1, 1, 1},
                                  {-1, -1, -1, -1, -1},
                                  {-1, -1, 1, -1},
                                  {-1, -1, -1},
                                  {-1, -1},
                                  {-1}};
  if (i > j) std::swap(i, j);
  return i == j ? 0 : upper[i - 1][j - i - 1];
}

// Longitudes of objects 0..16 straight from the Swiss Ephemeris (geocentric, tropical).
std::array<double, 17> Longitudes(double jd, bool trueNode) {
  std::array<double, 17> lon{};
  for (int obj = 1; obj <= 10; ++obj) lon[obj] = SwePosition(jd, SE_SUN + obj - 1).Lon;
  lon[16] = SwePosition(jd, trueNode ? SE_TRUE_NODE : SE_MEAN_NODE).Lon;
  return lon;
}

double Arc(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// One step's sum of aspect terms, written from the rules: the last aspect kind within 3
// degrees counts when it is switched on, e^-dev times the scale, signed by the valence for
// conjunctions and negative for oppositions and squares between planets, weighted by the mean
// of the two weights over 10.
double IndependentTerms(const std::array<double, 17>& a, const std::array<double, 17>& b,
                        const std::vector<bool>& aspOn, const std::vector<int>& w,
                        bool crossCharts) {
  double total = 0;
  for (const int i : kPlanets) {
    for (const int j : kPlanets) {
      if (crossCharts ? (i == 16 && j == 17) : j <= i) continue;
      if (w[i] <= 0 || w[j] <= 0) continue;
      const double sep = Arc(a[i], b[j]);
      int kind = -1;
      for (int k = 0; k < kAspectCount; ++k) {
        if (std::fabs(AspectAngles[k] - sep) <= 3) kind = k;
      }
      if (kind < 0 || !aspOn[kind]) continue;
      double term = kScale * std::exp(-std::fabs(sep - AspectAngles[kind]));
      if (i <= 10 && j <= 10) {
        if (kind == 0) term *= Valence(i, j);
        if (kind == 1 || kind == 2) term = -term;
      }
      total += term * (w[i] + w[j]) / 20.0;
    }
  }
  return total;
}

std::vector<bool> Aspects(std::initializer_list<int> kinds) {
  std::vector<bool> on(kAspectCount, false);
  for (const int k : kinds) on[k] = true;
  return on;
}

class Bradley : public GETest {
 protected:
  // A siderograph from jd in steps of a day, geocentric at Greenwich.
  std::unique_ptr<TBradley> Make(double jd, bool trueNode, const std::vector<bool>& aspects) {
    auto b = std::make_unique<TBradley>();
    b->Settings = Preferences.Bradley;
    b->Settings.AspOn = aspects;
    b->Settings.DeclOn = false;
    b->Settings.AspectKind = 1;
    TAstroChart& c = b->Charts[0];
    c.JD = jd;
    c.TrueNode = trueNode ? 1 : 0;
    c.GeoLat = 51.4769;
    c.ObjOn.assign(kObjectCount, 0);
    b->Scale = kScale;
    b->Step = 1;
    return b;
  }

  TAPix curves_{TAPix(1)};
  const std::vector<int> weights_ = {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 10};
};

TEST_F(Bradley, AspectTermsSummedByHandForTwoDates) {
  // Positions of the Swiss Ephemeris, the five major aspects, every weight 10, the true node.
  struct TTerm {
    int I, J, Kind;
    double Term;  // 360 e^-dev, signed
  };
  struct TDate {
    const char* Name;
    double JD;
    std::vector<TTerm> Terms;
    double Total;
  };
  const TDate dates[] = {
      {"2024-01-01 0h UT",
       JD(2024, 1, 1),
       {{2, 6, 3, 238.963581},   // Moon trine Jupiter, 120.41
        {2, 7, 1, -23.045517},   // Moon opposite Saturn, 177.25
        {3, 9, 2, -22.013180},   // Mercury square Neptune, 92.79
        {3, 16, 3, 107.949912},  // Mercury trine the node, 118.80
        {4, 7, 2, -191.494429},  // Venus square Saturn, 90.63
        {5, 9, 2, -38.625713},   // Mars square Neptune, 87.77
        {6, 7, 4, 34.718203}},   // Jupiter sextile Saturn, 62.34
       106.452857},
      {"2020-12-21 18:30 UT, the great conjunction",
       JD(2020, 12, 21, 18.5),
       {{1, 2, 2, -32.676145},    // Sun square Moon, 87.60
        {1, 3, 0, 143.313818},    // Sun conjunct Mercury (+1), 0.92
        {2, 6, 4, 28.736172},     // Moon sextile Jupiter
        {2, 7, 4, 28.757168},     // Moon sextile Saturn
        {5, 10, 2, -188.436559},  // Mars square Pluto, 89.35
        {6, 7, 0, -359.737160},   // Jupiter conjunct Saturn (-1), 0.0007
        {9, 16, 2, 75.492448}},   // Neptune square the node: no sign for the node
       -304.550258},
  };
  for (const TDate& d : dates) {
    SCOPED_TRACE(d.Name);
    double sum = 0;
    for (const TTerm& t : d.Terms) sum += t.Term;
    ASSERT_NEAR(sum, d.Total, 1e-5);

    auto b = Make(d.JD, true, Aspects({0, 1, 2, 3, 4}));
    b->Calculate(curves_, 2, 0);
    EXPECT_NEAR(b->Totals()[0], d.Total, 1e-5);

    // The aspects the grid holds are those of the list.
    TAstroChart c = b->Charts[0];
    c.JD = d.JD;
    CalcChart(c);
    auto grid = std::make_unique<TAspectGrid>();
    FindBradleyAspects(c, *grid, weights_);
    std::vector<std::array<int, 3>> found, expected;
    for (int i = 1; i <= 16; ++i) {
      for (int j = i + 1; j <= 16; ++j) {
        const int k = grid->AspectKind(i, j);
        if (k >= 0 && k <= 4) found.push_back({i, j, k});
      }
    }
    for (const TTerm& t : d.Terms) expected.push_back({t.I, t.J, t.Kind});
    EXPECT_EQ(found, expected);
  }
}

TEST_F(Bradley, StepsAgreeWithAnIndependentSumOverATableOfDates) {
  const std::vector<bool> classical = Aspects({0, 1, 2, 3, 4, 5, 6, 7, 8});
  const double dates[] = {JD(1900, 3, 1),     JD(1950, 7, 15, 12), JD(1987, 10, 19),
                          JD(2000, 1, 1, 12), JD(2008, 9, 15),     JD(2024, 1, 1),
                          JD(2050, 6, 30),    JD(2099, 12, 31)};
  for (const bool trueNode : {true, false}) {
    for (const double jd : dates) {
      SCOPED_TRACE(testing::Message() << "JD " << jd << (trueNode ? " true" : " mean") << " node");
      auto b = Make(jd, trueNode, classical);
      b->Calculate(curves_, 1, 0);
      const auto lon = Longitudes(jd, trueNode);
      EXPECT_NEAR(b->Totals()[0], IndependentTerms(lon, lon, classical, weights_, false), 1e-6);
    }
  }
}

TEST_F(Bradley, CurveIsTheRunningTotalScaledIntoTheRange) {
  const std::vector<bool> majors = Aspects({0, 1, 2, 3, 4});
  const double start = JD(2024, 1, 1);
  constexpr int kDays = 60;
  auto b = Make(start, true, majors);
  b->Offset = -30;
  b->Scale = 60;
  ASSERT_EQ(b->Calculate(curves_, kDays, 0), "");
  std::vector<double> totals;
  double total = 0, maximum = 0, minimum = 9999999;
  for (int n = 0; n < kDays; ++n) {
    const auto lon = Longitudes(start + n, true);
    total += IndependentTerms(lon, lon, majors, weights_, false);
    totals.push_back(total);
    maximum = std::max(maximum, total);
    minimum = std::min(minimum, total);
  }
  ASSERT_EQ(curves_[0].size(), static_cast<size_t>(kDays));
  for (int n = 0; n < kDays; ++n) {
    const TPix& p = curves_[0][n];
    EXPECT_NEAR(p.Value, -30 + (totals[n] - minimum) * 60 / (maximum - minimum), 1e-6) << n;
    EXPECT_DOUBLE_EQ(p.Time, start + n);
    EXPECT_EQ(p.Kind, ogBradley);
    EXPECT_EQ(p.IsObject, 0);
    EXPECT_EQ(p.ChartNo, -1);
  }
  // Inverted: the highest total at the bottom.
  auto inverted = Make(start, true, majors);
  inverted->Settings.Invert = true;
  inverted->Scale = 60;
  TAPix other(1);
  ASSERT_EQ(inverted->Calculate(other, kDays, 0), "");
  for (int n = 0; n < kDays; ++n) {
    EXPECT_NEAR(other[0][n].Value, 60 - (curves_[0][n].Value + 30), 1e-6) << n;
  }
}

TEST_F(Bradley, TotalThatNeverTurnsPositiveIsScaledUpToZero) {
  // Jupiter and Saturn alone, closing in on their conjunction of 2020: every term is negative.
  auto b = Make(JD(2020, 12, 10), true, Aspects({0}));
  b->Settings.PlanWeight = {0, 0, 0, 0, 0, 0, 10, 10};
  ASSERT_EQ(b->Calculate(curves_, 10, 0), "");
  const std::vector<double>& t = b->Totals();
  ASSERT_LT(t.front(), 0);
  const double minimum = *std::min_element(t.begin(), t.end());
  for (size_t n = 0; n < t.size(); ++n) {
    EXPECT_NEAR(curves_[0][n].Value, (t[n] - minimum) * kScale / (0 - minimum), 1e-6);
  }
  EXPECT_LT(*std::max_element(t.begin(), t.end()), 0);
}

// The declination term is added to the running total like the aspect terms: with every
// aspect off, the total is the sum of the mean declinations of Venus and Mars up to each step.
TEST_F(Bradley, DeclinationTermAddsTheMeanDeclinationOfVenusAndMarsToTheRunningTotal) {
  const double start = JD(2024, 3, 1);
  auto b = Make(start, true, Aspects({}));
  b->Settings.DeclOn = true;
  b->Step = 5;
  ASSERT_EQ(b->Calculate(curves_, 12, 0), "");
  double total = 0;
  for (int n = 0; n < 12; ++n) {
    const double jd = start + 5 * n;
    const double venus = SwePosition(jd, SE_VENUS, SEFLG_SWIEPH | SEFLG_EQUATORIAL).Lat;
    const double mars = SwePosition(jd, SE_MARS, SEFLG_SWIEPH | SEFLG_EQUATORIAL).Lat;
    total += (venus + mars) / 2;
    // The mean obliquity on apparent longitudes: within a few thousandths of a degree a step.
    EXPECT_NEAR(b->Totals()[n], total, 0.005 * (n + 1)) << n;
  }
}

// The whole curve recomputed from the Swiss Ephemeris: the aspect terms and the declination
// term of every step summed into one running total, then scaled into the range. The term is
// converted with the mean obliquity of the first moment, as the siderograph does.
TEST_F(Bradley, CurveWithTheDeclinationTermIsTheRecomputedRunningTotal) {
  const std::vector<bool> majors = Aspects({0, 1, 2, 3, 4});
  const double start = JD(2024, 1, 1);
  constexpr int kDays = 120;
  auto b = Make(start, true, majors);
  b->Settings.DeclOn = true;
  ASSERT_EQ(b->Calculate(curves_, kDays, 0), "");

  double nut[6] = {};
  char serr[AS_MAXCH] = "";
  ASSERT_GE(swe_calc_ut(start, SE_ECL_NUT, SEFLG_SWIEPH, nut, serr), 0) << serr;
  const double meanObliquity = nut[1];
  const auto declination = [&](double jd, int body) {
    const TSwePosition p = SwePosition(jd, body);
    double ecl[3] = {p.Lon, p.Lat, 1}, equ[3] = {};
    swe_cotrans(ecl, equ, -meanObliquity);
    return equ[1];
  };
  std::vector<double> totals;
  double total = 0, maximum = 0, minimum = 9999999, declOnly = 0;
  for (int n = 0; n < kDays; ++n) {
    const double jd = start + n;
    const auto lon = Longitudes(jd, true);
    const double decl = (declination(jd, SE_VENUS) + declination(jd, SE_MARS)) / 2;
    total += IndependentTerms(lon, lon, majors, weights_, false) + decl;
    declOnly += decl;
    totals.push_back(total);
    maximum = std::max(maximum, total);
    minimum = std::min(minimum, total);
  }
  for (int n = 0; n < kDays; ++n) {
    EXPECT_NEAR(b->Totals()[n], totals[n], 1e-6) << n;
    EXPECT_NEAR(curves_[0][n].Value, (totals[n] - minimum) * kScale / (maximum - minimum), 1e-6)
        << n;
  }
  // Over four months the summed declinations move the curve by many degrees of its range.
  EXPECT_GT(std::fabs(declOnly), 100);
}

TEST_F(Bradley, FlatCurvesAreRefusedUnscaled) {
  auto b = Make(JD(2024, 1, 1), true, Aspects({}));
  EXPECT_EQ(b->Calculate(curves_, 30, 0),
            "TBradley.CalculateBradley() error.\r\nVMax- VMin= 0. Check if at least 2 planets "
            "selected\r\nor select more than one aspect or select longer time range\r\ne.g. 6 "
            "years instead of 6 months");
  EXPECT_EQ(curves_[0][10].Value, 0);

  auto index = Make(JD(2024, 1, 1), true, Aspects({}));
  index->Settings.Mode = bmPlanetIndex;
  index->Settings.PlanWeight = {0};
  EXPECT_EQ(index->Calculate(curves_, 30, 0), "TBradley.CalculatePlanetIndex error. VMax- VMin= 0");
}

TEST_F(Bradley, PlanetaryIndexTakesTheSinesOfTheLongitudesInDegrees) {
  const double start = JD(2024, 1, 1);
  auto b = Make(start, false, Aspects({}));
  b->Settings.Mode = bmPlanetIndex;
  b->Step = 7;
  ASSERT_EQ(b->Calculate(curves_, 20, 0), "");
  // The mean node, every weight 10: measured at 2024-01-01 0h UT.
  EXPECT_NEAR(b->Totals()[0], -31.65863, 1e-4);
  std::vector<double> sums;
  for (int n = 0; n < 20; ++n) {
    const auto lon = Longitudes(start + 7 * n, false);
    double sum = 0;
    for (const int p : kPlanets) sum += std::sin(lon[p] * std::numbers::pi / 180) * weights_[p];
    sums.push_back(sum);
    EXPECT_NEAR(b->Totals()[n], sum, 1e-7) << n;
  }
  const double maximum = std::max(0.0, *std::max_element(sums.begin(), sums.end()));
  const double minimum = *std::min_element(sums.begin(), sums.end());
  for (int n = 0; n < 20; ++n) {
    EXPECT_NEAR(curves_[0][n].Value, (sums[n] - minimum) * kScale / (maximum - minimum), 1e-6);
    EXPECT_EQ(curves_[0][n].Kind, ogPlanetIndex);
  }
}

TEST_F(Bradley, TransitNatalSumsTheAspectsToTheNatalChart) {
  const std::vector<bool> majors = Aspects({0, 1, 2, 3, 4});
  const double natalJD = JD(1990, 6, 15, 12.5);
  const double dates[] = {JD(2024, 1, 1), JD(2024, 7, 1), JD(2025, 3, 20)};
  for (const double jd : dates) {
    SCOPED_TRACE(jd);
    auto b = Make(jd, true, majors);
    b->Settings.TransitTransit = false;
    b->Settings.TransitNatal = true;
    b->Settings.AspectKind = 4;
    b->Charts[1] = NatalChart(natalJD);
    b->Calculate(curves_, 1, 0);
    EXPECT_NEAR(
        b->Totals()[0],
        IndependentTerms(Longitudes(jd, true), Longitudes(natalJD, true), majors, weights_, true),
        1e-6);
  }
}

TEST_F(Bradley, ShortWeightListsCountAsZero) {
  auto b = Make(JD(2024, 1, 1), true, Aspects({0, 1, 2, 3, 4}));
  b->Settings.PlanWeight = {0, 10, 10};  // Sun and Moon only
  b->Calculate(curves_, 1, 0);
  const auto lon = Longitudes(JD(2024, 1, 1), true);
  std::vector<int> w(17, 0);
  w[1] = w[2] = 10;
  EXPECT_NEAR(b->Totals()[0], IndependentTerms(lon, lon, Aspects({0, 1, 2, 3, 4}), w, false), 1e-9);
}

TEST(BradleyAspects, LastFittingKindWinsAndPairsAreFiltered) {
  TAstroChart c;
  c.ObjOn.assign(kObjectCount, 1);
  c.ObjLon[obSun] = 10;
  c.ObjLon[obMercury] = 52;  // 42 apart: 40, 42.5 and 45 all fit; 42.5 comes last
  c.ObjLon[obVenus] = 100;
  c.ObjLon[obMars] = 282;  // 178 from Venus: the opposition
  c.ObjLon[obJupiter] = 300;
  const std::vector<int> w = {0, 10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  auto grid = std::make_unique<TAspectGrid>();
  FindBradleyAspects(c, *grid, w);
  EXPECT_EQ(grid->AspectKind(obSun, obMercury), 21);
  EXPECT_EQ(grid->AspectKind(obMercury, obSun), 21);
  EXPECT_DOUBLE_EQ(grid->Separation[obSun][obMercury], 42);
  EXPECT_EQ(grid->AspectKind(obVenus, obMars), 1);
  EXPECT_EQ(grid->AspectKind(obSun, obSaturn), -1);  // weight 0: never looked at
  EXPECT_DOUBLE_EQ(grid->Separation[obSun][obSaturn], -1);
  EXPECT_EQ(grid->AspectKind(obSun, obMoon), -1);  // weighted, but 10 apart
}

TEST(BradleyAspects, PairFilterAndValences) {
  struct TCase {
    int A, B, Strict;
    bool Allowed;
  };
  const TCase pairs[] = {{16, 17, 0, false}, {17, 16, 1, false}, {1, 1, 1, false},
                         {1, 1, 0, true},    {21, 27, 1, false}, {30, 24, 1, false},
                         {21, 27, 0, true},  {1, 2, 1, true}};
  for (const TCase& c : pairs) {
    EXPECT_EQ(IsBradleyPairAllowed(c.A, c.B, c.Strict), c.Allowed) << c.A << "-" << c.B;
  }
  EXPECT_EQ(ConjunctionValence(1, 2), 1);
  EXPECT_EQ(ConjunctionValence(4, 10), 1);
  EXPECT_EQ(ConjunctionValence(10, 4), 1);
  EXPECT_EQ(ConjunctionValence(5, 6), -1);
  EXPECT_EQ(ConjunctionValence(2, 9), 1);
  EXPECT_EQ(ConjunctionValence(3, 3), 0);
  EXPECT_EQ(ConjunctionValence(1, 16), 0);
}

}  // namespace
}  // namespace kes::test
