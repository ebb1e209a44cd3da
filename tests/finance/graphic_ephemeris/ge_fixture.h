// Shared by the graphic-ephemeris tests: the program state the graph, the Bradley calculator
// and the driver read, set to the defaults of a fresh installation (colour file and symbol
// fonts of the ready-to-run base folder) and put back afterwards; settings and charts for
// known moments.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "finance/graphic_ephemeris/astro_graph.h"

namespace kes::test {

// Gregorian date and hours UT as a Julian day.
double JD(int year, int month, int day, double hours = 0);

// The graphic-ephemeris settings of a fresh installation, with the other graphs' lines of the
// colour file; transits only, longitudes (data type 1) at harmonic index 0 over days from
// start, at Greenwich.
TGraphicEphemeris DefaultGE(double start, int days);

// The visible objects of a chart type of the graphic ephemeris.
void ShowObjects(int chartType, std::initializer_list<int> objects);

// A natal chart cast for a moment (UT) in Berlin, objects Sun..Pluto and the node on.
TAstroChart NatalChart(double jd);

// A graph of 800 x 600 with the default settings, set up for the given axes on canvas.
std::unique_ptr<TAstroGraph> MakeGraph(ICanvas& canvas, const TGraphicEphemeris& ge, TAxes& axes);

// Longitude, latitude and their speeds of a Swiss Ephemeris body at jd (UT), with the flags
// the charts use (files, speeds).
struct TSwePosition {
  double Lon = 0, Lat = 0, LonSpeed = 0, LatSpeed = 0;
};
TSwePosition SwePosition(double jd, int body, int flags = 258);

class GETest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  struct TSaved;
  std::shared_ptr<TSaved> saved_;
};

}  // namespace kes::test
