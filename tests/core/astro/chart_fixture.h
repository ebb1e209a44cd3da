// Shared by the chart calculation tests: a fresh chart and the program state CalcChart reads.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_steps.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/chart/objects.h"
#include "core/model/state/ephemeris_state.h"

namespace kes::test {

// The signs' numbers 1..12, Aries to Pisces.
enum TSignNumber : uint8_t { Ari = 1, Tau, Gem, Can, Leo, Vir, Lib, Sco, Sag, Cap, Aqu, Pis };

// A chart at a moment (JD UT) and place with the objects of a new chart switched on (1..21)
// and the mean lunar apogee. On the heap: the record is large.
inline std::unique_ptr<TAstroChart> NewChart(double jd, double lat, double lon) {
  auto c = std::make_unique<TAstroChart>();
  c->JD = jd;
  c->GeoLat = lat;
  c->GeoLon = lon;
  c->ObjOn.assign(kObjectCount, 0);
  for (int i = obSun; i <= obCusp1; ++i) c->ObjOn[i] = 1;
  c->ObjOn[obLilith] = 1;
  c->ObjShown = c->ObjOn;
  return c;
}

// The shorter distance of two longitudes, degrees.
inline double Distance(double a, double b) {
  const double d = Norm360(a - b);
  return std::min(d, 360 - d);
}

// The library's first rising or setting of the Sun (event SE_CALC_RISE or SE_CALC_SET) after
// fromUT at a place, disc centre and no refraction (a chart's default), built-in theory.
inline double SweSunEvent(int32_t event, double fromUT, double lat, double lon) {
  double geopos[3] = {lon, lat, 0}, t = 0;
  char serr[AS_MAXCH] = "";
  EXPECT_EQ(
      swe_rise_trans(fromUT, SE_SUN, nullptr, SEFLG_MOSEPH | SEFLG_SPEED,
                     event | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0, 0, &t, serr),
      0)
      << serr;
  return t;
}

// The Sun's tropical longitude at jd UT from the ephemeris files.
inline double SweSunLon(double jd) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  EXPECT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, x, serr), 0) << serr;
  return x[0];
}

// 2017-08-21 18:26:40 TD, the maximum of the total solar eclipse across the United States
// (NASA canon), as a Julian day UT; the Sun stood at 28 52' Leo.
inline double Eclipse2017UT() {
  const double td = swe_julday(2017, 8, 21, 18 + 26 / 60.0 + 40 / 3600.0, SE_GREG_CAL);
  return td - swe_deltat(td);
}

// The running program's ephemeris mode (files when present) and no optional steps plugged in;
// both put back afterwards.
class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMode_ = EphemerisMode;
    savedInUse_ = EphemerisModeInUse;
    savedSteps_ = ChartSteps;
    EphemerisMode = EphemerisModeInUse = emExternal;
    ChartSteps = {};
  }
  void TearDown() override {
    EphemerisMode = savedMode_;
    EphemerisModeInUse = savedInUse_;
    ChartSteps = savedSteps_;
  }

 private:
  uint8_t savedMode_ = 0;
  uint8_t savedInUse_ = 0;
  TChartSteps savedSteps_;
};

}  // namespace kes::test
