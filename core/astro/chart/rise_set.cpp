#include "core/astro/chart/rise_set.h"

#include <array>
#include <cmath>

#include "core/astro/chart/chart_steps.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

struct TEventArrays {
  TRiseSetEvent Event;
  TObjectArray<double> TAstroChart::*JD;
  TObjectArray<double> TAstroChart::*Hours;
};

constexpr std::array<TEventArrays, 4> kEvents = {{
    {reRise, &TAstroChart::RiseJD, &TAstroChart::RiseHours},
    {reSet, &TAstroChart::SetJD, &TAstroChart::SetHours},
    {reUpperTransit, &TAstroChart::UpperTransitJD, &TAstroChart::UpperTransitHours},
    {reLowerTransit, &TAstroChart::LowerTransitJD, &TAstroChart::LowerTransitHours},
}};

}  // namespace

bool RiseSetUsable(const TAstroChart& chart) {
  return std::isfinite(chart.GeoLon) && std::fabs(chart.GeoLat) <= 90 &&
         std::isfinite(chart.ZoneHours) && std::isfinite(chart.DSTHours) && std::isfinite(chart.JD);
}

int32_t RiseSetModifier(const TAstroChart& chart) {
  int32_t m = 0;
  if (chart.UpperLimb == 0) m += swe::kDiscCentre;
  if (chart.Refraction == 0) m += swe::kNoRefraction;
  return m;
}

TRiseSetSearch FindRiseSet(const TAstroChart& chart, int object, int32_t eventCode,
                           double startUT) {
  // geopos is longitude first; the built-in theory needs no ephemeris file.
  const swe::TMoment event =
      swe::RiseTrans(startUT, object - obSun + swe::kSun, numFlagsMoshier, eventCode,
                     {chart.GeoLon, chart.GeoLat, static_cast<double>(chart.Elevation)},
                     chart.Pressure, chart.Temperature);
  const double t = event.JD;
  TRiseSetSearch found;
  found.Result = event.Ret;
  if (found.Result == 0 && std::isfinite(t)) {
    found.JD = t;
  } else if (found.Result == 0) {
    found.Result = -1;
    found.Message = "the library returned a moment that is not a number";
  } else if (found.Result < -1) {
    found.Result = -2;  // the body stays above or below the horizon
  } else {
    found.Result = -1;
    found.Message = event.Text;
  }
  return found;
}

double LocalDayStartUT(const TAstroChart& chart) {
  const double d = (chart.ZoneHours + chart.DSTHours) / 24;
  return std::floor(chart.JD + d + 0.5) - 0.5 - d;
}

std::string CalcRiseSet(TAstroChart& chart, uint16_t events, const std::bitset<256>& objects) {
  const bool usable = RiseSetUsable(chart);
  const double d = usable ? (chart.ZoneHours + chart.DSTHours) / 24 : 0;
  const double t0 = usable ? LocalDayStartUT(chart) : 0;
  const int32_t modifier = RiseSetModifier(chart);
  std::string messages;
  for (int i = obSun; i <= obPluto; ++i) {
    if (!objects.test(static_cast<size_t>(i))) continue;
    for (const TEventArrays& e : kEvents) {
      if (!(events & e.Event)) continue;
      double& jd = (chart.*e.JD)[i];
      double& hours = (chart.*e.Hours)[i];
      jd = kNoRiseSet;
      hours = 0;
      if (!usable) continue;
      const TRiseSetSearch found = FindRiseSet(chart, i, modifier + e.Event, t0);
      if (found.Result == 0) {
        jd = found.JD;
        hours = HoursOfJD(found.JD + d);
      } else if (found.Result == -1) {
        messages += "CalcRiseSet(): object " + std::to_string(i) + ": " + found.Message + "\r\n";
      }
    }
  }
  if (!usable && objects.any() && events != 0) {
    messages +=
        "CalcRiseSet(): the moment, zone or place is not usable; no risings or settings\r\n";
  }
  return messages;
}

std::string SunRiseSetStep(TAstroChart& chart) {
  std::bitset<256> sun;
  sun.set(obSun);
  return CalcRiseSet(chart, reRise | reSet, sun);
}

void PlugRiseSetStep() {
  ChartSteps.SunRiseSet = SunRiseSetStep;
}

}  // namespace kes
