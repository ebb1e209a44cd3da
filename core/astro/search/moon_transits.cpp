#include "core/astro/search/moon_transits.h"

#include <cmath>
#include <string>

#include "core/astro/math/house_sign_math.h"
#include "core/astro/search/time_search.h"
#include "core/model/chart/objects.h"

namespace kes {

std::string CalcMoonTransits(std::span<const double> cusps, TTransitPeriods& periods, double jd) {
  periods.clear();
  if (cusps.size() < 13) {
    return "CalcMoonTransits(): " + std::to_string(cusps.size()) +
           " cusps given; entries 1..12 are needed\r\n";
  }
  for (int h = 1; h <= 12; ++h) {
    if (!std::isfinite(cusps[h])) {
      return "CalcMoonTransits(): cusp " + std::to_string(h) + " is not a number\r\n";
    }
  }
  const TAngleAt moon = BodyLongitude(obMoon);
  double lon = 0, speed = 0;
  if (!std::isfinite(jd) || !moon(jd, lon, speed)) {
    return "CalcMoonTransits(): no position of the Moon at the start\r\n";
  }
  int house = WhatHouseIn(cusps, lon);
  if (house == 0) return "CalcMoonTransits(): the Moon's house at the start is unknown\r\n";

  double t = jd;
  for (int n = 0; n < kMoonTransitPeriods; ++n) {
    const int next = WrapHouse(house + 1);
    TTransitPeriod period;
    period.Start = t;
    const auto crossing = NextCrossing(moon, t, cusps[next], kMoonRates);
    if (!crossing) {
      period.Error = "Out of iterations h=" + std::to_string(house);
      periods.push_back(period);
      break;
    }
    period.End = *crossing;
    period.House = static_cast<uint8_t>(house);
    periods.push_back(period);
    t = *crossing;
    house = next;
  }
  return {};
}

}  // namespace kes
