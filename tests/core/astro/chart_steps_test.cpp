// The optional steps of the chart calculation: which the chart's switches take, in what
// order, with what messages, and the element count.
#include "core/astro/chart/chart_steps.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/chart_calc.h"
#include "core/model/chart/chart_codes.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/core/astro/day_units.h"

namespace kes {
namespace {

using test::ChartTest;
using test::kJ2000;
using test::NewChart;

// What the plugged-in steps saw, in order.
std::vector<std::string> calls;

void Note(const char* step, const TAstroChart& chart) {
  calls.push_back(std::string(step) + " sun " + std::to_string(chart.ObjLon[obSun]));
}

void PlugInAll() {
  ChartSteps.Upagrahas = [](TAstroChart& c) -> std::string {
    Note("upagrahas", c);
    return "upagrahas\r\n";
  };
  ChartSteps.Division = [](TAstroChart& c) { Note("division", c); };
  ChartSteps.SunRiseSet = [](TAstroChart& c) -> std::string {
    Note("rise/set", c);
    return "rise/set\r\n";
  };
  ChartSteps.VedicTables = [](TAstroChart& c) { Note("vedic tables", c); };
  ChartSteps.Satellites = [](TAstroChart& c) -> std::string {
    Note("satellites", c);
    return "satellites\r\n";
  };
  ChartSteps.PrenatalEclipse = [](TAstroChart& c) -> std::string {
    Note("eclipse", c);
    return "eclipse\r\n";
  };
}

class OptionalSteps : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    calls.clear();
    PlugInAll();
  }

  // The steps a chart with these switches takes, by name.
  std::vector<std::string> StepsOf(uint8_t flags, uint8_t harmonic, uint8_t style, uint8_t eclipse,
                                   std::string* messages = nullptr) {
    auto chart = NewChart(kJ2000, 50, 10);
    chart->CalcFlags = flags;
    chart->Harmonic = harmonic;
    chart->ChartStyle = style;
    chart->PrenatalEclipse = eclipse;
    calls.clear();
    const std::string m = CalcChart(*chart);
    if (messages) *messages = m;
    std::vector<std::string> names;
    for (const std::string& c : calls) names.push_back(c.substr(0, c.find(" sun ")));
    return names;
  }
};

using TSteps = std::vector<std::string>;

TEST_F(OptionalSteps, TakenByTheChartsSwitches) {
  EXPECT_EQ(StepsOf(0, 1, 0, 0), TSteps{});
  EXPECT_EQ(StepsOf(cfRiseSet, 1, 0, 0), TSteps{"rise/set"});
  // Rising and setting once, although both bits ask for it.
  EXPECT_EQ(StepsOf(cfRiseSet | cfVedic, 1, 0, 0),
            (TSteps{"upagrahas", "rise/set", "vedic tables"}));
  EXPECT_EQ(StepsOf(cfVedic, 1, 0, 0), (TSteps{"upagrahas", "rise/set", "vedic tables"}));
  // Harmonic 9 is a harmonic chart in style 0 and the ninth division in styles 2 and 3.
  EXPECT_EQ(StepsOf(0, 9, 0, 0), TSteps{});
  EXPECT_EQ(StepsOf(0, 9, 2, 0), TSteps{"division"});
  EXPECT_EQ(StepsOf(0, 9, 3, 0), TSteps{"division"});
  EXPECT_EQ(StepsOf(0, 1, 2, 0), TSteps{});

  std::string messages;
  StepsOf(cfVedic, 1, 0, 0, &messages);
  EXPECT_EQ(messages, "upagrahas\r\nrise/set\r\n");
  EXPECT_EQ(StepsOf(cfSatellites, 1, 0, 1, &messages), (TSteps{"satellites", "eclipse"}));
  EXPECT_EQ(messages, "satellites\r\neclipse\r\n");
  EXPECT_EQ(StepsOf(0, 1, 0, 1, &messages), TSteps{"eclipse"});
  EXPECT_EQ(messages, "eclipse\r\n");
}

TEST_F(OptionalSteps, DivisionTakesThePlaceOfTheHarmonicChart) {
  auto plain = NewChart(kJ2000, 50, 10);
  CalcChart(*plain);
  auto division = NewChart(kJ2000, 50, 10);
  division->Harmonic = 9;
  division->ChartStyle = 2;
  CalcChart(*division);
  // The division step (here a recorder) saw the longitudes as cast, not multiplied.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "division sun " + std::to_string(plain->ObjLon[obSun]));
  EXPECT_EQ(division->ObjLon, plain->ObjLon);
}

// The natal chart a progression or direction casts for its houses and arcs is read for its
// Midheaven, Sun and obliquity only: it takes no optional step, and no message comes twice.
TEST_F(OptionalSteps, TheNatalChartOfAProgressionOrDirectionTakesNone) {
  for (const uint8_t kind : {uint8_t(ckProgDayYear), uint8_t(ckDirSolarArc)}) {
    SCOPED_TRACE(int(kind));
    auto chart = NewChart(kJ2000, 50, 10);
    chart->ChartKind = kind;
    chart->MCMethod = 1;
    chart->NatalJD = kJ2000 - 10000;
    chart->TargetJD = kJ2000;
    chart->CalcFlags = cfRiseSet | cfVedic | cfSatellites;
    chart->PrenatalEclipse = 1;
    calls.clear();
    EXPECT_EQ(CalcChart(*chart), "upagrahas\r\nrise/set\r\nsatellites\r\neclipse\r\n");
    std::vector<std::string> names;
    for (const std::string& c : calls) names.push_back(c.substr(0, c.find(" sun ")));
    EXPECT_EQ(names, (TSteps{"upagrahas", "rise/set", "vedic tables", "satellites", "eclipse"}));
    EXPECT_EQ(chart->CalcFlags, cfRiseSet | cfVedic | cfSatellites);
    EXPECT_EQ(chart->PrenatalEclipse, 1);
  }
}

TEST_F(OptionalSteps, StepsNotPluggedInDoNothing) {
  ChartSteps = {};
  std::string messages;
  EXPECT_EQ(StepsOf(cfRiseSet | cfVedic | cfSatellites, 9, 2, 1, &messages), TSteps{});
  EXPECT_EQ(messages, "");
}

TEST_F(OptionalSteps, ElementCountByTheChartsScheme) {
  auto chart = NewChart(kJ2000, 50, 10);
  chart->CalcFlags = cfElements;
  chart->ElementScheme = 2;  // Sun..Pluto 1 each; Ascendant and Midheaven in the modes only
  EXPECT_EQ(CalcChart(*chart), "");
  const auto& s = chart->ElementSums;
  EXPECT_EQ(s[0] + s[1] + s[2] + s[3], 10);
  EXPECT_EQ(s[4] + s[5] + s[6], 12);
}

}  // namespace
}  // namespace kes
