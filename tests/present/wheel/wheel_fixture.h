// Shared by the wheel tests: the program state the painter reads, set to the defaults of a
// fresh installation and put back afterwards, and real charts cast for known moments.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"

namespace kes::test {

// A chart request: moment (Gregorian, local clock), zone and place.
struct TSampleChart {
  std::string Name;
  std::string Place;
  int Year, Month, Day;
  double Hours;  // local clock
  double Zone;   // hours east
  double DST;
  double Lat, Lon;
  uint8_t Kind = 0;
};

// Berlin, 1990-06-15 14:30 CEST: a natal chart with planets spread over the wheel.
TSampleChart NatalSample();
// London, 2024-04-08 18:17 BST (the day of the American eclipse): a transit chart.
TSampleChart TransitSample();
// New York, 1969-07-20 16:17 EDT.
TSampleChart ThirdSample();
// Sydney, 2000-01-01 00:00 AEDT.
TSampleChart FourthSample();

// The text the wheel draws for an object's glyph.
QString Glyph(int obj);

// A cast chart with the objects a new chart shows: Sun..Pluto, Chiron, the four asteroids,
// the nodes, Fortune, Ascendant, Midheaven and Lilith.
TAstroChart CastChart(const TSampleChart& sample);

// The view's aspect block for charts, with the default orbs.
std::unique_ptr<TAspectBlock> CastAspects(const TAstroChartA& charts);

// A chart without a moment: cusps 30 degrees apart from firstCusp, every object off. Tests
// put objects where they need them with Place().
TAstroChart BareChart(double firstCusp = 0);
void Place(TAstroChart& chart, int obj, double lon, double speed = 1.0);

// Sets the preferences, switches, colour sets and fonts of a fresh installation (colour
// file and symbol fonts of the ready-to-run base folder) and restores the old state after
// the test.
class WheelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TPrinterPreferences printer_;

 private:
  struct TSaved;
  std::shared_ptr<TSaved> saved_;
};

}  // namespace kes::test
