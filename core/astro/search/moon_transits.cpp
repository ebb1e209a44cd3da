#include "core/astro/search/moon_transits.h"

#include <cmath>
#include <string>

#include "core/astro/math/house_sign_math.h"
#include "core/astro/search/time_search.h"
#include "core/model/chart/objects.h"

namespace kes {

namespace {

// The Moon's longitude in the zodiac of the cusps. The sidereal offset moves some 50" a year:
// it is taken at each moment (a fixed one from the month's start would be off by seconds of
// time; one from the birth, by an hour in a few decades). Its rate, under 0.0002 degrees a
// day, is left out of the Moon's.
TAngleAt MoonInZodiac(const TAyanamsaRec& zodiac) {
  const TAngleAt tropical = BodyLongitude(obMoon);
  return [tropical, zodiac](double jd, double& angle, double& rate) {
    if (!tropical(jd, angle, rate)) return false;
    TAyanamsaRec at = zodiac;
    at.JD = jd;
    const double offset = GetAyanVal(&at);
    if (!std::isfinite(offset)) return false;
    angle -= offset;
    return true;
  };
}

}  // namespace

std::string CalcMoonTransits(std::span<const double> cusps, TTransitPeriods& periods, double jd,
                             const TAyanamsaRec* zodiac) {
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
  const bool sidereal = zodiac != nullptr && zodiac->Mode > 0;
  if (sidereal) {
    TAyanamsaRec at = *zodiac;
    at.JD = std::isfinite(jd) ? jd : 0;
    if (!std::isfinite(GetAyanVal(&at))) {
      return "CalcMoonTransits(): sidereal mode " + std::to_string(zodiac->Mode) +
             " gives no offset\r\n";
    }
  }
  const TAngleAt moon = sidereal ? MoonInZodiac(*zodiac) : BodyLongitude(obMoon);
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
