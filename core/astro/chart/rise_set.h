// Risings, settings and culminations of the Sun, the Moon and the planets of a chart, from the
// Swiss Ephemeris' built-in theory.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Events, the Swiss Ephemeris' own codes.
enum TRiseSetEvent : uint16_t {
  reRise = 1,
  reSet = 2,
  reUpperTransit = 4,
  reLowerTransit = 8,
};

// The moment stored for an event that does not happen (a body that stays above or below the
// horizon all day) or could not be found. It lies outside the program's range of dates, so it
// is never a real moment: readers show "—" for it and never turn it into hours.
inline constexpr double kNoRiseSet = 0.0;
constexpr bool IsRiseSetTime(double jd) {
  return jd != kNoRiseSet;
}

// The chart's modifier of the event codes: disc centre (256) unless UpperLimb, no refraction
// (512) unless Refraction.
int32_t RiseSetModifier(const TAstroChart& chart);

// One search of the library: the first event after startUT (Julian day UT) of object 1..10 at
// the chart's place and weather. Result: 0 found, -2 none (JD is then kNoRiseSet), -1 a
// failure whose text is in Message.
struct TRiseSetSearch {
  double JD = kNoRiseSet;
  int Result = 0;
  std::string Message;
};
TRiseSetSearch FindRiseSet(const TAstroChart& chart, int object, int32_t eventCode, double startUT);

// True when the chart's moment, zone and place can be searched: all numbers, latitude within
// -90..90.
bool RiseSetUsable(const TAstroChart& chart);

// The start of the chart's local civil day as a Julian day UT.
double LocalDayStartUT(const TAstroChart& chart);

// For the objects 1..10 in objects and each event in events: the first such event after the
// start of the chart's local civil day, as a Julian day UT (RiseJD, SetJD, UpperTransitJD,
// LowerTransitJD) and as local clock hours (the Hours arrays); kNoRiseSet and 0 hours for an
// event that does not happen that day. Returns the library's failures, one line each.
std::string CalcRiseSet(TAstroChart& chart, uint16_t events, const std::bitset<256>& objects);

// The chart calculation's step, for charts with cfRiseSet or cfVedic: the Sun's rising and
// setting of the chart's local civil day.
std::string SunRiseSetStep(TAstroChart& chart);

// Plugs SunRiseSetStep into the chart calculation (chart_steps.h).
void PlugRiseSetStep();

}  // namespace kes
