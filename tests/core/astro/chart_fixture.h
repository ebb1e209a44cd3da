// Shared by the chart calculation tests: a fresh chart and the program state CalcChart reads.
#pragma once

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/astro/angle_math.h"
#include "core/astro/chart_steps.h"
#include "core/model/astro_chart.h"
#include "core/model/ephemeris_state.h"
#include "core/model/objects.h"

namespace kes::test {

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
